/*
 * Builds a sale's results table from rows inserted straight into the database and compares the
 * title, header, lot rows and closing total row with literal texts. The tests share the two
 * announcements and two buyers that init inserts; they add lots to TRes and results to
 * TSaleSuccess, then pass an announcement's ID to AuctionResultTable::build. Prices are stored in
 * 万 and come back as text in 元 or 万, depending on MoneyUnit. The last test also makes build fail
 * and checks that the caller's table is unchanged.
 */
#include "../support/FreshAppFolder.h"
#include "data/RowSet.h"
#include "results/AuctionResultTable.h"

#include <QTest>

#include <memory>

// The sale's results table as the room screen shows it: the results window's own table.
class TestResultsTable : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void rowsAndTotals_data();
    void rowsAndTotals();
    void noLots();
    void currentResultOfAResoldLot();
    void abandonedAndResoldLots();
    void readError();

private:
    // QVERIFY2 returns from this helper only, so a failing statement marks the test as failed
    // while the calling test runs on.
    static void exec(const QString& sql, const SqlParams& params = {})
    {
        QString error;
        QVERIFY2(Db::exec(sql, params, &error), qPrintable(error));
    }

    // Held from init to cleanup. Qt Test calls both around every data row too, so each row works
    // on its own folder.
    std::unique_ptr<FreshAppFolder> m_app;
};

void TestResultsTable::init()
{
    m_app = std::make_unique<FreshAppFolder>();
    QVERIFY(m_app->ok);
    // Announcement 1 carries the lots under test. Announcement 2 is the foreign one in
    // rowsAndTotals and the empty one in noLots.
    exec(QStringLiteral(
        "Insert into TPubMain (ID, PubCode, PMHName) values (1, 'P1', '春季拍卖会'), (2, 'P2', '空场')"));
    exec(QStringLiteral("Insert into TBuy (ID, Name) values (7, '张三'), (8, '李四')"));
}

void TestResultsTable::cleanup()
{
    m_app.reset();
}

void TestResultsTable::rowsAndTotals_data()
{
    QTest::addColumn<int>("moneyUnit"); // of every lot
    // Four money cells in column order: starting unit price, starting total, hammer unit price,
    // hammer total.
    QTest::addColumn<QStringList>("lot1");
    QTest::addColumn<QStringList>("lot3");
    QTest::addColumn<QString>("startSum");
    QTest::addColumn<QString>("hammerSum");

    // Lot 1: unit-price, 2 units at 0.5 万 each, sold at 0.6 / 1.2. Lot 3: total-price 4 units for 2 万,
    // waiting, no result. Start sum 1 + 2 + 3 + 1 = 7 万; hammer sum 1.2 + 5 + 0 + 0 = 6.2 万 (the
    // withdrawn lot's result is left out).
    QTest::newRow("yuan lots") << 1
                               << QStringList{QStringLiteral("5000.00元"), QStringLiteral("10000.00元"),
                                              QStringLiteral("6000.00元"), QStringLiteral("12000.00元")}
                               << QStringList{QStringLiteral("5000.00元"), QStringLiteral("20000.00元"),
                                              QStringLiteral("0.00元"), QStringLiteral("0.00元")}
                               << QStringLiteral("70000.00元") << QStringLiteral("62000.00元");
    // The stored amounts are the same as in the row above; only the text changes. 0.5 is written
    // 0.5000万 here with four decimals and 5000.00元 there with two.
    QTest::newRow("10,000-yuan lots") << 0
                                      << QStringList{QStringLiteral("0.5000万"), QStringLiteral("1.0000万"),
                                                     QStringLiteral("0.6000万"), QStringLiteral("1.2000万")}
                                      << QStringList{QStringLiteral("0.5000万"), QStringLiteral("2.0000万"),
                                                     QStringLiteral("0.0000万"), QStringLiteral("0.0000万")}
                                      << QStringLiteral("7.0000万") << QStringLiteral("6.2000万");
}

