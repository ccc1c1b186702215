/*
 * Builds the results screen and turns what is selected on it into queries, prints and status
 * changes. A query reads the filter bar into a Results::Filter and fills the upper grid; the
 * grid's row change then loads the bid history below and sets the buttons. The current row is the
 * shared state: the handlers that work on one record take its ID from there, and its SaleType
 * decides which work is open. Windows of other parts of the program come in through setLinks(), so
 * the buttons that need them stay disabled until it has been called.
 */
#include "results/ResultsPage.h"

#include "data/LotTypes.h"

#include "common/Clock.h"
#include "documents/TfrmPreview.h"
#include "results/TfrmSucDataRepair.h"
#include "widgets/DataGrid.h"
#include "widgets/ExcelExport.h"
#include "widgets/Prompt.h"
#include "widgets/WidgetHelpers.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kTitle = QStringLiteral("成交结果查询统计");
const QString kNothingToPrint = QStringLiteral("没有可打印的记录！");

QDateEdit* dateEdit(const char* name, QWidget* parent)
{
    auto* d = named(new QDateEdit(parent), name);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return d;
}

// The box starts on its last item, so the list passed in has to end with the entry for no
// restriction. For the four entries of resultFilterItems() that is index 3.
QComboBox* filterCombo(const char* name, const QStringList& items, QWidget* parent)
{
    auto* c = named(new QComboBox(parent), name);
    c->addItems(items);
    c->setCurrentIndex(c->count() - 1); // "全部"
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return c;
}

// The position arrives in the coordinates of the table's viewport, hence the mapping through it.
// The menu is the context object of the connection, so the lambda goes when the menu is destroyed.
void attachMenu(DataGrid* grid, QMenu* menu)
{
    grid->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(grid->view(), &QWidget::customContextMenuRequested, menu,
                     [grid, menu](const QPoint& pos) { menu->popup(grid->view()->viewport()->mapToGlobal(pos)); });
}

} // namespace

ResultsPage::ResultsPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ResultsPage"));

    GroupBoxSale = named(new QGroupBox(QStringLiteral("成交结果"), this), "GroupBoxSale");
    DBGridEh3 = named(new DataGrid(GroupBoxSale), "DBGridEh3");
    DBGridEh3->setColumns(Results::listColumns());
    DBGridEh3->setKeyField(QStringLiteral("ID"));
    DBGridEh3->setSortingEnabled(true);
    // Judges the row by the SaleType held in the model, so a row that cmdGiveUpClick() changes in
    // place is judged by its new result.
    DBGridEh3->model()->setRowColor([](const RowSetModel& m, int row) {
        return Results::rowColor(m.value(row, QStringLiteral("SaleType")).toInt());
    });
    auto* saleLay = new QVBoxLayout(GroupBoxSale);
    saleLay->setContentsMargins(4, 4, 4, 4);
    saleLay->addWidget(DBGridEh3, 1);
    saleLay->addWidget(buildButtons());

    auto* split = named(new QSplitter(Qt::Vertical, this), "SplitterResults");
    split->setChildrenCollapsible(false);
    split->addWidget(GroupBoxSale);
    split->addWidget(buildDetail());
    // The list takes three quarters of any extra height; the sizes below are only the starting
    // split.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    split->setSizes({430, 190});

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(8, 6, 8, 6);
    root->addWidget(buildFilterBar());
    root->addWidget(split, 1);

    // Connected only now because the slot uses both grids and the buttons, whose pointers are not
    // set before the build functions have run. The direct call gives the buttons their state for
    // an empty list.
    connect(DBGridEh3, &DataGrid::currentRowChanged, this, &ResultsPage::DBGridEh3AfterScroll);
    DBGridEh3AfterScroll();
}

