/*
 * Builds the auction floor page and keeps the small rules that tie its widgets together. The
 * constructor makes the header, then the lot queue, then the bid side, and connects the signals
 * only after that, because the handlers reach across all of them. Input then travels three ways:
 * widget signals go to their click handlers, an application-wide key filter hands key presses to
 * FormKeyDown while the page is shown, and eventFilter picks out resizes, a double click and the
 * space key. Part of the state lives in the widgets themselves: Panel11 being hidden or not says
 * whether a lot runs, and the text of lblUnit2 says which unit the step is in.
 */
#include "floor/FloorPage.h"

#include "catalogue/LotRules.h"
#include "common/NumberFormat.h"
#include "data/LotTypes.h"
#include "floor/DeskSettings.h"
#include "widgets/DataGrid.h"
#include "widgets/GridColumns.h"
#include "widgets/WidgetHelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace {

// Narrowest the lot name gets in the queue (about six characters).
constexpr int kQueueNameMinWidth = 96;

// The mask becomes a regular expression, so the field limits what can be typed. A QLineEdit
// validator does not hold back text set by code, so callers of setText must keep to the mask
// themselves.
QLineEdit* maskedEdit(QWidget* parent, const char* name, const QString& mask)
{
    auto* e = named(new QLineEdit(parent), name);
    // The edit is the validator's parent and deletes it; QLineEdit::setValidator alone would not
    // take ownership.
    e->setValidator(new QRegularExpressionValidator(maskPattern(parseNumberMask(mask)), e));
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return e;
}

// Editable, so a name outside the list can be typed; NoInsert keeps such a name out of the list
// when Enter is pressed.
QComboBox* personCombo(QWidget* parent, const char* name)
{
    auto* c = named(new QComboBox(parent), name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    // Holds room for about eight characters even while the list is still empty.
    c->setMinimumContentsLength(8);
    return c;
}

QToolButton* toolButton(QWidget* parent, const char* name, const QString& caption, const QString& hint = QString())
{
    auto* b = named(new QToolButton(parent), name);
    b->setText(caption);
    b->setToolTip(hint);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // A QToolButton is fixed at its size hint by default; Preferred lets the layouts stretch it or
    // squeeze it with the row.
    b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    return b;
}

QPushButton* pushButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = named(new QPushButton(caption, parent), name);
    // Inside a QDialog an auto-default button could be triggered by Enter, the key that EditPrice
    // uses to confirm a bid.
    b->setAutoDefault(false);
    return b;
}

// Works on a copy of the widget's present font, so the family and other attributes survive. Bold
// is the default; pass false to get a plain face.
void setPointSize(QWidget* w, int size, bool bold = true)
{
    QFont f = w->font();
    f.setPointSize(size);
    f.setBold(bold);
    w->setFont(f);
}

// The main window's key preview, seen for every key pressed in the page's window while it shows.
class KeyPreview : public QObject
{
public:
    // The page is the parent, so the filter object lives as long as the page and m_page stays
    // valid while it is in use. Building it installs nothing; showEvent does that.
    KeyPreview(FloorPage* page, std::function<bool(QKeyEvent*, QWidget*)> handler)
        : QObject(page), m_page(page), m_handler(std::move(handler))
    {
    }

protected:
    // Returning true swallows the key before the widget sees it, false lets it go on. One press
    // can pass here several times, since Qt offers an ignored key to each parent in turn, hence
    // the test for a single accepted receiver.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter sits on the application and sees the events of all its objects, so the cheap
        // type test comes first.
        if (event->type() != QEvent::KeyPress || !m_page->isVisible())
            return false;
        // Key events also pass through objects that are not widgets, such as the native QWindow;
        // the cast gives null for those and the next test drops them.
        auto* w = qobject_cast<QWidget*>(watched);
        // The focus widget gets the key first; its parents see it again only when it was ignored.
        QWidget* focus = QApplication::focusWidget();
        // Keys of other windows, dialogs included, are left alone. With no focus widget the window
        // itself receives the key, so it stands in as the one accepted receiver.
        if (!w || w->window() != m_page->window() || (focus ? w != focus : w != m_page->window()))
            return false;
        return m_handler(static_cast<QKeyEvent*>(event), w);
    }

private:
    FloorPage* m_page;
    std::function<bool(QKeyEvent*, QWidget*)> m_handler;
};

} // namespace