// Four listed lots (three sold) and a withdrawn one.
void TestResultsTable::rowsAndTotals()
{
    QFETCH(int, moneyUnit);
    // PriceStyle decides what MoneyStart means: for lot 1 it is a unit price, 0.5 × 2 = 1 in
    // total; for lot 3 it is the total, 2 / 4 = 0.5 a unit.
    exec(QStringLiteral("Insert into TRes (ID, PubID, PMSort, ResCode, ResName, PriceStyle, Qty, Unit, MoneyStart, "
                        "SaleStu) values (1, 1, 1, 'A1', '地块一', 1, 2, '亩', 0.5, 1), "
                        "(2, 1, 2, 'A2', '地块二', 0, 1, '宗', 3, 1), (3, 1, 3, 'A3', '车辆', 0, 4, '辆', 2, 0), "
                        "(4, 1, 4, 'A4', '撤拍', 0, 1, '件', 100, 3), (5, 1, 5, 'A5', '设备', 0, 1, '套', 1, 1), "
                        "(6, 2, 1, 'B1', '别场', 0, 1, '套', 1, 1)"),
         {});
    exec(QStringLiteral("Update TRes set MoneyUnit=?"), {moneyUnit});
    // Two results must stay out of the sum: the 100 of withdrawn lot 4 and the 9 of lot 6, which
    // belongs to announcement 2. Lot 5 has a sale row without a buyer and with price 0, and still
    // counts as sold.
    exec(QStringLiteral("Insert into TSaleSuccess (PubID, ResID, SaleType, DvpID, Price, Total) values "
                        "(1, 1, 1, 7, 0.6, 1.2), (1, 2, 1, 8, 5, 5), (1, 4, 1, 7, 100, 100), (2, 6, 1, 7, 9, 9), "
                        "(1, 5, 1, -1, 0, 0)"));
    // One row for one bid: lot 1 shows 3 and lot 2 shows 1, while lot 3, without rows, shows an
    // empty cell and not 0.
    exec(QStringLiteral("Insert into TSaleDetailed (PubID, ResID) values (1, 1), (1, 1), (1, 1), (1, 2)"));

    AuctionResultTable::Table t;
    QVERIFY(AuctionResultTable::build(1, t));
    QCOMPARE(t.title, QStringLiteral("春季拍卖会拍卖成果汇总表"));
    // The tests address cells by these positions: 6 starting total, 8 hammer total, 9 number of
    // bids, 10 result, 11 buyer.
    QCOMPARE(t.header,
             (QStringList{QStringLiteral("拍卖序号"), QStringLiteral("拍品编码"), QStringLiteral("拍品名称"),
                          QStringLiteral("数量"), QStringLiteral("单位"), QStringLiteral("起始|单价"),
                          QStringLiteral("起始|总价"), QStringLiteral("成交|单价"), QStringLiteral("成交|总价"),
                          QStringLiteral("竞价次数"), QStringLiteral("交易结果"), QStringLiteral("竞得人")}));
    // Four lots and the total row.
    QCOMPARE(t.rows.size(), 5);
    QFETCH(QStringList, lot1);
    QFETCH(QStringList, lot3);
    const QStringList row1 = QStringList{QStringLiteral("1"), QStringLiteral("A1"), QStringLiteral("地块一"),
                                         QStringLiteral("2.0000"), QStringLiteral("亩")} +
                             lot1 + QStringList{QStringLiteral("3"), QStringLiteral("成交"), QStringLiteral("张三")};
    const QStringList row3 = QStringList{QStringLiteral("3"), QStringLiteral("A3"), QStringLiteral("车辆"),
                                         QStringLiteral("4.0000"), QStringLiteral("辆")} +
                             lot3 + QStringList{QString(), QStringLiteral("待交易"), QString()};
    QCOMPARE(t.rows[0], row1);
    QCOMPARE(t.rows[2], row3);
    QCOMPARE(t.rows[1][9], QStringLiteral("1"));
    QCOMPARE(t.rows[3][0], QStringLiteral("5")); // the withdrawn lot 4 is left out

    QFETCH(QString, startSum);
    QFETCH(QString, hammerSum);
    // Twelve empty cells, of which four are filled, so the comparison also proves that the other
    // eight stay empty.
    QStringList total(12);
    total[0] = QStringLiteral("合计");
    // Lots 1, 2 and 5 are sold out of four listed: 3 / 4.
    total[2] = QStringLiteral("成交率:75.00%");
    total[6] = startSum;
    total[8] = hammerSum;
    QCOMPARE(t.rows.last(), total);
}

void TestResultsTable::noLots()
{
    AuctionResultTable::Table t;
    QVERIFY(AuctionResultTable::build(2, t));
    QCOMPARE(t.title, QStringLiteral("空场拍卖成果汇总表"));
    QCOMPARE(t.header.size(), 12);
    // Without lots the total row is still there but wholly blank: no label, no sums and no rate,
    // which would have no lots to divide by.
    QCOMPARE(t.rows, QList<QStringList>{QStringList(12)});
}

