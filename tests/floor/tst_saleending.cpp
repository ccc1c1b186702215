// Ending a lot: sale codes, the result row and its fees, the reserve question, the all-or-nothing
// write, re-auction, and the bid record corrections.

#include "../support/FreshAppFolder.h"
#include "common/Clock.h"
#include "data/CurrentResult.h"
#include "data/SysParams.h"
#include "floor/SaleEnding.h"

#include <QTest>

#include <memory>

namespace {

// Checks how a lot is closed on the auction floor, driving FInishASale and the FloorStore calls
// against a real database and reading the tables back. A test inserts lots and bids with the
// helpers, passes the newest bid to FInishASale, then compares the TSaleSuccess row and the lot's
// SaleStu with expected values. Sale totals, prices and reserves are in wan (10,000 yuan), while
// the stored fees are in yuan. The database, the parameters and the clock are shared by all
// helpers, so init and cleanup renew them around every test and data row.
constexpr qint64 kPub = 7;

// A failed query and an empty result both give an invalid QVariant, which toInt and toLongLong
// turn into 0. Only the first column of the first row is read.
QVariant scalar(const QString& sql, const SqlParams& params = {})
{
    RowSet rs;
    if (!Db::load(rs, sql, params) || rs.isEmpty())
        return {};
    return rs.value(0, 0);
}

qint64 resultCount()
{
    return scalar(QStringLiteral("select count(*) from TSaleSuccess")).toLongLong();
}

// The tests see three values here: 0 while the lot is open, 1 once it is sold, 2 after a no-sale.
int saleStu(qint64 lotId)
{
    return scalar(QStringLiteral("select SaleStu from TRes where ID=?"), {lotId}).toInt();
}

// moneyLimit is the reserve in wan; serverCust is a fee in yuan. The insert fixes PMSort at 4,
// which soldRowAndFees expects to find again in the result row.
FloorLot addLot(const QString& code, double moneyLimit = 0, double serverCust = 0, int resType = 3, double qty = 2)
{
    QVariant id;
    QString error;
    // The values bind by position, and PMSort and ResName are literals in the SQL, so the list has
    // to follow the remaining columns in order: PubID, ResCode, ResType, Qty, MoneyLimit,
    // ServerCust.
    if (!Db::exec(QStringLiteral("insert into TRes (PubID, PMSort, ResCode, ResName, ResType, Qty, MoneyLimit, "
                                 "ServerCust) values (?, 4, ?, 'lot', ?, ?, ?, ?)"),
                  {kPub, code, resType, qty, moneyLimit, serverCust}, &error, &id))
        qWarning("lot: %s", qPrintable(error));
    // The lot is read back through loadFloorLot under its new ID, so the tests work with what the
    // store loads and not with the arguments above.
    FloorLot lot;
    loadFloorLot(id.toLongLong(), lot);
    return lot;
}

// Total and price are in wan and are stored as given; nothing here checks that total equals price
// times quantity. A higher order marks a later bid, which latestBid relies on.
qint64 addBid(qint64 pubId, qint64 lotId, int order, int hp, double total, double price, qint64 dvp = 31)
{
    QVariant id;
    Db::exec(QStringLiteral("insert into TSaleDetailed (PubID, ResID, PMSort, OcrOrder, HPCode, DvpID, Total, Price) "
                            "values (?, ?, 4, ?, ?, ?, ?, ?)"),
             {pubId, lotId, order, hp, dvp, total, price}, nullptr, &id);
    return id.toLongLong();
}

// loadFloorBids puts the newest bid first, so index 0 is the one that wins. For a lot without
// bids, value(0) gives a default-constructed FloorBid instead of failing.
FloorBid latestBid(const FloorLot& lot)
{
    QList<FloorBid> bids;
    loadFloorBids(lot.PubID, lot.ID, bids);
    return bids.value(0);
}

// One band over every amount: buyer 2 %, consignor 1 %, insurance 0.5 %, other 0.1 %.
void addFlatBand(int resType)
{
    // Rates are stored as percentages, so 2 means 2 %, while the result row holds the fraction
    // 0.02. The band matches lots of the given ResType, so it has to be the type passed to addLot,
    // 3 by default.
    Db::exec(QStringLiteral("insert into TCastRate (ResType, MarketType, MinMoney, MaxMoney, Rate, RateZR, BXCust, "
                            "OtherCust) values (?, 0, 0, 1000000000, 2, 1, 0.5, 0.1)"),
             {resType});
}

RowSet resultRows()
{
    RowSet rs;
    Db::load(rs, QStringLiteral("select * from TSaleSuccess order by ID"));
    return rs;
}

// Answering false matters as much as the warning: an unexpected question makes FInishASale return
// ReserveRefused, so the caller's comparison with Finished fails.
const auto noQuestion = [](Money) {
    qWarning("the reserve question was asked");
    return false;
};

} // namespace

