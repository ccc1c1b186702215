/*
 * Runs the bidder's selection screen as two states, idle and choosing. TimerWork polls for
 * requests and switches between them; while choosing, the bidder either touches a cell or lets
 * TimerRandom move the current cell until he stops it. Both ways end in the grid's current cell,
 * which is the only record of the choice and the one cmdOKClick hands back. The constructor
 * registers the screen on the link and the destructor takes it off again.
 */
#include "projection/TfrmAutoSelectHP.h"

#include "common/AppPaths.h"
#include "common/GuiUtil.h"
#include "data/SysParams.h"
#include "display/ProjectionLink.h"
#include "platform/PathCase.h"
#include "platform/Screens.h"
#include "projection/SelfSelect.h"
#include "projection/SelfSelectGrid.h"
#include "widgets/WidgetHelpers.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>

namespace {

const QSize kPageSize(1024, 768);
// The grid takes the left square of the page, the hint and the buttons the column to its right.
const QRect kGridArea(10, 10, 748, 748);
const QColor kRed(Qt::red);

QFont faceFont(const QStringList& families, int pointSize, bool bold = false)
{
    // Qt tries the families in order, so the added face is used only when the earlier ones are
    // missing.
    QFont f;
    // The house's Chinese faces where they are installed, else a face that has the characters.
    f.setFamilies(families + QStringList{QStringLiteral("WenQuanYi Micro Hei")});
    f.setPointSize(pointSize);
    f.setBold(bold);
    return f;
}

QLabel* redLabel(QWidget* parent, const char* name, const QFont& font)
{
    auto* l = named(new QLabel(parent), name);
    l->setFont(font);
    l->setAlignment(Qt::AlignCenter);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, kRed);
    l->setPalette(p);
    return l;
}

} // namespace

