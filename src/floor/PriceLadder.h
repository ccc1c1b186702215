#pragma once

#include "common/Money.h"

#include <QList>
#include <QString>

#include <optional>

// Asking-price rules of the floor. Prices are exact amounts; each step works on the price's ticks in the
// lot's bidding unit (the amount in yuan or 10,000 yuan × 10000, a whole number), so the four decimals
// the floor shows never pick up binary drift and no step can overflow: a result the money type cannot
// hold leaves the price where it was (or the step refused).
//
// The 2580 unit is the index of the combo box "cmb2580Unit": the power of ten, in the displayed
// amount, of the digit that the ladder steps (0 "元" … 10 "百亿").

inline constexpr int k2580UnitCount = 11;

// Next 2580 price: the unit digit steps 0/1 → 2, 2-4 → 5, 5-7 → 8, 8/9 → 0 with a carry; digits below
// it stay. When the number gains a digit, `unit` is reset from the new price. A price whose unit digit
// is the leading digit (or lies beyond it) comes back unchanged.
Money GetNext2580(Money price, MoneyUnit bidUnit, int& unit);

// Previous 2580 price: 0 → 8 with a borrow (the number may lose a digit), 1/2 → 0, 3-5 → 2, 6-8 → 5,
// 9 → 8. When the number's length changes, `unit` is reset from the new price.
Money GetPrev2580(Money price, MoneyUnit bidUnit, int& unit);

// The unit that steps the second digit from the left of the price's whole part; 0 below 10.
int SetNew2580Unit(Money price, MoneyUnit bidUnit);

// One band of a dynamic increment ladder: bounds in whole 10,000 (lower inclusive, upper exclusive),
// style 0 = 2580 ladder, 1 = equal step of JTStep. Bounds and step are read against the price's
// figure in its bidding unit (a bound of 1 is 10000 of that figure).
struct TLadderStep
{
    qint64 MinMoney = 0;
    qint64 MaxMoney = 0;
    int JTStyle = 0;
    qint64 JTStep = 0;
};

inline constexpr qint64 kNoUpperBound = 1000000000; // MaxMoney meaning "∞"

// Next asking price by ladder: the first band (in the given order, ascending MinMoney) with
// MinMoney ≤ figure ÷ 10000 < MaxMoney applies; the 2580 style gives the whole part of the next 2580
// price, the equal step adds JTStep × 10000 to the figure. No band: the price does not move. `unit` is
// used by the 2580 style and may be changed by it; the caller sets it from the price first.
Money GetNextByDTJJJT(Money price, MoneyUnit bidUnit, const QList<TLadderStep>& steps, int& unit);

// How the floor proposes prices for the running lot.
struct AskingRules
{
    MoneyUnit bidUnit = MoneyUnit::Wan; // the lot's bidding unit
    bool ladderActive = false;          // a dynamic ladder is chosen
    QList<TLadderStep> ladderSteps;     // its bands, ascending MinMoney
    bool use2580 = true;                // "2580增价模式"
    Money fixedStep;                    // EditStep
};

// Next asking price of `price` (stepping up): a dynamic ladder first (the unit is set from the price),
// else the 2580 ladder, else price + fixed step.
Money NextAskingPrice(const AskingRules& rules, Money price, int& unit);

// "-": nothing (returns false) unless price − fixed step ≥ the start price; then the previous 2580
// price when the ladder is on and that price is not below the last bid, else price − fixed step.
bool LowerByIncrement(const AskingRules& rules, Money price, Money startPrice, Money lastBidPrice, int& unit,
                      Money& out);

// "减价": with the 2580 ladder, the previous ladder price unless it is below the last bid (then false);
// without it, price − fixed step with no lower limit (false only when that leaves the money range).
bool DecreasedPrice(const AskingRules& rules, Money price, Money lastBidPrice, int& unit, Money& out);

// A price field's text (EditPrice, EditStep) in the lot's bidding unit, rounded to its four decimals.
// Text that is no number reads 0, as it always did; a figure the money type cannot hold (too large,
// NaN, infinity) is refused.
std::optional<Money> ParseAskingPrice(const QString& text, bool yuanLot);
// The floor's message for a price field whose figure is refused.
QString PriceOutOfRangeMessage();

// One money format per bidding unit, for every price field and message of the floor: "0.00" for
// yuan lots, "0.0000" for 10,000-yuan lots.
QString FormatAskingPrice(Money price, bool yuanLot);
// The bidding unit's name: "元" for yuan lots, "万元" otherwise.
QString MoneyUnitName(bool yuanLot);
// A price with its unit, for messages: "60000.00元", "6.0000万元".
QString FormatLotMoney(Money price, bool yuanLot);

// Price and Total of a stored bid from the bid `amount`: the amount is the unit price for unit-price
// bidding (total = quantity × price), else the total (price = total ÷ quantity, the total when the lot
// has no quantity). Both rounded to whole units; a result beyond the range is refused.
struct BidAmounts
{
    Money Price;
    Money Total;
};
std::optional<BidAmounts> ComputeBidAmounts(Money amount, bool unitPriceBidding, double qty);
