// Asking-price rules: the 2580 ladder both ways, its unit, the dynamic ladder lookup and the
// step/decrease rules of the bid panel, with the worked examples as tables.

#include "floor/PriceLadder.h"

#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;

// Pure arithmetic on Money values: no database, no widgets. In the 2580 rules, the unit is the
// power of ten of the digit that moves, so unit 2 means the hundreds. The caller keeps it between
// steps, and the functions update it when the price gains or loses a digit.
class TestPriceLadder : public QObject
{
    Q_OBJECT

private slots:
    void next2580_data();
    void next2580();
    void prev2580_data();
    void prev2580();
    void ladderWalkFrom800();
    void unitFromPrice_data();
    void unitFromPrice();
    void dynamicLadder_data();
    void dynamicLadder();
    void nextAskingPrice_data();
    void nextAskingPrice();
    void lowerByIncrement_data();
    void lowerByIncrement();
    void decreasedPrice_data();
    void decreasedPrice();
    void bidAmounts_data();
    void bidAmounts();
    void typedPrice_data();
    void typedPrice();
    void stepsAtTheEdgeOfTheRange_data();
    void stepsAtTheEdgeOfTheRange();
};

// The tables give a price's figure in its bidding unit; the digit rules read it as a yuan price.
static Money y(double figure)
{
    return Money::yuanOrZero(figure);
}

// Going up, the chosen digit moves to the next of 2, 5, 8 or 0, where 0 carries into the digit
// above. Digits off the ladder join it at the next stop, as 1 → 2 and 4 → 5 show.
void TestPriceLadder::next2580_data()
{
    QTest::addColumn<double>("price");
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("expected");
    QTest::addColumn<int>("expectedUnit");

    QTest::newRow("0 → 2") << 800.0 << 1 << 820.0 << 1;
    QTest::newRow("2 → 5") << 5200.0 << 2 << 5500.0 << 2;
    QTest::newRow("5 → 8") << 5500.0 << 2 << 5800.0 << 2;
    QTest::newRow("8 → 0 carries") << 5800.0 << 2 << 6000.0 << 2;
    QTest::newRow("1 → 2") << 5100.0 << 2 << 5200.0 << 2;
    QTest::newRow("4 → 5") << 5400.0 << 2 << 5500.0 << 2;
    QTest::newRow("7 → 8") << 5700.0 << 2 << 5800.0 << 2;
    QTest::newRow("9 → 0 carries") << 5900.0 << 2 << 6000.0 << 2;
    // The carry makes the price one digit longer, and the unit moves from 2 to 3 with it. The next
    // step then changes the thousands, again the second digit.
    QTest::newRow("9800 gains a digit") << 9800.0 << 2 << 10000.0 << 3;
    QTest::newRow("99000 gains a digit") << 99000.0 << 3 << 100000.0 << 4;
    // The hundreds digit goes from 2 to 5 and the 34 behind it is kept.
    QTest::newRow("tail below the unit stays") << 5234.0 << 2 << 5534.0 << 2;
    // The leading digit itself is not stepped: with unit 2 the 8 of 800 is the first digit, so
    // price and unit come back unchanged.
    QTest::newRow("unit on the leading digit") << 800.0 << 2 << 800.0 << 2;
    QTest::newRow("unit beyond the leading digit") << 800.0 << 5 << 800.0 << 5;
    QTest::newRow("10,000-yuan lot 52") << 52.0 << 0 << 55.0 << 0;
    QTest::newRow("decimals stay") << 52.25 << 0 << 55.25 << 0;
    QTest::newRow("0.52 never moves") << 0.52 << 0 << 0.52 << 0;
    // The whole part has one digit, so unit 0 points at the leading digit and the price stays.
    QTest::newRow("9.8 with unit 0") << 9.8 << 0 << 9.8 << 0;
    QTest::newRow("0 stays") << 0.0 << 0 << 0.0 << 0;
}