// Qt Test finds the private slots by name: init and cleanup run around each test function and each
// data row, and a slot ending in _data supplies the rows for the slot with the same name before
// the suffix.
class TestSaleEnding : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // A new folder per row means sale codes start at 0001 and row counts start at 0, whatever
        // ran before.
        m_app = std::make_unique<FreshAppFolder>();
        QVERIFY(m_app->ok);
        Para::current().ServerCustStyle = 0;
        // This amount is expected unchanged in TLCust, for sales and no-sales alike.
        Para::current().DefaultTLCust = 300;
        // The frozen time supplies OcrTime, the year, month and quarter columns and the year in
        // the sale code, so exact strings can be compared.
        Clock::set(QDateTime(QDate(2011, 8, 15), QTime(10, 20, 30)));
    }
    void cleanup()
    {
        // The global clock outlives the test object's folder, so it has to be put back as well.
        m_app.reset();
        Clock::reset();
    }

    void saleCodes_data();
    void saleCodes();
    void soldRowAndFees();
    void fixedFeeThreshold_data();
    void fixedFeeThreshold();
    void noSaleRow();
    void quarterOfResult_data();
    void quarterOfResult();
    void reserveQuestion_data();
    void reserveQuestion();
    void failedStatusUpdateLeavesNothing();
    void passReauctionAndSale();
    void soldReauctionGivesTheSaleUp();
    void bidCorrections();

private:
    std::unique_ptr<FreshAppFolder> m_app;
};

void TestSaleEnding::saleCodes_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("expected");

    QTest::newRow("first of a year") << QStringList{} << QDate(2011, 3, 1) << QStringLiteral("2011-0001");
    // Going from 0009 to 0010 shows that the number is counted up as a number and padded to four
    // digits again.
    QTest::newRow("next in the year") << QStringList{QStringLiteral("2011-0008"), QStringLiteral("2011-0009")}
                                      << QDate(2011, 12, 31) << QStringLiteral("2011-0010");
    QTest::newRow("new year restarts") << QStringList{QStringLiteral("2011-0042")} << QDate(2012, 1, 1)
                                       << QStringLiteral("2012-0001");
    // 2012-0005 is the larger code and was stored first, yet the 2011 sequence continues from
    // 0003.
    QTest::newRow("other year ignored") << QStringList{QStringLiteral("2012-0005"), QStringLiteral("2011-0003")}
                                        << QDate(2011, 6, 1) << QStringLiteral("2011-0004");
}

void TestSaleEnding::saleCodes()
{
    QFETCH(QStringList, stored);
    QFETCH(QDate, today);
    QFETCH(QString, expected);
    // Rows with nothing but a BillID are enough, because the next code depends on the stored codes
    // and the date passed in.
    for (const QString& code : stored)
        QVERIFY(Db::exec(QStringLiteral("insert into TSaleSuccess (BillID) values (?)"), {code}));
    QString error;
    QCOMPARE(FloorStore::GetNewSECode(QDateTime(today, QTime(8, 0)), &error), expected);
    QVERIFY(error.isEmpty());
}

