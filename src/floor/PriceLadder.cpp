#include "floor/PriceLadder.h"

#include "common/NumberFormat.h"

namespace {

constexpr qint64 kTicksPerWhole = 10000; // ticks of one yuan (or 10,000 yuan) of the bidding unit

// Where the unit digit lies in the digit string s (0-based), or -1 when it is the leading digit or
// lies beyond it (the price does not move then).
qsizetype unitDigitIndex(const QString& s, int unit)
{
    const qsizetype p = s.size() - 4 - unit; // 1-based position
    return p <= 1 ? -1 : p - 1;
}

enum class Direction
{
    Up,
    Down
};

// Ticks back to money; a count the money type cannot hold gives nothing.
std::optional<Money> moneyOfTicks(qint64 ticks, MoneyUnit bidUnit)
{
    return Money::fromTicks(ticks, bidUnit);
}

std::optional<qint64> addTicks(qint64 a, qint64 b)
{
    qint64 r = 0;
    if (__builtin_add_overflow(a, b, &r))
        return std::nullopt;
    return r;
}

std::optional<qint64> subTicks(qint64 a, qint64 b)
{
    qint64 r = 0;
    if (__builtin_sub_overflow(a, b, &r))
        return std::nullopt;
    return r;
}

// a ÷ b rounded towards minus infinity (b > 0).
qint64 floorDiv(qint64 a, qint64 b)
{
    const qint64 q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

int unitOfTicks(qint64 n)
{
    if (n <= 0)
        return 0;
    // Digits of the whole part: the digit string without its four decimals.
    const qsizetype wholeDigits = QString::number(n).size() - 4;
    if (wholeDigits <= 1)
        return 0;
    return int(qMin<qsizetype>(wholeDigits - 2, k2580UnitCount - 1));
}

Money step2580(Money price, MoneyUnit bidUnit, int& unit, Direction dir)
{
    const qint64 n = price.ticks(bidUnit);
    if (n <= 0)
        return price;
    const Money asShown = moneyOfTicks(n, bidUnit).value_or(price);
    QString s = QString::number(n);
    const qsizetype i = unitDigitIndex(s, unit);
    if (i < 0)
        return asShown;

    const qsizetype oldLength = s.size();
    qint64 head = s.left(i).toLongLong();
    const int digit = s[i].digitValue();
    int newDigit = 0;
    if (dir == Direction::Up) {
        if (digit <= 1) {
            newDigit = 2;
        } else if (digit <= 4) {
            newDigit = 5;
        } else if (digit <= 7) {
            newDigit = 8;
        } else {
            newDigit = 0;
            ++head;
        }
    } else {
        if (digit == 0) {
            newDigit = 8;
            --head;
            if (head == 0) {
                // 1|0xxx → 9|8xx: the borrow eats the leading digit, so the number gets one digit shorter.
                head = 9;
                s.chop(1);
            }
        } else if (digit <= 2) {
            newDigit = 0;
        } else if (digit <= 5) {
            newDigit = 2;
        } else if (digit <= 8) {
            newDigit = 5;
        } else {
            newDigit = 8;
        }
    }
    const QString result = QString::number(head) + QString::number(newDigit) + s.mid(i + 1);
    bool ok = false;
    const qint64 ticks = result.toLongLong(&ok);
    const std::optional<Money> value = ok ? moneyOfTicks(ticks, bidUnit) : std::nullopt;
    if (!value)
        return asShown; // a carry past what the money type holds: the price stays
    if (result.size() != oldLength)
        unit = unitOfTicks(ticks);
    return *value;
}

} // namespace

Money GetNext2580(Money price, MoneyUnit bidUnit, int& unit)
{
    return step2580(price, bidUnit, unit, Direction::Up);
}

Money GetPrev2580(Money price, MoneyUnit bidUnit, int& unit)
{
    return step2580(price, bidUnit, unit, Direction::Down);
}

int SetNew2580Unit(Money price, MoneyUnit bidUnit)
{
    return unitOfTicks(price.ticks(bidUnit));
}

Money GetNextByDTJJJT(Money price, MoneyUnit bidUnit, const QList<TLadderStep>& steps, int& unit)
{
    // Bounds are whole 10,000 of the figure: compare the whole 10,000s of the ticks (a floor division,
    // so nothing is multiplied and nothing overflows).
    const qint64 ticks = price.ticks(bidUnit);
    const qint64 tenThousands = floorDiv(ticks, 10000 * kTicksPerWhole);
    for (const TLadderStep& band : steps) {
        if (band.MinMoney <= tenThousands && tenThousands < band.MaxMoney) {
            if (band.JTStyle == 0) {
                const qint64 next = GetNext2580(price, bidUnit, unit).ticks(bidUnit);
                return moneyOfTicks(next - next % kTicksPerWhole, bidUnit).value_or(price);
            }
            qint64 stepTicks = 0;
            if (__builtin_mul_overflow(band.JTStep, kTicksPerWhole, &stepTicks))
                return price;
            const auto next = addTicks(ticks, stepTicks);
            return next ? moneyOfTicks(*next, bidUnit).value_or(price) : price;
        }
    }
    return price;
}

Money NextAskingPrice(const AskingRules& rules, Money price, int& unit)
{
    if (rules.ladderActive) {
        unit = SetNew2580Unit(price, rules.bidUnit);
        return GetNextByDTJJJT(price, rules.bidUnit, rules.ladderSteps, unit);
    }
    if (rules.use2580)
        return GetNext2580(price, rules.bidUnit, unit);
    const auto next = addTicks(price.ticks(rules.bidUnit), rules.fixedStep.ticks(rules.bidUnit));
    return next ? moneyOfTicks(*next, rules.bidUnit).value_or(price) : price;
}

bool LowerByIncrement(const AskingRules& rules, Money price, Money startPrice, Money lastBidPrice, int& unit,
                      Money& out)
{
    const MoneyUnit bu = rules.bidUnit;
    const auto lowered = subTicks(price.ticks(bu), rules.fixedStep.ticks(bu));
    // The fixed increment decides whether "-" may act, whatever the mode.
    if (!lowered || *lowered < startPrice.ticks(bu))
        return false;
    if (rules.use2580) {
        int u = unit;
        const Money prev = GetPrev2580(price, bu, u);
        if (prev.ticks(bu) >= lastBidPrice.ticks(bu)) {
            unit = u;
            out = prev;
            return true;
        }
    }
    const auto value = moneyOfTicks(*lowered, bu);
    if (!value)
        return false;
    out = *value;
    return true;
}

bool DecreasedPrice(const AskingRules& rules, Money price, Money lastBidPrice, int& unit, Money& out)
{
    const MoneyUnit bu = rules.bidUnit;
    if (rules.use2580) {
        int u = unit;
        const Money prev = GetPrev2580(price, bu, u);
        if (prev.ticks(bu) < lastBidPrice.ticks(bu))
            return false;
        unit = u;
        out = prev;
        return true;
    }
    const auto lowered = subTicks(price.ticks(bu), rules.fixedStep.ticks(bu));
    const std::optional<Money> value = lowered ? moneyOfTicks(*lowered, bu) : std::nullopt;
    if (!value)
        return false;
    out = *value;
    return true;
}

std::optional<Money> ParseAskingPrice(const QString& text, bool yuanLot)
{
    return Money::from(CleanNumberText(text).toDouble(), bidUnit(yuanLot), 4);
}

QString PriceOutOfRangeMessage()
{
    return QStringLiteral("输入价格错误！输入的价格超出可以处理的范围！");
}

QString FormatAskingPrice(Money price, bool yuanLot)
{
    return price.formatBid(bidUnit(yuanLot));
}

QString MoneyUnitName(bool yuanLot)
{
    return yuanLot ? QStringLiteral("元") : QStringLiteral("万元");
}

QString FormatLotMoney(Money price, bool yuanLot)
{
    return FormatAskingPrice(price, yuanLot) + MoneyUnitName(yuanLot);
}

std::optional<BidAmounts> ComputeBidAmounts(Money amount, bool unitPriceBidding, double qty)
{
    BidAmounts r;
    if (unitPriceBidding) {
        const auto total = amount.times(qty);
        if (!total)
            return std::nullopt;
        r.Price = amount;
        r.Total = *total;
    } else {
        r.Total = amount;
        // A lot without a quantity has nothing to divide by: its unit price is the total.
        if (qty > 0) {
            const auto price = amount.dividedBy(qty);
            if (!price)
                return std::nullopt;
            r.Price = *price;
        } else {
            r.Price = amount;
        }
    }
    return r;
}
