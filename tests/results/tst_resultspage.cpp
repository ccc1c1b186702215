// The results page and the result correction as the clerk uses them: filters, colours, the bid
// history, the buttons by result, abandon and restore, the correction, the spreadsheet and the list
// print. With ARV_SHOTS_DIR set the run leaves a picture of the page there.

#include "../support/FreshAppFolder.h"
#include "../support/ModalDriver.h"
#include "../support/XlsxWorkbook.h"
#include "ResultsTestData.h"
#include "common/Clock.h"
#include "documents/TfrmPreview.h"
#include "platform/Shell.h"
#include "results/ResultsPage.h"
#include "results/TfrmSucDataRepair.h"
#include "widgets/DataGrid.h"
#include "widgets/Prompt.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace ResultsData;

// One object serves all tests, so init() and cleanup() build and drop the folder, the seeded
// records and the page around each of them. The tests reach the page's controls directly, click
// them, and compare what the grids show with what the database holds.
class TestResultsPage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listColoursHistoryAndButtons();
    void queryRunsOnEnterAndCombos();
    void abandonAndRestoreFromThePage();
    void readErrorLeavesTheGridEmpty();
    void correction();
    void correctionFromThePage();
    void calculator();
    void spreadsheetOfBothGrids();
    void printedList();
    void filterBarFitsTheRestoredPage();

private:
    void seed();
    // Reads the colour from one cell of the row. A model that supplies no background leaves the
    // returned QColor invalid, and the tests take that as "the grid's own colour".
    static QColor rowBackground(DataGrid* grid, int row)
    {
        return grid->model()->data(grid->model()->index(row, 1), Qt::BackgroundRole).value<QColor>();
    }

    // Declared before the page, so that even without cleanup() the page would be destroyed first
    // and the folder with its database last.
    std::unique_ptr<FreshAppFolder> m_app;
    std::unique_ptr<ResultsPage> m_page;
    qint64 m_pub = -1;
    QList<qint64> m_lots;
    QList<qint64> m_results; // sold, passed, abandoned, sold (oldest first)
};

// The order matters: the clock is set before the page is built, as the page takes its default date
// range from it, and the folder exists before seed() writes to the database. The page is shown and
// exposed at the end so that key events and layout work as they do for a user.
void TestResultsPage::init()
{
    Prompt::clear();
    Prompt::setNonInteractive(true);
    Clock::set(QDateTime(QDate(2024, 5, 20), QTime(15, 0)));
    m_app = std::make_unique<FreshAppFolder>();
    QVERIFY(m_app->ok);
    seed();
    m_page = std::make_unique<ResultsPage>();
    m_page->resize(1240, 720);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
}

// The page goes first because it works on the database in the folder. The clock and the shell hook
// are global to the process and would otherwise carry over into the next test.
void TestResultsPage::cleanup()
{
    m_page.reset();
    m_app.reset();
    Clock::reset();
    Shell::setHook({});
    Prompt::clear();
}