void TestPriceLadder::next2580()
{
    QFETCH(double, price);
    QFETCH(int, unit);
    QFETCH(double, expected);
    QFETCH(int, expectedUnit);
    QCOMPARE(GetNext2580(y(price), MoneyUnit::Yuan, unit), y(expected));
    // The unit is passed by reference, so it has to be compared after the call above.
    QCOMPARE(unit, expectedUnit);
}

// Going down, the chosen digit moves to the next lower of 8, 5, 2 or 0. From 0 it goes to 8 and
// borrows from the digit above.
void TestPriceLadder::prev2580_data()
{
    QTest::addColumn<double>("price");
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("expected");
    QTest::addColumn<int>("expectedUnit");

    // The hundreds digit 0 becomes 8 and the thousands digit 2 drops to 1, giving 1800.
    QTest::newRow("0 → 8 borrows") << 2000.0 << 2 << 1800.0 << 2;
    QTest::newRow("2 → 0") << 1200.0 << 2 << 1000.0 << 2;
    QTest::newRow("1 → 0") << 1100.0 << 2 << 1000.0 << 2;
    QTest::newRow("3 → 2") << 5300.0 << 2 << 5200.0 << 2;
    QTest::newRow("5 → 2") << 5500.0 << 2 << 5200.0 << 2;
    QTest::newRow("6 → 5") << 5600.0 << 2 << 5500.0 << 2;
    QTest::newRow("8 → 5") << 5800.0 << 2 << 5500.0 << 2;
    QTest::newRow("9 → 8") << 5900.0 << 2 << 5800.0 << 2;
    // Borrowing from the only leading 1 would leave 800. The step is taken one place lower
    // instead, 1000 to 980, and the unit follows from 2 to 1. This mirrors the way up, where 980
    // leads to 1000.
    QTest::newRow("1000 loses a digit") << 1000.0 << 2 << 980.0 << 1;
    QTest::newRow("10000 loses a digit") << 10000.0 << 3 << 9800.0 << 2;
    // The borrow passes through the hundreds, but the price keeps four digits, so the unit stays
    // at 1.
    QTest::newRow("borrow keeps the length") << 2000.0 << 1 << 1980.0 << 1;
    QTest::newRow("tail below the unit stays") << 5234.0 << 2 << 5034.0 << 2;
    // The step moves to the first decimal, yet the unit stays at 0, its lowest value.
    QTest::newRow("10 → 9.8 with unit 0") << 10.0 << 0 << 9.8 << 0;
    QTest::newRow("9.8 no longer moves") << 9.8 << 0 << 9.8 << 0;
    QTest::newRow("10,000-yuan lot 52") << 52.0 << 0 << 50.0 << 0;
    QTest::newRow("unit on the leading digit") << 800.0 << 2 << 800.0 << 2;
}

void TestPriceLadder::prev2580()
{
    QFETCH(double, price);
    QFETCH(int, unit);
    QFETCH(double, expected);
    QFETCH(int, expectedUnit);
    QCOMPARE(GetPrev2580(y(price), MoneyUnit::Yuan, unit), y(expected));
    QCOMPARE(unit, expectedUnit);
}

// Feeds price and unit from one step into the next, as a running auction would, so a wrong unit
// after the change at 1000 would spoil the later prices.
void TestPriceLadder::ladderWalkFrom800()
{
    // The worked walk: unit 1 from 800, the unit moves to 2 when 1000 is reached.
    int unit = 1;
    Money price = y(800);
    QList<qint64> walked;
    for (int i = 0; i < 11; ++i) {
        price = GetNext2580(price, MoneyUnit::Yuan, unit);
        walked.append(qint64(price.toYuan()));
        if (price == y(1000))
            QCOMPARE(unit, 2);
    }
    const QList<qint64> expected{820, 850, 880, 900, 920, 950, 980, 1000, 1200, 1500, 1800};
    QCOMPARE(walked, expected);
    // The twelfth step: with unit 2 the hundreds digit 8 of 1800 carries to 2000.
    QCOMPARE(GetNext2580(price, MoneyUnit::Yuan, unit), y(2000));
}

