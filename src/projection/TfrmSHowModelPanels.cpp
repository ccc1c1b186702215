// The picture area, the results panel and the document panel of the projection window.

#include "projection/TfrmSHowModel.h"

#include "common/AppPaths.h"
#include "platform/PathCase.h"
#include "projection/LabelLayout.h"
#include "projection/ResultsTable.h"
#include "results/AuctionResultTable.h"
#include "widgets/Prompt.h"

#include <QEvent>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {
// Manages three overlays that are children of the page widget, so they lie over the painted page
// and use its coordinates. The build functions create them hidden, with m_mode deciding their
// controls and fonts, so the mode must be set beforehand. For the lot picture, placePictureArea()
// records the area in m_pictureBounds and showPicture() fits an image into it. The results table
// and the document viewer are filled, stretched over the page and raised each time they are shown.
// In the small window, eventFilter() turns clicks on the table and drags on its title into window
// actions.
const QString kPictureFilter =
    QStringLiteral("JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp");
} // namespace

// PanelPic is the frame and ImagePic the picture inside it. ImagePic is left out of the button
// grid because showPicture() positions it by hand. Outside design mode the function returns before
// any button is made.
void TfrmSHowModel::buildPictureArea()
{
    PanelPic = new QFrame(m_pageView);
    PanelPic->setObjectName(QStringLiteral("PanelPic"));
    ImagePic = new QLabel(PanelPic);
    ImagePic->setObjectName(QStringLiteral("ImagePic"));
    // showPicture() scales the pixmap to the label's exact size itself, so the label need not
    // stretch it.
    ImagePic->setScaledContents(false);
    PanelPic->hide();
    if (m_mode != ProjectionMode::Design)
        return;

    // In design the blank margin and the adjusting buttons show where the lot picture will go.
    PanelPic->setFrameShape(QFrame::Box);
    PanelPic->setAutoFillBackground(true);
    QPalette pal = PanelPic->palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 255));
    PanelPic->setPalette(pal);
    PanelPic->setToolTip(QStringLiteral("非设计状态下，不显示图片周围的空白区域与按钮。"));

    struct Nudge
    {
        const char* caption;
        int dx, dy, dw, dh;
    };
    // Each row is a caption with dx, dy, dw and dh. The first of each pair moves only the right or
    // bottom edge, the second moves the whole area: {0, 0, 1, 0} widens it by one, {1, 0, 0, 0}
    // shifts it right by one.
    static constexpr Nudge kNudges[] = {
        {"边线右移", 0, 0, 1, 0}, {"整体右移", 1, 0, 0, 0}, {"边线左移", 0, 0, -1, 0}, {"整体左移", -1, 0, 0, 0},
        {"边线下移", 0, 0, 0, 1}, {"整体下移", 0, 1, 0, 0}, {"边线上移", 0, 0, 0, -1}, {"整体上移", 0, -1, 0, 0},
    };
    auto* grid = new QGridLayout(PanelPic);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(2);
    int i = 0;
    for (const Nudge& n : kNudges) {
        auto* b = new QPushButton(QString::fromUtf8(n.caption), PanelPic);
        b->setObjectName(QString::fromUtf8(n.caption));
        // Holding the button down repeats clicked(), and each repeat nudges the area one step
        // further.
        b->setAutoRepeat(true);
        connect(b, &QPushButton::clicked, this, [this, n] { nudgePictureArea(n.dx, n.dy, n.dw, n.dh); });
        // Two buttons to a row: number 5 lands in row 2, column 1. The eight fill rows 0 to 3,
        // which is why the two below go in row 4.
        grid->addWidget(b, i / 2, i % 2);
        m_picButtons << b;
        ++i;
    }
    auto* test = new QPushButton(QStringLiteral("测试图象"), PanelPic);
    test->setObjectName(QStringLiteral("cmdTestPic"));
    connect(test, &QPushButton::clicked, this, &TfrmSHowModel::loadTestPicture);
    auto* simulate = new QPushButton(QStringLiteral("现场模拟"), PanelPic);
    simulate->setObjectName(QStringLiteral("cmdSimulate"));
    connect(simulate, &QPushButton::clicked, this, &TfrmSHowModel::simulateLive);
    grid->addWidget(test, 4, 0);
    grid->addWidget(simulate, 4, 1);
    m_picButtons << test << simulate;
    // The empty row 5 takes the spare height and keeps the buttons together at the top.
    grid->setRowStretch(5, 1);
    // The picture shares its parent with the buttons and must stay beneath them to leave them
    // clickable.
    ImagePic->lower();
}

