// Page 0: layout and the announcement half. The lot half's operations are in CatalogueLots.cpp.
#include "catalogue/CataloguePage.h"
#include "catalogue/TfrmPPLoadIn.h"

#include "catalogue/PubData.h"
#include "catalogue/TfrmEditAPub.h"
#include "common/Clock.h"
#include "data/LotTypes.h"
#include "widgets/DataGrid.h"
#include "widgets/Prompt.h"
#include "widgets/WidgetHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QPushButton* button(const char* name, const QString& caption, QWidget* parent)
{
    return named(new QPushButton(caption, parent), name);
}

// Title of the lot box while no announcement is current. closeLotList puts it back; lotTitle
// builds a separate string and does not fill in the [XX].
const QString kLotBoxDesignTitle = QStringLiteral("公告[XX]的拍品信息");
} // namespace

// The three build methods must run before the splitters are assembled, because they create the
// group boxes added there and those pointers have no initial value. Nothing is loaded here: both
// lists stay empty until ReadyPubList is called.
CataloguePage::CataloguePage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CataloguePage"));
    buildPubBox();
    buildPaddleBox();
    buildLotBox();

    // Announcements across the upper part; paddles at the lower left, lots at the lower right.
    auto* lower = named(new QSplitter(Qt::Horizontal, this), "SplitterLots");
    // Keeps the user from dragging either pane down to nothing.
    lower->setChildrenCollapsible(false);
    lower->addWidget(GroupBoxHP);
    lower->addWidget(GroupBoxRes);
    // Extra width goes to the lots only. The paddle box keeps its starting width of about 190
    // pixels when the window grows, while the user can still drag the handle.
    lower->setStretchFactor(0, 0);
    lower->setStretchFactor(1, 1);
    lower->setSizes({190, 1000});

    auto* split = named(new QSplitter(Qt::Vertical, this), "SplitterCatalogue");
    split->setChildrenCollapsible(false);
    split->addWidget(GroupBoxPub);
    split->addWidget(lower);
    // Extra height is shared 1 to 2 between the announcements and the lower half.
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 2);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 6);
    root->addWidget(split);
}

void CataloguePage::buildPubBox()
{
    GroupBoxPub = named(new QGroupBox(QStringLiteral("拍卖批次/公告"), this), "GroupBoxPub");
    auto* lay = new QVBoxLayout(GroupBoxPub);
    lay->setContentsMargins(6, 4, 6, 6);

    DBGridEh1 = named(new DataGrid(GroupBoxPub), "DBGridEh1");
    DBGridEh1->model()->setObjectName(QStringLiteral("dsPub"));
    // currentPubId reads this same column, and cmdAddPubClick locates a new row by it.
    DBGridEh1->setKeyField(QStringLiteral("ID"));
    DBGridEh1->setColumns({ColumnSpec::text(QStringLiteral("PubCode"), QStringLiteral("公告编号"), 160),
                           ColumnSpec::text(QStringLiteral("PMHName"), QStringLiteral("拍卖会名称"), 560)});
    lay->addWidget(DBGridEh1, 1);

    auto* bottom = new QHBoxLayout;
    chkIncludeHis = named(new QCheckBox(QStringLiteral("含历史公告/批次"), GroupBoxPub), "chkIncludeHis");
    // Set before the toggled signal is connected below, so building the page does not start a
    // database load.
    chkIncludeHis->setChecked(true);
    bottom->addWidget(chkIncludeHis);
    bottom->addStretch(1);
    Panel2 = named(new QFrame(GroupBoxPub), "Panel2");
    auto* p2 = new QHBoxLayout(Panel2);
    p2->setContentsMargins(0, 0, 0, 0);
    cmdAddPub = button("cmdAddPub", QStringLiteral("添加公告"), Panel2);
    cmdEditAPub = button("cmdEditAPub", QStringLiteral("修改公告"), Panel2);
    cmdDelAPub = button("cmdDelAPub", QStringLiteral("删除公告"), Panel2);
    for (QPushButton* b : {cmdAddPub, cmdEditAPub, cmdDelAPub})
        p2->addWidget(b);
    bottom->addWidget(Panel2);
    lay->addLayout(bottom);

    // A toggle reads the list again, since the history choice is an argument of the query and not
    // a filter on rows already loaded.
    connect(chkIncludeHis, &QCheckBox::toggled, this, [this] { ReadyPubList(); });
    // This connection links the two halves: a new current announcement makes dsPubAfterScroll
    // reload the lots, so code that moves the row need not do so itself.
    connect(DBGridEh1, &DataGrid::currentRowChanged, this, [this] { dsPubAfterScroll(); });
    connect(DBGridEh1, &DataGrid::rowActivated, this, [this] { cmdEditAPubClick(); });
    connect(cmdAddPub, &QPushButton::clicked, this, [this] { cmdAddPubClick(); });
    connect(cmdEditAPub, &QPushButton::clicked, this, [this] { cmdEditAPubClick(); });
    connect(cmdDelAPub, &QPushButton::clicked, this, [this] { cmdDelAPubClick(); });
}