// The unit is the number of whole digits minus 2, but at least 0, which puts it on the second
// digit: 800 gives 1, 5234.5 gives 2. Decimals do not count.
void TestPriceLadder::unitFromPrice_data()
{
    QTest::addColumn<double>("price");
    QTest::addColumn<int>("unit");
    QTest::newRow("0") << 0.0 << 0;
    QTest::newRow("0.52") << 0.52 << 0;
    QTest::newRow("9.8") << 9.8 << 0;
    QTest::newRow("10") << 10.0 << 0;
    QTest::newRow("52") << 52.0 << 0;
    QTest::newRow("800") << 800.0 << 1;
    QTest::newRow("980") << 980.0 << 1;
    QTest::newRow("1000") << 1000.0 << 2;
    QTest::newRow("5234.5") << 5234.5 << 2;
    QTest::newRow("100000") << 100000.0 << 4;
    QTest::newRow("eleven digits") << 12345678901.0 << 9;
}

void TestPriceLadder::unitFromPrice()
{
    QFETCH(double, price);
    QFETCH(int, unit);
    QCOMPARE(SetNew2580Unit(y(price), MoneyUnit::Yuan), unit);
    QCOMPARE(SetNew2580Unit(Money::wanOrZero(price), MoneyUnit::Wan), unit); // the figure decides, not the unit
}

// A band holds lower bound, upper bound, style and step. The bounds count ten-thousands of the
// price figure, while the step is added to the figure as it stands: {1, 5, 1, 2000} covers 10000
// up to just below 50000 and adds 2000.
static QList<TLadderStep> workedBands()
{
    // [0, 1) 2580, [1, 5) equal 2000, [5, ∞) equal 5000
    return {{0, 1, 0, 0}, {1, 5, 1, 2000}, {5, kNoUpperBound, 1, 5000}};
}

// The band is chosen by the price before the step, so a result may land in the next band.
void TestPriceLadder::dynamicLadder_data()
{
    QTest::addColumn<QList<TLadderStep>>("bands");
    QTest::addColumn<double>("price");
    QTest::addColumn<double>("expected");

    const QList<TLadderStep> worked = workedBands();
    // 8000 is 0.8 ten-thousands, so it falls in [0, 1). Its unit is 2 and the hundreds digit goes
    // from 0 to 2.
    QTest::newRow("8000 in the 2580 band") << worked << 8000.0 << 8200.0;
    QTest::newRow("9800 in the 2580 band") << worked << 9800.0 << 10000.0;
    QTest::newRow("10000 on a lower bound") << worked << 10000.0 << 12000.0;
    QTest::newRow("48000") << worked << 48000.0 << 50000.0;
    QTest::newRow("50000 on a lower bound") << worked << 50000.0 << 55000.0;
    // The 2580 step alone would give 8500.5; the ladder drops the decimals of that result.
    QTest::newRow("2580 result is truncated") << worked << 8200.5 << 8500.0;
    // 4.99995 is still below the bound of 5, so the step is 2000 and not 5000. An equal step keeps
    // the decimals.
    QTest::newRow("just below an upper bound") << worked << 49999.5 << 51999.5;

    const QList<TLadderStep> finite{{0, 1, 0, 0}, {1, 5, 1, 2000}};
    // The upper bound is exclusive and no further band begins at 5, so the price comes back as it
    // was. The same holds for an empty ladder.
    QTest::newRow("on the highest upper bound: no band") << finite << 50000.0 << 50000.0;
    QTest::newRow("above every band") << finite << 90000.0 << 90000.0;
    QTest::newRow("no bands") << QList<TLadderStep>{} << 8000.0 << 8000.0;
    // Overlapping bands: the one with the smaller lower bound comes first and wins.
    const QList<TLadderStep> overlap{{1, 10, 1, 1000}, {2, 10, 1, 3000}};
    QTest::newRow("overlap: smaller lower bound wins") << overlap << 30000.0 << 31000.0;
}