void TestSaleEnding::soldRowAndFees()
{
    addFlatBand(3);
    const FloorLot lot = addLot(QStringLiteral("L-1"));
    // The two bids differ in paddle, bidder, total and price, so a row built from the older one
    // would fail several comparisons below.
    addBid(kPub, lot.ID, 1, 15, 100, 50, 30);
    addBid(kPub, lot.ID, 2, 16, 120, 60, 31);
    const FloorBid latest = latestBid(lot);

    qint64 resultId = -1;
    QString error;
    QCOMPARE(FInishASale(lot, FinishKind::Sold, &latest, noQuestion, &error, &resultId), FinishResult::Finished);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    const RowSet rs = resultRows();
    QCOMPARE(rs.rowCount(), 1);
    // Captures rs by reference and is used while rs is still in scope; it always reads the first
    // row.
    const auto v = [&](const char* column) { return rs.value(0, QLatin1String(column)); };
    QCOMPARE(v("ID").toLongLong(), resultId);
    QCOMPARE(v("BillID").toString(), QStringLiteral("2011-0001"));
    QCOMPARE(v("PubID").toLongLong(), kPub);
    QCOMPARE(v("ResID").toLongLong(), lot.ID);
    QCOMPARE(v("PMSort").toInt(), 4);
    QCOMPARE(v("ResCode").toString(), QStringLiteral("L-1"));
    QCOMPARE(v("Qty").toDouble(), 2.0);
    QCOMPARE(v("ResTYpe").toInt(), 3);
    QCOMPARE(v("SaleType").toInt(), 1);
    QCOMPARE(v("DvpID").toLongLong(), 31);
    QCOMPARE(v("HpCode").toInt(), 16);
    QCOMPARE(v("Price").toDouble(), 60.0);
    QCOMPARE(v("Total").toDouble(), 120.0);
    QCOMPARE(v("OcrTime").toString(), QStringLiteral("2011-08-15 10:20:30"));
    QCOMPARE(v("SaleYear").toString(), QStringLiteral("2011"));
    QCOMPARE(v("SaleMonth").toString(), QStringLiteral("08"));
    // August is month 8, and (8 - 1) / 3 + 1 in whole numbers gives quarter 3.
    QCOMPARE(v("SaleQuarter").toString(), QStringLiteral("3季"));
    // The total of 120 wan is 1,200,000 yuan: 2 % gives 24,000, 1 % gives 12,000, 0.5 % gives
    // 6,000 and 0.1 % gives 1,200.
    QCOMPARE(v("DVPCustTotal").toDouble(), 24000.0);
    QCOMPARE(v("DVPCustRate").toDouble(), 0.02);
    QCOMPARE(v("PRVCustTotal").toDouble(), 12000.0);
    QCOMPARE(v("PRVCustRate").toDouble(), 0.01);
    QCOMPARE(v("BXCust").toDouble(), 6000.0);
    QCOMPARE(v("OtherCust").toDouble(), 1200.0);
    QCOMPARE(v("TLCust").toDouble(), 300.0);
    QCOMPARE(saleStu(lot.ID), 1);
    // The hammer fee is the buyer's fee of the row with this ID, the same amount as DVPCustTotal.
    QCOMPARE(FloorStore::hammerFeeOfResult(resultId).toYuan(), 24000.0);
}

void TestSaleEnding::fixedFeeThreshold_data()
{
    QTest::addColumn<double>("serverCust");
    QTest::addColumn<double>("buyerFee");
    QTest::addColumn<double>("buyerRate");
    QTest::addColumn<double>("consignorFee");

    // A ServerCust of 0.001 still counts as none, so the band rates apply. Anything above it is
    // taken as the buyer's fee in yuan, with both rates and the consignor's fee at 0.
    QTest::newRow("0.001 computes") << 0.001 << 2000.0 << 0.02 << 1000.0;
    QTest::newRow("0.0011 is fixed") << 0.0011 << 0.0011 << 0.0 << 0.0;
    // 2000 equals what the band would compute for this bid, so here the rate of 0 and the
    // consignor fee of 0 tell the two cases apart.
    QTest::newRow("2000 yuan fixed") << 2000.0 << 2000.0 << 0.0 << 0.0;
}