// Builds only the frame and an empty layout. The content arrives later through setLotPaddlePanel.
void CataloguePage::buildPaddleBox()
{
    // The paddles taking part follow the current lot.
    GroupBoxHP = named(new QGroupBox(QStringLiteral("参与竞拍号牌"), this), "GroupBoxHP");
    auto* lay = new QVBoxLayout(GroupBoxHP);
    lay->setContentsMargins(6, 4, 6, 6);
}

// Takes a non-null panel and makes it a child of the paddle box, which then deletes it. A second
// call would add another panel below the first, not replace it.
void CataloguePage::setLotPaddlePanel(QWidget* panel)
{
    panel->setParent(GroupBoxHP);
    // The cast holds because buildPaddleBox gives this box a QVBoxLayout. Changing that to a
    // layout not derived from QBoxLayout would break it without a compile error.
    static_cast<QBoxLayout*>(GroupBoxHP->layout())->addWidget(panel, 1);
}

void CataloguePage::buildLotBox()
{
    GroupBoxRes = named(new QGroupBox(kLotBoxDesignTitle, this), "GroupBoxRes");
    auto* lay = new QVBoxLayout(GroupBoxRes);
    lay->setContentsMargins(6, 4, 6, 6);

    Panel24 = named(new QFrame(GroupBoxRes), "Panel24");
    auto* bar = new QHBoxLayout(Panel24);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(new QLabel(QStringLiteral("拍品类型"), Panel24));
    cmbResType1 = named(new QComboBox(Panel24), "cmbResType1");
    cmbResType1->addItems(LotTypes::filterItems());
    // Preselects the last entry, however many filterItems returns.
    cmbResType1->setCurrentIndex(cmbResType1->count() - 1);
    bar->addWidget(cmbResType1);
    bar->addSpacing(8);
    bar->addWidget(new QLabel(QStringLiteral("拍品编码/名称"), Panel24));
    EditPPName = named(new QLineEdit(Panel24), "EditPPName");
    EditPPName->setMinimumWidth(100);
    bar->addWidget(EditPPName, 1);
    bar->addSpacing(8);
    bar->addWidget(new QLabel(QStringLiteral("委托人"), Panel24));
    EditWTR = named(new QLineEdit(Panel24), "EditWTR");
    EditWTR->setMinimumWidth(90);
    // Events for the consignor field pass through this page's eventFilter before the field sees
    // them.
    EditWTR->installEventFilter(this);
    bar->addWidget(EditWTR, 1);
    SpeedButton12 = named(new QToolButton(Panel24), "SpeedButton12");
    SpeedButton12->setText(QStringLiteral("..."));
    bar->addWidget(SpeedButton12);
    bar->addSpacing(8);
    bar->addWidget(new QLabel(QStringLiteral("交易状态"), Panel24));
    cmbResStu = named(new QComboBox(Panel24), "cmbResStu");
    // The first three entries follow the order of SaleStu 0 to 2 and "全部" closes the list, so
    // count() - 1 = 3 starts the page without a status restriction. Withdrawn lots (SaleStu 3)
    // have no entry of their own.
    cmbResStu->addItems(
        {QStringLiteral("待交易"), QStringLiteral("成交"), QStringLiteral("流拍"), QStringLiteral("全部")});
    cmbResStu->setCurrentIndex(cmbResStu->count() - 1);
    bar->addWidget(cmbResStu);
    bar->addSpacing(8);
    Button5 = button("Button5", QStringLiteral("查询/刷新(&Q)"), Panel24);
    bar->addWidget(Button5);
    lay->addWidget(Panel24);

    DBGridEh2 = named(new DataGrid(GroupBoxRes), "DBGridEh2");
    DBGridEh2->model()->setObjectName(QStringLiteral("dsRes"));
    DBGridEh2->setKeyField(QStringLiteral("ID"));
    DBGridEh2->setColumns(Lots::listColumns());
    DBGridEh2->setSortingEnabled(true);
    lay->addWidget(DBGridEh2, 1);

    Panel5 = named(new QFrame(GroupBoxRes), "Panel5");
    auto* p5 = new QHBoxLayout(Panel5);
    p5->setContentsMargins(0, 0, 0, 0);
    cmdAddRes = button("cmdAddRes", QStringLiteral("添加拍品"), Panel5);
    cmdEditARes = button("cmdEditARes", QStringLiteral("修改拍品"), Panel5);
    cmdDelARes = button("cmdDelARes", QStringLiteral("删除拍品"), Panel5);
    cmdPrintRes = button("cmdPrintRes", QStringLiteral("打印"), Panel5);
    cmdResToExcel = button("cmdResToExcel", QStringLiteral("发送Excel"), Panel5);
    cmdCX = button("cmdCX", QStringLiteral("撤消拍卖"), Panel5);
    SpeedButton7 = button("SpeedButton7", QStringLiteral("拍品导入"), Panel5);
    SpeedButton14 = button("SpeedButton14", QStringLiteral("上移"), Panel5);
    SpeedButton15 = button("SpeedButton15", QStringLiteral("下移"), Panel5);
    for (QPushButton* b : {cmdAddRes, cmdEditARes, cmdDelARes, cmdPrintRes, cmdResToExcel, cmdCX, SpeedButton7,
                           SpeedButton14, SpeedButton15})
        p5->addWidget(b);
    p5->addStretch(1);
    lay->addWidget(Panel5);

    // One slot serves both combo boxes, Return in either text field and the query button. The
    // combo boxes use activated, which fires only on a user's choice, so setting an index from
    // code runs no query. Typing alone does not query either.
    const auto reload = [this] { reloadLots(); };
    connect(cmbResType1, &QComboBox::activated, this, reload);
    connect(cmbResStu, &QComboBox::activated, this, reload);
    connect(EditPPName, &QLineEdit::returnPressed, this, reload);
    connect(EditWTR, &QLineEdit::returnPressed, this, reload);
    connect(Button5, &QPushButton::clicked, this, reload);
    connect(SpeedButton12, &QToolButton::clicked, this, [this] { SpeedButton12Click(); });
    connect(DBGridEh2, &DataGrid::currentRowChanged, this, [this] { dsResAfterScroll(); });
    connect(DBGridEh2, &DataGrid::rowActivated, this, [this] { cmdEditAResClick(); });
    connect(cmdAddRes, &QPushButton::clicked, this, [this] { cmdAddResClick(); });
    connect(cmdEditARes, &QPushButton::clicked, this, [this] { cmdEditAResClick(); });
    connect(cmdDelARes, &QPushButton::clicked, this, [this] { cmdDelAResClick(); });
    connect(cmdPrintRes, &QPushButton::clicked, this, [this] { cmdPrintResClick(); });
    connect(cmdResToExcel, &QPushButton::clicked, this, [this] { cmdResToExcelClick(); });
    connect(cmdCX, &QPushButton::clicked, this, [this] { cmdCXClick(); });
    // An import needs an announcement to put the lots in, hence the check first. The id is read
    // once before the dialog opens, so the import and the reload concern the same announcement. A
    // dialog that returns false leaves the list as it is.
    connect(SpeedButton7, &QPushButton::clicked, this, [this] {
        const qint64 pubId = currentPubId();
        if (pubId < 0)
            Prompt::warning(this, QStringLiteral("请首先建立拍品所属公告！"));
        else if (TfrmPPLoadIn::Execute(this, pubId))
            RreadyPubResList(pubId);
    });
    connect(SpeedButton14, &QPushButton::clicked, this, [this] { SpeedButton14Click(); });
    connect(SpeedButton15, &QPushButton::clicked, this, [this] { SpeedButton15Click(); });
}

