// Service fees by both methods, the band boundary rule, the other fees and the fixed-fee override of
// a result record, on bands given directly and on bands stored in TCastRate.

#include "../support/FreshAppFolder.h"
#include "data/SysParams.h"
#include "results/FeeCalculator.h"

#include <QTest>

// The first two tests hand the bands to the calculation directly and need no database. The others
// store bands in a fresh app folder, or remove their table, and go through the functions that look
// the bands up by type.
class TestFeeCalculator : public QObject
{
    Q_OBJECT

private slots:
    void serviceFees_data();
    void serviceFees();
    void otherFees_data();
    void otherFees();
    void storedBandsFollowTheParameters();
    void resultFees_data();
    void resultFees();
    void unreadableBandsReportFailure();
};

// Fees compare to the cent, rates to seven decimals (as the worked example states them).
static qint64 cents(double yuan)
{
    // Rounds instead of truncating, since a product such as 30000.03 × 100 may come out slightly
    // below the whole number in floating point.
    return std::llround(yuan * 100.0);
}
static qint64 rate7(double fraction)
{
    // Example: 4.1 / 120 = 0.03416666…, which becomes 341667.
    return std::llround(fraction * 1e7);
}

// The amount of the worked example, 120 万元 or 1,200,000 yuan.
static const Money kHundredTwentyWan = Money::fromUnits(120 * Money::kUnitsPerWan);

// The last two figures of a band are the insurance and the other fee in percent: 0.2 and 0.1 for
// the lower band, 0.1 and 0.05 for the upper one.
static QList<FeeBand> workedBands()
{
    // [0, 100) buyer 3.5 % consignor 1 %, [100, 500) buyer 3 % consignor 0.5 %
    return {{0, 100, 3.5, 1.0, 0.2, 0.1}, {100, 500, 3.0, 0.5, 0.1, 0.05}};
}

// Amounts are in 万元, expected fees in yuan and the expected buyer rate is a fraction of the
// amount, so 3 % is written as 0.03.
void TestFeeCalculator::serviceFees_data()
{
    QTest::addColumn<QList<FeeBand>>("bands");
    QTest::addColumn<double>("amount");
    QTest::addColumn<int>("method");
    QTest::addColumn<double>("buyer");
    QTest::addColumn<double>("consignor");
    QTest::addColumn<double>("buyerRate");

    const QList<FeeBand> worked = workedBands();
    const int prog = int(ServiceFeeMethod::Progressive);
    const int flat = int(ServiceFeeMethod::FlatBand);
    // 100 × 3.5 % + 20 × 3 % = 4.1 万元; consignor 100 × 1 % + 20 × 0.5 % = 1.1 万元
    QTest::newRow("worked, progressive") << worked << 120.0 << prog << 41000.0 << 11000.0 << 4.1 / 120;
    // The flat method applies the rates of the band holding the amount to all of it: 120 × 3 % =
    // 3.6 万元 and 120 × 0.5 % = 0.6 万元.
    QTest::newRow("worked, flat band") << worked << 120.0 << flat << 36000.0 << 6000.0 << 0.03;
    // An amount on a lower bound belongs to the band below it.
    QTest::newRow("on a lower bound, progressive") << worked << 100.0 << prog << 35000.0 << 10000.0 << 0.035;
    // Taking the upper band here would give 100 × 3 % = 30000 yuan instead of 35000.
    QTest::newRow("on a lower bound, flat band") << worked << 100.0 << flat << 35000.0 << 10000.0 << 0.035;
    // One yuan more than the bound moves the whole amount to the upper band: 1,000,001 × 3 % =
    // 30000.03 and × 0.5 % = 5000.005 yuan.
    QTest::newRow("just above a lower bound, flat") << worked << 100.0001 << flat << 30000.03 << 5000.005 << 0.03;
    // Above the highest finite band: progressive charges nothing on the part above 500.
    QTest::newRow("beyond the bands, progressive") << worked << 600.0 << prog << 155000.0 << 30000.0 << 15.5 / 600;
    // The flat method keeps using the highest band for the whole 600: 18 万元. The progressive row
    // above stops at 500: 100 × 3.5 % + 400 × 3 % = 15.5 万元.
    QTest::newRow("beyond the bands, flat band") << worked << 600.0 << flat << 180000.0 << 30000.0 << 0.03;
    QTest::newRow("amount 0") << worked << 0.0 << prog << 0.0 << 0.0 << 0.0;
    QTest::newRow("no bands") << QList<FeeBand>{} << 120.0 << flat << 0.0 << 0.0 << 0.0;
    const QList<FeeBand> fromTen{{10, kFeeNoUpperBound, 2.0, 1.0, 0, 0}};
    // An amount of 10 would belong to a band below 10, and there is none, so the fee is 0 and
    // still no error.
    QTest::newRow("no band starts below the amount") << fromTen << 10.0 << prog << 0.0 << 0.0 << 0.0;
    // Only the part above the lower bound counts: (30 - 10) × 2 % = 0.4 万元, and the rate is that
    // fee over the full 30.
    QTest::newRow("open upper bound") << fromTen << 30.0 << prog << 4000.0 << 2000.0 << 0.4 / 30;
    // 0.0001 万元 is one yuan, so the fees are 0.035 and 0.01 yuan and need more than two decimals
    // to be kept.
    QTest::newRow("fraction of a yuan") << worked << 0.0001 << prog << 0.035 << 0.01 << 0.035;
}