void TestSaleEnding::fixedFeeThreshold()
{
    QFETCH(double, serverCust);
    QFETCH(double, buyerFee);
    QFETCH(double, buyerRate);
    QFETCH(double, consignorFee);
    addFlatBand(3);
    const FloorLot lot = addLot(QStringLiteral("L-1"), 0, serverCust);
    // 10 wan is 100,000 yuan, which gives 2,000 for the buyer, 1,000 for the consignor, 500 for
    // insurance and 100 for other costs when the band applies.
    addBid(kPub, lot.ID, 1, 16, 10, 5);
    const FloorBid latest = latestBid(lot);
    QCOMPARE(FInishASale(lot, FinishKind::Sold, &latest, noQuestion), FinishResult::Finished);

    const RowSet rs = resultRows();
    QCOMPARE(rs.value(0, QStringLiteral("DVPCustTotal")).toDouble(), buyerFee);
    QCOMPARE(rs.value(0, QStringLiteral("DVPCustRate")).toDouble(), buyerRate);
    QCOMPARE(rs.value(0, QStringLiteral("PRVCustTotal")).toDouble(), consignorFee);
    // The consignor's rate follows the fee: 0.01 where the band computed it, 0 where the fixed fee
    // replaced it.
    QCOMPARE(rs.value(0, QStringLiteral("PRVCustRate")).toDouble(), consignorFee == 0 ? 0.0 : 0.01);
    // The other fees come from the bands whatever the service fee.
    QCOMPARE(rs.value(0, QStringLiteral("BXCust")).toDouble(), 500.0);
    QCOMPARE(rs.value(0, QStringLiteral("OtherCust")).toDouble(), 100.0);
}

void TestSaleEnding::noSaleRow()
{
    addFlatBand(3);
    // The reserve of 500 lies above the bid of 120, so a sale would have raised the question; a
    // no-sale must finish without it.
    const FloorLot lot = addLot(QStringLiteral("L-1"), 500, 2000);
    addBid(kPub, lot.ID, 1, 16, 120, 60); // bids do not matter to a no-sale, nor does the reserve

    // A no-sale takes a null bid, which is why price, total and paddle come out as 0 below.
    QCOMPARE(FInishASale(lot, FinishKind::NoSale, nullptr, noQuestion), FinishResult::Finished);
    const RowSet rs = resultRows();
    QCOMPARE(rs.rowCount(), 1);
    const auto v = [&](const char* column) { return rs.value(0, QLatin1String(column)); };
    QCOMPARE(v("SaleType").toInt(), 2);
    QCOMPARE(v("Price").toDouble(), 0.0);
    QCOMPARE(v("Total").toDouble(), 0.0);
    // With no buyer the row holds -1 as the bidder and a single space as the name, not null or an
    // empty string.
    QCOMPARE(v("DvpID").toLongLong(), -1);
    QCOMPARE(v("DvpName").toString(), QStringLiteral(" "));
    QCOMPARE(v("HpCode").toInt(), 0);
    QCOMPARE(v("DVPCustTotal").toDouble(), 2000.0); // the fixed fee applies to a no-sale as well
    // Insurance is a share of the total, so a total of 0 gives 0 even though a band exists.
    QCOMPARE(v("BXCust").toDouble(), 0.0);
    QCOMPARE(v("TLCust").toDouble(), 300.0);
    QCOMPARE(saleStu(lot.ID), 2);
}

void TestSaleEnding::quarterOfResult_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("quarter");

    // The last second of December and the first moment of January sit on either side of the year
    // change, where year, quarter and code prefix all switch together.
    QTest::newRow("December") << QDateTime(QDate(2011, 12, 31), QTime(23, 59, 59)) << QStringLiteral("12")
                              << QStringLiteral("4季");
    QTest::newRow("January") << QDateTime(QDate(2012, 1, 1), QTime(0, 0)) << QStringLiteral("01")
                             << QStringLiteral("1季");
    QTest::newRow("August") << QDateTime(QDate(2011, 8, 1), QTime(9, 0)) << QStringLiteral("08")
                            << QStringLiteral("3季");
}

void TestSaleEnding::quarterOfResult()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, month);
    QFETCH(QString, quarter);
    // Replaces the time set by init, and has to come before FInishASale, which reads the clock for
    // the row.
    Clock::set(now);
    QCOMPARE(FInishASale(addLot(QStringLiteral("L-1")), FinishKind::NoSale, nullptr, noQuestion),
             FinishResult::Finished);
    const RowSet rs = resultRows();
    QCOMPARE(rs.value(0, QStringLiteral("SaleYear")).toString(), now.toString(QStringLiteral("yyyy")));
    QCOMPARE(rs.value(0, QStringLiteral("SaleMonth")).toString(), month);
    QCOMPARE(rs.value(0, QStringLiteral("SaleQuarter")).toString(), quarter);
    QCOMPARE(rs.value(0, QStringLiteral("BillID")).toString(),
             now.toString(QStringLiteral("yyyy")) + QStringLiteral("-0001"));
}