// Call it once per menu: a second call would connect the actions again and run each handler twice.
// The page keeps no pointer to the menu beyond these connections.
void CataloguePage::setLotGridMenu(QMenu* menu)
{
    // Without this policy the view would not emit customContextMenuRequested.
    DBGridEh2->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is the context object, so the connection ends when the menu is destroyed and popup
    // cannot reach a dead pointer. For a scroll area the position comes in viewport coordinates,
    // which is why it is mapped through viewport() and not through the view.
    connect(DBGridEh2->view(), &QWidget::customContextMenuRequested, menu,
            [this, menu](const QPoint& pos) { menu->popup(DBGridEh2->view()->viewport()->mapToGlobal(pos)); });
    const std::pair<const char*, void (CataloguePage::*)()> items[] = {{"Excel1", &CataloguePage::cmdResToExcelClick},
                                                                       {"N24", &CataloguePage::cmdPrintResClick},
                                                                       {"N26", &CataloguePage::N26Click}};
    // Actions are found by object name, and a name absent from the menu is skipped silently, so
    // renaming an action disconnects it without any message. The handler is copied into the lambda
    // as h because the loop variable is gone by the time the action fires.
    for (const auto& [name, handler] : items) {
        if (QAction* a = menu->findChild<QAction*>(QLatin1String(name)))
            connect(a, &QAction::triggered, this, [this, h = handler] { (this->*h)(); });
    }
}