QWidget* ResultsPage::buildFilterBar()
{
    auto* bar = named(new QWidget(this), "PanelSaleFilter");
    dtStart = dateEdit("dtStart", bar);
    dtEnd = dateEdit("dtEnd", bar);
    const QDate today = Clock::today();
    // Both ends belong to the range: on 31 March it starts at 1 March, and listSql() takes in the
    // whole of the last day.
    dtStart->setDate(today.addDays(-30));
    dtEnd->setDate(today);
    cmbResType = filterCombo("cmbResType", LotTypes::filterItems(), bar);
    EditRes = named(new QLineEdit(bar), "EditRes");
    EditRes->setMinimumWidth(130);
    EditDvp = named(new QLineEdit(bar), "EditDvp");
    EditDvp->setMinimumWidth(110);
    cmbSaleStu = filterCombo("cmbSaleStu", Results::resultFilterItems(), bar);
    cmdQuery = named(new QPushButton(QStringLiteral("查询/刷新(&Q)"), bar), "cmdQuery");

    // Two rows, so that the restored page (about 1000 px) squeezes no box, label or button.
    auto* lay = new QVBoxLayout(bar);
    lay->setContentsMargins(0, 0, 0, 4);
    lay->setSpacing(4);
    auto* first = new QHBoxLayout;
    auto* second = new QHBoxLayout;
    lay->addLayout(first);
    lay->addLayout(second);
    const auto label = [bar](QHBoxLayout* row, const QString& text, int gap) {
        if (gap > 0)
            row->addSpacing(gap);
        row->addWidget(new QLabel(text, bar));
    };
    label(first, QStringLiteral("成交时间"), 0);
    first->addWidget(dtStart);
    label(first, QStringLiteral("至"), 0);
    first->addWidget(dtEnd);
    label(first, QStringLiteral("拍品类型"), 10);
    first->addWidget(cmbResType);
    label(first, QStringLiteral("交易结果"), 10);
    first->addWidget(cmbSaleStu);
    first->addStretch(1);
    label(second, QStringLiteral("拍品编码/名称"), 0);
    second->addWidget(EditRes);
    label(second, QStringLiteral("竞买人"), 10);
    second->addWidget(EditDvp);
    second->addSpacing(10);
    second->addWidget(cmdQuery);
    second->addStretch(1);

    connect(cmdQuery, &QPushButton::clicked, this, &ResultsPage::cmdQueryClick);
    connect(EditRes, &QLineEdit::returnPressed, this, &ResultsPage::cmdQueryClick);
    connect(EditDvp, &QLineEdit::returnPressed, this, &ResultsPage::cmdQueryClick);
    // activated comes only from a choice by the user, so setting the index in code runs no query.
    // The date boxes start none either; a new date counts from the next query on.
    connect(cmbResType, &QComboBox::activated, this, &ResultsPage::cmdQueryClick);
    connect(cmbSaleStu, &QComboBox::activated, this, &ResultsPage::cmdQueryClick);
    return bar;
}

// GroupBoxSale must exist already, as it is the parent of the panel. The caption of cmdGiveUp is
// just a start value: DBGridEh3AfterScroll() replaces it with the one for the current record.
QWidget* ResultsPage::buildButtons()
{
    auto* panel = named(new QWidget(GroupBoxSale), "PanelSaleButtons");
    auto* lay = new QHBoxLayout(panel);
    lay->setContentsMargins(0, 2, 0, 0);
    const auto add = [panel, lay](const char* name, const QString& caption) {
        auto* b = named(new QPushButton(caption, panel), name);
        lay->addWidget(b);
        return b;
    };
    cmdPrintList = add("cmdPrintList", QStringLiteral("打印列表"));
    cmdResInfo = add("cmdResInfo", QStringLiteral("拍品详情"));
    cmdPrintCJQR = add("cmdPrintCJQR", QStringLiteral("打印成交   确认书"));
    cmdRepair = add("cmdRepair", QStringLiteral("核对校正"));
    cmdPrintServerCust = add("cmdPrintServerCust", QStringLiteral("打印服务费收缴核算单"));
    cmdGiveUp = add("cmdGiveUp", QStringLiteral("放弃成交"));
    lay->addStretch(1);

    connect(cmdPrintList, &QPushButton::clicked, this, &ResultsPage::cmdPrintListClick);
    connect(cmdResInfo, &QPushButton::clicked, this, &ResultsPage::cmdResInfoClick);
    connect(cmdPrintCJQR, &QPushButton::clicked, this, &ResultsPage::cmdPrintCJQRClick);
    connect(cmdRepair, &QPushButton::clicked, this, &ResultsPage::cmdRepairClick);
    connect(cmdPrintServerCust, &QPushButton::clicked, this, &ResultsPage::cmdPrintServerCustClick);
    connect(cmdGiveUp, &QPushButton::clicked, this, &ResultsPage::cmdGiveUpClick);
    return panel;
}