void TestPriceLadder::dynamicLadder()
{
    QFETCH(QList<TLadderStep>, bands);
    QFETCH(double, price);
    QFETCH(double, expected);
    // The unit is derived from the price here, as the floor does not carry one over from an
    // earlier step in these rows.
    int unit = SetNew2580Unit(y(price), MoneyUnit::Yuan);
    QCOMPARE(GetNextByDTJJJT(y(price), MoneyUnit::Yuan, bands, unit), y(expected));
}

// Shows which rule wins: an active ladder comes before the 2580 mode, and the fixed step applies
// when both are off.
void TestPriceLadder::nextAskingPrice_data()
{
    QTest::addColumn<bool>("ladder");
    QTest::addColumn<bool>("use2580");
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("price");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("expected"); // as the 10,000-yuan field shows it

    QTest::newRow("fixed 0.5 on 10") << false << false << 0.5 << 10.0 << 0 << QStringLiteral("10.5000");
    // 0.1 + 0.2 is not exact in binary floating point, whereas Money counts whole 1/10000 yuan and
    // gives 0.3 exactly.
    QTest::newRow("fixed 0.1 twice the drift") << false << false << 0.1 << 0.2 << 0 << QStringLiteral("0.3000");
    // The hundreds digit goes from 2 to 5; the fixed step of 0.5 plays no part in this mode.
    QTest::newRow("2580 uses the unit") << false << true << 0.5 << 5200.0 << 2 << QStringLiteral("5500.0000");
    // The ladder resets the unit from the price first: with unit 0, 8000 would step its last digit.
    QTest::newRow("ladder before 2580") << true << true << 0.5 << 8000.0 << 0 << QStringLiteral("8200.0000");
    // The bands look at the figure in the bidding unit, even for a 10,000-yuan lot: the figure
    // 10000 falls in [1, 5) and the step of 2000 is added to that figure.
    QTest::newRow("ladder equal step") << true << false << 0.5 << 10000.0 << 0 << QStringLiteral("12000.0000");
}

void TestPriceLadder::nextAskingPrice()
{
    QFETCH(bool, ladder);
    QFETCH(bool, use2580);
    QFETCH(double, step);
    QFETCH(double, price);
    QFETCH(int, unit);
    QFETCH(QString, expected);
    AskingRules rules;
    rules.bidUnit = MoneyUnit::Wan;
    rules.ladderActive = ladder;
    // The bands are filled in for every row, so rows with the ladder off also show that the flag
    // decides and not the presence of bands.
    rules.ladderSteps = workedBands();
    rules.use2580 = use2580;
    rules.fixedStep = Money::wanOrZero(step);
    QCOMPARE(FormatAskingPrice(NextAskingPrice(rules, Money::wanOrZero(price), unit), false), expected);
}

// The step is refused when price minus fixed step would fall below the start price, whichever mode
// is on. After that, the 2580 mode takes its own previous price unless that is below the last bid.
void TestPriceLadder::lowerByIncrement_data()
{
    QTest::addColumn<bool>("use2580");
    QTest::addColumn<double>("price");
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("lastBid");
    QTest::addColumn<bool>("acts");
    QTest::addColumn<QString>("expected"); // yuan field

    QTest::newRow("fixed step") << false << 5000.0 << 200.0 << 4000.0 << 0.0 << true << QStringLiteral("4800.00");
    // 4200 - 200 = 4000 meets the start price exactly, which is allowed.
    QTest::newRow("exactly one step above the start")
        << false << 4200.0 << 200.0 << 4000.0 << 0.0 << true << QStringLiteral("4000.00");
    QTest::newRow("less than one step above the start")
        << false << 4100.0 << 200.0 << 4000.0 << 0.0 << false << QString();
    // The 2580 step would give 4000, which is not below the start. The fixed step would give 3900,
    // and that is the test that counts.
    QTest::newRow("2580 mode still tests the fixed step")
        << true << 4100.0 << 200.0 << 4000.0 << 0.0 << false << QString();
    QTest::newRow("2580 previous price") << true << 5800.0 << 100.0 << 4000.0 << 5000.0 << true
                                         << QStringLiteral("5500.00");
    // The 2580 step leads to 5500, below the last bid of 5600, so the fixed step is used: 5800 -
    // 100 = 5700.
    QTest::newRow("2580 previous below the last bid: fixed step")
        << true << 5800.0 << 100.0 << 4000.0 << 5600.0 << true << QStringLiteral("5700.00");
}