// Creates one auction with four lots, one result for each lot in the order sold, passed,
// abandoned, sold, and bids for the first and the last lot. The tests address the records by their
// index in m_results, so changing this order changes what they check.
void TestResultsPage::seed()
{
    m_pub = FloorData::addPub(QStringLiteral("2024-05"), QStringLiteral("五月拍卖"));
    const QList<std::pair<QString, QString>> lots = {{QStringLiteral("A-101"), QStringLiteral("清乾隆青花缠枝莲纹瓶")},
                                                     {QStringLiteral("A-102"), QStringLiteral("紫檀雕云龙纹笔筒")},
                                                     {QStringLiteral("A-103"), QStringLiteral("张大千山水立轴")},
                                                     {QStringLiteral("A-104"), QStringLiteral("田黄石印章一对")}};
    // The sale state of each lot, matching its result below: 1 for sold, 2 for passed and 0 for
    // the lot whose sale was abandoned.
    const int saleStu[] = {1, 2, 0, 1};
    int sort = 1;
    for (const auto& [code, name] : lots) {
        FloorData::LotSpec s;
        s.pmSort = sort;
        s.code = code;
        s.name = name;
        // The fourth lot has a quantity of 2 so that unit price and total differ; the correction
        // test relies on it.
        s.qty = sort == 4 ? 2 : 1;
        s.saleStu = saleStu[sort - 1];
        m_lots << FloorData::addLot(m_pub, s);
        ++sort;
    }
    const qint64 wang = FloorData::addBuyer(QStringLiteral("王建国"));
    const qint64 hua = FloorData::addBuyer(QStringLiteral("华泰置业有限公司"));
    // The results get rising times, so "newest first" on the page is the reverse of this list. A
    // record without a saleType counts as sold. The abandoned one is given a buyer, a total and
    // fees like a sale, while the passed one has none.
    m_results = {
        addResult({.lotId = m_lots[0],
                   .dvpId = wang,
                   .hpCode = 8,
                   .total = 120,
                   .ocrTime = QStringLiteral("2024-05-18 10:12:05"),
                   .buyerFee = 41000,
                   .consignorFee = 12000,
                   .resCode = QStringLiteral("A-101")}),
        addResult({.lotId = m_lots[1],
                   .saleType = 2,
                   .ocrTime = QStringLiteral("2024-05-18 10:25:40"),
                   .resCode = QStringLiteral("A-102")}),
        addResult({.lotId = m_lots[2],
                   .saleType = 3,
                   .dvpId = hua,
                   .hpCode = 12,
                   .total = 85.5,
                   .ocrTime = QStringLiteral("2024-05-18 10:41:10"),
                   .buyerFee = 25650,
                   .consignorFee = 8550,
                   .resCode = QStringLiteral("A-103")}),
        addResult({.lotId = m_lots[3],
                   .dvpId = hua,
                   .hpCode = 12,
                   .total = 36.8,
                   .ocrTime = QStringLiteral("2024-05-18 11:02:33"),
                   .buyerFee = 11040,
                   .consignorFee = 3680,
                   .resCode = QStringLiteral("A-104"),
                   .qty = 2}),
    };
    // Copies the lot's sequence number into all the results. ResID belongs to the outer table, so
    // the inner query finds the lot of the row being updated.
    QVERIFY(Db::exec(QStringLiteral("update TSaleSuccess set PMSort=(select PMSort from TRes where TRes.ID=ResID)")));
    // The first lot's bids, latest last.
    const double bids[] = {100, 105, 110, 115, 120};
    // Five bids at 10:05 to 10:09, alternating between paddles 8 and 15. The last one, 120 from
    // paddle 8, agrees with the sale recorded above.
    for (int i = 0; i < 5; ++i)
        addBid(m_pub, m_lots[0], i + 1, i % 2 ? 15 : 8, bids[i], QStringLiteral("2024-05-18 10:0%1:00").arg(i + 5));
    addBid(m_pub, m_lots[3], 1, 12, 36.8, QStringLiteral("2024-05-18 11:01:00"));
}

