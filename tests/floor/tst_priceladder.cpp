// Asking-price rules: the 2580 ladder both ways, its unit, the dynamic ladder lookup and the
// step/decrease rules of the bid panel, with the worked examples as tables.

#include "floor/PriceLadder.h"

#include <QTest>

// Checks the asking-price arithmetic on plain numbers: each _data slot fills a table, and the slot
// of the same name runs once per row. The ladder functions take the unit, a digit position counted
// from the ones digit as 0, by reference and may change it, so the ladder tables give it before
// and after a step. Stepping up, stepping down, deriving the unit and finding a band are tested
// alone first, then through AskingRules, which chooses between them and a fixed step. Slots share
// no state; only ladderWalkFrom800 feeds price and unit from one call into the next.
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
};

// Prices compare on the four decimals the floor shows.
static qint64 t4(double price)
{
    // Rounding, not truncating, absorbs binary noise: 55.249999999 and 55.25 both give 552500.
    // Negative prices work as well, -400 giving -4000000.
    return std::llround(price * 10000.0);
}

void TestPriceLadder::next2580_data()
{
    QTest::addColumn<double>("price");
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("expected");
    QTest::addColumn<int>("expectedUnit");

    QTest::newRow("0 → 2") << 800.0 << 1 << 820.0 << 1;
    QTest::newRow("2 → 5") << 5200.0 << 2 << 5500.0 << 2;
    QTest::newRow("5 → 8") << 5500.0 << 2 << 5800.0 << 2;
    // An 8 or 9 at the unit becomes 0 and adds one to the digit above: in 5800 the hundreds go
    // from 8 to 0 and the thousands from 5 to 6.
    QTest::newRow("8 → 0 carries") << 5800.0 << 2 << 6000.0 << 2;
    QTest::newRow("1 → 2") << 5100.0 << 2 << 5200.0 << 2;
    QTest::newRow("4 → 5") << 5400.0 << 2 << 5500.0 << 2;
    QTest::newRow("7 → 8") << 5700.0 << 2 << 5800.0 << 2;
    QTest::newRow("9 → 0 carries") << 5900.0 << 2 << 6000.0 << 2;
    // When the carry lengthens the number, the unit moves up with it. From 10000 with unit 3 the
    // next step is 12000; with unit 2 it would be 10200.
    QTest::newRow("9800 gains a digit") << 9800.0 << 2 << 10000.0 << 3;
    QTest::newRow("99000 gains a digit") << 99000.0 << 3 << 100000.0 << 4;
    QTest::newRow("tail below the unit stays") << 5234.0 << 2 << 5534.0 << 2;
    // A step needs a digit above the unit to carry into. Here the hundreds digit is the leading
    // one, so price and unit come back unchanged; the same holds for a unit past the front of the
    // number and for 9.8 with unit 0.
    QTest::newRow("unit on the leading digit") << 800.0 << 2 << 800.0 << 2;
    QTest::newRow("unit beyond the leading digit") << 800.0 << 5 << 800.0 << 5;
    QTest::newRow("10,000-yuan lot 52") << 52.0 << 0 << 55.0 << 0;
    // Only the digit at the unit moves, 2 to 5 in the ones place; the fraction is carried over as
    // it was.
    QTest::newRow("decimals stay") << 52.25 << 0 << 55.25 << 0;
    QTest::newRow("0.52 never moves") << 0.52 << 0 << 0.52 << 0;
    QTest::newRow("9.8 with unit 0") << 9.8 << 0 << 9.8 << 0;
    QTest::newRow("0 stays") << 0.0 << 0 << 0.0 << 0;
}

void TestPriceLadder::next2580()
{
    QFETCH(double, price);
    QFETCH(int, unit);
    QFETCH(double, expected);
    QFETCH(int, expectedUnit);
    // The step must run before the unit is compared, because this call is what updates the
    // variable.
    QCOMPARE(t4(GetNext2580(price, unit)), t4(expected));
    QCOMPARE(unit, expectedUnit);
}

void TestPriceLadder::prev2580_data()
{
    QTest::addColumn<double>("price");
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("expected");
    QTest::addColumn<int>("expectedUnit");

    // Going down from 0 borrows from the digit above: the hundreds become 8 and the thousands drop
    // from 2 to 1.
    QTest::newRow("0 → 8 borrows") << 2000.0 << 2 << 1800.0 << 2;
    QTest::newRow("2 → 0") << 1200.0 << 2 << 1000.0 << 2;
    QTest::newRow("1 → 0") << 1100.0 << 2 << 1000.0 << 2;
    // A digit that is not on the ladder falls to the nearest ladder digit below it, so 3 gives 2
    // and 6 gives 5, not two rungs down.
    QTest::newRow("3 → 2") << 5300.0 << 2 << 5200.0 << 2;
    QTest::newRow("5 → 2") << 5500.0 << 2 << 5200.0 << 2;
    QTest::newRow("6 → 5") << 5600.0 << 2 << 5500.0 << 2;
    QTest::newRow("8 → 5") << 5800.0 << 2 << 5500.0 << 2;
    QTest::newRow("9 → 8") << 5900.0 << 2 << 5800.0 << 2;
    // If the borrow would shorten the number, the unit drops by one and the step is taken there:
    // 1000 goes to 980 in tens, not to 800 in hundreds. This mirrors the upward step from 980 to
    // 1000.
    QTest::newRow("1000 loses a digit") << 1000.0 << 2 << 980.0 << 1;
    QTest::newRow("10000 loses a digit") << 10000.0 << 3 << 9800.0 << 2;
    // The borrow passes through the hundreds, 2000 to 1980, but four digits remain, so the unit
    // stays at 1.
    QTest::newRow("borrow keeps the length") << 2000.0 << 1 << 1980.0 << 1;
    QTest::newRow("tail below the unit stays") << 5234.0 << 2 << 5034.0 << 2;
    // The unit cannot drop below 0, so this step lands in the first decimal. It is one-way: 9.8
    // has a single whole digit and then moves neither down nor up.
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
    QCOMPARE(t4(GetPrev2580(price, unit)), t4(expected));
    QCOMPARE(unit, expectedUnit);
}