void TestPriceLadder::lowerByIncrement()
{
    QFETCH(bool, use2580);
    QFETCH(double, price);
    QFETCH(double, step);
    QFETCH(double, start);
    QFETCH(double, lastBid);
    QFETCH(bool, acts);
    QFETCH(QString, expected);
    AskingRules rules;
    rules.bidUnit = MoneyUnit::Yuan;
    rules.use2580 = use2580;
    rules.fixedStep = y(step);
    int unit = 2;
    // A value that none of the rows expects, so a refused call that still wrote its output would
    // be noticed.
    const Money untouched = y(-1);
    Money out = untouched;
    QCOMPARE(LowerByIncrement(rules, y(price), y(start), y(lastBid), unit, out), acts);
    if (acts)
        QCOMPARE(FormatAskingPrice(out, true), expected);
    else
        QCOMPARE(out, untouched);
}

// Unlike LowerByIncrement, this rule takes no start price and does not fall back to the fixed step
// when the 2580 result is below the last bid.
void TestPriceLadder::decreasedPrice_data()
{
    QTest::addColumn<bool>("use2580");
    QTest::addColumn<double>("price");
    QTest::addColumn<double>("lastBid");
    QTest::addColumn<bool>("acts");
    QTest::addColumn<double>("expected");

    QTest::newRow("2580 previous") << true << 2000.0 << 0.0 << true << 1800.0;
    QTest::newRow("2580 previous equal to the last bid") << true << 2000.0 << 1800.0 << true << 1800.0;
    // 2000 steps down to 1800, which is below 1900, so the call refuses and the output keeps its
    // initial 0.
    QTest::newRow("2580 previous below the last bid") << true << 2000.0 << 1900.0 << false << 0.0;
    // 100 - 500 = -400. The last bid of 5000 is not looked at in fixed-step mode.
    QTest::newRow("fixed step has no lower limit") << false << 100.0 << 5000.0 << true << -400.0;
}

void TestPriceLadder::decreasedPrice()
{
    QFETCH(bool, use2580);
    QFETCH(double, price);
    QFETCH(double, lastBid);
    QFETCH(bool, acts);
    QFETCH(double, expected);
    AskingRules rules;
    rules.bidUnit = MoneyUnit::Yuan;
    rules.use2580 = use2580;
    rules.fixedStep = y(500);
    int unit = 2;
    Money out;
    QCOMPARE(DecreasedPrice(rules, y(price), y(lastBid), unit, out), acts);
    QCOMPARE(out, y(expected));
}

// Expected prices and totals are in 万元 whatever the lot's unit. The amount is the price per unit
// when unitPrice is set, otherwise the total.
void TestPriceLadder::bidAmounts_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<bool>("yuanLot");
    QTest::addColumn<bool>("unitPrice");
    QTest::addColumn<double>("qty");
    QTest::addColumn<double>("price");
    QTest::addColumn<double>("total");

    QTest::newRow("yuan, unit price, qty 4") << 2000.0 << true << true << 4.0 << 0.2 << 0.8;
    // The total of 2000 yuan is 0.2 万元; divided by 4 it gives 500 yuan, or 0.05 万元, per unit.
    QTest::newRow("yuan, total price, qty 4") << 2000.0 << true << false << 4.0 << 0.05 << 0.2;
    QTest::newRow("万元, unit price") << 12.5 << false << true << 2.0 << 12.5 << 25.0;
    QTest::newRow("万元, total price") << 12.5 << false << false << 2.0 << 6.25 << 12.5;
    // A quantity of 0 means there is nothing to divide by, so the amount serves as both price and
    // total.
    QTest::newRow("no quantity: price is the total") << 12.5 << false << false << 0.0 << 12.5 << 12.5;
    // Exact amounts keep whole 1/10000 yuan: a third of 10 万元 is 33333.3333 yuan.
    QTest::newRow("万元 total ÷ 3") << 10.0 << false << false << 3.0 << 3.33333333 << 10.0;
    // 12345.6789 yuan × 2.5 = 30864.19725 yuan, which rounds to 30864.1973, or 3.08641973 万元.
    QTest::newRow("unit price × 2.5 mu") << 1.23456789 << false << true << 2.5 << 1.23456789 << 3.08641973;
}