void TestResultsPage::listColoursHistoryAndButtons()
{
    // With the clock at 20 May 2024 the range starts one month earlier, which takes in all the
    // seeded results.
    QCOMPARE(m_page->dtStart->date(), QDate(2024, 4, 20));
    QCOMPARE(m_page->dtEnd->date(), QDate(2024, 5, 20));
    QCOMPARE(m_page->cmbResType->currentText(), QStringLiteral("全部"));
    QCOMPARE(m_page->cmbSaleStu->currentText(), QStringLiteral("全部"));
    // The page opens without running a query; the grid stays unloaded until the clerk asks for
    // one.
    QVERIFY(!m_page->DBGridEh3->isLoaded());
    m_page->cmdQuery->click();

    DataGrid* grid = m_page->DBGridEh3;
    // With the newest on top, row r shows m_results[3 - r]: row 3 is the first sale, row 2 the
    // passed lot and row 1 the abandoned sale.
    QCOMPARE(grid->rowCount(), 4);
    QCOMPARE(grid->model()->value(0, QStringLiteral("ID")).toLongLong(), m_results[3]); // newest first
    // Sold white, passed sky blue, abandoned the grid's own colour.
    QCOMPARE(rowBackground(grid, 3), QColor(Qt::white));
    QCOMPARE(rowBackground(grid, 2), QColor(0xA6, 0xCA, 0xF0));
    QVERIFY(!rowBackground(grid, 1).isValid());
    // The footer adds up all the rows shown, the abandoned sale included: 120 + 85.5 + 36.8 =
    // 242.3.
    QCOMPARE(grid->model()->footerText(grid->model()->columnOf(QStringLiteral("Total"))), QStringLiteral("242.3000"));
    QCOMPARE(grid->model()->footerText(grid->model()->columnOf(QStringLiteral("ResCode"))), QStringLiteral("4条"));
    QCOMPARE(grid->model()->headerData(grid->model()->columnOf(QStringLiteral("HpCode")), Qt::Horizontal).toString(),
             QStringLiteral("成交\n号牌"));

    // The bid history of the current record, latest first.
    QVERIFY(grid->locate(QStringLiteral("ID"), m_results[0]));
    // Moving the current row is enough to load the bids of that lot; no separate query is started
    // for this grid.
    DataGrid* bids = m_page->DBGridEh4;
    QCOMPARE(bids->rowCount(), 5);
    QCOMPARE(bids->model()->value(0, QStringLiteral("OcrOrder")).toInt(), 5);
    QCOMPARE(bids->model()->displayText(0, bids->model()->columnOf(QStringLiteral("Total"))),
             QStringLiteral("120.0000"));
    QCOMPARE(bids->model()->value(0, QStringLiteral("ZCR")).toString(), QStringLiteral("王主持"));

    // Reads the four buttons in a fixed order: sale letter, correction, service fee sheet, abandon
    // or restore. The expected lists below follow the same order.
    const auto states = [this] {
        return QList<bool>{m_page->cmdPrintCJQR->isEnabled(), m_page->cmdRepair->isEnabled(),
                           m_page->cmdPrintServerCust->isEnabled(), m_page->cmdGiveUp->isEnabled()};
    };
    // Without the letter windows their buttons stay disabled; the correction and abandon follow the result.
    QCOMPARE(states(), (QList<bool>{false, true, false, true}));
    QCOMPARE(m_page->cmdGiveUp->text(), QStringLiteral("放弃成交"));
    // The callbacks stand in for the windows that print letters and fee sheets. They capture lists
    // of this function by reference, so they may run just while this test is running.
    ResultsPage::Links links;
    QList<qint64> letters;
    links.printSaleLetter = [&letters](QWidget*, qint64 id) { letters << id; };
    links.openServiceFeeSheet = [](QWidget*, qint64) {};
    QStringList highBid;
    links.printHighBidLetter = [&highBid](QWidget*, qint64 bidId, const QString& pub, const QString& code,
                                          const QString& name) {
        highBid = {QString::number(bidId), pub, code, name};
    };
    m_page->setLinks(std::move(links));
    // Setting the links must refresh the buttons for the current record at once, without a new
    // query or a change of row.
    QCOMPARE(states(), (QList<bool>{true, true, true, true}));
    m_page->cmdPrintCJQR->click();
    QCOMPARE(letters, QList<qint64>{m_results[0]});
    // The highest-bid letter is for the latest bid.
    m_page->cmdPrintHighPrice->click();
    // Row 0 of the history is the latest bid, and its ID is what the callback has to get, together
    // with the auction's number and the code and name of the lot.
    QCOMPARE(highBid, (QStringList{bids->model()->value(0, QStringLiteral("ID")).toString(), QStringLiteral("2024-05"),
                                   QStringLiteral("A-101"), QStringLiteral("清乾隆青花缠枝莲纹瓶")}));

    QVERIFY(grid->locate(QStringLiteral("ID"), m_results[1]));
    // A passed lot has no sale to print, correct or abandon, so all four buttons are off even with
    // the links set.
    QCOMPARE(states(), (QList<bool>{false, false, false, false}));
    QCOMPARE(bids->rowCount(), 0);
    QVERIFY(grid->locate(QStringLiteral("ID"), m_results[2]));
    // For an abandoned sale just the last button stays on, and its caption changes to offer the
    // restore.
    QCOMPARE(states(), (QList<bool>{false, false, false, true}));
    QCOMPARE(m_page->cmdGiveUp->text(), QStringLiteral("恢复成交"));
    // The abandoned record keeps its buyer and totals.
    QCOMPARE(grid->currentValue(QStringLiteral("DvpName")).toString(), QStringLiteral("华泰置业有限公司"));
    QCOMPARE(grid->model()->displayText(grid->currentRow(), grid->model()->columnOf(QStringLiteral("SaleType"))),
             QStringLiteral("放弃"));

    // "打印最高报价确认书" on an empty history.
    QVERIFY(grid->locate(QStringLiteral("ID"), m_results[1]));
    // Emptied so that the values left by the earlier click cannot be taken for a new call; the
    // button must show its message and not use the link.
    highBid.clear();
    m_page->cmdPrintHighPrice->click();
    QCOMPARE(Prompt::lastText(), QStringLiteral("没有可打印的记录！"));
    QVERIFY(highBid.isEmpty());

    const QString shots = qEnvironmentVariable("ARV_SHOTS_DIR");
    if (!shots.isEmpty()) {
        // Goes back to the first sale so that the picture shows a filled bid history.
        QVERIFY(grid->locate(QStringLiteral("ID"), m_results[0]));
        QDir().mkpath(shots);
        QVERIFY(m_page->grab().save(shots + QStringLiteral("/results-page.png")));
    }
}