void TestFeeCalculator::serviceFees()
{
    QFETCH(QList<FeeBand>, bands);
    QFETCH(double, amount);
    QFETCH(int, method);
    QFETCH(double, buyer);
    QFETCH(double, consignor);
    QFETCH(double, buyerRate);
    const ServiceFees f = computeServiceFees(bands, Money::wanOrZero(amount), ServiceFeeMethod(method));
    QVERIFY(f.ok);
    // Fees are exact to 1/10000 yuan, so the cents must match and so must the full values.
    QCOMPARE(cents(f.buyerFee.toYuan()), cents(buyer));
    // The exact comparison is the stricter one: in cents, 0.035 and 0.04 yuan would both round to
    // 4.
    QCOMPARE(f.buyerFee, Money::yuanOrZero(buyer));
    QCOMPARE(f.consignorFee, Money::yuanOrZero(consignor));
    QCOMPARE(rate7(f.buyerRate), rate7(buyerRate));
    // The consignor rate is derived here: the fee over the amount turned from 万元 into yuan, for
    // example 11000 / 1,200,000. The condition keeps an amount of 0 out of the division.
    if (amount > 0 && consignor > 0)
        QCOMPARE(rate7(f.consignorRate), rate7(consignor / (amount * 10000)));
    else
        QCOMPARE(f.consignorRate, 0.0);
}

void TestFeeCalculator::otherFees_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<double>("insurance");
    QTest::addColumn<double>("other");

    // The holding band's rates on the whole amount, whatever the method.
    QTest::newRow("first band") << 50.0 << 1000.0 << 500.0;
    // The band below the bound holds the amount, as with the service fees: 100 万元 × 0.2 % = 2000
    // yuan. The upper band would give 1000.
    QTest::newRow("on a lower bound") << 100.0 << 2000.0 << 1000.0;
    QTest::newRow("second band, whole amount") << 120.0 << 1200.0 << 600.0;
    QTest::newRow("beyond the bands") << 600.0 << 6000.0 << 3000.0;
    QTest::newRow("amount 0") << 0.0 << 0.0 << 0.0;
}

void TestFeeCalculator::otherFees()
{
    QFETCH(double, amount);
    QFETCH(double, insurance);
    QFETCH(double, other);
    // The catalogue fee of 150 yuan is passed in and must come back unchanged for all amounts, 0
    // included.
    const OtherFees f = computeOtherFees(workedBands(), Money::wanOrZero(amount), Money::yuanOrZero(150));
    QCOMPARE(f.insurance, Money::yuanOrZero(insurance));
    QCOMPARE(f.other, Money::yuanOrZero(other));
    QCOMPARE(f.catalogue.toYuan(), 150.0);
}

namespace {
// Stored highest band first, so that only the query's order puts them right.
void storeWorkedBands(int resType)
{
    const QList<FeeBand> bands = workedBands();
    for (auto it = bands.rbegin(); it != bands.rend(); ++it) {
        const FeeBand& b = *it;
        // The market type is left at the default of Band; the tests below rely on the lookup
        // finding bands saved that way.
        FeeRates::Band band;
        band.resType = resType;
        band.minMoney = b.MinMoney;
        band.maxMoney = b.MaxMoney;
        band.rate = b.Rate;
        band.rateZR = b.RateZR;
        band.bxCust = b.BXCust;
        band.otherCust = b.OtherCust;
        QVERIFY(FeeRates::save(band));
    }
}
} // namespace