void TestPriceLadder::bidAmounts()
{
    QFETCH(double, amount);
    QFETCH(bool, yuanLot);
    QFETCH(bool, unitPrice);
    QFETCH(double, qty);
    QFETCH(double, price);
    QFETCH(double, total);
    const std::optional<BidAmounts> r =
        ComputeBidAmounts(Money::from(amount, bidUnit(yuanLot)).value(), unitPrice, qty);
    QVERIFY(r);
    QCOMPARE(r->Price.toWan(), price);
    QCOMPARE(r->Total.toWan(), total);
}

// Text without a number reads as 0, but a number that Money cannot hold gives no value at all.
// Callers must tell these two apart.
void TestPriceLadder::typedPrice_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("yuanLot");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("shown"); // as the price field shows it

    QTest::newRow("万 price to four decimals") << u"12.34565"_s << false << true << u"12.3457"_s;
    QTest::newRow("yuan price") << u"60000.5"_s << true << true << u"60000.50"_s;
    QTest::newRow("masked blanks") << u" 1200.    "_s << true << true << u"1200.00"_s;
    QTest::newRow("no number reads 0") << u"abc"_s << false << true << u"0.0000"_s;
    QTest::newRow("empty reads 0") << QString() << true << true << u"0.00"_s;
    QTest::newRow("the mask's largest yuan price") << u"99999999999.9999"_s << true << true << u"99999999999.9999"_s;
    // The same digits fit as yuan, but in 万 they are ten thousand times larger and lie beyond the
    // top of the range.
    QTest::newRow("the mask's largest 万 price") << u"99999999999.9999"_s << false << false << QString();
    // Reads as a valid number, so it is refused for its size, unlike "abc", which becomes 0.
    QTest::newRow("9e99") << u"9e99"_s << true << false << QString();
    QTest::newRow("-9e99") << u"-9e99"_s << false << false << QString();
    QTest::newRow("NaN") << u"nan"_s << true << false << QString();
    QTest::newRow("infinity") << u"inf"_s << false << false << QString();
}

void TestPriceLadder::typedPrice()
{
    QFETCH(QString, text);
    QFETCH(bool, yuanLot);
    QFETCH(bool, ok);
    QFETCH(QString, shown);
    const std::optional<Money> m = ParseAskingPrice(text, yuanLot);
    QCOMPARE(m.has_value(), ok);
    // Without a value there is nothing to format, so refused rows stop at the has_value check.
    if (ok)
        QCOMPARE(m->format(yuanLot ? u"0.00##"_s : u"0.0000"_s, bidUnit(yuanLot)), shown);
}

