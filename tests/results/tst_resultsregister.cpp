/*
 * Checks how the results code reads and changes rows of TSaleSuccess, and the SaleStu state of the
 * lot in TRes that has to move with them. Each test starts from a new application folder holding
 * one auction, one lot and one buyer. It adds result rows through addResult, calls the lookup,
 * list or change functions, then compares their answers with the stored rows. The id of a row
 * decides which result is current, so the order in which a test adds its rows is part of its
 * input. Paired functions ending in _data supply the table of cases for the test of the same name.
 */
#include "../support/FreshAppFolder.h"
#include "ResultsTestData.h"
#include "data/CurrentResult.h"
#include "results/ResultsRegister.h"
#include "widgets/RowSetModel.h"

#include <QTest>

#include <memory>

using namespace ResultsData;

// The results register without its window: the one current result of a lot, the list query and its
// footers, abandoning and restoring.
class TestResultsRegister : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void currentResultOfALot_data();
    void currentResultOfALot();
    void dateRangeTakesTheWholeLastDay_data();
    void dateRangeTakesTheWholeLastDay();
    void filters_data();
    void filters();
    void footersAreExactSums();
    void abandonAndRestore();
    void restoreRefused_data();
    void restoreRefused();
    void failedLotWriteLeavesTheRecord();

private:
    // Returns the ids in the order the list query delivers them, so a comparison with a whole list
    // checks the sorting too.
    QList<qint64> listedIds(const Results::Filter& f);
    // The filter for May 2024. Rows added without an ocrTime have to fall in this month, because
    // the list and footer tests expect to find them with it.
    Results::Filter may() const;

    std::unique_ptr<FreshAppFolder> m_app;
    qint64 m_pub = -1;
    qint64 m_lot = -1;
    qint64 m_buyer = -1;
};

// Qt Test calls this before each test function and again before each data row, so no case sees the
// rows of another. A QVERIFY that fails here keeps the test function from running.
void TestResultsRegister::init()
{
    m_app = std::make_unique<FreshAppFolder>();
    QVERIFY(m_app->ok);
    m_pub = FloorData::addPub(QStringLiteral("2024-05"), QStringLiteral("五月拍卖"));
    FloorData::LotSpec lot;
    lot.code = QStringLiteral("A-1");
    lot.name = QStringLiteral("东郊地块");
    // The lot starts as sold, which lets the abandon tests watch SaleStu go from 1 to 0 and back.
    lot.saleStu = 1;
    m_lot = FloorData::addLot(m_pub, lot);
    m_buyer = FloorData::addBuyer(QStringLiteral("华泰置业"));
}

void TestResultsRegister::cleanup()
{
    // Let go of the folder here and not in the next init: assigning the result of make_unique
    // there would build the new folder while the old one still exists.
    m_app.reset();
}

Results::Filter TestResultsRegister::may() const
{
    Results::Filter f;
    f.from = QDate(2024, 5, 1);
    f.to = QDate(2024, 5, 31);
    return f;
}

QList<qint64> TestResultsRegister::listedIds(const Results::Filter& f)
{
    RowSet rs;
    QString error;
    // A failed load is reported as a warning, because QVERIFY leaves with a bare return and so
    // does not fit a function that returns a list.
    if (!Results::loadList(rs, f, &error))
        qWarning("list failed: %s", qPrintable(error));
    QList<qint64> ids;
    for (int r = 0; r < rs.rowCount(); ++r)
        ids << rs.value(r, QStringLiteral("ID")).toLongLong();
    return ids;
}

// The endings of one lot in order; the newest row tells how the lot stands, and only a newest sale bills.
void TestResultsRegister::currentResultOfALot_data()
{
    QTest::addColumn<QList<int>>("endings"); // SaleType of each row, oldest first
    QTest::addColumn<int>("newest");         // index into endings
    QTest::addColumn<bool>("sold");

    QTest::newRow("sold once") << QList<int>{1} << 0 << true;
    QTest::newRow("passed, then sold") << QList<int>{2, 1} << 1 << true;
    // Only two rows for three events: abandoning rewrites the SaleType of the sale from 1 to 3 and
    // adds no row, so the first sale shows up as 3.
    QTest::newRow("sold, abandoned, sold again") << QList<int>{3, 1} << 1 << true;
    QTest::newRow("sold, then abandoned") << QList<int>{3} << 0 << false;
    QTest::newRow("sold, then passed at the re-auction") << QList<int>{1, 2} << 1 << false;
    // Both rows are sales, so filtering on SaleType 1 alone would find two. The later one has to
    // win.
    QTest::newRow("two sales of an older program") << QList<int>{1, 1} << 1 << true;
}

