// The top bar of the main window: title banner, page and menu buttons, window buttons.
#include "app/BackPicture.h"
#include "app/PageRegistrations.h"
#include "app/PageResults.h"
#include "app/TfrmMainPM.h"
#include "app/TopBarIcons.h"
#include "results/TfrmJSQuery.h"
#include "results/TfrmJSQueryB.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The window buttons keep this look whatever skin is active.
const char* const kWindowButtonSheet =
    "QToolButton { background: transparent; color: #ffffff; border: none; border-radius: 0px;"
    " padding: 0px; margin: 0px; min-width: 44px; max-width: 44px; min-height: 30px; max-height: 30px;"
    " font-family: \"WenQuanYi Micro Hei\", sans-serif; font-size: 19px; font-weight: bold; }"
    "QToolButton:hover { background: rgba(255, 255, 255, 46); }"
    "QToolButton:pressed { background: rgba(255, 255, 255, 80); }";
// Appended after kWindowButtonSheet. Its selectors weigh the same as the earlier ones, so the
// later rules win and only the hover and pressed backgrounds turn red.
const char* const kCloseButtonExtra = "QToolButton:hover { background: #d7282f; }"
                                      "QToolButton:pressed { background: #a81e24; }";

// The topBar property lets a style sheet select these buttons apart from the window buttons.
// Without a focus policy, a click leaves the keyboard focus in the field being edited.
QToolButton* navButton(QWidget* parent, const char* name, const QString& caption, TopBarIcons::Glyph glyph)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    b->setIcon(TopBarIcons::icon(glyph));
    b->setIconSize(QSize(26, 26));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setProperty("topBar", QStringLiteral("nav"));
    b->setMinimumWidth(72);
    return b;
}

// The sheet is set on the button itself, which gives it priority over rules from an
// application-wide sheet.
QToolButton* windowButton(QWidget* parent, const char* name, const QString& caption, const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    b->setToolTip(hint);
    b->setFocusPolicy(Qt::NoFocus);
    b->setProperty("topBar", QStringLiteral("window"));
    b->setStyleSheet(QLatin1String(kWindowButtonSheet));
    return b;
}

QWidget* divider(QWidget* parent)
{
    auto* line = new QWidget(parent);
    line->setFixedSize(1, 40);
    // A plain QWidget does not paint its palette background by default; without this the line
    // would be invisible. Alpha 60 of 255 gives roughly a quarter-strength white.
    line->setAutoFillBackground(true);
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 255, 60));
    line->setPalette(pal);
    return line;
}

// The mark next to the title banner: a gold ring with the product's initial.
QLabel* productMark(QWidget* parent)
{
    // Drawn at twice the final size and scaled down smoothly to 32 by 32, so the 4 pixel ring ends
    // up 2 pixels wide. The ellipse runs from 4 to 60, and half the pen adds 2 on each side, which
    // stays within the 64 pixels.
    QPixmap pm(64, 64);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xF2, 0xB6, 0x3A), 4));
    p.setBrush(QColor(255, 255, 255, 24));
    p.drawEllipse(QRectF(4, 4, 56, 56));
    QFont f(QStringLiteral("WenQuanYi Micro Hei"));
    f.setPixelSize(34);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(4, 2, 56, 58), Qt::AlignCenter, QStringLiteral("A"));
    // Painting has to end before the pixmap is read by scaled().
    p.end();
    auto* l = new QLabel(parent);
    l->setObjectName(QStringLiteral("ProductMark"));
    l->setPixmap(pm.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // Mouse presses pass through the mark to the bar beneath, where leftPressed leads to
    // ImageBackMouseDown. The title banner does the same.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

} // namespace

