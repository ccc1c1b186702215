/*
 * Exercises Money, a fixed-point amount counted in ten-thousandths of a yuan, so one yuan is 10000
 * units and one 万 is 100000000. Conversion from doubles and text, conversion to ticks, arithmetic,
 * rounding and formatting are compared with exact unit counts. Fallible operations return an
 * optional, and the refused cases expect it empty. Slots ending in _data fill a table that Qt Test
 * feeds row by row to the slot of the same name without that suffix. The last test holds the
 * integer formatter against the floating-point one.
 */
#include "common/Money.h"
#include "common/NumberFormat.h"

#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;

// The data tables store their columns through Qt's metatype system, and this lets MoneyUnit travel
// as a column type. The macro has to stand at global scope, outside the class.
Q_DECLARE_METATYPE(MoneyUnit)

class TestMoney : public QObject
{
    Q_OBJECT

private slots:
    // In the refused rows the units column is just a filler, because fromDouble() compares units
    // only when ok is true.
    void fromDouble_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<MoneyUnit>("unit");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("units");
        // Rounded as the decimal text reads, not as the binary value lies.
        QTest::newRow("0.29 yuan") << 0.29 << MoneyUnit::Yuan << true << qint64(2900);
        QTest::newRow("0.4567 万") << 0.4567 << MoneyUnit::Wan << true << qint64(45670000);
        // In binary 3 * 0.7 comes out slightly below 2.1, so truncating after scaling would lose a
        // unit; rounding gives 210000000.
        QTest::newRow("3 × 0.7 万") << 3 * 0.7 << MoneyUnit::Wan << true << qint64(210000000);
        // 1.00005 yuan is 10000.5 units, a tie that goes to 10001; the next row mirrors it to
        // -10001.
        QTest::newRow("half a unit up") << 1.00005 << MoneyUnit::Yuan << true << qint64(10001);
        QTest::newRow("half a unit away from zero") << -1.00005 << MoneyUnit::Yuan << true << qint64(-10001);
        // 0.00004999 yuan is 0.4999 of a unit. Rounding to zero is still a success, so ok stays
        // true.
        QTest::newRow("below half a unit") << 0.00004999 << MoneyUnit::Yuan << true << qint64(0);
        QTest::newRow("tiny") << 1e-300 << MoneyUnit::Wan << true << qint64(0);
        QTest::newRow("largest yuan") << 4.6e14 << MoneyUnit::Yuan << true << qint64(4600000000000000000);
        // 4.7e14 yuan would be 4.7e18 units, which a qint64 could still hold (about 9.22e18), so
        // the accepted range is narrower than the integer type. The 万 row below reaches the same
        // unit count.
        QTest::newRow("beyond the range") << 4.7e14 << MoneyUnit::Yuan << false << qint64(0);
        QTest::newRow("beyond the range in 万") << 4.7e10 << MoneyUnit::Wan << false << qint64(0);
        QTest::newRow("9e99") << 9e99 << MoneyUnit::Yuan << false << qint64(0);
        QTest::newRow("-9e99") << -9e99 << MoneyUnit::Wan << false << qint64(0);
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << MoneyUnit::Yuan << false << qint64(0);
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << MoneyUnit::Wan << false << qint64(0);
    }
    void fromDouble()
    {
        QFETCH(double, value);
        QFETCH(MoneyUnit, unit);
        QFETCH(bool, ok);
        QFETCH(qint64, units);
        const auto m = Money::from(value, unit);
        // Compared before any dereference: on a mismatch QCOMPARE leaves the function, so m-> is
        // reached only with a value.
        QCOMPARE(m.has_value(), ok);
        if (ok) {
            QCOMPARE(m->units(), units);
            // The per-unit shortcuts must agree with from(), compared as whole optionals.
            QCOMPARE(unit == MoneyUnit::Yuan ? Money::fromYuan(value) : Money::fromWan(value), m);
        } else {
            // The OrZero variants turn a refused figure into a zero amount, so their callers
            // cannot tell it from a real zero.
            QCOMPARE(unit == MoneyUnit::Yuan ? Money::yuanOrZero(value) : Money::wanOrZero(value), Money());
        }
    }

    // A floor price keeps four decimals of its bidding unit, rounded once from the typed figure.
    void fromDoubleToDecimals_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<MoneyUnit>("unit");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("units");
        // 12.34565 万 rounds to 12.3457 万, which is 1234570000 units. Without the decimals argument
        // the fifth decimal would stay, since 万 has room for eight.
        QTest::newRow("万 price, four decimals") << 12.34565 << MoneyUnit::Wan << true << qint64(1234570000);
        // This is 0.49995 of the fourth decimal, so it rounds to 0. Rounding to units first would
        // make 4999.5 into 5000, and a second rounding would lift that half to 10000 units.
        QTest::newRow("rounded once, not twice") << 0.000049995 << MoneyUnit::Wan << true << qint64(0);
        QTest::newRow("yuan price") << 2000.00004 << MoneyUnit::Yuan << true << qint64(20000000);
        QTest::newRow("largest typed yuan price")
            << 99999999999.9999 << MoneyUnit::Yuan << true << qint64(999999999999999);
        // The same figure that fits in yuan is about 1e19 units in 万, beyond even a qint64.
        QTest::newRow("largest typed 万 price does not fit")
            << 99999999999.9999 << MoneyUnit::Wan << false << qint64(0);
        QTest::newRow("9e99") << 9e99 << MoneyUnit::Wan << false << qint64(0);
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << MoneyUnit::Wan << false << qint64(0);
        QTest::newRow("-infinity") << -std::numeric_limits<double>::infinity() << MoneyUnit::Yuan << false << qint64(0);
    }
    void fromDoubleToDecimals()
    {
        QFETCH(double, value);
        QFETCH(MoneyUnit, unit);
        QFETCH(bool, ok);
        QFETCH(qint64, units);
        // The third argument is the number of decimals kept in the given unit: steps of one unit
        // for yuan, of 10000 units for 万.
        const auto m = Money::from(value, unit, 4);
        QCOMPARE(m.has_value(), ok);
        if (ok)
            QCOMPARE(m->units(), units);
    }

    // Text is held to stricter rules than a double: whatever cannot be represented exactly is
    // refused, not rounded.
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<MoneyUnit>("unit");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("units");
        QTest::newRow("thousands") << u"1,234.5"_s << MoneyUnit::Yuan << true << qint64(12345000);
        QTest::newRow("blanks") << u"  0.4567 "_s << MoneyUnit::Wan << true << qint64(45670000);
        // The eighth decimal of 万 is exactly one unit, the finest step an amount has.
        QTest::newRow("eight decimals of 万") << u"0.00000001"_s << MoneyUnit::Wan << true << qint64(1);
        QTest::newRow("signs") << u"-5"_s << MoneyUnit::Yuan << true << qint64(-50000);
        QTest::newRow("plus") << u"+.5"_s << MoneyUnit::Yuan << true << qint64(5000);
        QTest::newRow("trailing point") << u"7."_s << MoneyUnit::Yuan << true << qint64(70000);
        // A fifth decimal of a yuan would be a fraction of a unit. Money::from() rounds such a
        // figure, parse() rejects it.
        QTest::newRow("five decimals of a yuan") << u"1.23456"_s << MoneyUnit::Yuan << false << qint64(0);
        QTest::newRow("empty") << QString() << MoneyUnit::Yuan << false << qint64(0);
        QTest::newRow("lone sign") << u"-"_s << MoneyUnit::Yuan << false << qint64(0);
        QTest::newRow("letters") << u"12a"_s << MoneyUnit::Yuan << false << qint64(0);
        QTest::newRow("two points") << u"1.2.3"_s << MoneyUnit::Yuan << false << qint64(0);
        // Commas are accepted in the integer part only, and blanks only around the number, as the
        // next row shows.
        QTest::newRow("comma among decimals") << u"1.2,3"_s << MoneyUnit::Yuan << false << qint64(0);
        QTest::newRow("inner blank") << u"1 000"_s << MoneyUnit::Yuan << false << qint64(0);
        QTest::newRow("too large") << u"99999999999999999999"_s << MoneyUnit::Yuan << false << qint64(0);
        // The result is odd and above 2^53, so no double can hold it. Parsing has to build the
        // integer from the digits without a detour through floating point.
        QTest::newRow("largest") << u"461168601.84273879"_s << MoneyUnit::Wan << true << qint64(46116860184273879);
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(MoneyUnit, unit);
        QFETCH(bool, ok);
        QFETCH(qint64, units);
        const auto m = Money::parse(text, unit);
        QCOMPARE(m.has_value(), ok);
        if (ok)
            QCOMPARE(m->units(), units);
    }

    void unitsAndTicks()
    {
        // One amount seen at both scales: 0.82 万 is 8200 yuan or 82000000 units. A tick is the
        // fourth decimal of the chosen unit, so a yuan tick equals one unit and a 万 tick equals
        // 10000.
        const Money wan = *Money::fromWan(0.82);
        QCOMPARE(wan.units(), qint64(82000000));
        QCOMPARE(wan.ticks(MoneyUnit::Wan), qint64(8200)); // 0.8200 万 → its four decimals
        QCOMPARE(wan.ticks(MoneyUnit::Yuan), qint64(82000000));
        QCOMPARE(wan.toYuan(), 8200.0);
        QCOMPARE(wan.toWan(), 0.82);
        QCOMPARE(Money::fromTicks(8200, MoneyUnit::Wan), wan);
        QCOMPARE(Money::fromTicks(82000000, MoneyUnit::Yuan), wan);
        // A 万 tick is multiplied by 10000 to get units, so the largest qint64 must be refused
        // before it overflows.
        QVERIFY(!Money::fromTicks(std::numeric_limits<qint64>::max(), MoneyUnit::Wan));
        QCOMPARE(Money::fromUnits(5000).ticks(MoneyUnit::Wan), qint64(1));   // half a yuan rounds up
        QCOMPARE(Money::fromUnits(-5000).ticks(MoneyUnit::Wan), qint64(-1)); // and away from zero

        const Money a = *Money::fromYuan(0.1), b = *Money::fromYuan(0.2);
        QCOMPARE(a + b, *Money::fromYuan(0.3)); // no drift in sums
        QVERIFY(a < b && b - a == a && -a < Money());
        Money sum;
        // Ten additions of 1000 units give exactly 10000. Adding 0.1 ten times as doubles would
        // end just below 1.
        for (int i = 0; i < 10; ++i)
            sum += a;
        QCOMPARE(sum, *Money::fromYuan(1));
        // One unit past the limit yields an empty optional; within the range checkedSum agrees
        // with the plain operator.
        QVERIFY(!checkedSum(Money::fromUnits(Money::kMaxUnits), Money::fromUnits(1)));
        QCOMPARE(checkedSum(a, b), a + b);
    }

    void roundedAndTimes()
    {
        // 2.675 yuan is 26750 units and becomes 26800. The tie is decided on the integer, so the
        // binary error of 2.675 has no influence.
        QCOMPARE(Money::fromYuan(2.675)->rounded(MoneyUnit::Yuan, 2), *Money::fromYuan(2.68));
        QCOMPARE(Money::fromYuan(-2.675)->rounded(MoneyUnit::Yuan, 2), *Money::fromYuan(-2.68));
        // The decimals count in the given unit: 15000 yuan is 1.5 万, and with none kept it rounds
        // to 2 万.
        QCOMPARE(Money::fromYuan(15000)->rounded(MoneyUnit::Wan, 0), *Money::fromWan(2));
        QCOMPARE(Money::fromYuan(1.23)->rounded(MoneyUnit::Yuan, 4), *Money::fromYuan(1.23));
        QCOMPARE(Money::fromWan(123.4567)->times(0.015), Money::fromYuan(18518.505)); // a fee rate
        QCOMPARE(Money::fromYuan(3)->times(1.0 / 3), Money::fromYuan(1));
        // The product is 8e18 units. It would fit a qint64 but exceeds the accepted range, so the
        // result is empty.
        QVERIFY(!Money::fromYuan(4e14)->times(2));
        QVERIFY(!Money::fromYuan(1)->times(std::numeric_limits<double>::infinity()));
        // 100000000 / 3 is 33333333.33 and rounds down, while 200000000 / 3 in the next row is
        // 66666666.67 and rounds up.
        QCOMPARE(Money::fromWan(1)->dividedBy(3), Money::fromUnits(33333333)); // a unit price of a total
        QCOMPARE(Money::fromWan(2)->dividedBy(3), Money::fromUnits(66666667));
        QCOMPARE(Money::fromYuan(-1)->dividedBy(8), Money::fromUnits(-1250));
        QVERIFY(!Money::fromYuan(1)->dividedBy(0));
        QVERIFY(!Money::fromYuan(1)->dividedBy(std::numeric_limits<double>::quiet_NaN()));
        QVERIFY(!Money::fromYuan(4e14)->dividedBy(0.5));
    }

    void format_data()
    {
        QTest::addColumn<qint64>("units");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<MoneyUnit>("unit");
        QTest::addColumn<QString>("expected");
        QTest::newRow("万 price") << qint64(45670000) << u"0.0000"_s << MoneyUnit::Wan << u"0.4567"_s;
        QTest::newRow("yuan lot in 万") << qint64(600000000) << u"0.0000"_s << MoneyUnit::Wan << u"6.0000"_s;
        // 12345675000 units are 1234567.5 yuan, so the tie is rounded before the digits are
        // grouped.
        QTest::newRow("yuan with thousands") << qint64(12345675000) << u"#,0"_s << MoneyUnit::Yuan << u"1,234,568"_s;
        QTest::newRow("cents, half away") << qint64(26750) << u"0.00"_s << MoneyUnit::Yuan << u"2.68"_s;
        QTest::newRow("negative") << qint64(-26750) << u"0.00"_s << MoneyUnit::Yuan << u"-2.68"_s;
        // -10 units are -0.001 yuan. Once the shown digits are zero the minus sign has to go too.
        QTest::newRow("no negative zero") << qint64(-10) << u"0.00"_s << MoneyUnit::Yuan << u"0.00"_s;
        QTest::newRow("optional decimals") << qint64(5000) << u"#.####"_s << MoneyUnit::Yuan << u".5"_s;
        QTest::newRow("text around") << qint64(60000) << u"¥0.00元"_s << MoneyUnit::Yuan << u"¥6.00元"_s;
        // Beyond what a double holds exactly: every digit stays.
        QTest::newRow("exact at 1e14") << qint64(1234567890123456789) << u"0.0000"_s << MoneyUnit::Yuan
                                       << u"123456789012345.6789"_s;
        // The word bid is no picture but a marker that format() below turns into a call of
        // formatBid(). That shows two decimals for yuan and four for 万, here 60000.1234 yuan as
        // 60000.12 or 6.0000.
        QTest::newRow("bid format of yuan") << qint64(600001234) << u"bid"_s << MoneyUnit::Yuan << u"60000.12"_s;
        QTest::newRow("bid format of 万") << qint64(600001234) << u"bid"_s << MoneyUnit::Wan << u"6.0000"_s;
        QTest::newRow("every decimal") << qint64(1234567) << QString() << MoneyUnit::Wan << u"0.01234567"_s;
    }
    void format()
    {
        QFETCH(qint64, units);
        QFETCH(QString, pattern);
        QFETCH(MoneyUnit, unit);
        QFETCH(QString, expected);
        const Money m = Money::fromUnits(units);
        QCOMPARE(pattern == u"bid"_s ? m.formatBid(unit) : m.format(pattern, unit), expected);
    }

    // The exact formatter writes what FormatFloat writes for every value a double holds exactly enough.
    void formatAgreesWithFormatFloat()
    {
        const QStringList patterns{u"0.00"_s, u"0.0000"_s, u"#,0"_s, u"#,0.00"_s, u"0"_s, u"#.##"_s};
        // 49 and 50 lie on either side of half a cent, 99995000 is 9999.5 and carries into a new
        // digit, and -5 rounds to zero in the coarser pictures.
        const qint64 samples[] = {0, 1, 5, 49, 50, 5000, 9999, 26750, -26750, 123456789, 99995000, -5, 700000000};
        for (const QString& p : patterns) {
            // The 4 says that u carries four decimals, matching the division by 10000.0 on the
            // floating-point side.
            for (qint64 u : samples)
                QCOMPARE(FormatDecimal(p, u, 4), FormatFloat(p, double(u) / 10000.0));
        }
    }
};

// Runs the tests without creating an application object. The generated moc file is included after
// the class because Q_OBJECT is used inside a source file.
QTEST_APPLESS_MAIN(TestMoney)
#include "tst_money.moc"