// --- announcements ---

bool CataloguePage::pubListOpen() const
{
    return m_pubListOpen;
}

// Gives -1 when the grid has no current row. Callers test for a negative id before they use it.
qint64 CataloguePage::currentPubId() const
{
    const QVariant v = DBGridEh1->currentValue(QStringLiteral("ID"));
    return v.isValid() ? v.toLongLong() : -1;
}

// Empty when there is no current row, because an invalid QVariant converts to an empty string.
QString CataloguePage::currentPubCode() const
{
    return DBGridEh1->currentValue(QStringLiteral("PubCode")).toString();
}

// On a failed load the method returns before touching the grid, so the previous announcements and
// their lots stay on screen and m_pubListOpen keeps its value.
void CataloguePage::ReadyPubList()
{
    RowSet rs;
    if (!Pub::loadList(rs, chkIncludeHis->isChecked(), Clock::today())) {
        Prompt::critical(this, QStringLiteral("读取数据库发生错误！"));
        return;
    }
    // Set before the rows are handed over, because setRowSet runs dsPubAfterScroll at once and
    // whatever that triggers should already find the list open.
    m_pubListOpen = true;
    // setRowSet keeps the current announcement and runs dsPubAfterScroll once; an empty list
    // closes the lots and paddles there.
    DBGridEh1->setRowSet(std::move(rs));
}

// Brings the lower half in line with the current announcement. It runs on each row change,
// including the one caused by ReadyPubList.
void CataloguePage::dsPubAfterScroll()
{
    const qint64 id = currentPubId();
    if (id < 0) {
        closeLotList();
        return;
    }
    GroupBoxRes->setTitle(lotTitle());
    // The lot that was current belongs to the former announcement, so its paddles are dropped
    // before the new lots are read. Otherwise they could stay on screen beside lots they do not
    // belong to.
    emit lotPaddlesRequested(-1, -1);
    RreadyPubResList(id);
}

// For an announcement with code A1 the title becomes 公告<A1>的拍品信息.
QString CataloguePage::lotTitle() const
{
    return QStringLiteral("公告<") + currentPubCode() + QStringLiteral(">的拍品信息");
}

void CataloguePage::closeLotList()
{
    // Reset before the grid is cleared, so anything that reacts to the emptied grid already finds
    // no announcement.
    m_lotPubId = -1;
    DBGridEh2->clear();
    emit lotPaddlesRequested(-1, -1);
    GroupBoxRes->setTitle(kLotBoxDesignTitle);
}

// The -1 asks the dialog for a new announcement, and the id of the saved one comes back through
// the third argument.
void CataloguePage::cmdAddPubClick()
{
    qint64 id = -1;
    if (!TfrmEditAPub::Execute(this, -1, &id))
        return;
    ReadyPubList();
    // Reloading keeps the row that was current before, so the new announcement has to be selected
    // explicitly. Doing this before the reload would not find it.
    DBGridEh1->locate(QStringLiteral("ID"), id);
}

// Serves the button and row activation in the grid. With no current row it does nothing and shows
// no message.
void CataloguePage::cmdEditAPubClick()
{
    const qint64 id = currentPubId();
    if (id < 0)
        return;
    if (TfrmEditAPub::Execute(this, id))
        ReadyPubList();
}

// Refuses early when lots are visible, then asks for confirmation, and only then calls
// Pub::remove, which has the final word.
void CataloguePage::cmdDelAPubClick()
{
    const qint64 id = currentPubId();
    if (id < 0)
        return;
    // What the list shows is checked first; the database is asked as well, since a filter may hide
    // lots that the announcement still has.
    if (DBGridEh2->rowCount() > 0) {
        Prompt::warning(this, QStringLiteral("选定的公告下有拍品信息，不能直接删除！"));
        return;
    }
    if (Prompt::question(this, QStringLiteral("您确认删除选定的公告吗？")) != QMessageBox::Yes)
        return;
    // HasLots is reached when the first check saw an empty grid although lots exist. With the
    // status filter on "流拍" and only untraded lots, for example, rowCount is 0 but the delete is
    // still refused, with the same message as above.
    switch (Pub::remove(id)) {
    case Pub::DeleteResult::Deleted:
        // The reload also moves the current row off the deleted announcement, which refreshes or
        // closes the lot list through dsPubAfterScroll.
        ReadyPubList();
        break;
    case Pub::DeleteResult::HasLots:
        Prompt::warning(this, QStringLiteral("选定的公告下有拍品信息，不能直接删除！"));
        break;
    case Pub::DeleteResult::Failed:
        Prompt::critical(this, QStringLiteral("删除公告记录发生错误！"));
        break;
    }
}