void TestResultsPage::queryRunsOnEnterAndCombos()
{
    // Part of the lot's name is enough for a match, and the Enter key starts the query without the
    // button.
    m_page->EditRes->setText(QStringLiteral("笔筒"));
    QTest::keyClick(m_page->EditRes, Qt::Key_Return);
    QCOMPARE(m_page->DBGridEh3->rowCount(), 1);
    QCOMPARE(m_page->DBGridEh3->currentValue(QStringLiteral("ResCode")).toString(), QStringLiteral("A-102"));

    m_page->EditRes->clear();
    m_page->EditDvp->setText(QStringLiteral("华泰"));
    QTest::keyClick(m_page->EditDvp, Qt::Key_Return);
    // The buyer has two records, the abandoned sale and the last one; the filter takes in both.
    QCOMPARE(m_page->DBGridEh3->rowCount(), 2);

    m_page->cmbSaleStu->setCurrentIndex(2); // "放弃成交"
    // setCurrentIndex does not emit activated(), which Qt reserves for a choice made by the user,
    // so the test emits it itself. The buyer filter is still set, and both together leave one of
    // the two records.
    emit m_page->cmbSaleStu->activated(2);
    QCOMPARE(m_page->DBGridEh3->rowCount(), 1);
    m_page->cmbResType->setCurrentIndex(0); // "土地"
    emit m_page->cmbResType->activated(0);
    // No seeded lot is of this type, so the filters combined give an empty list, and without a
    // current record the abandon button must go off.
    QCOMPARE(m_page->DBGridEh3->rowCount(), 0);
    QVERIFY(!m_page->cmdGiveUp->isEnabled());
}