TfrmAutoSelectHP::TfrmAutoSelectHP(ProjectionLink* link, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_link(link),
      m_random(QRandomGenerator::global()->generate())
{
    setObjectName(QStringLiteral("frmAutoSelectHP"));
    setWindowTitle(QStringLiteral("竞买人主动选号窗口"));
    // Closing deletes the window, which runs the destructor and so frees the link for another
    // screen.
    setAttribute(Qt::WA_DeleteOnClose);
    // Without this, closing the last visible window could end the application.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The clerk keeps typing in the registration editor while the bidder touches the projector.
    setAttribute(Qt::WA_ShowWithoutActivating);

    const QImage back(FindPathNoCase(Arv::appPath(QStringLiteral("DB/HPSelectBack/HPSelectBack.jpg"))));
    // Converted once here because each repaint draws the picture scaled to the window. A missing
    // file leaves the image null, and paintEvent then fills a plain colour.
    m_background = back.isNull() ? QImage() : back.convertToFormat(QImage::Format_RGB32);

    ScrollGrid = named(new QScrollArea(this), "ScrollGrid");
    ScrollGrid->setGeometry(kGridArea);
    ScrollGrid->setFrameShape(QFrame::NoFrame);
    // Centres a grid smaller than the area, for instance one 747 pixels wide in the 748 available.
    ScrollGrid->setAlignment(Qt::AlignCenter);
    ScrollGrid->setAutoFillBackground(false);
    ScrollGrid->viewport()->setAutoFillBackground(false);
    // Only many paddles make the grid scroll; its bars are wide enough for a finger.
    ScrollGrid->setStyleSheet(QStringLiteral("QScrollBar:vertical { width: 32px; } "
                                             "QScrollBar:horizontal { height: 32px; }"));
    GridHP = named(new SelfSelectGrid, "GridHP");
    GridHP->setFont(faceFont({QStringLiteral("黑体"), QStringLiteral("SimHei")}, SelfSelect::kMinFontSize, true));
    GridHP->setCellColour(colorFromWin(Para::current().HPSelectGridColor));
    // The scroll area becomes the owner of the grid, which was created without a parent.
    ScrollGrid->setWidget(GridHP);

    LabelNumber = redLabel(this, "LabelNumber", faceFont({QStringLiteral("Arial")}, 200, true));
    LabelNumber->setGeometry(kGridArea);
    LabelHint = redLabel(this, "LabelHint", faceFont({QStringLiteral("黑体"), QStringLiteral("SimHei")}, 26, true));
    LabelHint->setGeometry(770, 40, 244, 150);
    LabelHint->setWordWrap(true);

    LabelTitle =
        redLabel(this, "LabelTitle", faceFont({QStringLiteral("华文隶书"), QStringLiteral("STLiti")}, 48, true));
    LabelTitle->setGeometry(0, 190, kPageSize.width(), 130);
    LabelTitle->setText(Para::current().EntName);
    LabelSubTitle = redLabel(this, "LabelSubTitle", faceFont({QStringLiteral("隶书"), QStringLiteral("LiSu")}, 64));
    LabelSubTitle->setGeometry(0, 350, kPageSize.width(), 160);
    LabelSubTitle->setText(QStringLiteral("竞买人自主选号系统"));

    const QFont buttonFont = faceFont({QStringLiteral("黑体"), QStringLiteral("SimHei")}, 20, true);
    const auto button = [this, &buttonFont](const QString& caption, const char* name, int i) {
        auto* b = named(new QPushButton(caption, this), name);
        b->setFont(buttonFont);
        // The buttons stand 110 pixels apart, at y 250, 360, 470 and 580, below the hint, which
        // ends at 190.
        b->setGeometry(792, 250 + i * 110, 200, 80);
        // A touch on a button must not take the keyboard focus.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    cmdSelf = button(QStringLiteral("自主选号"), "cmdSelf", 0);
    cmdRandom = button(QStringLiteral("随机选号"), "cmdRandom", 1);
    cmdStop = button(QStringLiteral("停止选号"), "cmdStop", 2);
    cmdOK = button(QStringLiteral("选中确认"), "cmdOK", 3);

    TimerWork = named(new QTimer(this), "TimerWork");
    TimerWork->setInterval(200);
    TimerRandom = named(new QTimer(this), "TimerRandom");
    TimerRandom->setInterval(250);

    connect(TimerWork, &QTimer::timeout, this, &TfrmAutoSelectHP::TimerWorkTimer);
    connect(TimerRandom, &QTimer::timeout, this, &TfrmAutoSelectHP::TimerRandomTimer);
    connect(cmdSelf, &QPushButton::clicked, this, &TfrmAutoSelectHP::cmdSelfClick);
    connect(cmdRandom, &QPushButton::clicked, this, &TfrmAutoSelectHP::cmdRandomClick);
    connect(cmdStop, &QPushButton::clicked, this, &TfrmAutoSelectHP::cmdStopClick);
    connect(cmdOK, &QPushButton::clicked, this, &TfrmAutoSelectHP::cmdOKClick);
    connect(GridHP, &SelfSelectGrid::cellClicked, this, &TfrmAutoSelectHP::showCurrentHint);

    if (m_link) {
        // Tells showSelfSelection that a screen is open, so no second one is created.
        m_link->setSelfSelectionShown(true);
        // The room's windows go with the main window that owns the link.
        connect(m_link, &QObject::destroyed, this, &QWidget::close);
    }
    PlaceOnScreen(this, Screens::secondScreen(), kPageSize);
    // Needs the labels, the buttons and both timers to exist, since it hides the former and stops
    // the random draw.
    showIdle();
    TimerWork->start();
}

TfrmAutoSelectHP::~TfrmAutoSelectHP()
{
    // The QPointer is null once the link has been destroyed, so closing because of that does not
    // touch it.
    if (m_link)
        m_link->setSelfSelectionShown(false);
}

bool TfrmAutoSelectHP::drawing() const
{
    return TimerRandom->isActive();
}

void TfrmAutoSelectHP::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter p(this);
    if (m_background.isNull())
        p.fillRect(rect(), QColor(250, 250, 250));
    else
        p.drawImage(rect(), m_background);
}

void TfrmAutoSelectHP::TimerWorkTimer()
{
    // Stopped while the request is handled, so that a nested event loop cannot start a second one
    // in between. Requests of kind None and Ignored leave the screen as it is.
    TimerWork->stop();
    const SelfSelect::Request request = SelfSelect::takeRequest();
    if (request.kind == SelfSelect::Request::Idle)
        showIdle();
    else if (request.kind == SelfSelect::Request::Show)
        showPaddles(request.pubId);
    TimerWork->start();
}

void TfrmAutoSelectHP::setButtonsVisible(bool visible)
{
    for (QPushButton* b : {cmdSelf, cmdRandom, cmdStop, cmdOK})
        b->setVisible(visible);
}

void TfrmAutoSelectHP::showIdle()
{
    stopDraw();
    // The announcement and the paddles of the last request are kept; idle() tells whether they are
    // on show.
    m_idle = true;
    ScrollGrid->hide();
    setButtonsVisible(false);
    LabelHint->hide();
    LabelNumber->hide();
    LabelTitle->show();
    LabelSubTitle->show();
}

void TfrmAutoSelectHP::showPaddles(qint64 pubId)
{
    // A query that fails shows an empty grid: the bidder gets his number from the clerk instead.
    QStringList paddles;
    SelfSelect::loadFreePaddles(pubId, paddles);
    m_pubId = pubId;
    m_paddles = paddles;
    m_idle = false;
    // A new request may arrive during a running draw, which must not go on over the new list.
    stopDraw();
    LabelTitle->hide();
    LabelSubTitle->hide();
    LabelNumber->hide();
    LabelNumber->clear();
    // Measured with the grid's own bold face, because the sizes are only right for the font that
    // paints them. The grid gets the same list, as the sizes go by position.
    GridHP->setPaddles(m_paddles, SelfSelect::layoutGrid(m_paddles, kGridArea.height(), GridHP->font()));
    // setPaddles has put the current cell back to the first, so the view returns to the top left
    // corner too.
    ScrollGrid->ensureVisible(0, 0);
    ScrollGrid->show();
    setButtonsVisible(true);
    // Stop and random are switched as a pair: stop is enabled only while a draw runs, random only
    // while none does.
    cmdStop->setEnabled(false);
    cmdRandom->setEnabled(true);
    // The first paddle is current from the start, so it is announced at once and can be confirmed
    // without a touch.
    showCurrentHint();
}

void TfrmAutoSelectHP::showCurrentHint()
{
    const QString paddle = GridHP->currentText();
    // Empty when there are no paddles or a cell past the last one was touched.
    if (paddle.isEmpty()) {
        LabelHint->hide();
        return;
    }
    LabelHint->setText(QStringLiteral("已选中[") + paddle + QStringLiteral("]号"));
    LabelHint->show();
}

void TfrmAutoSelectHP::stopDraw()
{
    TimerRandom->stop();
}

void TfrmAutoSelectHP::cmdSelfClick()
{
    // Going back to the grid ends the draw but keeps the paddle last drawn as the current cell.
    stopDraw();
    cmdStop->setEnabled(false);
    cmdRandom->setEnabled(true);
    LabelHint->hide();
    LabelNumber->hide();
    ScrollGrid->show();
    showCurrentHint();
}

void TfrmAutoSelectHP::cmdRandomClick()
{
    cmdStop->setEnabled(true);
    cmdRandom->setEnabled(false);
    LabelHint->hide();
    ScrollGrid->hide();
    // The first number comes 250 ms later; until then the label keeps its former text, which
    // showPaddles has cleared for a new request.
    TimerRandom->start();
    LabelNumber->show();
}

void TfrmAutoSelectHP::TimerRandomTimer()
{
    const int a = SelfSelect::drawIndex(m_random, paddleCount());
    // Without paddles nothing is drawn and the label stays as it was.
    if (a < 0)
        return;
    // On a side of 5, index 13 becomes row 2, column 3, and text() turns that back into 2 * 5 + 3
    // = 13.
    GridHP->setCurrentCell(a / GridHP->side(), a % GridHP->side());
    LabelNumber->setText(GridHP->currentText());
}

void TfrmAutoSelectHP::cmdStopClick()
{
    cmdStop->setEnabled(false);
    cmdRandom->setEnabled(true);
    // The grid stays hidden and the large number visible, so the result of the draw stands until
    // the bidder goes on.
    stopDraw();
    showCurrentHint();
}

void TfrmAutoSelectHP::cmdOKClick()
{
    const QString paddle = GridHP->currentText();
    // Nothing to hand over, so the screen stays open for another choice.
    if (paddle.isEmpty())
        return;
    // A lost write leaves the editor waiting; the clerk can still assign the paddle himself.
    SelfSelect::writeSelectedPaddle(paddle);
    showIdle();
}