// Converts a stored area to page pixels by dividing by m_k: with m_k = 2, a 400 × 300 area at
// (100, 60) becomes 200 × 150 at (50, 30). ImagePic starts at (0, 0) because its position is
// relative to the panel.
void TfrmSHowModel::placePictureArea(const QRect& stored)
{
    m_pictureBounds = QRect(stored.left() / m_k, stored.top() / m_k, stored.width() / m_k, stored.height() / m_k);
    PanelPic->setGeometry(m_pictureBounds);
    ImagePic->setGeometry(0, 0, m_pictureBounds.width(), m_pictureBounds.height());
}

// Fits the picture into m_pictureBounds without enlarging it. With shrinkArea the panel closes in
// around the picture; otherwise it keeps the whole area and the picture is centred inside.
// m_pictureBounds is not changed, so a later call can restore the full area.
void TfrmSHowModel::showPicture(const QImage& picture, bool shrinkArea)
{
    const QRect b = m_pictureBounds;
    // Leaving here also keeps zero sizes out of the divisions below.
    if (picture.isNull() || b.isEmpty()) {
        ImagePic->clear();
        PanelPic->setGeometry(b);
        return;
    }
    // A 1200 × 600 picture in a 400 × 300 area at (50, 30) gets the smaller ratio, 1/3, and
    // becomes 400 × 200 at (50, 80).
    const double s = qMin(1.0, qMin(double(b.width()) / picture.width(), double(b.height()) / picture.height()));
    // A very flat picture could round down to nothing: 4000 × 2 scaled by 0.1 has a height of 0.2,
    // which is raised to 1.
    const QSize size(qMax(1, qRound(picture.width() * s)), qMax(1, qRound(picture.height() * s)));
    const QPoint centred(b.left() + (b.width() - size.width()) / 2, b.top() + (b.height() - size.height()) / 2);
    if (shrinkArea) {
        setPictureButtonsVisible(false);
        PanelPic->setGeometry(QRect(centred, size));
        ImagePic->setGeometry(QRect(QPoint(0, 0), size));
    } else {
        PanelPic->setGeometry(b);
        // The centred point is in page coordinates, but the label lives inside the panel, so the
        // panel's corner is subtracted.
        ImagePic->setGeometry(QRect(centred - b.topLeft(), size));
    }
    // The size already keeps the proportions. Ignoring the ratio here yields exactly that size
    // instead of rounding it a second time.
    ImagePic->setPixmap(QPixmap::fromImage(picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

// The frame and the white fill go with the buttons, so hiding them lets the page show through
// around the picture. showPicture() hides them when it shrinks the area but does not bring them
// back; its caller has to.
void TfrmSHowModel::setPictureButtonsVisible(bool visible)
{
    for (QPushButton* b : std::as_const(m_picButtons))
        b->setVisible(visible);
    PanelPic->setFrameShape(visible ? QFrame::Box : QFrame::NoFrame);
    PanelPic->setAutoFillBackground(visible);
}

void TfrmSHowModel::nudgePictureArea(int dx, int dy, int dw, int dh)
{
    QRect r = m_pictureBounds;
    r.translate(dx, dy);
    // setWidth() and setHeight() keep the top left corner, so only the right and bottom edges
    // move. The floor of 1 stops repeated clicks from making the area empty, which showPicture()
    // would answer by clearing the picture.
    r.setWidth(qMax(1, r.width() + dw));
    r.setHeight(qMax(1, r.height() + dh));
    placePictureArea(r);
    showPicture(m_testPicture, false);
}

void TfrmSHowModel::resetPictureArea()
{
    placePictureArea(LabelLayout::kDefaultPictureArea);
    showPicture(m_testPicture, false);
}

void TfrmSHowModel::loadTestPicture()
{
    const QString file = Prompt::openFile(this, QStringLiteral("测试图象"), Arv::appDir(), kPictureFilter);
    if (file.isEmpty())
        return;
    // Loaded into a local image first, so a cancelled dialog or an unreadable file keeps the
    // previous test picture.
    QImage img;
    if (!img.load(file))
        return;
    m_testPicture = std::move(img);
    showPicture(m_testPicture, false);
}

void TfrmSHowModel::simulateLive()
{
    if (m_testPicture.isNull()) {
        Prompt::information(this, QStringLiteral("现场模拟之前，请首先选择测试图象！"));
        return;
    }
    // The order matters: the message appears while the picture stands as it would live, and the
    // buttons and the full area return once that call is over.
    showPicture(m_testPicture, true);
    Prompt::information(this, QStringLiteral("正在现场模拟显示！"));
    setPictureButtonsVisible(true);
    showPicture(m_testPicture, false);
}

void TfrmSHowModel::buildPanels()
{
    PanelResult = new QWidget(m_pageView);
    PanelResult->setObjectName(QStringLiteral("PanelResult"));
    PanelResult->setAutoFillBackground(true);
    LabelResultTitle = new QLabel(PanelResult);
    LabelResultTitle->setObjectName(QStringLiteral("LabelResultTitle"));
    LabelResultTitle->setAlignment(Qt::AlignCenter);
    QFont title = LabelResultTitle->font();
    title.setPointSize(m_mode == ProjectionMode::SmallWindow ? 9 : 22);
    title.setBold(true);
    LabelResultTitle->setFont(title);
    GridResult = new QTableWidget(PanelResult);
    GridResult->setObjectName(QStringLiteral("GridResult"));
    GridResult->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridResult->verticalHeader()->hide();
    GridResult->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // Mouse events over the cells go to the table's viewport, not to the table, so the filter is
    // installed there.
    GridResult->viewport()->installEventFilter(this);
    if (m_mode == ProjectionMode::SmallWindow) {
        QFont f = GridResult->font();
        f.setPointSize(8);
        GridResult->setFont(f);
        GridResult->horizontalHeader()->setFont(f);
        // Compact rows so the small window shows most of the sale at once.
        const int row = QFontMetrics(f).height() + 4;
        // The header's own minimum could be taller than a compact row, so it is set together with
        // the default. A font 13 pixels high gives rows of 17.
        GridResult->verticalHeader()->setMinimumSectionSize(row);
        GridResult->verticalHeader()->setDefaultSectionSize(row);
        LabelResultTitle->installEventFilter(this);
        LabelResultTitle->setCursor(Qt::SizeAllCursor);
    }
    auto* box = new QVBoxLayout(PanelResult);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(LabelResultTitle);
    box->addWidget(GridResult, 1);
    PanelResult->hide();

    DocViewer = new QTextBrowser(m_pageView);
    DocViewer->setObjectName(QStringLiteral("DocViewer"));
    DocViewer->setReadOnly(true);
    // Clicking a link must not replace the document on display.
    DocViewer->setOpenLinks(false);
    DocViewer->hide();
}

bool TfrmSHowModel::eventFilter(QObject* watched, QEvent* event)
{
    // Only the release over the cells is swallowed. Other events there go on to the table as
    // usual.
    if (m_mode == ProjectionMode::SmallWindow && GridResult && watched == GridResult->viewport() &&
        event->type() == QEvent::MouseButtonRelease) {
        askToLeave();
        return true;
    }
    // While the results table fills the small window its title bar is where the window is dragged.
    if (m_mode == ProjectionMode::SmallWindow && watched == LabelResultTitle) {
        // The cast is made before the event type is known, so the pointer may be read only in the
        // mouse cases below.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // Only the left button starts a drag, but presses of the other buttons are swallowed
            // too.
            if (mouse->button() == Qt::LeftButton)
                beginWindowDrag(mouse->globalPosition().toPoint());
            return true;
        case QEvent::MouseMove:
            dragWindowTo(mouse->globalPosition().toPoint());
            return true;
        case QEvent::MouseButtonRelease:
            endWindowDrag();
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Refills the table from the query and then shows the panel in either case, so after a failed
// query the earlier results appear again.
void TfrmSHowModel::showResultsTable(qint64 pubId)
{
    AuctionResultTable::Table table;
    // A failed query leaves the table as it was.
    if (AuctionResultTable::build(pubId, table)) {
        LabelResultTitle->setText(table.title);
        GridResult->clear();
        // The column count has to be set before the labels, because labels beyond the existing
        // columns are ignored.
        GridResult->setColumnCount(int(table.header.size()));
        GridResult->setHorizontalHeaderLabels(resultsHeaderLabels(table.header, m_mode == ProjectionMode::SmallWindow));
        // A sale without rows still gets one blank line.
        GridResult->setRowCount(qMax(1, int(table.rows.size())));
        for (int r = 0; r < table.rows.size(); ++r) {
            const QStringList& row = table.rows.at(r);
            // A row shorter than the header leaves its last cells blank, and surplus fields are
            // dropped. The table takes ownership of each item.
            for (int c = 0; c < row.size() && c < GridResult->columnCount(); ++c)
                GridResult->setItem(r, c, new QTableWidgetItem(row.at(c)));
        }
        // Measures the contents, so it must follow the filling; the caps below then work on the
        // measured widths.
        GridResult->resizeColumnsToContents();
        if (m_mode == ProjectionMode::SmallWindow) {
            // Long names give way (elided) so the figures beside them stay in view; the sale rate in
            // the total row stays whole.
            const QFontMetrics fm = GridResult->fontMetrics();
            using AuctionResultTable::Buyer;
            using AuctionResultTable::ResName;
            // The total row is the last one and carries the rate in the name column. Without it
            // the text is empty, measures 0, and the sample name alone sets the cap.
            const QString rate = table.hasTotalRow ? table.rows.last().value(ResName) : QString();
            const int nameWidth =
                std::max(fm.horizontalAdvance(QStringLiteral("清乾隆青花瓷")), fm.horizontalAdvance(rate)) + 12;
            const int buyerWidth = fm.horizontalAdvance(QStringLiteral("某某某某")) + 12;
            // The cap only narrows. If the sample measures 72 pixels and the rate 90, the cap is
            // 102: a 150 pixel column is cut to 102, while one of 80 stays.
            if (GridResult->columnWidth(ResName) > nameWidth)
                GridResult->setColumnWidth(ResName, nameWidth);
            if (GridResult->columnWidth(Buyer) > buyerWidth)
                GridResult->setColumnWidth(Buyer, buyerWidth);
        }
    }
    // No layout manages the panel, so it is fitted to the page's current size each time it is
    // shown.
    PanelResult->setGeometry(m_pageView->rect());
    PanelResult->show();
    PanelResult->raise();
}

void TfrmSHowModel::showDocument(const QString& fileName)
{
    // Stored documents are HTML with their pictures embedded; a file that cannot be read shows empty.
    QFile file(FindPathNoCase(Arv::appPath(QStringLiteral("DB/FJImage/") + fileName)));
    QString html;
    if (file.open(QIODevice::ReadOnly))
        html = QString::fromUtf8(file.readAll());
    // Called even when nothing was read, so the previous document does not linger under a new
    // name.
    DocViewer->setHtml(html);
    DocViewer->setGeometry(m_pageView->rect());
    DocViewer->show();
    DocViewer->raise();
}

// The contents stay loaded, and the picture area is not touched.
void TfrmSHowModel::hidePanels()
{
    PanelResult->hide();
    DocViewer->hide();
}

void TfrmSHowModel::chooseBackground()
{
    const QString file = Prompt::openFile(this, QStringLiteral("设置背景"),
                                          Arv::appPath(QStringLiteral("BasicBackImg")), kPictureFilter);
    if (file.isEmpty())
        return;
    QImage img;
    if (!img.load(file))
        return;
    m_background = std::move(img);
    m_bgCacheKey.clear();
    // The background is part of the cached layer. Without the flag, redraw() could go on using the
    // layer that holds the old picture.
    m_baseDirty = true;
    redraw();
}