QWidget* ResultsPage::buildDetail()
{
    // This title also becomes the title of the Excel export that setGridMenus() connects for the
    // lower grid.
    GroupBoxDetail = named(new QGroupBox(QStringLiteral("选定交易记录交易明细"), this), "GroupBoxDetail");
    DBGridEh4 = named(new DataGrid(GroupBoxDetail), "DBGridEh4");
    DBGridEh4->setColumns(Results::bidColumns());
    cmdPrintHighPrice =
        named(new QPushButton(QStringLiteral("打印最高报价确认书"), GroupBoxDetail), "cmdPrintHighPrice");
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdPrintHighPrice);
    buttons->addStretch(1);
    auto* lay = new QHBoxLayout(GroupBoxDetail);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->addWidget(DBGridEh4, 1);
    lay->addLayout(buttons);
    connect(cmdPrintHighPrice, &QPushButton::clicked, this, &ResultsPage::cmdPrintHighPriceClick);
    return GroupBoxDetail;
}

// The refresh is needed because DBGridEh3AfterScroll() works out the button states from which
// functions are set; without it, new links would show only after the next row change.
void ResultsPage::setLinks(Links links)
{
    m_links = std::move(links);
    DBGridEh3AfterScroll();
}

// Either menu may be null, and its grid is then skipped. The export action is found by its object
// name among the menu's children; a menu without it is still attached. Call this once per menu: a
// second call adds a second connection, and one click would export twice.
void ResultsPage::setGridMenus(QMenu* results, QMenu* bids)
{
    const std::tuple<DataGrid*, QMenu*, const char*, QString> menus[] = {
        {DBGridEh3, results, "Excel4", kTitle}, {DBGridEh4, bids, "Excel5", GroupBoxDetail->title()}};
    for (const auto& [grid, menu, item, title] : menus) {
        if (!menu)
            continue;
        attachMenu(grid, menu);
        if (QAction* a = menu->findChild<QAction*>(QLatin1String(item))) {
            a->setEnabled(true);
            // The grid and the title are copied into the lambda, since the table they come from
            // ends with this function; the named captures are also needed because C++17 lambdas
            // cannot capture structured bindings directly.
            connect(a, &QAction::triggered, this, [this, g = grid, t = title] { ExportGridToExcel(this, t, g); });
        }
    }
}

// The combo indexes go out unchanged and listSql() interprets them: result is one below the stored
// SaleType, so 流拍 at index 1 is searched as 2.
Results::Filter ResultsPage::filter() const
{
    Results::Filter f;
    f.from = dtStart->date();
    f.to = dtEnd->date();
    f.resType = cmbResType->currentIndex();
    f.result = cmbSaleStu->currentIndex();
    f.lot = EditRes->text();
    f.bidder = EditDvp->text();
    return f;
}

bool ResultsPage::ReadySaleSuccess(const Results::Filter& filter)
{
    RowSet rs;
    if (!Results::loadList(rs, filter)) {
        // Emptied before the message opens, so that no rows of an earlier filter pass for the
        // answer to this one. The direct call then clears the bid history and resets the buttons.
        DBGridEh3->clear();
        DBGridEh3AfterScroll();
        Prompt::critical(this, QStringLiteral("读取成交数据发生错误！"));
        return false;
    }
    // The grid reports the current row once, after the whole list is in.
    DBGridEh3->setRowSet(std::move(rs));
    return true;
}

void ResultsPage::cmdQueryClick()
{
    ReadySaleSuccess(filter());
}

qint64 ResultsPage::currentId() const
{
    const QVariant id = DBGridEh3->currentValue(QStringLiteral("ID"));
    return id.isValid() ? id.toLongLong() : -1;
}

// The one place that enables or disables the page's buttons, run on each row change, after
// setLinks(), after a failed query and after an abandon or restore. Without a current row, bids
// stays empty and so clears the lower grid, and the SaleType passed on is 0, for which
// actionsFor() sets no flag.
void ResultsPage::DBGridEh3AfterScroll()
{
    const qint64 id = currentId();
    RowSet bids;
    if (id >= 0) {
        // Read errors leave the history empty; the list above is what matters.
        Results::loadBids(DBGridEh3->currentValue(QStringLiteral("PubID")).toLongLong(),
                          DBGridEh3->currentValue(QStringLiteral("ResID")).toLongLong(), bids);
    }
    DBGridEh4->setRowSet(std::move(bids));

    const Results::Actions a =
        Results::actionsFor(id >= 0 ? DBGridEh3->currentValue(QStringLiteral("SaleType")).toInt() : 0);
    // The two letters need both a sold record and a window to open, while correction and
    // abandoning need no link. The lot viewer and the highest-bid print depend on their link
    // alone, so their handlers check for a record themselves.
    cmdPrintCJQR->setEnabled(a.letters && bool(m_links.printSaleLetter));
    cmdPrintServerCust->setEnabled(a.letters && bool(m_links.openServiceFeeSheet));
    cmdRepair->setEnabled(a.correction);
    cmdGiveUp->setEnabled(a.abandon);
    cmdGiveUp->setText(a.abandonCaption);
    cmdResInfo->setEnabled(bool(m_links.showLot));
    cmdPrintHighPrice->setEnabled(bool(m_links.printHighBidLetter));
}