void TestResultsRegister::currentResultOfALot()
{
    QFETCH(QList<int>, endings);
    QFETCH(int, newest);
    QFETCH(bool, sold);
    std::optional<SaleResult> r;
    // A lot without results is a successful lookup that leaves r empty. The return value tells
    // only whether the query worked.
    QVERIFY(CurrentResult::newest(m_lot, r));
    QVERIFY(!r); // no result yet

    FloorData::LotSpec otherLot;
    otherLot.code = QStringLiteral("B-1");
    const qint64 other = FloorData::addLot(m_pub, otherLot);
    QList<qint64> ids;
    for (int kind : endings) {
        // ids.size() is the number of rows added so far, so the totals run 10.5, 11.5 and so on.
        // With newest = 1 the comparison below expects 11.5, which checks the content of the row
        // found as well as its id.
        ids << addResult({.lotId = m_lot, .saleType = kind, .total = 10.5 + ids.size(), .buyerFee = 100});
        addResult({.lotId = other, .saleType = 1}); // a newer row of another lot never counts
    }

    QVERIFY(CurrentResult::newest(m_lot, r));
    QVERIFY(r);
    QCOMPARE(r->ID, ids[newest]);
    QCOMPARE(r->Total, Money::fromWan(10.5 + newest).value());
    QCOMPARE(r->DVPCustTotal, Money::fromYuan(100).value());
    // r still holds the row found by newest(), so for an unsold lot such as {1, 2} the check below
    // passes only if currentSale empties it.
    QVERIFY(CurrentResult::currentSale(m_lot, r));
    QCOMPARE(bool(r), sold);
    if (sold)
        QCOMPARE(r->ID, ids[newest]);

    // The list conditions say the same as the lookup.
    const QString rows = QStringLiteral("Select count(*) from TSaleSuccess S where S.ResID=? and ");
    // The conditions are SQL fragments put after "and", so they have to fit a query that calls the
    // table S. Exactly one row may match, however many endings the lot has.
    QCOMPARE(scalar(rows + CurrentResult::isNewestCondition(), {m_lot}).toInt(), 1);
    // For {1, 1} this must give 1 and not 2, otherwise a lot sold twice would be listed and billed
    // twice.
    QCOMPARE(scalar(rows + CurrentResult::isCurrentSaleCondition(), {m_lot}).toInt(), sold ? 1 : 0);
}

void TestResultsRegister::dateRangeTakesTheWholeLastDay_data()
{
    QTest::addColumn<QString>("ocrTime");
    QTest::addColumn<bool>("listed");
    QTest::newRow("first day at midnight") << "2024-05-01 00:00:00" << true;
    QTest::newRow("day before, last second") << "2024-04-30 23:59:59" << false;
    // The filter holds plain dates. Compared as text, "2024-05-31 23:59:59" sorts after
    // "2024-05-31", so a simple "up to the last date" would lose everything that happened on that
    // day.
    QTest::newRow("last day, last second") << "2024-05-31 23:59:59" << true;
    QTest::newRow("day after at midnight") << "2024-06-01 00:00:00" << false;
}

void TestResultsRegister::dateRangeTakesTheWholeLastDay()
{
    QFETCH(QString, ocrTime);
    QFETCH(bool, listed);
    const qint64 id = addResult({.lotId = m_lot, .ocrTime = ocrTime});
    // Tests for membership, so that a row outside the range reads as false and needs no list of
    // its own.
    QCOMPARE(listedIds(may()).contains(id), listed);
}