// The builders fill the widget members, so they have to run before the later steps that use
// cmdStart, Panel10, Panel11 and the combo boxes.
FloorPage::FloorPage(ProjectionLink& link, QWidget* parent) : QWidget(parent), m_session(link)
{
    setObjectName(QStringLiteral("FloorPage"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 6);
    root->setSpacing(4);

    auto* header = new QWidget(this);
    buildHeader(header);
    root->addWidget(header);

    Panel9 = named(new QLabel(this), "Panel9");
    Panel9->setProperty("sheetCaption", true);
    Panel9->setFrameShape(QFrame::StyledPanel);
    Panel9->setMinimumHeight(26);
    Panel9->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setPointSize(Panel9, 11);
    root->addWidget(Panel9);

    auto* split = named(new QSplitter(Qt::Horizontal, this), "FloorSplit");
    // Neither side can be dragged down to nothing; each stops at its minimum width, which
    // fitQueueColumns sets for the queue.
    split->setChildrenCollapsible(false);
    // The queue side must be built first: buildBidEntry puts this page's eventFilter on the paddle
    // grid, and that filter dereferences DBGridEh4 for events it has not matched yet.
    split->addWidget(buildQueueSide());
    split->addWidget(buildBidSide());
    // Extra width is shared 4 to 7 in favour of the bid side.
    split->setStretchFactor(0, 4);
    split->setStretchFactor(1, 7);
    root->addWidget(split, 1);

    // Hidden sources of the progress table and the paddle check.
    GridJD = named(new QTableWidget(0, 2, this), "GridJD");
    GridJD->hide();
    ListAllHP = named(new QListWidget(this), "ListAllHP");
    ListAllHP->hide();

    // Hidden parts keep their place: after a hammer or a pass "查找" must not slide under the mouse,
    // and the hammer buttons must not jump when the bid entry panel goes.
    for (QWidget* w :
         {static_cast<QWidget*>(cmdStart), static_cast<QWidget*>(Panel11), static_cast<QWidget*>(Panel10)}) {
        // sizePolicy() returns a copy, so the changed policy has to be set back on the widget.
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }
    // Hiding Panel11 is also what makes lotRunning() false, so the page starts with no lot
    // running.
    Panel11->hide();
    Panel10->hide();
    cmdCJ->setEnabled(false);
    cmdLowPrice->setEnabled(false);
    cmdEditStartPrice->setEnabled(false);
    cmdLPHCP->setEnabled(false);

    // The people of the last lot or bid, so a restart never leaves a bid without its auctioneer.
    m_keptPeople = Desk::lastPeople();
    // These texts come straight from m_keptPeople, so the first keepPeople() writes nothing unless
    // a field was changed in between.
    EditZCR->setEditText(m_keptPeople.ZCR);
    EditPMZC->setEditText(m_keptPeople.PMZC);
    EditJDR->setEditText(m_keptPeople.JDR);
    EditJDJG->setEditText(m_keptPeople.JDJG);
    EditAddress->setEditText(m_keptPeople.PMAddress);

    // Connected last, so the initial values set by the builders call no handler. That includes the
    // first index of cmb2580Unit, which does not reach m_session this way.
    connectHandlers();
    // Gives the paddle grid a first layout; later ones follow from the viewport resizes caught in
    // eventFilter.
    layoutPaddleGrid();
}

FloorPage::~FloorPage() = default;

void FloorPage::buildHeader(QWidget* host)
{
    auto* lay = new QVBoxLayout(host);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(4);

    auto* pub = new QHBoxLayout;
    EditPubNo = named(new QLineEdit(host), "EditPubNo");
    EditPubNo->setReadOnly(true);
    // QLineEdit has no double-click signal, so the double click promised here is caught in
    // eventFilter.
    EditPubNo->setToolTip(QStringLiteral("双击选择公告"));
    EditPubNo->setMaximumWidth(160);
    sbSelectPub = toolButton(host, "sbSelectPub", QStringLiteral("选择公告"));
    EditPubTitle = named(new QLineEdit(host), "EditPubTitle");
    EditPubTitle->setReadOnly(true);
    pub->addWidget(new QLabel(QStringLiteral("公告编号"), host));
    pub->addWidget(EditPubNo);
    pub->addWidget(sbSelectPub);
    pub->addSpacing(8);
    pub->addWidget(new QLabel(QStringLiteral("公告标题"), host));
    pub->addWidget(EditPubTitle, 1);
    lay->addLayout(pub);

    auto* staff = new QHBoxLayout;
    EditZCR = personCombo(host, "EditZCR");
    EditPMZC = personCombo(host, "EditPMZC");
    EditJDR = personCombo(host, "EditJDR");
    EditJDJG = personCombo(host, "EditJDJG");
    EditAddress = personCombo(host, "EditAddress");
    // Pairs each caption with its box in display order, so that one loop can lay out the row.
    const QList<QPair<QString, QComboBox*>> people = {{QStringLiteral("拍卖主持"), EditZCR},
                                                      {QStringLiteral("拍卖会主持"), EditPMZC},
                                                      {QStringLiteral("监督人"), EditJDR},
                                                      {QStringLiteral("监督机构"), EditJDJG},
                                                      {QStringLiteral("地点"), EditAddress}};
    for (const auto& [caption, box] : people) {
        // The gap goes before each pair except the first, which keeps the row flush with its left
        // edge.
        if (box != EditZCR)
            staff->addSpacing(8);
        staff->addWidget(new QLabel(caption, host));
        // An address needs more room than a name, so it gets three shares of the spare width
        // against one for each of the others.
        staff->addWidget(box, box == EditAddress ? 3 : 1);
    }
    lay->addLayout(staff);
}

QWidget* FloorPage::buildQueueSide()
{
    auto* side = new QWidget(this);
    auto* lay = new QVBoxLayout(side);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(4);

    DBGridEh4 = named(new DataGrid(side), "DBGridEh4");
    DBGridEh4->setKeyField(QStringLiteral("ID"));
    // Columns as narrow as their titles (long titles on two lines) and contents allow; what the clerk
    // needs while selling (order, code, name, start price, unit, status) comes first so the queue
    // shows it without scrolling at the restored window size, the rest follows.
    const QFontMetrics fm = DBGridEh4->view()->fontMetrics();
    // Returns the width of the widest line among the sample texts plus 18 pixels of margin. Titles
    // are split at the line break, so "增价幅度\n(万)" would count as its longer line and not as the
    // sum of both.
    const auto fit = [&fm](std::initializer_list<QString> texts) {
        int w = 0;
        for (const QString& t : texts)
            for (const QString& line : t.split(u'\n'))
                w = std::max(w, fm.horizontalAdvance(line));
        return w + 18;
    };
    // Only captions are passed, no codes, so their order is what ties a stored value to its text.
    // Inserting one in the middle would shift the meaning of those after it.
    const PickList stuList = ColumnSpec::indexedPickList(
        {QStringLiteral("待交易"), QStringLiteral("已成交"), QStringLiteral("流拍"), QStringLiteral("已撤消")});
    // The order matters beyond looks: fitQueueColumns treats the columns before ResType as the
    // ones that must stay visible, and gives the spare width to ResName. Moving a column across
    // ResType changes the minimum width of the whole side. The hidden ID column stays in the list
    // because it is the grid's key field.
    DBGridEh4->setColumns({
        ColumnSpec::text(QStringLiteral("PMSort"), QStringLiteral("交易\n序号"),
                         fit({QStringLiteral("交易"), QStringLiteral("9999")})),
        ColumnSpec::text(QStringLiteral("ResCode"), QStringLiteral("拍品编码"),
                         fit({QStringLiteral("拍品编码"), QStringLiteral("L0000")})),
        ColumnSpec::text(QStringLiteral("ResName"), QStringLiteral("拍品名称"), kQueueNameMinWidth),
        ColumnSpec::number(QStringLiteral("MoneyStart"), QStringLiteral("起始价\n(万)"), QStringLiteral("0.0000"),
                           fit({QStringLiteral("起始价"), QStringLiteral("9999.0000")})),
        ColumnSpec::picked(QStringLiteral("MoneyUnit"), QStringLiteral("竞价\n单位"),
                           ColumnSpec::indexedPickList({QStringLiteral("万元"), QStringLiteral("元")}),
                           fit({QStringLiteral("万元")})),
        ColumnSpec::picked(QStringLiteral("SaleStu"), QStringLiteral("交易\n状态"), stuList,
                           fit({QStringLiteral("已成交")})),
        ColumnSpec::picked(QStringLiteral("ResType"), QStringLiteral("拍品类型"),
                           ColumnSpec::indexedPickList(LotTypes::names(LotTypes::Labels::Full)),
                           fit({QStringLiteral("拍品类型"), QStringLiteral("古玩字画")})),
        ColumnSpec::picked(QStringLiteral("PriceStyle"), QStringLiteral("竞价\n方式"),
                           ColumnSpec::indexedPickList({QStringLiteral("总价"), QStringLiteral("单价")}),
                           fit({QStringLiteral("总价")})),
        ColumnSpec::text(QStringLiteral("Qty"), QStringLiteral("数量"),
                         fit({QStringLiteral("数量"), QStringLiteral("9999")})),
        ColumnSpec::text(QStringLiteral("Unit"), QStringLiteral("单位"), fit({QStringLiteral("平方米")})),
        ColumnSpec::number(QStringLiteral("MoneyStep"), QStringLiteral("增价幅度\n(万)"), QStringLiteral("0.0000"),
                           fit({QStringLiteral("增价幅度"), QStringLiteral("999.0000")})),
        ColumnSpec::text(QStringLiteral("ID"), QStringLiteral("ID")).hide(),
        ColumnSpec::text(QStringLiteral("PubID"), QStringLiteral("PubID")).hide(),
    });
    lay->addWidget(DBGridEh4, 1);

    auto* lotButtons = new QHBoxLayout;
    cmdStart = pushButton(side, "cmdStart", QStringLiteral("启动交易"));
    setPointSize(cmdStart, 12);
    cmdStart->setMinimumHeight(34);
    cmdEditStartPrice = pushButton(side, "cmdEditStartPrice", QStringLiteral("修改起拍价格"));
    cmdLPHCP = pushButton(side, "cmdLPHCP", QStringLiteral("重拍"));
    SpeedButton17 = pushButton(side, "SpeedButton17", QStringLiteral("查找"));
    SpeedButton18 = pushButton(side, "SpeedButton18", QStringLiteral("下一条"));
    // The start button takes two shares of the row, the four beside it one each.
    lotButtons->addWidget(cmdStart, 2);
    for (QPushButton* b : {cmdEditStartPrice, cmdLPHCP, SpeedButton17, SpeedButton18})
        lotButtons->addWidget(b, 1);
    lay->addLayout(lotButtons);

    chkPMStartTotal =
        named(new QCheckBox(QStringLiteral("启动交易显示起拍价到总价（含外汇总价）"), side), "chkPMStartTotal");
    // options() reads this box each time it is called, so a change counts from the next call on.
    chkPMStartTotal->setChecked(true);
    lay->addWidget(chkPMStartTotal);

    auto* extras = new QGridLayout;
    cmdSHowXC = pushButton(side, "cmdSHowXC", QStringLiteral("显示拍卖现场"));
    cmdPrintXC = pushButton(side, "cmdPrintXC", QStringLiteral("打印/其他扩展"));
    SpeedButton32 = pushButton(side, "SpeedButton32", QStringLiteral("显示拍卖成果汇总表"));
    cmdLotInfo = pushButton(side, "cmdLotInfo", QStringLiteral("其他拍品关键信息"));
    extras->addWidget(cmdSHowXC, 0, 0);
    extras->addWidget(cmdPrintXC, 0, 1);
    extras->addWidget(SpeedButton32, 1, 0);
    extras->addWidget(cmdLotInfo, 1, 1);
    lay->addLayout(extras);
    return side;
}

QWidget* FloorPage::buildBidSide()
{
    auto* side = new QWidget(this);
    auto* lay = new QVBoxLayout(side);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(4);
    // The entry panel and the bid list share the height 3 to 2; the record bar between them has no
    // stretch and keeps its own height.
    lay->addWidget(buildBidEntry(), 3);
    lay->addWidget(buildRecordBar());

    DBGridEh5 = named(new DataGrid(side), "DBGridEh5");
    DBGridEh5->setColumns({
        ColumnSpec::text(QStringLiteral("OcrOrder"), QStringLiteral("竞价序号"), 60),
        ColumnSpec::text(QStringLiteral("HPCode"), QStringLiteral("竞价牌号"), 60),
        ColumnSpec::number(QStringLiteral("Total"), QStringLiteral("  竟拍总价  (万元)"), QStringLiteral("0.0000"),
                           110),
        ColumnSpec::number(QStringLiteral("Price"), QStringLiteral(" 竟拍单价  (万)"), QStringLiteral("0.0000"), 100),
        ColumnSpec::text(QStringLiteral("OcrTime"), QStringLiteral("竞价时间"), 140)
            .dates(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
        ColumnSpec::text(QStringLiteral("JPTimes"), QStringLiteral("举牌次数"), 60),
        ColumnSpec::text(QStringLiteral("ZCR"), QStringLiteral("主持人"), 70),
        ColumnSpec::text(QStringLiteral("JDR"), QStringLiteral("监督人"), 70),
        ColumnSpec::text(QStringLiteral("ID"), QStringLiteral("ID")).hide(),
        ColumnSpec::text(QStringLiteral("PubID"), QStringLiteral("PubID")).hide(),
        ColumnSpec::text(QStringLiteral("PubNo"), QStringLiteral("PubNo")).hide(),
    });
    lay->addWidget(DBGridEh5, 2);
    return side;
}

// Panel11 holds everything needed to enter a bid, and showing or hiding it is the page's record of
// whether a lot runs. Hiding it for any other reason would mislead lotRunning().
QFrame* FloorPage::buildBidEntry()
{
    Panel11 = named(new QFrame(this), "Panel11");
    Panel11->setProperty("sheet", true);
    Panel11->setFrameShape(QFrame::StyledPanel);
    auto* lay = new QVBoxLayout(Panel11);
    lay->setContentsMargins(8, 6, 8, 8);
    lay->setSpacing(6);

    // Increment and ladder settings.
    auto* rules = new QHBoxLayout;
    rules->addWidget(new QLabel(QStringLiteral("增价幅度"), Panel11));
    EditStep = maskedEdit(Panel11, "EditStep", QStringLiteral("9999999.99;1;_"));
    EditStep->setMaximumWidth(110);
    rules->addWidget(EditStep);
    // More than a caption: yuanUnit() compares this text with "万元" to decide how EditStep is
    // parsed. Rewording or translating the label would change the value of the step.
    lblUnit2 = named(new QLabel(QStringLiteral("万元"), Panel11), "lblUnit2");
    rules->addWidget(lblUnit2);
    chk2580 = named(new QCheckBox(QStringLiteral("2580增价模式"), Panel11), "chk2580");
    chk2580->setChecked(true);
    chk2580->setToolTip(QStringLiteral("选中此项，增价自动按2580模式 比如 5200 5500 5800 6000 类推"));
    rules->addWidget(chk2580);
    cmb2580Unit = named(new QComboBox(Panel11), "cmb2580Unit");
    // The position is the value: the index goes to m_session.setUnit2580, and the caption at index
    // n names the n-th power of ten, so "百" is 2, "万" is 4 and "亿" is 8. Entries must not be
    // reordered or left out.
    cmb2580Unit->addItems({QStringLiteral("元"), QStringLiteral("十"), QStringLiteral("百"), QStringLiteral("千"),
                           QStringLiteral("万"), QStringLiteral("十万"), QStringLiteral("百万"), QStringLiteral("千万"),
                           QStringLiteral("亿"), QStringLiteral("十亿"), QStringLiteral("百亿")});
    cmb2580Unit->setCurrentIndex(0);
    rules->addWidget(cmb2580Unit);
    rules->addWidget(new QLabel(QStringLiteral("动态竞价规则"), Panel11));
    cmbDyJJGZ = named(new QComboBox(Panel11), "cmbDyJJGZ");
    cmbDyJJGZ->addItem(QStringLiteral("不采用"));
    // The box follows its longest entry, so rules added later are not cut off.
    cmbDyJJGZ->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    rules->addWidget(cmbDyJJGZ);
    cmdDec = pushButton(Panel11, "cmdDec", QStringLiteral("减价"));
    cmdDec->setEnabled(false);
    rules->addWidget(cmdDec);
    SpeedButton13 =
        toolButton(Panel11, "SpeedButton13", QStringLiteral("刷新"), QStringLiteral("刷新增价幅度/增价模式到投影"));
    rules->addWidget(SpeedButton13);
    rules->addStretch(1);
    lay->addLayout(rules);

    // The bid being entered.
    PanelInput = named(new QFrame(Panel11), "PanelInput");
    auto* in = new QGridLayout(PanelInput);
    in->setContentsMargins(0, 0, 0, 0);
    in->setHorizontalSpacing(6);
    cmbHP = named(new QComboBox(PanelInput), "cmbHP");
    cmbHP->setEditable(true);
    cmbHP->setInsertPolicy(QComboBox::NoInsert);
    EditPrice = maskedEdit(PanelInput, "EditPrice", QStringLiteral("99999999999.9999;1;_"));
    EditNext = maskedEdit(PanelInput, "EditNext", QStringLiteral("99999999999.9999;1;_"));
    // Disabled, so the next price can be shown here but not typed.
    EditNext->setEnabled(false);
    // The large font has to be set before the minimum widths below are measured, as they come from
    // each field's own font metrics.
    for (QWidget* w : {static_cast<QWidget*>(cmbHP), static_cast<QWidget*>(EditPrice), static_cast<QWidget*>(EditNext)})
        setPointSize(w, 20);
    // A price in the hundreds of millions with its four decimals must stay readable at the
    // restored window size; the paddle box gives way first.
    for (QLineEdit* e : {EditPrice, EditNext})
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00000000.0000")) + 12);
    cmbHP->setMinimumContentsLength(3);
    lblUnit = named(new QLabel(QStringLiteral("万元"), PanelInput), "lblUnit");
    sbAdd = toolButton(PanelInput, "sbAdd", QStringLiteral("+"), QStringLiteral("增价一个增价幅度量"));
    sbSEPARATOR = toolButton(PanelInput, "sbSEPARATOR", QStringLiteral("-"), QStringLiteral("减少一个增价幅度量"));
    sbPub = toolButton(PanelInput, "sbPub", QStringLiteral("确认"));
    SpeedButton16 = toolButton(PanelInput, "SpeedButton16", QStringLiteral("更新号牌"));
    for (QToolButton* b : {sbAdd, sbSEPARATOR, sbPub}) {
        setPointSize(b, 16);
        b->setMinimumSize(44, 40);
    }
    // Has to come after the loop, which sets a minimum width of 44 on this button too.
    sbPub->setMinimumWidth(80);
    in->addWidget(new QLabel(QStringLiteral("举牌人"), PanelInput), 0, 0);
    in->addWidget(cmbHP, 0, 1);
    in->addWidget(new QLabel(QStringLiteral("号"), PanelInput), 0, 2);
    in->addWidget(new QLabel(QStringLiteral("举牌价"), PanelInput), 0, 3);
    in->addWidget(EditPrice, 0, 4);
    in->addWidget(lblUnit, 0, 5);
    // "确认" beside the price, "+" and "-" under it: the row stays narrow enough for the restored window.
    in->addWidget(sbPub, 0, 6, 1, 2);
    in->addWidget(sbAdd, 1, 6);
    in->addWidget(sbSEPARATOR, 1, 7);
    in->addWidget(SpeedButton16, 1, 1, 1, 2);
    in->addWidget(new QLabel(QStringLiteral("下一价位"), PanelInput), 1, 3);
    in->addWidget(EditNext, 1, 4);
    lblUnitNext = named(new QLabel(QStringLiteral("万元"), PanelInput), "lblUnitNext");
    in->addWidget(lblUnitNext, 1, 5);
    in->setColumnStretch(1, 2);
    in->setColumnStretch(4, 3);
    lay->addWidget(PanelInput);

    // Hidden: the lot's start price in the bidding unit, the lower limit of "-".
    EditMoneyStart = maskedEdit(Panel11, "EditMoneyStart", QStringLiteral("99999999.99;1;_"));
    EditMoneyStart->setReadOnly(true);
    EditMoneyStart->hide();

    // The paddle grid is a click surface rather than a table: no headers, no editing, one selected
    // cell. A click reaches GridHPClick through cellClicked.
    GridHP = named(new QTableWidget(Panel11), "GridHP");
    GridHP->horizontalHeader()->hide();
    GridHP->verticalHeader()->hide();
    // Headers otherwise impose a minimum section size from the style; 1 lets layoutPaddleGrid make
    // the cells as small as the panel demands.
    GridHP->horizontalHeader()->setMinimumSectionSize(1);
    GridHP->verticalHeader()->setMinimumSectionSize(1);
    // Without scroll bars a cell outside the viewport cannot be reached by mouse, so the layout
    // has to fit the cells to the viewport. It also means that no scroll bar can change the
    // viewport size and set off another layout.
    GridHP->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GridHP->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GridHP->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridHP->setSelectionMode(QAbstractItemView::SingleSelection);
    // Clicking a paddle leaves the keyboard focus where it was, for example in the price field.
    GridHP->setFocusPolicy(Qt::NoFocus);
    // Money green marks the paddle just taken.
    GridHP->setStyleSheet(QStringLiteral("QTableWidget#GridHP { gridline-color: #b0b0b0; } "
                                         "QTableWidget#GridHP::item:selected { background: rgb(192, 220, 192); "
                                         "color: black; }"));
    GridHP->setMinimumHeight(120);
    // Resizes are delivered to the viewport and not seen through the table itself, so the filter
    // goes there.
    GridHP->viewport()->installEventFilter(this);
    lay->addWidget(GridHP, 1);
    return Panel11;
}

// Only the four record buttons sit in Panel10. The two closing buttons are outside it, so they
// stay visible when it is hidden and are enabled or disabled on their own.
QWidget* FloorPage::buildRecordBar()
{
    auto* bar = new QWidget(this);
    auto* lay = new QHBoxLayout(bar);
    lay->setContentsMargins(0, 0, 0, 0);
    Panel10 = named(new QFrame(bar), "Panel10");
    auto* records = new QHBoxLayout(Panel10);
    records->setContentsMargins(0, 0, 0, 0);
    SpeedButton20 = toolButton(Panel10, "SpeedButton20", QStringLiteral("删除最新"));
    SpeedButton21 = toolButton(Panel10, "SpeedButton21", QStringLiteral("修改"));
    SpeedButton22 = toolButton(Panel10, "SpeedButton22", QStringLiteral("最新价格同步"));
    SpeedButton19 = toolButton(Panel10, "SpeedButton19", QStringLiteral("清除明细"));
    for (QToolButton* b : {SpeedButton20, SpeedButton21, SpeedButton22, SpeedButton19})
        records->addWidget(b);
    lay->addWidget(Panel10);
    lay->addStretch(1);
    cmdCJ = pushButton(bar, "cmdCJ", QStringLiteral("成交"));
    cmdLowPrice = pushButton(bar, "cmdLowPrice", QStringLiteral("无人应价/未达保留价"));
    for (QPushButton* b : {cmdCJ, cmdLowPrice}) {
        setPointSize(b, 12);
        b->setMinimumHeight(34);
    }
    cmdCJ->setMinimumWidth(90);
    lay->addWidget(cmdCJ);
    lay->addWidget(cmdLowPrice);
    return bar;
}

// Dereferences nearly every widget member, so it must run once, after all the builders; a second
// run would connect each slot twice and handle every click twice.
void FloorPage::connectHandlers()
{
    connect(sbSelectPub, &QToolButton::clicked, this, &FloorPage::sbSelectPubClick);
    EditPubNo->installEventFilter(this); // double click chooses too
    // The lambda drops the signal's arguments; the slot is called with none.
    connect(DBGridEh4, &DataGrid::currentRowChanged, this, [this] { dsResNowSaleAfterScroll(); });
    DBGridEh4->view()->viewport()->installEventFilter(this); // the lot name follows the queue's width
    connect(cmdStart, &QPushButton::clicked, this, &FloorPage::cmdStartClick);
    connect(cmdEditStartPrice, &QPushButton::clicked, this, &FloorPage::cmdEditStartPriceClick);
    connect(cmdLPHCP, &QPushButton::clicked, this, &FloorPage::cmdLPHCPClick);
    connect(SpeedButton17, &QPushButton::clicked, this, &FloorPage::SpeedButton17Click);
    connect(SpeedButton18, &QPushButton::clicked, this, &FloorPage::SpeedButton18Click);
    connect(SpeedButton32, &QPushButton::clicked, this, &FloorPage::SpeedButton32Click);
    connect(cmdLotInfo, &QPushButton::clicked, this, &FloorPage::cmdLotInfoClick);
    connect(GridHP, &QTableWidget::cellClicked, this, &FloorPage::GridHPClick);

    connect(sbPub, &QToolButton::clicked, this, &FloorPage::sbPubClick);
    connect(sbAdd, &QToolButton::clicked, this, &FloorPage::sbAddClick);
    connect(sbSEPARATOR, &QToolButton::clicked, this, &FloorPage::sbSEPARATORClick);
    connect(cmdDec, &QPushButton::clicked, this, &FloorPage::cmdDecClick);
    connect(SpeedButton13, &QToolButton::clicked, this, &FloorPage::ReadyNewPriceShow);
    // clicked, unlike toggled, is not emitted when code calls setChecked, so setting the box from
    // code does not run the handler.
    connect(chk2580, &QCheckBox::clicked, this, &FloorPage::chk2580Click);
    // activated comes only from a choice by the user, also when the same entry is picked again;
    // filling the list or setting the index from code does not call the handler.
    connect(cmbDyJJGZ, &QComboBox::activated, this, &FloorPage::cmbDyJJGZClick);
    // currentIndexChanged also reports changes made by code. An emptied box reports -1, which is
    // raised to 0 so that the session does not get a negative index.
    connect(cmb2580Unit, &QComboBox::currentIndexChanged, this,
            [this](int index) { m_session.setUnit2580(std::max(0, index)); });
    // The price the field holds is selected, so that a typed price replaces it instead of extending it.
    connect(cmbHP->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        EditPrice->setFocus();
        EditPrice->selectAll();
    });
    // With a validator set, QLineEdit emits returnPressed only for text the validator accepts, so
    // Enter on a half-finished price confirms nothing. The button beside it calls the same slot
    // without that check.
    connect(EditPrice, &QLineEdit::returnPressed, this, &FloorPage::sbPubClick);
    EditPrice->installEventFilter(this);

    connect(cmdCJ, &QPushButton::clicked, this, &FloorPage::cmdCJClick);
    connect(cmdLowPrice, &QPushButton::clicked, this, &FloorPage::cmdLowPriceClick);
    connect(SpeedButton20, &QToolButton::clicked, this, &FloorPage::SpeedButton20Click);
    connect(SpeedButton21, &QToolButton::clicked, this, &FloorPage::SpeedButton21Click);
    connect(SpeedButton22, &QToolButton::clicked, this, &FloorPage::SpeedButton22Click);
    connect(SpeedButton19, &QToolButton::clicked, this, &FloorPage::SpeedButton19Click);
    connect(SpeedButton16, &QToolButton::clicked, this, &FloorPage::SpeedButton16Click);

    // Created here but not yet active: showEvent and hideEvent install and remove it.
    m_preview = new KeyPreview(this, [this](QKeyEvent* e, QWidget* w) { return FormKeyDown(e, w); });
}

// The lot name takes the width the queue has: all columns when they fit, else at least the ones the
// clerk needs (those before the lot type), with the rest behind the scroll bar.
void FloorPage::fitQueueColumns()
{
    const QHeaderView* header = DBGridEh4->view()->horizontalHeader();
    const int name = DBGridEh4->model()->columnOf(QStringLiteral("ResName"));
    const int firstExtra = DBGridEh4->model()->columnOf(QStringLiteral("ResType"));
    // Without both columns there is nothing to measure against, so the widths stay as they are.
    if (name < 0 || firstExtra < 0)
        return;
    // Both sums leave out the name column: `all` covers every other visible column, `needed` only
    // those before ResType.
    int all = 0;
    int needed = 0;
    for (int c = 0; c < header->count(); ++c) {
        if (c == name || header->isSectionHidden(c))
            continue;
        all += header->sectionSize(c);
        if (c < firstExtra)
            needed += header->sectionSize(c);
    }
    // The side never gets narrower than the needed columns, so the state stays clear of the scroll bar
    // while a lot runs and the bid side takes the room it wants.
    const QTableView* view = DBGridEh4->view();
    // Room for the needed columns, the narrowest name, the frame on both sides and a vertical
    // scroll bar. The scroll bar is counted even when it is not showing, so its appearance cannot
    // push a needed column out of sight.
    const int minimum = needed + kQueueNameMinWidth + 2 * view->frameWidth() +
                        view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    // Set only when it differs, because a new minimum width starts another layout, and the resize
    // from that leads back here through eventFilter.
    if (QWidget* side = DBGridEh4->parentWidget(); side->minimumWidth() != minimum)
        side->setMinimumWidth(minimum);
    const int room = view->viewport()->width();
    // Say the others take 700 in all, of which 300 are needed. A viewport of 900 gives the name
    // 200 and everything fits. At 500 the rest would be negative, so the name gets 500 - 300 = 200
    // and the extra columns scroll. At 350 only 50 would remain, and the name stays at 96.
    int width = room - all;
    if (width < kQueueNameMinWidth)
        width = std::max(kQueueNameMinWidth, room - needed);
    DBGridEh4->view()->setColumnWidth(name, width);
}

void FloorPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Key preview only while the page is the one shown.
    if (!m_keyPreview) {
        // Installed on the application, so keys are seen whichever child has the focus. Minimising
        // and restoring the window also bring hide and show events, and the flag keeps installing
        // and removing in step.
        qApp->installEventFilter(m_preview);
        m_keyPreview = true;
    }
}