void TestSaleEnding::reserveQuestion_data()
{
    QTest::addColumn<double>("total");
    QTest::addColumn<double>("reserve");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<FinishResult>("result");

    // Rows that expect no question carry the answer false, so a question asked by mistake would
    // turn Finished into ReserveRefused.
    QTest::newRow("equal asks nothing") << 120.0 << 120.0 << false << false << FinishResult::Finished;
    QTest::newRow("above asks nothing") << 120.5 << 120.0 << false << false << FinishResult::Finished;
    // 119.9999 wan is 1,199,999 yuan, a single yuan below the reserve, and that already raises the
    // question.
    QTest::newRow("below, Yes sells") << 119.9999 << 120.0 << true << true << FinishResult::Finished;
    QTest::newRow("below, No refuses") << 119.9999 << 120.0 << false << true << FinishResult::ReserveRefused;
    // 3 × 0.7 comes out just below 2.1 in binary; the reserve counts as met.
    QTest::newRow("unit-price rounding") << 3 * 0.7 << 2.1 << false << false << FinishResult::Finished;
}

void TestSaleEnding::reserveQuestion()
{
    QFETCH(double, total);
    QFETCH(double, reserve);
    QFETCH(bool, answer);
    QFETCH(bool, asked);
    QFETCH(FinishResult, result);
    const FloorLot lot = addLot(QStringLiteral("L-1"), reserve);
    addBid(kPub, lot.ID, 1, 16, total, total / 2);
    const FloorBid latest = latestBid(lot);

    // Recording the amounts checks two things at once: how often the question came, and that it
    // was given the lot's reserve.
    QList<double> questions;
    const auto confirm = [&](Money r) {
        questions << r.toWan();
        return answer;
    };
    QCOMPARE(FInishASale(lot, FinishKind::Sold, &latest, confirm), result);
    QCOMPARE(questions, asked ? QList<double>{reserve} : QList<double>{});
    const bool stored = result == FinishResult::Finished;
    // A refusal is expected to leave the database as it was: no result row, and the lot still open
    // with status 0.
    QCOMPARE(resultCount(), stored ? 1 : 0);
    QCOMPARE(saleStu(lot.ID), stored ? 1 : 0);
}

void TestSaleEnding::failedStatusUpdateLeavesNothing()
{
    const FloorLot lot = addLot(QStringLiteral("L-1"));
    addBid(kPub, lot.ID, 1, 16, 10, 5);
    const FloorBid latest = latestBid(lot);
    // The trigger rejects updates of TRes but not inserts into TSaleSuccess, so the result row can
    // be written and the status change then fails. Both have to be undone together.
    QVERIFY(Db::exec(QStringLiteral("create trigger lockLots before update on TRes "
                                    "begin select raise(abort, 'lot row locked'); end")));

    QString error;
    qint64 resultId = -1;
    QCOMPARE(FInishASale(lot, FinishKind::Sold, &latest, noQuestion, &error, &resultId), FinishResult::StoreFailed);
    QVERIFY2(error.contains(QStringLiteral("lot row locked")), qPrintable(error));
    // The caller's ID keeps its starting value of -1 on failure, so it cannot be mistaken for a
    // stored row.
    QCOMPARE(resultId, -1);
    QCOMPARE(resultCount(), 0);
    QCOMPARE(saleStu(lot.ID), 0);

    // Nothing was left behind: once the lot can be written the code sequence starts at 0001.
    QVERIFY(Db::exec(QStringLiteral("drop trigger lockLots")));
    QCOMPARE(FInishASale(lot, FinishKind::Sold, &latest, noQuestion), FinishResult::Finished);
    QCOMPARE(scalar(QStringLiteral("select BillID from TSaleSuccess")).toString(), QStringLiteral("2011-0001"));
}