void ResultsPage::cmdPrintListClick()
{
    TfrmPreview::PrintDataGrid(this, kTitle, DBGridEh3);
}

void ResultsPage::cmdResInfoClick()
{
    if (currentId() < 0 || !m_links.showLot)
        return;
    m_links.showLot(this, DBGridEh3->currentValue(QStringLiteral("ResID")).toLongLong(),
                    DBGridEh3->currentValue(QStringLiteral("PubID")).toLongLong(),
                    DBGridEh3->currentValue(QStringLiteral("PubCode")).toString());
}

void ResultsPage::cmdPrintCJQRClick()
{
    const qint64 id = currentId();
    if (id < 0) {
        Prompt::information(this, kNothingToPrint);
        return;
    }
    // Calling an empty std::function throws, so the link is tested here as well as in the button's
    // state.
    if (m_links.printSaleLetter)
        m_links.printSaleLetter(this, id);
}

void ResultsPage::cmdPrintHighPriceClick()
{
    // A history that could not be read looks empty here too, and so ends in the same message. The
    // bid ID below comes from the lower grid and the codes from the upper one; they match because
    // each row change reloads the history.
    if (currentId() < 0 || DBGridEh4->rowCount() == 0) {
        Prompt::information(this, kNothingToPrint);
        return;
    }
    if (!m_links.printHighBidLetter)
        return;
    // The first row of the history is the latest bid.
    m_links.printHighBidLetter(this, DBGridEh4->model()->value(0, QStringLiteral("ID")).toLongLong(),
                               DBGridEh3->currentValue(QStringLiteral("PubCode")).toString(),
                               DBGridEh3->currentValue(QStringLiteral("ResCode")).toString(),
                               DBGridEh3->currentValue(QStringLiteral("ResName")).toString());
}

void ResultsPage::cmdRepairClick()
{
    const qint64 id = currentId();
    // The new query uses the filter bar as it stands now, so boxes edited since the last query
    // take effect here as well, and the corrected record may drop out of the list.
    if (id >= 0 && CorrectResult(this, id))
        cmdQueryClick();
}

void ResultsPage::cmdPrintServerCustClick()
{
    const qint64 id = currentId();
    if (id >= 0 && m_links.openServiceFeeSheet)
        m_links.openServiceFeeSheet(this, id);
}

void ResultsPage::cmdGiveUpClick()
{
    const qint64 id = currentId();
    if (id < 0)
        return;
    // The caption carries the direction: actionsFor() puts 恢复 into it for SaleType 3 alone. If
    // that word went from the caption, an abandoned record would be sent to abandonSale(), which
    // answers Stale because it expects a sold one.
    const bool restore = cmdGiveUp->text().contains(QStringLiteral("恢复"));
    const QString question =
        restore ? QStringLiteral("您确认选定成交记录恢复成交吗？")
                : QStringLiteral(
                      "您确认选定成交记录放弃成交吗？\r放弃成交后，将不能再做服务费调整打印，成交确认书打印等操作！");
    if (Prompt::question(this, question) != QMessageBox::Yes)
        return;
    const Results::SaleChange change = restore ? Results::restoreSale(id) : Results::abandonSale(id);
    if (change == Results::SaleChange::StoreFailed) {
        Prompt::critical(this, Results::messageFor(change));
        return;
    }
    // What remains are refusals by the checks in changeSale(), made before anything is written.
    // The row is left as shown, and a new query brings the stored state.
    if (change != Results::SaleChange::Done) {
        Prompt::warning(this, Results::messageFor(change));
        return;
    }
    // The row stays where it is with its new result; buyer, prices and fees are kept.
    DBGridEh3->model()->setValue(DBGridEh3->currentRow(), QStringLiteral("SaleType"), restore ? 1 : 3);
    // Changing a value does not move the current row, so the buttons are refreshed by hand. After
    // an abandon the same button then offers the restore.
    DBGridEh3AfterScroll();
}