void TestFeeCalculator::storedBandsFollowTheParameters()
{
    FreshAppFolder app;
    QVERIFY(app.ok);
    // A band of another market type must be ignored.
    QVERIFY(Db::exec(QStringLiteral("insert into TCastRate (ResType, MarketType, MinMoney, MaxMoney, Rate) "
                                    "values (5, 1, 0, 1000, 50)")));
    storeWorkedBands(5);

    // 0 selects the progressive method and 1 the flat one. The parameters are shared by the whole
    // process, so each test sets the ones it depends on.
    Para::current().ServerCustStyle = 0;
    ServiceFees f = ComputeServiceFees(5, kHundredTwentyWan);
    QVERIFY(f.ok);
    QCOMPARE(f.buyerFee.toYuan(), 41000.0);
    QCOMPARE(rate7(f.buyerRate), 341667);
    Para::current().ServerCustStyle = 1;
    // The same call must follow the changed parameter at once, without the bands being stored
    // again.
    f = ComputeServiceFees(5, kHundredTwentyWan);
    QCOMPARE(f.buyerFee.toYuan(), 36000.0);
    QCOMPARE(f.buyerRate, 0.03);

    Para::current().DefaultTLCust = 80;
    const OtherFees o = GetOtherCust(5, kHundredTwentyWan);
    QCOMPARE(o.insurance.toYuan(), 1200.0);
    QCOMPARE(o.catalogue.toYuan(), 80.0);
    // A type without bands: nothing computed, the catalogue fee all the same.
    const OtherFees none = GetOtherCust(3, kHundredTwentyWan);
    // A type without bands counts as a successful read. ok turns false when the bands cannot be
    // read, as the last test shows.
    QVERIFY(none.ok);
    QVERIFY(none.insurance.isZero());
    QVERIFY(none.other.isZero());
    QCOMPARE(none.catalogue.toYuan(), 80.0);
    QVERIFY(ComputeServiceFees(3, kHundredTwentyWan).buyerFee.isZero());
}

void TestFeeCalculator::resultFees_data()
{
    QTest::addColumn<double>("total");
    QTest::addColumn<double>("fixedFee");
    QTest::addColumn<double>("dvpTotal");
    QTest::addColumn<double>("dvpRate");
    QTest::addColumn<double>("prvTotal");
    QTest::addColumn<double>("insurance");

    QTest::newRow("computed (progressive)") << 120.0 << 0.0 << 41000.0 << 4.1 / 120 << 11000.0 << 1200.0;
    // The fixed fee has to be greater than 0.001 yuan to count; exactly 0.001 leaves the computed
    // fees in place.
    QTest::newRow("fixed fee at the threshold is ignored")
        << 120.0 << 0.001 << 41000.0 << 4.1 / 120 << 11000.0 << 1200.0;
    // The fixed fee replaces the buyer's total and sets both rates and the consignor's fee to 0,
    // while the insurance is still computed: 120 万元 × 0.1 % = 1200 yuan.
    QTest::newRow("fixed fee overrides") << 120.0 << 2000.0 << 2000.0 << 0.0 << 0.0 << 1200.0;
    QTest::newRow("not sold, fixed fee still charged") << 0.0 << 2000.0 << 2000.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("not sold, no fixed fee") << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
}

void TestFeeCalculator::resultFees()
{
    QFETCH(double, total);
    QFETCH(double, fixedFee);
    QFETCH(double, dvpTotal);
    QFETCH(double, dvpRate);
    QFETCH(double, prvTotal);
    QFETCH(double, insurance);

    FreshAppFolder app;
    QVERIFY(app.ok);
    storeWorkedBands(0);
    Para::current().ServerCustStyle = 0;
    Para::current().DefaultTLCust = 50;

    const ResultFees r = ComputeResultFees(0, Money::wanOrZero(total), Money::yuanOrZero(fixedFee));
    QVERIFY(r.ok);
    QCOMPARE(r.DVPCustTotal.toYuan(), dvpTotal);
    QCOMPARE(rate7(r.DVPCustRate), rate7(dvpRate));
    QCOMPARE(r.PRVCustTotal.toYuan(), prvTotal);
    // The consignor rate is checked just for the rows where the fixed fee applies, under the same
    // threshold as the data above.
    if (fixedFee > 0.001)
        QCOMPARE(r.PRVCustRate, 0.0);
    QCOMPARE(r.BXCust.toYuan(), insurance);
    QCOMPARE(r.TLCust.toYuan(), 50.0); // every record, sold or not
}

void TestFeeCalculator::unreadableBandsReportFailure()
{
    FreshAppFolder app;
    QVERIFY(app.ok);
    // Without the table the query itself fails, which must be told apart from a type that merely
    // has no bands.
    QVERIFY(Db::exec(QStringLiteral("drop table TCastRate")));
    Para::current().DefaultTLCust = 50;
    QVERIFY(!ComputeServiceFees(0, kHundredTwentyWan).ok);
    const ResultFees r = ComputeResultFees(0, kHundredTwentyWan, Money());
    QVERIFY(!r.ok);
    QVERIFY(r.DVPCustTotal.isZero());
    // The catalogue fee comes from the parameters and not from the bands, so it is filled in even
    // when the calculation reports failure.
    QCOMPARE(r.TLCust.toYuan(), 50.0);
}

// No widgets are used here, so the tests run under a QCoreApplication and need no display.
QTEST_GUILESS_MAIN(TestFeeCalculator)
#include "tst_feecalculator.moc"