void TestResultsPage::abandonAndRestoreFromThePage()
{
    m_page->cmdQuery->click();
    DataGrid* grid = m_page->DBGridEh3;
    QVERIFY(grid->locate(QStringLiteral("ID"), m_results[0]));

    // Declining the question must leave the record as sold, which the query after the click
    // confirms in the database.
    Prompt::queueAnswer(QMessageBox::No);
    m_page->cmdGiveUp->click();
    QCOMPARE(scalar(QStringLiteral("select SaleType from TSaleSuccess where ID=?"), {m_results[0]}).toInt(), 1);

    Prompt::queueAnswer(QMessageBox::Yes);
    m_page->cmdGiveUp->click();
    QCOMPARE(
        Prompt::shown().last().text,
        QStringLiteral("您确认选定成交记录放弃成交吗？\r放弃成交后，将不能再做服务费调整打印，成交确认书打印等操作！"));
    QCOMPARE(scalar(QStringLiteral("select SaleType from TSaleSuccess where ID=?"), {m_results[0]}).toInt(), 3);
    // Abandoning changes two tables: the result gets SaleType 3 and the lot goes back to SaleStu
    // 0. The restore further down has to bring the lot back to 1.
    QCOMPARE(scalar(QStringLiteral("select SaleStu from TRes where ID=?"), {m_lots[0]}).toInt(), 0);
    QCOMPARE(grid->currentValue(QStringLiteral("ID")).toLongLong(), m_results[0]); // the row stays current
    QCOMPARE(m_page->cmdGiveUp->text(), QStringLiteral("恢复成交"));
    // Caption, buttons and row colour follow the new state directly after the click, without the
    // test running a query of its own.
    QVERIFY(!m_page->cmdRepair->isEnabled());
    QVERIFY(!rowBackground(grid, grid->currentRow()).isValid());

    Prompt::queueAnswer(QMessageBox::Yes);
    m_page->cmdGiveUp->click();
    QCOMPARE(Prompt::shown().last().text, QStringLiteral("您确认选定成交记录恢复成交吗？"));
    QCOMPARE(scalar(QStringLiteral("select SaleStu from TRes where ID=?"), {m_lots[0]}).toInt(), 1);
    QCOMPARE(m_page->cmdGiveUp->text(), QStringLiteral("放弃成交"));
    QVERIFY(m_page->cmdRepair->isEnabled());

    // The abandoned lot 3 was sold again meanwhile: its old sale is not restored.
    addResult({.lotId = m_lots[2], .total = 90, .ocrTime = QStringLiteral("2024-05-19 09:00:00")});
    // The page has not been queried since the new sale was added, so it still offers the restore.
    // The refusal therefore has to come from a check against the database at the moment of the
    // click.
    QVERIFY(grid->locate(QStringLiteral("ID"), m_results[2]));
    Prompt::queueAnswer(QMessageBox::Yes);
    m_page->cmdGiveUp->click();
    QCOMPARE(Prompt::lastText(), Results::messageFor(Results::SaleChange::NewerResult));
    // The refused restore leaves the record abandoned and the button as it was.
    QCOMPARE(scalar(QStringLiteral("select SaleType from TSaleSuccess where ID=?"), {m_results[2]}).toInt(), 3);
    QCOMPARE(m_page->cmdGiveUp->text(), QStringLiteral("恢复成交"));
}

// The first query succeeds on purpose, so that there are rows which the failing one has to clear.
// Old rows left standing next to an error message could be taken for current data.
void TestResultsPage::readErrorLeavesTheGridEmpty()
{
    m_page->cmdQuery->click();
    QCOMPARE(m_page->DBGridEh3->rowCount(), 4);
    QVERIFY(Db::exec(QStringLiteral("drop table TSaleSuccess")));
    m_page->cmdQuery->click();
    QCOMPARE(Prompt::lastText(), QStringLiteral("读取成交数据发生错误！"));
    QCOMPARE(m_page->DBGridEh3->rowCount(), 0);
    // The history goes with the list, because it belongs to a current record that no longer
    // exists.
    QCOMPARE(m_page->DBGridEh4->rowCount(), 0);
    QVERIFY(!m_page->cmdGiveUp->isEnabled());
}