void TestPriceLadder::ladderWalkFrom800()
{
    // The worked walk: unit 1 from 800, the unit moves to 2 when 1000 is reached.
    int unit = 1;
    double price = 800;
    QList<qint64> walked;
    for (int i = 0; i < 11; ++i) {
        // Both variables are fed back in. If the unit stayed at 1 after 1000, the walk would go on
        // with 1020 instead of 1200.
        price = GetNext2580(price, unit);
        walked.append(qint64(price));
        if (price == 1000)
            QCOMPARE(unit, 2);
    }
    const QList<qint64> expected{820, 850, 880, 900, 920, 950, 980, 1000, 1200, 1500, 1800};
    QCOMPARE(walked, expected);
    // The twelfth step carries the 8 of 1800 into the thousands, with the unit still at 2.
    QCOMPARE(GetNext2580(price, unit), 2000.0);
}

void TestPriceLadder::unitFromPrice_data()
{
    QTest::addColumn<double>("price");
    QTest::addColumn<int>("unit");
    // The unit points at the second digit from the left: the number of whole digits less two, but
    // never below 0. So 52 gives 0, 800 gives 1 and 100000 gives 4.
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
    // This price is beyond the range of a 32-bit int, so counting its digits through one would
    // give a wrong unit.
    QTest::newRow("eleven digits") << 12345678901.0 << 9;
}

void TestPriceLadder::unitFromPrice()
{
    QFETCH(double, price);
    QFETCH(int, unit);
    QCOMPARE(SetNew2580Unit(price), unit);
}

// Bounds count in ten thousands, while steps and prices are plain amounts: 48000 lies at 4.8,
// inside [1, 5), and gains 2000. The third value selects the 2580 ladder with 0 or an equal step
// with 1; the fourth is that step.
static QList<TLadderStep> workedBands()
{
    // [0, 1) 2580, [1, 5) equal 2000, [5, ∞) equal 5000
    return {{0, 1, 0, 0}, {1, 5, 1, 2000}, {5, kNoUpperBound, 1, 5000}};
}

void TestPriceLadder::dynamicLadder_data()
{
    QTest::addColumn<QList<TLadderStep>>("bands");
    QTest::addColumn<double>("price");
    QTest::addColumn<double>("expected");

    const QList<TLadderStep> worked = workedBands();
    QTest::newRow("8000 in the 2580 band") << worked << 8000.0 << 8200.0;
    QTest::newRow("9800 in the 2580 band") << worked << 9800.0 << 10000.0;
    // Lower bounds belong to their band, so 10000 already takes the equal step of 2000.
    QTest::newRow("10000 on a lower bound") << worked << 10000.0 << 12000.0;
    QTest::newRow("48000") << worked << 48000.0 << 50000.0;
    QTest::newRow("50000 on a lower bound") << worked << 50000.0 << 55000.0;
    // The ladder turns 8200.5 into 8500.5 and the fraction is then cut off. Equal steps keep it,
    // as the next row shows with 51999.5.
    QTest::newRow("2580 result is truncated") << worked << 8200.5 << 8500.0;
    QTest::newRow("just below an upper bound") << worked << 49999.5 << 51999.5;

    const QList<TLadderStep> finite{{0, 1, 0, 0}, {1, 5, 1, 2000}};
    // Upper bounds are exclusive. A price that no band holds is returned unchanged, which is also
    // the result for an empty list.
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
    int unit = SetNew2580Unit(price);
    QCOMPARE(t4(GetNextByDTJJJT(price, bands, unit)), t4(expected));
}