void TestResultsRegister::filters_data()
{
    // 14 puts no limit on the type: the first case expects rows of type 5 and type 11 together.
    QTest::addColumn<int>("resType");
    // Not a SaleType value. 0 finds the row with SaleType 1, 2 finds the one with SaleType 3, and
    // 3 lets every ending through.
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("lot");
    QTest::addColumn<QString>("bidder");
    QTest::addColumn<QList<int>>("expected"); // indexes of the rows below, newest first

    // Rows: 0 sold 东郊地块 (type 5) to 华泰置业; 1 passed 50%_股权's lot (type 11); 2 abandoned, lot
    // O'Neil 古琴 (type 5) bought by B-7 "A_B 100%"; 3 sold in April (outside the range).
    QTest::newRow("everything in May") << 14 << 3 << ""
                                       << "" << QList<int>{2, 1, 0};
    QTest::newRow("type 11") << 11 << 3 << ""
                             << "" << QList<int>{1};
    QTest::newRow("sold only") << 14 << 0 << ""
                               << "" << QList<int>{0};
    QTest::newRow("abandoned only") << 14 << 2 << ""
                                    << "" << QList<int>{2};
    QTest::newRow("lot name in range") << 14 << 3 << "东郊"
                                       << "" << QList<int>{0};
    // The same box searches code and name: "C-9" is the code of row 2, while the case above finds
    // row 0 by a part of its name.
    QTest::newRow("lot code") << 14 << 3 << "C-9"
                              << "" << QList<int>{2};
    QTest::newRow("percent sign") << 14 << 3 << "50%"
                                  << "" << QList<int>{1};
    // As a LIKE pattern this would match 东郊地块, since % also stands for no character at all. An
    // empty result shows that the sign is escaped.
    QTest::newRow("percent is no wildcard") << 14 << 3 << "地%块"
                                            << "" << QList<int>{};
    // Unescaped, the underscore would stand for 地 and find row 0.
    QTest::newRow("underscore is no wildcard") << 14 << 3 << "郊_块"
                                               << "" << QList<int>{};
    // The quote would end a string literal if the text were pasted into the SQL.
    QTest::newRow("quote is literal") << 14 << 3 << "O'Neil"
                                      << "" << QList<int>{2};
    QTest::newRow("bidder name") << 14 << 3 << ""
                                 << "置业" << QList<int>{0};
    QTest::newRow("bidder code") << 14 << 3 << ""
                                 << "B-7" << QList<int>{2};
    QTest::newRow("bidder underscore") << 14 << 3 << ""
                                       << "A_B" << QList<int>{2};
    QTest::newRow("bidder underscore is no wildcard") << 14 << 3 << ""
                                                      << "华_置" << QList<int>{};
    // The buyer's name ends in "100%", with one percent sign. Taken literally "0%%" is not in it,
    // but as a pattern it would match.
    QTest::newRow("bidder percent, no match") << 14 << 3 << ""
                                              << "0%%" << QList<int>{};
    // The type and both texts apply to row 2 at once, so the filter parts have to work in one
    // query.
    QTest::newRow("both boxes") << 5 << 3 << "古琴"
                                << "100%" << QList<int>{2};
}

void TestResultsRegister::filters()
{
    QFETCH(int, resType);
    QFETCH(int, result);
    QFETCH(QString, lot);
    QFETCH(QString, bidder);
    QFETCH(QList<int>, expected);

    FloorData::LotSpec share;
    share.code = QStringLiteral("S-2");
    share.name = QStringLiteral("50%_股权");
    share.resType = 11;
    const qint64 shareLot = FloorData::addLot(m_pub, share);
    FloorData::LotSpec qin;
    qin.code = QStringLiteral("C-9");
    qin.name = QStringLiteral("O'Neil 古琴");
    const qint64 qinLot = FloorData::addLot(m_pub, qin);
    // This buyer needs a code as well as a name, because the bidder box is expected to search
    // both.
    const qint64 other = FloorData::insert(QStringLiteral("insert into TBuy (Name, Code) values (?, ?)"),
                                           {QStringLiteral("A_B 100%"), QStringLiteral("B-7")});
    // A braced list is evaluated from left to right, so ids rise with the index and "newest first"
    // means descending indexes. The last row has the highest id, yet its April date keeps it out
    // of every case.
    const QList<qint64> rows = {
        addResult({.lotId = m_lot, .dvpId = m_buyer, .resCode = QStringLiteral("A-1")}),
        addResult({.lotId = shareLot, .saleType = 2, .resType = 11, .resCode = QStringLiteral("S-2")}),
        addResult({.lotId = qinLot, .saleType = 3, .dvpId = other, .resCode = QStringLiteral("C-9")}),
        addResult({.lotId = m_lot, .dvpId = m_buyer, .ocrTime = QStringLiteral("2024-04-02 09:00:00")}),
    };
    Results::Filter f = may();
    f.resType = resType;
    f.result = result;
    f.lot = lot;
    f.bidder = bidder;
    QList<qint64> want;
    for (int i : expected)
        want << rows[i];
    // Compares whole lists, so a missing row, an extra row or a wrong order fails alike.
    QCOMPARE(listedIds(f), want);
}