// Bands [0, 100) 3.5 % and [100, 500) 3 % (consignor 1 %, insurance 0.2 %), progressive: 120 万
// gives 41000.00 yuan to the buyer.
void TestResultsPage::correction()
{
    // Two bands for fee type 5, the type of the seeded lots; just the buyer rate differs between
    // them.
    for (const auto& [min, max, rate] : {std::tuple{0, 100, 3.5}, std::tuple{100, 500, 3.0}})
        QVERIFY(Db::exec(QStringLiteral("insert into TCastRate (ResType, MarketType, MinMoney, MaxMoney, Rate, "
                                        "RateZR, BXCust, OtherCust) values (5, 0, ?, ?, ?, 1, 0.2, 0.1)"),
                         {min, max, rate}));
    // 0 is the progressive method, and 300 yuan becomes the catalogue fee that the automatic
    // calculation fills in.
    FloorData::setPara(QStringLiteral("ServerCustStyle"), 0);
    FloorData::setPara(QStringLiteral("DefaultTLCust"), 300);

    TfrmSucDataRepair dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("成交数据核对校正"));
    QVERIFY(dlg.ReadyData(m_results[3]));
    QCOMPARE(dlg.EditTotal->text(), QStringLiteral("36.8000"));
    QCOMPARE(dlg.EditDvpCust->text(), QStringLiteral("11040.00"));
    // Loading shows what is stored in the record, here 0.00, and not the default of 300 set just
    // before.
    QCOMPARE(dlg.EditTLCust->text(), QStringLiteral("0.00"));

    dlg.EditTotal->setText(QStringLiteral("120"));
    // Recalculates all the fees from the total now in the field, not from the 36.8 in the
    // database: buyer 100 × 3.5 % + 20 × 3 % = 4.1 万元, consignor 120 × 1 %, insurance 120 × 0.2 %
    // and other fees 120 × 0.1 %.
    dlg.cmdAuto->click();
    QCOMPARE(dlg.EditDvpCust->text(), QStringLiteral("41000.00"));
    QCOMPARE(dlg.EditPrvCust->text(), QStringLiteral("12000.00"));
    QCOMPARE(dlg.EditBXCust->text(), QStringLiteral("2400.00"));
    QCOMPARE(dlg.EditOtherCust->text(), QStringLiteral("1200.00"));
    QCOMPARE(dlg.EditTLCust->text(), QStringLiteral("300.00"));
    // A fee changed by hand after the calculation must be stored as typed, one cent below the
    // computed 1200.00; saving must not calculate again.
    dlg.EditOtherCust->setText(QStringLiteral("1199.99"));

    // A refused write keeps the record and the dialog.
    QVERIFY(Db::exec(QStringLiteral("create trigger lockResults before update on TSaleSuccess begin "
                                    "select raise(abort, 'locked'); end")));
    // SaveData is called directly here to see its return value. On failure it reports the error
    // and returns false, and the stored total is still 36.8.
    QVERIFY(!dlg.SaveData());
    QCOMPARE(Prompt::lastText(), QStringLiteral("存储数据发生错误！"));
    QCOMPARE(scalar(QStringLiteral("select Total from TSaleSuccess where ID=?"), {m_results[3]}).toDouble(), 36.8);
    // With the trigger gone, the same dialog can save what it still holds.
    QVERIFY(Db::exec(QStringLiteral("drop trigger lockResults")));

    dlg.cmdOK->click();
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    RowSet rs;
    QVERIFY(Db::load(rs,
                     QStringLiteral("select Total, Price, DVPCustTotal, PRVCustTotal, BXCust, TLCust, OtherCust, "
                                    "DVPCustRate from TSaleSuccess where ID=?"),
                     {m_results[3]}));
    // The unit price is derived from the new total and the quantity of 2: 120 / 2 = 60. The last
    // value, the buyer's rate, is stored as 0.
    QCOMPARE(rs.rows.first(), (QList<QVariant>{120.0, 60.0, 41000.0, 12000.0, 2400.0, 300.0, 1199.99, 0.0}));
}

void TestResultsPage::correctionFromThePage()
{
    m_page->cmdQuery->click();
    QVERIFY(m_page->DBGridEh3->locate(QStringLiteral("ID"), m_results[0]));
    // The driver is set up before the click because the correction dialog is modal: the click
    // returns after the dialog has closed, and the function given here is what closes it.
    ModalDriver<TfrmSucDataRepair> cancel([](TfrmSucDataRepair* d) {
        d->EditTotal->setText(QStringLiteral("1"));
        d->cmdCancel->click();
    });
    m_page->cmdRepair->click();
    QVERIFY(cancel.ran());
    // The total typed before the cancel must not reach the database.
    QCOMPARE(scalar(QStringLiteral("select Total from TSaleSuccess where ID=?"), {m_results[0]}).toDouble(), 120.0);

    ModalDriver<TfrmSucDataRepair> confirm([](TfrmSucDataRepair* d) {
        d->EditTotal->setText(QStringLiteral("118.5"));
        d->cmdOK->click();
    });
    m_page->cmdRepair->click();
    QVERIFY(confirm.ran());
    // The list was queried again and keeps the record current.
    QCOMPARE(m_page->DBGridEh3->currentValue(QStringLiteral("ID")).toLongLong(), m_results[0]);
    QCOMPARE(m_page->DBGridEh3->currentValue(QStringLiteral("Total")).toDouble(), 118.5);
}