void FloorPage::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (m_keyPreview) {
        // Once the page is hidden its shortcuts must not act on keys meant for another page of the
        // same window.
        qApp->removeEventFilter(m_preview);
        m_keyPreview = false;
    }
}

// Resizes are only observed and still reach the viewport, since control falls through to the base
// class. The double click and the space key are consumed by returning true.
bool FloorPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == GridHP->viewport() && event->type() == QEvent::Resize) {
        layoutPaddleGrid();
    } else if (watched == DBGridEh4->view()->viewport() && event->type() == QEvent::Resize) {
        fitQueueColumns();
    } else if (watched == EditPubNo && event->type() == QEvent::MouseButtonDblClick) {
        sbSelectPubClick();
        return true;
    } else if (watched == EditPrice && event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        // Space acts as a command here and is consumed, so no blank gets into the price. The
        // application-wide key preview runs before this filter, so FormKeyDown has had its chance
        // at the key first.
        EditPriceKeyPress();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// A fresh snapshot of the settings on each call; nothing is cached, so callers see what the
// widgets show at that moment.
FloorOptions FloorPage::options() const
{
    FloorOptions o;
    o.use2580 = chk2580->isChecked();
    // The text alone is ambiguous, so the unit shown beside the field goes into the parse. Text
    // that yields no price, such as an empty field, becomes a default Money instead of an error.
    o.fixedStep = ParseAskingPrice(EditStep->text(), yuanUnit()).value_or(Money()); // the mask keeps it in range
    o.showStartTotal = chkPMStartTotal->isChecked();
    return o;
}

FloorPeople FloorPage::people() const
{
    // Filled by position, and all the values are strings, so two swapped entries would still
    // compile and store one person under another's role. The order must match the members of
    // FloorPeople.
    return {EditZCR->currentText(), EditPMZC->currentText(), EditJDR->currentText(), EditJDJG->currentText(),
            EditAddress->currentText()};
}

// Every bid passes here: the settings file is read and rewritten only when a field has changed.
void FloorPage::keepPeople()
{
    const FloorPeople now = people();
    if (now == m_keptPeople)
        return;
    Desk::rememberPeople(now);
    // Updated together with the stored copy, so the next bid with the same names returns early
    // above.
    m_keptPeople = now;
}

bool FloorPage::lotRunning() const
{
    // isHidden() reports whether the panel itself was hidden. isVisible() would also be false
    // whenever the page or its window is not showing, and a running lot would then look finished.
    return !Panel11->isHidden();
}

bool FloorPage::yuanUnit() const
{
    // Any text other than "万元" counts as yuan, an empty label included, so whoever sets lblUnit2
    // decides the unit in which options() reads the step.
    return lblUnit2->text() != QStringLiteral("万元");
}