// Passed, re-auctioned and sold: the lot shows its sale, not the first row it got.
void TestResultsTable::currentResultOfAResoldLot()
{
    exec(QStringLiteral("Insert into TRes (ID, PubID, PMSort, ResCode, ResName, PriceStyle, Qty, MoneyUnit, "
                        "MoneyStart, SaleStu) values (1, 1, 1, 'A1', '地块一', 0, 1, 0, 1, 1)"));
    // Two results for one lot. Taking the first would show a hammer total of 0 and no buyer.
    exec(QStringLiteral("Insert into TSaleSuccess (PubID, ResID, SaleType, DvpID, Price, Total) values "
                        "(1, 1, 2, -1, 0, 0), (1, 1, 1, 8, 1.5, 1.5)"));
    AuctionResultTable::Table t;
    QVERIFY(AuctionResultTable::build(1, t));
    QCOMPARE(t.rows[0][8], QStringLiteral("1.5000万"));
    QCOMPARE(t.rows[0][11], QStringLiteral("李四"));
}

// The room sees each lot by its current result: a sale abandoned after the hammer stands as waiting with
// the abandoned price but counts neither as sold nor into the sum; a lot passed and then sold counts once,
// at its sale.
void TestResultsTable::abandonedAndResoldLots()
{
    exec(QStringLiteral("Insert into TRes (ID, PubID, PMSort, ResCode, ResName, PriceStyle, Qty, MoneyUnit, "
                        "MoneyStart, SaleStu) values (1, 1, 1, 'A1', '地块一', 0, 1, 0, 1, 1), "
                        "(2, 1, 2, 'A2', '地块二', 0, 1, 0, 2, 1), (3, 1, 3, 'A3', '地块三', 0, 1, 0, 3, 0), "
                        "(4, 1, 4, 'A4', '地块四', 0, 1, 0, 4, 2)"));
    exec(QStringLiteral("Insert into TSaleSuccess (PubID, ResID, SaleType, DvpID, Price, Total) values "
                        "(1, 1, 1, 7, 1.5, 1.5), "                      // sold
                        "(1, 2, 2, -1, 0, 0), (1, 2, 1, 8, 2.5, 2.5), " // passed, then sold
                        "(1, 3, 1, 7, 30, 30), (1, 3, 3, 7, 30, 30), "  // sold, then abandoned
                        "(1, 4, 2, -1, 0, 0)"));                        // passed
    AuctionResultTable::Table t;
    QVERIFY(AuctionResultTable::build(1, t));
    QCOMPARE(t.rows.size(), 5);
    QCOMPARE(t.rows[1][8], QStringLiteral("2.5000万"));
    QCOMPARE(t.rows[1][10], QStringLiteral("成交"));
    QCOMPARE(t.rows[1][11], QStringLiteral("李四"));
    // The abandoned price stays in the row, although the result cell says waiting.
    QCOMPARE(t.rows[2][8], QStringLiteral("30.0000万"));
    QCOMPARE(t.rows[2][10], QStringLiteral("待交易"));
    QCOMPARE(t.rows[3][10], QStringLiteral("流拍"));
    QStringList total(12);
    total[0] = QStringLiteral("合计");
    // Lots 1 and 2 are sold, lot 3 is waiting again and lot 4 passed: 2 / 4.
    total[2] = QStringLiteral("成交率:50.00%");
    // The starting sum takes in unsold lots as well: 1 + 2 + 3 + 4.
    total[6] = QStringLiteral("10.0000万");
    total[8] = QStringLiteral("4.0000万"); // 1.5 + 2.5, without the abandoned 30
    QCOMPARE(t.rows.last(), total);
}

// One 10,000-yuan lot among yuan lots puts the sums in 万; a failing query leaves the table alone.
void TestResultsTable::readError()
{
    // No result rows are inserted, so the passed state of lot 1 can come only from its SaleStu of
    // 2.
    exec(QStringLiteral("Insert into TRes (ID, PubID, PriceStyle, Qty, MoneyUnit, MoneyStart, SaleStu) values "
                        "(1, 1, 0, 1, 1, 0.25, 2), (2, 1, 0, 1, 0, 0.5, 0)"));
    AuctionResultTable::Table t;
    QVERIFY(AuctionResultTable::build(1, t));
    QCOMPARE(t.rows.last()[2], QStringLiteral("成交率:0.00%"));
    // 0.25 of the yuan lot and 0.5 of the other add up without conversion, because both are stored
    // in 万.
    QCOMPARE(t.rows.last()[6], QStringLiteral("0.7500万"));
    QCOMPARE(t.rows[0][10], QStringLiteral("流拍"));

    // A failing result query leaves the table as it was.
    exec(QStringLiteral("Drop table TSaleSuccess"));
    // The failing call gets the filled table, not a new one, so a build that cleared its output
    // before querying would be caught.
    AuctionResultTable::Table kept = t;
    QVERIFY(!AuctionResultTable::build(1, t));
    QCOMPARE(t.rows, kept.rows);
    QCOMPARE(t.title, kept.title);
}

// The table is plain text, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestResultsTable)
#include "tst_resultstable.moc"