void TestResultsPage::calculator()
{
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    const QByteArray path = qgetenv("PATH");
    // PATH now names an empty temporary folder and nothing else, so a calculator installed on the
    // machine cannot influence the result.
    qputenv("PATH", QFile::encodeName(bin.path()));
    QList<Shell::Request> requests;
    // The hook records each launch request and reports success, so the test can see what would be
    // started without relying on the desktop.
    Shell::setHook([&requests](const Shell::Request& r) {
        requests << r;
        return true;
    });
    TfrmSucDataRepair dlg;
    QVERIFY(dlg.ReadyData(m_results[0]));
    dlg.cmdCalc->click();
    QCOMPARE(Prompt::lastText(), QStringLiteral("系统中没有可以使用的计算器程序！"));

    // A small script under a name the dialog looks for. It is closed before its permissions are
    // set, and it needs the execute permission to count as a program.
    QFile calc(bin.filePath(QStringLiteral("xcalc")));
    QVERIFY(calc.open(QIODevice::WriteOnly));
    calc.write("#!/bin/sh\n");
    calc.close();
    calc.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    dlg.cmdCalc->click();
    // The environment belongs to the whole process, so the saved PATH is put back once the last
    // search is done.
    qputenv("PATH", path);
    // Exactly one request: the first click, which found nothing, must not have tried to start
    // anything.
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests[0].target, calc.fileName());
}

void TestResultsPage::spreadsheetOfBothGrids()
{
    QMenu results, bids;
    // The page recognises the export entries by their object names, Excel4 for the results and
    // Excel5 for the bids, so the names have to be set before the menus are handed over.
    results.addAction(QStringLiteral("发送Excel"))->setObjectName(QStringLiteral("Excel4"));
    bids.addAction(QStringLiteral("发送Excel"))->setObjectName(QStringLiteral("Excel5"));
    m_page->setGridMenus(&results, &bids);
    // Answers launch requests during the export with success, so that the test does not depend on
    // a program for the file.
    Shell::setHook([](const Shell::Request&) { return true; });
    m_page->cmdQuery->click();
    // The first sale is made current because its five bids are what the second export writes.
    QVERIFY(m_page->DBGridEh3->locate(QStringLiteral("ID"), m_results[0]));

    const QString file = m_app->dir.filePath(QStringLiteral("成交.xlsx"));
    // Queues the answer to the question for a file name; it has to be there before the menu entry
    // is triggered.
    Prompt::queueFile(file);
    results.findChild<QAction*>(QStringLiteral("Excel4"))->trigger();
    Workbook wb;
    QVERIFY(wb.read(file));
    QCOMPARE(wb.text(QStringLiteral("A1")), QStringLiteral("成交结果查询统计"));
    // The sheet has its title in row 1, the captions in row 2 and the data from row 3. Captions
    // below a common heading are written with both levels joined by "|", where the grid's own
    // header uses a line break.
    const QStringList captions = {QStringLiteral("成交单号"),
                                  QStringLiteral("公告/批次"),
                                  QStringLiteral("交易序号"),
                                  QStringLiteral("拍品类型"),
                                  QStringLiteral("拍品编码"),
                                  QStringLiteral("拍品名称"),
                                  QStringLiteral("数量"),
                                  QStringLiteral("单位"),
                                  QStringLiteral("交易结果"),
                                  QStringLiteral("成交|号牌"),
                                  QStringLiteral("成交|竞买人"),
                                  QStringLiteral("成交|单价(万)"),
                                  QStringLiteral("成交|总价(万)"),
                                  QStringLiteral("服务费(元)|竞买人"),
                                  QStringLiteral("服务费(元)|提供方"),
                                  QStringLiteral("成交时间")};
    // Column letters are made by counting on from A. This works for single letters, and the 16
    // captions end at P.
    for (int c = 0; c < captions.size(); ++c)
        QCOMPARE(wb.text(QChar(u'A' + c) + QStringLiteral("2")), captions[c]);
    // Title, captions and the four results: 2 + 4 = 6 rows.
    QCOMPARE(wb.maxRow, 6);
    // Rows 3 to 6, newest first: the pick lists give texts, not codes.
    QCOMPARE(wb.text(QStringLiteral("D3")), QStringLiteral("古玩字画"));
    QCOMPARE(wb.text(QStringLiteral("I3")), QStringLiteral("成交"));
    QCOMPARE(wb.text(QStringLiteral("I4")), QStringLiteral("放弃"));
    QCOMPARE(wb.text(QStringLiteral("I5")), QStringLiteral("流拍"));
    QCOMPARE(wb.text(QStringLiteral("F6")), QStringLiteral("清乾隆青花缠枝莲纹瓶"));
    // Column M is the total price, and row 6 the oldest sale. The cell must hold a number and not
    // formatted text, so that a spreadsheet can calculate with it.
    QVERIFY(wb.cells.value(QStringLiteral("M6")).number);
    QCOMPARE(wb.text(QStringLiteral("M6")).toDouble(), 120.0);

    const QString history = m_app->dir.filePath(QStringLiteral("明细.xlsx"));
    Prompt::queueFile(history);
    bids.findChild<QAction*>(QStringLiteral("Excel5"))->trigger();
    Workbook wb2;
    QVERIFY(wb2.read(history));
    QCOMPARE(wb2.text(QStringLiteral("A1")), QStringLiteral("选定交易记录交易明细"));
    QCOMPARE(wb2.text(QStringLiteral("C2")), QStringLiteral("竟拍总价(万元)"));
    // Title, captions and five bids: 2 + 5 = 7 rows, with the latest bid, number 5, in row 3.
    QCOMPARE(wb2.maxRow, 7);
    QCOMPARE(wb2.text(QStringLiteral("A3")), QStringLiteral("5"));
}