// Three totals of 1.00105 万 and fees of 100.095 yuan: sums of doubles land just below the half
// (3.0031499…, 300.28499…) and round down; the exact sums show what the rows add up to.
void TestResultsRegister::footersAreExactSums()
{
    // Exactly, 3 × 1.00105 = 3.00315, shown as 3.0032 with four decimals, and 3 × 100.095 =
    // 300.285, shown as 300.29 with two.
    for (int i = 0; i < 3; ++i)
        addResult({.lotId = m_lot, .total = 1.00105, .buyerFee = 100.095, .consignorFee = 0.1});
    RowSet rs;
    QVERIFY(Results::loadList(rs, may()));
    RowSetModel model;
    model.setColumns(Results::listColumns());
    // The rows move into the model, so from here on everything is read from the model and not from
    // rs.
    model.setRowSet(std::move(rs));
    QCOMPARE(model.footerText(model.columnOf(QStringLiteral("BillID"))), QStringLiteral("合计"));
    QCOMPARE(model.footerText(model.columnOf(QStringLiteral("ResCode"))), QStringLiteral("3条"));
    QCOMPARE(model.footerText(model.columnOf(QStringLiteral("Total"))), QStringLiteral("3.0032"));
    QCOMPARE(model.footerText(model.columnOf(QStringLiteral("DVPCustTotal"))), QStringLiteral("300.29"));
    QCOMPARE(model.footerText(model.columnOf(QStringLiteral("PRVCustTotal"))), QStringLiteral("0.30"));
    // Pick-list texts of the type and result columns.
    QCOMPARE(model.displayText(0, model.columnOf(QStringLiteral("ResTYpe"))), QStringLiteral("古玩字画"));
    // The row stores numbers for type and result, and the model turns them into these texts
    // through the column definitions.
    QCOMPARE(model.displayText(0, model.columnOf(QStringLiteral("SaleType"))), QStringLiteral("成交"));
}

void TestResultsRegister::abandonAndRestore()
{
    const qint64 id = addResult({.lotId = m_lot, .dvpId = m_buyer, .hpCode = 8, .total = 12, .buyerFee = 3600});
    // Each change is accepted only from the state it starts from. A sale that still stands cannot
    // be restored, just as the second abandonSale below finds nothing left to abandon.
    QCOMPARE(Results::restoreSale(id), Results::SaleChange::Stale); // it is not abandoned
    QCOMPARE(Results::abandonSale(id), Results::SaleChange::Done);
    QCOMPARE(scalar(QStringLiteral("select SaleType from TSaleSuccess where ID=?"), {id}).toInt(), 3);
    // Both tables have to change together: the result goes from 1 to 3 and the lot from 1 to 0,
    // which is the state restoreSale later requires.
    QCOMPARE(scalar(QStringLiteral("select SaleStu from TRes where ID=?"), {m_lot}).toInt(), 0);
    QCOMPARE(Results::abandonSale(id), Results::SaleChange::Stale);
    // The record keeps its buyer, prices and fees.
    RowSet rs;
    QVERIFY(Results::loadList(rs, may()));
    QCOMPARE(rs.value(0, QStringLiteral("DvpName")).toString(), QStringLiteral("华泰置业"));
    QCOMPARE(rs.value(0, QStringLiteral("Total")).toDouble(), 12.0);
    QCOMPARE(rs.value(0, QStringLiteral("DVPCustTotal")).toDouble(), 3600.0);

    QCOMPARE(Results::restoreSale(id), Results::SaleChange::Done);
    QCOMPARE(scalar(QStringLiteral("select SaleType from TSaleSuccess where ID=?"), {id}).toInt(), 1);
    QCOMPARE(scalar(QStringLiteral("select SaleStu from TRes where ID=?"), {m_lot}).toInt(), 1);

    // actionsFor takes a SaleType value: 1 sold, 2 passed, 3 abandoned.
    const Results::Actions sold = Results::actionsFor(1);
    QVERIFY(sold.letters && sold.correction && sold.abandon);
    QCOMPARE(sold.abandonCaption, QStringLiteral("放弃成交"));
    const Results::Actions passed = Results::actionsFor(2);
    QVERIFY(!passed.letters && !passed.correction && !passed.abandon);
    // The abandon action stays enabled for an abandoned sale, since it then serves to restore it.
    // Only its caption changes.
    const Results::Actions abandoned = Results::actionsFor(3);
    QVERIFY(!abandoned.letters && !abandoned.correction && abandoned.abandon);
    QCOMPARE(abandoned.abandonCaption, QStringLiteral("恢复成交"));
}

