// What the floor loads when an announcement is chosen: the ladder choices, a ladder's bands in
// lookup order, and the exchange rates with their "0 counts as 100" rule.

#include "../support/FreshAppFolder.h"
#include "floor/LadderData.h"
#include "floor/RatesData.h"

#include <QTest>

// Qt Test runs a slot once per row of the slot with the same name plus _data. The database slots
// build their own FreshAppFolder, so a dropped table or rewritten row stays within its case;
// foreignTotals is plain arithmetic and needs none.
class TestLadderData : public QObject
{
    Q_OBJECT

private slots:
    void choicesAndSteps();
    void floorRates_data();
    void floorRates();
    void floorRatesKeepTheirValuesOnAFailedRead();
    void foreignTotals_data();
    void foreignTotals();
};

void TestLadderData::choicesAndSteps()
{
    FreshAppFolder app;
    QVERIFY(app.ok);
    QStringList names;
    QList<qint64> ids;
    // Without any template the choice "不采用" is still there, and its id -1 sits at the same index
    // in the second list.
    QVERIFY(Ladder::loadChoices(names, ids));
    QCOMPARE(names, QStringList{QStringLiteral("不采用")});
    QCOMPARE(ids, QList<qint64>{-1});

    QVariant a, b;
    QVERIFY(Db::exec(QStringLiteral("insert into TDTJJJTMain (JTName) values ('土地阶梯')"), {}, nullptr, &a));
    QVERIFY(Db::exec(QStringLiteral("insert into TDTJJJTMain (JTName) values ('房产阶梯')"), {}, nullptr, &b));
    // Stored out of order, with a bound written as a fraction.
    const QString insert = QStringLiteral("insert into TDTJJJT (MainID, MinMoney, MaxMoney, JTStyle, JTStep) "
                                          "values (?, ?, ?, ?, ?)");
    QVERIFY(Db::exec(insert, {a, 5, 1000000000, 1, 5000}));
    QVERIFY(Db::exec(insert, {a, 0, 0.9999999, 0, 0}));
    QVERIFY(Db::exec(insert, {a, 1, 5, 1, 2000}));
    // This band belongs to the other template. The size of 3 checked below shows that loadSteps
    // filters by MainID.
    QVERIFY(Db::exec(insert, {b, 0, 10, 1, 100}));

    // The lists still hold the first result, so a load has to replace their content; appending
    // would show "不采用" twice.
    QVERIFY(Ladder::loadChoices(names, ids));
    QCOMPARE(names, QStringList({QStringLiteral("不采用"), QStringLiteral("土地阶梯"), QStringLiteral("房产阶梯")}));
    QCOMPARE(ids, QList<qint64>({-1, a.toLongLong(), b.toLongLong()}));

    QList<TLadderStep> steps;
    QVERIFY(Ladder::loadSteps(a.toLongLong(), steps));
    QCOMPARE(steps.size(), 3);
    QCOMPARE(steps[0].MinMoney, 0);
    QCOMPARE(steps[0].MaxMoney, 1); // rounded to a whole number
    QCOMPARE(steps[1].MinMoney, 1);
    QCOMPARE(steps[1].JTStep, 2000);
    // The stored 1000000000 is the open upper end and reads back as kNoUpperBound.
    QCOMPARE(steps[2].MaxMoney, kNoUpperBound);
    const auto yuan = [](double v) { return Money::yuanOrZero(v); };
    // 9800 lies in the first band and has unit 2, so its hundreds digit 8 carries to 10000. 50000
    // equals the lower bound 5 of the last band, which is inclusive, so 5000 is added.
    int unit = SetNew2580Unit(yuan(9800), MoneyUnit::Yuan);
    QCOMPARE(GetNextByDTJJJT(yuan(9800), MoneyUnit::Yuan, steps, unit), yuan(10000));
    QCOMPARE(GetNextByDTJJJT(yuan(50000), MoneyUnit::Yuan, steps, unit), yuan(55000));
}

void TestLadderData::floorRates_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<double>("usd");
    QTest::addColumn<double>("hkd");
    QTest::addColumn<double>("eur");

    QTest::newRow("stored rates") << QStringLiteral("update TWHBL set USD=680, HKD=87.5, EUR=790") << 680.0 << 87.5
                                  << 790.0;
    // A rate of 0 (as shipped) is no rate, not one to one.
    QTest::newRow("0 stays no rate") << QStringLiteral("update TWHBL set USD=680, HKD=0, EUR=0") << 680.0 << 0.0 << 0.0;
    // A table without a row is a successful read with three zeros, unlike the missing table tested
    // further down.
    QTest::newRow("no row") << QStringLiteral("delete from TWHBL") << 0.0 << 0.0 << 0.0;
}

void TestLadderData::floorRates()
{
    QFETCH(QString, setup);
    QFETCH(double, usd);
    QFETCH(double, hkd);
    QFETCH(double, eur);
    FreshAppFolder app;
    QVERIFY(app.ok);
    QVERIFY(Db::exec(setup));
    Rates::ExchangeRates r;
    QVERIFY(Rates::loadFloorRates(r));
    QCOMPARE(r.USD, usd);
    QCOMPARE(r.HKD, hkd);
    QCOMPARE(r.EUR, eur);
}

void TestLadderData::floorRatesKeepTheirValuesOnAFailedRead()
{
    FreshAppFolder app;
    QVERIFY(app.ok);
    QVERIFY(Db::exec(QStringLiteral("drop table TWHBL")));
    // The rates start with non-zero values, so a load that cleared them before failing would show
    // up.
    Rates::ExchangeRates r{680, 87, 790};
    QVERIFY(!Rates::loadFloorRates(r));
    QCOMPARE(r.USD, 680.0);
    QCOMPARE(r.EUR, 790.0);
}

void TestLadderData::foreignTotals_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<double>("rate");
    QTest::addColumn<bool>("yuanLot");
    QTest::addColumn<QString>("text");

    // A rate is the yuan price of 100 foreign units: 136,000 / 680 × 100 = 20,000.
    QTest::newRow("136,000 yuan at 680") << 136000.0 << 680.0 << true << QStringLiteral("20,000");
    QTest::newRow("yuan lot rounds to whole") << 1000.0 << 685.0 << true << QStringLiteral("146");
    QTest::newRow("one to one") << 1234567.0 << 100.0 << true << QStringLiteral("1,234,567");
    QTest::newRow("10,000-yuan lot") << 13.6 << 680.0 << false << QStringLiteral("2.0000");
    // 10 / 685 × 100 = 1.45985..., shown as 1.4599. The result stays in units of 10,000, hence the
    // four decimals.
    QTest::newRow("10,000-yuan lot, four decimals") << 10.0 << 685.0 << false << QStringLiteral("1.4599");
    // No rate: no amount, rather than the RMB figure passed off as dollars.
    QTest::newRow("yuan lot without a rate") << 136000.0 << 0.0 << true << QString();
    QTest::newRow("10,000-yuan lot without a rate") << 13.6 << 0.0 << false << QString();
}

void TestLadderData::foreignTotals()
{
    QFETCH(double, amount);
    QFETCH(double, rate);
    QFETCH(bool, yuanLot);
    QFETCH(QString, text);
    // `amount` is the figure in the lot's bidding unit.
    QCOMPARE(Rates::ForeignTotalText(*Money::from(amount, bidUnit(yuanLot)), rate, yuanLot), text);
}

// The guiless main creates an application object without GUI support, which is enough because no
// widget is used.
QTEST_GUILESS_MAIN(TestLadderData)
#include "tst_ladderdata.moc"