// Prices at the edge of what the money type holds: every rule answers without overflowing, and a
// result beyond the range leaves the price where it was (or refuses the step).
void TestPriceLadder::stepsAtTheEdgeOfTheRange_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<qint64>("price"); // units
    QTest::addColumn<qint64>("step");  // units; the 2580 unit for the 2580 rules
    QTest::addColumn<bool>("acts");
    QTest::addColumn<qint64>("expected"); // units

    const qint64 max = Money::kMaxUnits;
    // The price is already the maximum. Adding 10000 units, which is 1 yuan, is not carried out
    // and the price stays.
    QTest::newRow("fixed step past the top stays") << u"next"_s << max << qint64(10000) << true << max;
    QTest::newRow("fixed step up to the top") << u"next"_s << max - 10000 << qint64(10000) << true << max;
    // The maximum is 4611686018427387904 units, or 2 to the power of 62. Twice that is one more
    // than a qint64 can hold.
    QTest::newRow("largest step on the largest price") << u"next"_s << max << max << true << max;
    // 4|6|11686018427387904 with the unit on its second digit: up would give 48…, beyond the top.
    QTest::newRow("2580 step past the top stays") << u"next2580"_s << max << qint64(13) << true << max;
    // Unit 13 is the second of the 15 whole digits of the yuan price. It goes from 6 to 5 and the
    // digits behind it stay.
    QTest::newRow("2580 down from the top")
        << u"prev2580"_s << max << qint64(13) << true << qint64(4511686018427387904);
    QTest::newRow("lower below the bottom refused") << u"lower"_s << -max << max << false << qint64(0);
    QTest::newRow("decrease below the bottom refused") << u"decrease"_s << -max << max << false << qint64(0);
    // The lowest value, minus the maximum, is itself still inside the range.
    QTest::newRow("decrease to the bottom") << u"decrease"_s << qint64(0) << max << true << -max;
    QTest::newRow("ladder step past the top stays") << u"ladder"_s << max << qint64(0) << true << max;
    QTest::newRow("unit price × quantity past the top") << u"amounts"_s << max << qint64(0) << false << qint64(0);
}

void TestPriceLadder::stepsAtTheEdgeOfTheRange()
{
    QFETCH(QString, rule);
    QFETCH(qint64, price);
    QFETCH(qint64, step);
    QFETCH(bool, acts);
    QFETCH(qint64, expected);
    AskingRules rules;
    rules.bidUnit = MoneyUnit::Yuan;
    // Keeps the "next", "lower" and "decrease" rules on the fixed step; the 2580 functions are
    // called directly in their own branches.
    rules.use2580 = false;
    rules.fixedStep = Money::fromUnits(step);
    const Money p = Money::fromUnits(price);
    int unit = SetNew2580Unit(p, MoneyUnit::Yuan);
    // The positive prices here have 15 whole digits, which would give 13 without the cap. Zero and
    // negative prices give 0.
    QCOMPARE(unit, price > 0 ? 10 : 0); // capped at "百亿"
    Money out;
    // Rules that return a price cannot refuse, so done stays true for them and out is what tells
    // the result.
    bool done = true;
    if (rule == u"next") {
        out = NextAskingPrice(rules, p, unit);
    } else if (rule == u"next2580") {
        // For the 2580 rules the step column carries the unit. It replaces the capped 10, which
        // would point further down than the second digit.
        unit = int(step);
        out = GetNext2580(p, MoneyUnit::Yuan, unit);
    } else if (rule == u"prev2580") {
        unit = int(step);
        out = GetPrev2580(p, MoneyUnit::Yuan, unit);
    } else if (rule == u"lower") {
        // The start price is the lowest possible value, so the refusal comes from the price range
        // itself.
        done = LowerByIncrement(rules, p, -Money::fromUnits(Money::kMaxUnits), Money(), unit, out);
    } else if (rule == u"decrease") {
        done = DecreasedPrice(rules, p, Money(), unit, out);
    } else if (rule == u"ladder") {
        // The usual open bound of 1000000000 ten-thousands is 10^13 yuan, below this price of
        // about 4.6 × 10^14. It is multiplied so that the band contains the price. The step is so
        // large that turning it into 1/10000 yuan would not fit a qint64.
        const QList<TLadderStep> bands{{0, kNoUpperBound * 1000000, 1, std::numeric_limits<qint64>::max() / 2}};
        out = GetNextByDTJJJT(p, MoneyUnit::Yuan, bands, unit);
    } else if (rule == u"amounts") {
        done = ComputeBidAmounts(p, true, 2).has_value();
    }
    QCOMPARE(done, acts);
    // For a refused step the expected column is a filler and is not compared.
    if (acts)
        QCOMPARE(out.units(), expected);
}

// Money and the price rules need no application object, so this main creates none.
QTEST_APPLESS_MAIN(TestPriceLadder)
#include "tst_priceladder.moc"