// Once the lot has moved on, the abandoned sale stays abandoned: the lot never gets two buyers.
void TestResultsRegister::restoreRefused_data()
{
    QTest::addColumn<int>("laterEnding"); // 0: none
    QTest::addColumn<int>("saleStu");
    QTest::addColumn<int>("outcome");
    // Here the lot has a newer row and is also no longer waiting. NewerResult is expected, so the
    // newer row takes precedence as the reason given.
    QTest::newRow("sold again") << 1 << 1 << int(Results::SaleChange::NewerResult);
    QTest::newRow("passed at the re-auction") << 2 << 2 << int(Results::SaleChange::NewerResult);
    // No later row exists, so only the lot's own state 3 can stop the restore.
    QTest::newRow("withdrawn meanwhile") << 0 << 3 << int(Results::SaleChange::NotWaiting);
    QTest::newRow("still waiting") << 0 << 0 << int(Results::SaleChange::Done);
}

void TestResultsRegister::restoreRefused()
{
    QFETCH(int, laterEnding);
    QFETCH(int, saleStu);
    QFETCH(int, outcome);
    const qint64 id = addResult({.lotId = m_lot, .dvpId = m_buyer, .total = 12});
    QCOMPARE(Results::abandonSale(id), Results::SaleChange::Done);
    if (laterEnding)
        addResult({.lotId = m_lot, .saleType = laterEnding, .total = laterEnding == 1 ? 13.0 : 0.0});
    // Sets the lot's state by hand. abandonSale has just left it at 0, and the case decides what
    // happened to the lot since.
    QVERIFY(Db::exec(QStringLiteral("update TRes set SaleStu=? where ID=?"), {saleStu, m_lot}));

    QCOMPARE(int(Results::restoreSale(id)), outcome);
    const bool done = outcome == int(Results::SaleChange::Done);
    // A refusal must leave both tables as they were: the result stays 3 and the lot keeps the
    // state of the case.
    QCOMPARE(scalar(QStringLiteral("select SaleType from TSaleSuccess where ID=?"), {id}).toInt(), done ? 1 : 3);
    QCOMPARE(scalar(QStringLiteral("select SaleStu from TRes where ID=?"), {m_lot}).toInt(), done ? 1 : saleStu);
    // Counts the standing sales of the lot. "Sold again" gives 1 from the later row, "still
    // waiting" gives 1 from the restored row, and the other two cases give 0.
    QCOMPARE(scalar(QStringLiteral("select count(*) from TSaleSuccess where ResID=? and SaleType=1"), {m_lot}).toInt(),
             done || laterEnding == 1 ? 1 : 0);
    if (!done)
        QVERIFY(!Results::messageFor(Results::SaleChange(outcome)).isEmpty());
}

// The second write of the pair fails: the first one is rolled back with it.
void TestResultsRegister::failedLotWriteLeavesTheRecord()
{
    const qint64 id = addResult({.lotId = m_lot, .dvpId = m_buyer, .total = 12});
    // The trigger aborts an update of a lot row and leaves TSaleSuccess writable, so just one half
    // of the change can fail.
    QVERIFY(Db::exec(QStringLiteral("create trigger lockLots before update on TRes begin "
                                    "select raise(abort, 'lot row locked'); end")));
    QString error;
    QCOMPARE(Results::abandonSale(id, &error), Results::SaleChange::StoreFailed);
    // Looks for the trigger's text inside the message, as the database layer may add words of its
    // own.
    QVERIFY2(error.contains(QStringLiteral("lot row locked")), qPrintable(error));
    QCOMPARE(scalar(QStringLiteral("select SaleType from TSaleSuccess where ID=?"), {id}).toInt(), 1);
    QCOMPARE(Results::messageFor(Results::SaleChange::StoreFailed), QStringLiteral("更新数据发生错误，更新失败！"));

    // A lot that is gone fails the same way.
    QVERIFY(Db::exec(QStringLiteral("drop trigger lockLots")));
    // An update that matches no row is no error in SQL, so abandonSale itself has to notice that
    // the lot is missing.
    QVERIFY(Db::exec(QStringLiteral("delete from TRes where ID=?"), {m_lot}));
    QCOMPARE(Results::abandonSale(id), Results::SaleChange::StoreFailed);
    QCOMPARE(scalar(QStringLiteral("select SaleType from TSaleSuccess where ID=?"), {id}).toInt(), 1);
}

// No widget is created here, so a QCoreApplication is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestResultsRegister)
#include "tst_resultsregister.moc"