void TestSaleEnding::passReauctionAndSale()
{
    addFlatBand(3);
    FloorLot lot = addLot(QStringLiteral("L-1"));
    // An unknown ID yields a fee of 0, so the caller needs no separate check before showing it.
    QCOMPARE(FloorStore::hammerFeeOfResult(-1).toYuan(), 0.0); // no such result
    addBid(kPub, lot.ID, 1, 16, 50, 25);
    QCOMPARE(FInishASale(lot, FinishKind::NoSale, nullptr, noQuestion), FinishResult::Finished);

    // Going back to the floor resets the status from 2 to 0 but keeps the no-sale row and the
    // earlier bids as a record.
    QVERIFY(FloorStore::reauctionLot(lot.ID));
    QCOMPARE(saleStu(lot.ID), 0);
    QCOMPARE(resultCount(), 1);
    QCOMPARE(scalar(QStringLiteral("select count(*) from TSaleDetailed")).toInt(), 1); // bids stay

    // Order 2 continues after the bid kept from the first round, which makes paddle 17 the newest.
    addBid(kPub, lot.ID, 2, 17, 60, 30);
    QVERIFY(loadFloorLot(lot.ID, lot));
    const FloorBid latest = latestBid(lot);
    QCOMPARE(latest.HPCode, 17);
    qint64 saleId = -1;
    QCOMPARE(FInishASale(lot, FinishKind::Sold, &latest, noQuestion, nullptr, &saleId), FinishResult::Finished);

    const RowSet rs = resultRows();
    QCOMPARE(rs.rowCount(), 2);
    QCOMPARE(rs.value(0, QStringLiteral("BillID")).toString(), QStringLiteral("2011-0001"));
    QCOMPARE(rs.value(0, QStringLiteral("SaleType")).toInt(), 2);
    // The no-sale used up 0001, so the sale gets 0002; the codes number result rows of both kinds
    // in one sequence.
    QCOMPARE(rs.value(1, QStringLiteral("BillID")).toString(), QStringLiteral("2011-0002"));
    QCOMPARE(rs.value(1, QStringLiteral("SaleType")).toInt(), 1);
    // 60 wan is 600,000 yuan, and 2 % of that is 12,000.
    QCOMPARE(rs.value(1, QStringLiteral("DVPCustTotal")).toDouble(), 12000.0);
    QCOMPARE(saleStu(lot.ID), 1);
    // The hammer display reads the fee of the sale just written, not the older no-sale's.
    QCOMPARE(FloorStore::hammerFeeOfResult(saleId).toYuan(), 12000.0);
}

// A sold lot back on the floor: its sale becomes abandoned together with the status change, so that
// after the next hammer the lot has one sale; a failed status write keeps the sale as it was.
void TestSaleEnding::soldReauctionGivesTheSaleUp()
{
    FloorLot lot = addLot(QStringLiteral("L-1"));
    addBid(kPub, lot.ID, 1, 16, 50, 25);
    FloorBid latest = latestBid(lot);
    qint64 first = -1;
    QCOMPARE(FInishASale(lot, FinishKind::Sold, &latest, noQuestion, nullptr, &first), FinishResult::Finished);

    // With the status update blocked, reauctionLot has to fail as a whole: the error reaches the
    // caller and the sale keeps SaleType 1.
    QVERIFY(Db::exec(QStringLiteral("create trigger lockLots before update on TRes begin "
                                    "select raise(abort, 'lot row locked'); end")));
    QString error;
    QVERIFY(!FloorStore::reauctionLot(lot.ID, &error));
    QVERIFY2(error.contains(QStringLiteral("lot row locked")), qPrintable(error));
    QCOMPARE(scalar(QStringLiteral("select SaleType from TSaleSuccess where ID=?"), {first}).toInt(), 1);
    QVERIFY(Db::exec(QStringLiteral("drop trigger lockLots")));

    QVERIFY(FloorStore::reauctionLot(lot.ID));
    QCOMPARE(saleStu(lot.ID), 0);
    // SaleType 3 marks the abandoned sale. The row stays in the table but no longer counts as the
    // lot's sale.
    QCOMPARE(scalar(QStringLiteral("select SaleType from TSaleSuccess where ID=?"), {first}).toInt(), 3);

    addBid(kPub, lot.ID, 2, 17, 60, 30);
    QVERIFY(loadFloorLot(lot.ID, lot));
    latest = latestBid(lot);
    QCOMPARE(FInishASale(lot, FinishKind::Sold, &latest, noQuestion), FinishResult::Finished);
    // Two rows exist for the lot by now, types 3 and 1, and just the second counts as a sale.
    QCOMPARE(scalar(QStringLiteral("select count(*) from TSaleSuccess where ResID=? and SaleType=1"), {lot.ID}).toInt(),
             1);
    std::optional<SaleResult> sale;
    // The return value and the optional are both tested, because sale is dereferenced next;
    // QVERIFY leaves the function if either is false.
    QVERIFY(CurrentResult::currentSale(lot.ID, sale) && sale);
    QCOMPARE(sale->HpCode, 17);

    // A passed lot's row stays a no-sale when it goes back.
    QVERIFY(Db::exec(QStringLiteral("update TSaleSuccess set SaleType=2 where ID=?"), {sale->ID}));
    QVERIFY(FloorStore::reauctionLot(lot.ID));
    QCOMPARE(scalar(QStringLiteral("select SaleType from TSaleSuccess where ID=?"), {sale->ID}).toInt(), 2);
}

