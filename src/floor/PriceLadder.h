#pragma once

#include <QList>
#include <QString>

// Asking-price rules of the floor. Prices are in the lot's bidding unit (yuan, or 10,000 yuan), as
// doubles; every step is computed on the price × 10000 as a whole number, so the four decimals the
// floor shows never pick up binary drift.
//
// The 2580 unit is the index of the combo box "cmb2580Unit": the power of ten, in the displayed
// amount, of the digit that the ladder steps (0 "元" … 10 "百亿").

inline constexpr int k2580UnitCount = 11;

// Next 2580 price: the unit digit steps 0/1 → 2, 2-4 → 5, 5-7 → 8, 8/9 → 0 with a carry; digits below
// it stay. When the number gains a digit, `unit` is reset from the new price. A price whose unit digit
// is the leading digit (or lies beyond it) comes back unchanged.
double GetNext2580(double price, int& unit);

// Previous 2580 price: 0 → 8 with a borrow (the number may lose a digit), 1/2 → 0, 3-5 → 2, 6-8 → 5,
// 9 → 8. When the number's length changes, `unit` is reset from the new price.
double GetPrev2580(double price, int& unit);

// The unit that steps the second digit from the left of the price's whole part; 0 below 10.
int SetNew2580Unit(double price);

// One band of a dynamic increment ladder: bounds in whole 10,000 yuan (lower inclusive, upper
// exclusive), style 0 = 2580 ladder, 1 = equal step of JTStep yuan.
struct TLadderStep
{
    qint64 MinMoney = 0;
    qint64 MaxMoney = 0;
    int JTStyle = 0;
    qint64 JTStep = 0;
};

inline constexpr qint64 kNoUpperBound = 1000000000; // MaxMoney meaning "∞"

// Next asking price by ladder: the first band (in the given order, ascending MinMoney) with
// MinMoney ≤ price ÷ 10000 < MaxMoney applies; the 2580 style gives the whole part of the next 2580
// price, the equal step adds JTStep. No band: the price does not move. `unit` is used by the 2580
// style and may be changed by it; the caller sets it from the price first.
double GetNextByDTJJJT(double price, const QList<TLadderStep>& steps, int& unit);

// How the floor proposes prices for the running lot.
struct AskingRules
{
    bool ladderActive = false;      // a dynamic ladder is chosen
    QList<TLadderStep> ladderSteps; // its bands, ascending MinMoney
    bool use2580 = true;            // "2580增价模式"
    double fixedStep = 0;           // EditStep, in the bidding unit
};

// Next asking price of `price` (stepping up): a dynamic ladder first (the unit is set from the price),
// else the 2580 ladder, else price + fixed step.
double NextAskingPrice(const AskingRules& rules, double price, int& unit);

// "-": nothing (returns false) unless price − fixed step ≥ the start price; then the previous 2580
// price when the ladder is on and that price is not below the last bid, else price − fixed step.
bool LowerByIncrement(const AskingRules& rules, double price, double startPrice, double lastBidPrice, int& unit,
                      double& out);

// "减价": with the 2580 ladder, the previous ladder price unless it is below the last bid (then false);
// without it, price − fixed step with no lower limit.
bool DecreasedPrice(const AskingRules& rules, double price, double lastBidPrice, int& unit, double& out);

// One money format per bidding unit, for every price field and message of the floor: "0.00" for
// yuan lots, "0.0000" for 10,000-yuan lots. `price` is in the bidding unit.
QString FormatAskingPrice(double price, bool yuanLot);
// The bidding unit's name: "元" for yuan lots, "万元" otherwise.
QString MoneyUnitName(bool yuanLot);
// A price in the bidding unit with its unit, for messages: "60000.00元", "6.0000万元".
QString FormatLotMoney(double price, bool yuanLot);

// Price and Total of a stored bid, in 10,000 yuan, from the bid `amount` in the bidding unit.
struct BidAmounts
{
    double Price = 0;
    double Total = 0;
};
BidAmounts ComputeBidAmounts(double amount, bool yuanLot, bool unitPriceBidding, double qty);