// Creates the bar with its buttons and returns it for the caller to place. It must run before
// buildMenus, which connects cmdBase, cmsSys, cmdExd and cmdHelp.
QWidget* TfrmMainPM::buildTopBar()
{
    using G = TopBarIcons::Glyph;
    ImageBack = new BackPicture(this);
    ImageBack->setFixedHeight(112);
    connect(ImageBack, &BackPicture::leftPressed, this, &TfrmMainPM::ImageBackMouseDown);

    // Readable over the built-in dark bar even when no skin is loaded; a skin may restyle them.
    QPalette pal = ImageBack->palette();
    // Child widgets inherit these palette colours, so setting them once on the bar covers the
    // labels and buttons.
    pal.setColor(QPalette::ButtonText, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::white);
    ImageBack->setPalette(pal);

    auto* col = new QVBoxLayout(ImageBack);
    col->setContentsMargins(14, 0, 0, 6);
    col->setSpacing(0);

    // Row 1: mark, title banner, window buttons.
    auto* row1 = new QHBoxLayout;
    row1->setSpacing(10);
    row1->addWidget(productMark(ImageBack));
    TitleBanner = new QLabel(QStringLiteral("拍卖管理系统"), ImageBack);
    TitleBanner->setObjectName(QStringLiteral("TitleBanner"));
    TitleBanner->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont tf = TitleBanner->font();
    tf.setPixelSize(21);
    tf.setBold(true);
    tf.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    TitleBanner->setFont(tf);
    row1->addWidget(TitleBanner);
    row1->addStretch(1);
    SpeedButton1 = windowButton(ImageBack, "SpeedButton1", QStringLiteral("-"), QStringLiteral("最小化"));
    SpeedButton9 = windowButton(ImageBack, "SpeedButton9", QStringLiteral("+"), QStringLiteral("最大化/还原"));
    SpeedButton2 = windowButton(ImageBack, "SpeedButton2", QStringLiteral("X"), QStringLiteral("关闭程序"));
    // setStyleSheet replaces the earlier sheet, so the common part has to be repeated in front of
    // the red rules.
    SpeedButton2->setStyleSheet(QLatin1String(kWindowButtonSheet) + QLatin1String(kCloseButtonExtra));
    // Top alignment keeps the three buttons against the window's upper edge while the taller row
    // is laid out.
    for (QToolButton* b : {SpeedButton1, SpeedButton9, SpeedButton2})
        row1->addWidget(b, 0, Qt::AlignTop);
    col->addLayout(row1);
    col->addSpacing(2);

    // Row 2: pages, settlement, menus, update.
    auto* row2 = new QHBoxLayout;
    row2->setSpacing(2);
    cmdPMInput = navButton(ImageBack, "cmdPMInput", QStringLiteral("拍品登记"), G::Catalogue);
    SpeedButton4 = navButton(ImageBack, "SpeedButton4", QStringLiteral("现场竞价"), G::Gavel);
    SpeedButton5 = navButton(ImageBack, "SpeedButton5", QStringLiteral("成交结果"), G::Chart);
    SpeedButton3 = navButton(ImageBack, "SpeedButton3", QStringLiteral("竞投登记"), G::Register);
    SpeedButton10 = navButton(ImageBack, "SpeedButton10", QStringLiteral("买方结算"), G::BuyerPay);
    SpeedButton11 = navButton(ImageBack, "SpeedButton11", QStringLiteral("卖方结算"), G::SellerPay);
    cmdBase = navButton(ImageBack, "cmdBase", QStringLiteral("基本信息"), G::Database);
    cmsSys = navButton(ImageBack, "cmsSys", QStringLiteral("系统管理"), G::Gear);
    cmdExd = navButton(ImageBack, "cmdExd", QStringLiteral("其他功能"), G::Grid);
    cmdHelp = navButton(ImageBack, "cmdHelp", QStringLiteral("使用教程"), G::Help);
    SpeedButton8 = navButton(ImageBack, "SpeedButton8", QStringLiteral("在线升级"), G::Update);

    m_pageButtons = new QButtonGroup(this);
    m_pageButtons->setExclusive(true);
    // The group ids are the page constants and not positions in the row: SpeedButton3 stands
    // fourth but carries PageRegister. Only these four are checkable, and the exclusive group
    // keeps one of them at most pressed; the settlement and menu buttons stay outside it.
    const std::pair<QToolButton*, int> pages[] = {
        {cmdPMInput, PageEntry}, {SpeedButton4, PageLive}, {SpeedButton5, PageResult}, {SpeedButton3, PageRegister}};
    for (const auto& [b, index] : pages) {
        b->setCheckable(true);
        m_pageButtons->addButton(b, index);
        row2->addWidget(b);
    }
    row2->addWidget(divider(ImageBack));
    row2->addWidget(SpeedButton10);
    row2->addWidget(SpeedButton11);
    row2->addWidget(divider(ImageBack));
    for (QToolButton* b : {cmdBase, cmsSys, cmdExd, cmdHelp})
        row2->addWidget(b);
    row2->addWidget(divider(ImageBack));
    row2->addWidget(SpeedButton8);
    row2->addStretch(1);
    col->addLayout(row2);

    connect(SpeedButton10, &QToolButton::clicked, this, [this] { TfrmJSQuery::Execute(this); });
    connect(SpeedButton11, &QToolButton::clicked, this, [this] { TfrmJSQueryB::Execute(this); });
    connect(cmdPMInput, &QToolButton::clicked, this, &TfrmMainPM::cmdPMInputClick);
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { showPage(PageLive); });
    // openPage is called on each click, whether or not the result page was already in front.
    connect(SpeedButton5, &QToolButton::clicked, this, [this] {
        showPage(PageResult);
        TabSheet7->openPage();
    });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] {
        // Coming to the front runs the registration query; a click on the page already shown runs it again.
        const bool shown = PageControl1->currentWidget() == TabSheet3;
        showPage(PageRegister);
        if (shown)
            TabSheet3->openPage();
    });
    connect(SpeedButton8, &QToolButton::clicked, this, &TfrmMainPM::SpeedButton8Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TfrmMainPM::SpeedButton1Click);
    connect(SpeedButton9, &QToolButton::clicked, this, &TfrmMainPM::SpeedButton9Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TfrmMainPM::SpeedButton2Click);
    return ImageBack;
}