void TestResultsPage::printedList()
{
    m_page->cmdQuery->click();
    const TablePrintJob job = TfrmPreview::jobFromDataGrid(QStringLiteral("成交结果查询统计"), m_page->DBGridEh3);
    // The captions with a common heading need a second header row, and the print job has to carry
    // both.
    QCOMPARE(job.headerRowCount(), 2);
    // The preview opens as a modal window, so the driver closes it from inside; otherwise the
    // click on the print button would not return.
    ModalDriver<TfrmPreview> driver([](TfrmPreview* w) {
        QCOMPARE(w->windowTitle(), QStringLiteral("打印预览窗口"));
        w->close();
    });
    m_page->cmdPrintList->click();
    QVERIFY(driver.ran());
}

// At the main window's restored size (the page about 990 px wide) no filter box, label or button is
// squeezed below what it needs to show its text.
void TestResultsPage::filterBarFitsTheRestoredPage()
{
    // Under the shipped skin, as the clerk sees it (its padding widens every box and button).
    QFile skin(QStringLiteral(ARV_DIST_DIR "/Img/Skin.Skn"));
    // The folder is put into the source by the build as a string literal and joined to the file
    // name. Without the skin the measurements would say nothing about the real window, so a
    // missing file fails the test.
    QVERIFY(skin.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(skin.readAll()));
    // The style sheet applies to the whole application. The guard removes it when the function is
    // left, also when one of the checks below fails and returns early.
    const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    m_page->resize(990, 600);
    // Lets the pending layout work run, so that the widths read below are those for 990 pixels.
    QApplication::processEvents();
    QWidget* bar = m_page->findChild<QWidget*>(QStringLiteral("PanelSaleFilter"));
    QVERIFY(bar);
    // Just the widgets placed directly on the bar are measured; the inner parts of combo boxes and
    // date fields are left to their owners.
    const QList<QWidget*> parts = bar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Guards the loop: with the controls moved to another parent it would otherwise have little or
    // nothing to check and still pass.
    QVERIFY(parts.size() >= 13);
    for (QWidget* w : parts) {
        if (!w->isVisible())
            continue;
        // A line edit scrolls its text, and its size hint is just a comfortable width, so its
        // minimum width is the measure. For labels, buttons and boxes the size hint says what the
        // text needs.
        const int needed = qobject_cast<QLineEdit*>(w) ? w->minimumWidth() : w->sizeHint().width();
        const QString what = QStringLiteral("%1 %2: %3 < %4")
                                 .arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()))
                                 .arg(w->width())
                                 .arg(needed);
        QVERIFY2(w->width() >= needed, qPrintable(what));
        // right() is the last pixel inside the widget, so it must be less than the width of the
        // bar: in a bar 990 wide the last one allowed is 989.
        QVERIFY2(w->geometry().right() < bar->width(), qPrintable(w->objectName()));
    }
}

// The page and its dialogs are widgets, so the tests run under a QApplication, the object qApp
// refers to in the skin test.
QTEST_MAIN(TestResultsPage)
#include "tst_resultspage.moc"