void TestSaleEnding::bidCorrections()
{
    const FloorLot lot = addLot(QStringLiteral("L-1"));
    const FloorLot other = addLot(QStringLiteral("L-2"));
    const qint64 first = addBid(kPub, lot.ID, 1, 15, 10, 5);
    const qint64 second = addBid(kPub, lot.ID, 2, 16, 12, 6);
    addBid(kPub, other.ID, 1, 15, 10, 5);
    // Same lot ID but a different PubID, so loading and clearing bids must match on both keys to
    // leave this row out.
    addBid(kPub + 1, lot.ID, 1, 15, 10, 5); // the same lot under another announcement

    // A new paddle names its own bidder: 88 is registered for this announcement, 21 only for another.
    Db::exec(QStringLiteral("insert into TRegisterMain (PubID, HPCode, DvpID) values (?, 88, 44), (?, 21, 45)"),
             {kPub, kPub + 1});
    // Changes the paddle and looks up its bidder: 88 leads to 44 in place of the 31 from addBid,
    // while the total of 12 stays.
    QVERIFY(FloorStore::setBidPaddle(second, 88));
    // Paddle 21 is registered under kPub + 1 alone, so no bidder is found for this announcement
    // and DvpID becomes -1 rather than keeping 31 or borrowing 45.
    QVERIFY(FloorStore::updateBid(first, 21, Money::wanOrZero(11.5), Money::wanOrZero(5.75)));
    QList<FloorBid> bids;
    QVERIFY(loadFloorBids(kPub, lot.ID, bids));
    QCOMPARE(bids.size(), 2);
    // The newest bid comes first, so index 0 is second and index 1 is first.
    QCOMPARE(bids[0].HPCode, 88);
    QCOMPARE(bids[0].DvpID, qint64(44));
    QCOMPARE(bids[0].Total.toWan(), 12.0);
    QCOMPARE(bids[1].HPCode, 21);
    QCOMPARE(bids[1].DvpID, qint64(-1));
    QCOMPARE(bids[1].Total.toWan(), 11.5);
    QCOMPARE(bids[1].Price.toWan(), 5.75);

    QVERIFY(FloorStore::deleteBid(second));
    QVERIFY(loadFloorBids(kPub, lot.ID, bids));
    QCOMPARE(bids.size(), 1);
    QCOMPARE(bids[0].ID, first);

    QVERIFY(FloorStore::clearBids(kPub, lot.ID));
    QVERIFY(loadFloorBids(kPub, lot.ID, bids));
    QVERIFY(bids.isEmpty());
    // Five steps of adding and removing leave two rows: the bid on the other lot and the one under
    // the other announcement.
    QCOMPARE(scalar(QStringLiteral("select count(*) from TSaleDetailed")).toInt(), 2);

    // SQLite fires this trigger per deleted row, so the call below needs a lot that still has a
    // bid; other has one, while lot has none left under kPub.
    QVERIFY(Db::exec(QStringLiteral("create trigger lockBids before delete on TSaleDetailed "
                                    "begin select raise(abort, 'bids locked'); end")));
    QString error;
    QVERIFY(!FloorStore::clearBids(kPub, other.ID, &error));
    QVERIFY2(error.contains(QStringLiteral("bids locked")), qPrintable(error));
}

// Runs the tests on a QCoreApplication, so no display is needed. The moc include after it is
// required because a class with Q_OBJECT is defined in this .cpp.
QTEST_GUILESS_MAIN(TestSaleEnding)
#include "tst_saleending.moc"