void TestPriceLadder::nextAskingPrice_data()
{
    QTest::addColumn<bool>("ladder");
    QTest::addColumn<bool>("use2580");
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("price");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("expected"); // as the 10,000-yuan field shows it

    QTest::newRow("fixed 0.5 on 10") << false << false << 0.5 << 10.0 << 0 << QStringLiteral("10.5000");
    // In binary 0.2 + 0.1 comes out slightly above 0.3; comparing the formatted text keeps that
    // out of the result.
    QTest::newRow("fixed 0.1 twice the drift") << false << false << 0.1 << 0.2 << 0 << QStringLiteral("0.3000");
    QTest::newRow("2580 uses the unit") << false << true << 0.5 << 5200.0 << 2 << QStringLiteral("5500.0000");
    // The ladder resets the unit from the price first: with unit 0, 8000 would step its last digit.
    QTest::newRow("ladder before 2580") << true << true << 0.5 << 8000.0 << 0 << QStringLiteral("8200.0000");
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
    rules.ladderActive = ladder;
    // The bands are filled in for every row, so the rows without the ladder show that the flag
    // decides, not the list: with it set, 10 would step to 12 rather than 10.5.
    rules.ladderSteps = workedBands();
    rules.use2580 = use2580;
    rules.fixedStep = step;
    QCOMPARE(FormatAskingPrice(NextAskingPrice(rules, price, unit), false), expected);
}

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
    // The price may land exactly on the start: 4200 - 200 = 4000 is accepted, while 4100 - 200 =
    // 3900 is refused.
    QTest::newRow("exactly one step above the start")
        << false << 4200.0 << 200.0 << 4000.0 << 0.0 << true << QStringLiteral("4000.00");
    QTest::newRow("less than one step above the start")
        << false << 4100.0 << 200.0 << 4000.0 << 0.0 << false << QString();
    // The 2580 step from 4100 would give 4000, which is not below the start, yet the fixed-step
    // test comes first and refuses.
    QTest::newRow("2580 mode still tests the fixed step")
        << true << 4100.0 << 200.0 << 4000.0 << 0.0 << false << QString();
    QTest::newRow("2580 previous price") << true << 5800.0 << 100.0 << 4000.0 << 5000.0 << true
                                         << QStringLiteral("5500.00");
    // The ladder would give 5500, under the last bid of 5600, so the fixed step is used instead:
    // 5800 - 100 = 5700.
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
    rules.use2580 = use2580;
    rules.fixedStep = step;
    int unit = 2;
    // No accepted row yields -1, so finding it afterwards proves that a refusal leaves the output
    // alone.
    double out = -1;
    QCOMPARE(LowerByIncrement(rules, price, start, lastBid, unit, out), acts);
    if (acts)
        QCOMPARE(FormatAskingPrice(out, true), expected);
    else
        QCOMPARE(out, -1.0);
}

void TestPriceLadder::decreasedPrice_data()
{
    QTest::addColumn<bool>("use2580");
    QTest::addColumn<double>("price");
    QTest::addColumn<double>("lastBid");
    QTest::addColumn<bool>("acts");
    QTest::addColumn<double>("expected");

    QTest::newRow("2580 previous") << true << 2000.0 << 0.0 << true << 1800.0;
    // Equality with the last bid is allowed; only a price below it is refused.
    QTest::newRow("2580 previous equal to the last bid") << true << 2000.0 << 1800.0 << true << 1800.0;
    QTest::newRow("2580 previous below the last bid") << true << 2000.0 << 1900.0 << false << 0.0;
    // The last bid limits the 2580 mode only: 100 - 500 gives -400 although the last bid is 5000.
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
    rules.use2580 = use2580;
    rules.fixedStep = 500;
    int unit = 2;
    // The refused row expects 0, which is this starting value, so it also checks that nothing was
    // written.
    double out = 0;
    QCOMPARE(DecreasedPrice(rules, price, lastBid, unit, out), acts);
    QCOMPARE(t4(out), t4(expected));
}

void TestPriceLadder::bidAmounts_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<bool>("yuanLot");
    QTest::addColumn<bool>("unitPrice");
    QTest::addColumn<double>("qty");
    QTest::addColumn<double>("price");
    QTest::addColumn<double>("total");

    // Amounts of a yuan lot are first divided by 10,000: 2000 becomes 0.2. As a unit price that
    // gives a total of 0.2 × 4 = 0.8; as a total it gives a price of 0.2 / 4 = 0.05.
    QTest::newRow("yuan, unit price, qty 4") << 2000.0 << true << true << 4.0 << 0.2 << 0.8;
    QTest::newRow("yuan, total price, qty 4") << 2000.0 << true << false << 4.0 << 0.05 << 0.2;
    QTest::newRow("万元, unit price") << 12.5 << false << true << 2.0 << 12.5 << 25.0;
    QTest::newRow("万元, total price") << 12.5 << false << false << 2.0 << 6.25 << 12.5;
    // With no quantity there is nothing to divide by, so the price takes the total.
    QTest::newRow("no quantity: price is the total") << 12.5 << false << false << 0.0 << 12.5 << 12.5;
}

void TestPriceLadder::bidAmounts()
{
    QFETCH(double, amount);
    QFETCH(bool, yuanLot);
    QFETCH(bool, unitPrice);
    QFETCH(double, qty);
    QFETCH(double, price);
    QFETCH(double, total);
    const BidAmounts r = ComputeBidAmounts(amount, yuanLot, unitPrice, qty);
    QCOMPARE(r.Price, price);
    QCOMPARE(r.Total, total);
}

QTEST_APPLESS_MAIN(TestPriceLadder)
#include "tst_priceladder.moc"
