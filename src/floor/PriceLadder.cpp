#include "floor/PriceLadder.h"

#include "common/NumberFormat.h"

#include <cmath>

namespace {

// The price × 10000 as a whole number: its last four digits are the four decimals the floor shows.
qint64 toTenThousandths(double price)
{
    return std::llround(price * 10000.0);
}

double fromTenThousandths(qint64 n)
{
    return double(n) / 10000.0;
}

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

double step2580(double price, int& unit, Direction dir)
{
    const qint64 n = toTenThousandths(price);
    if (n <= 0)
        return price;
    QString s = QString::number(n);
    const qsizetype i = unitDigitIndex(s, unit);
    if (i < 0)
        return fromTenThousandths(n);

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
    const double value = fromTenThousandths(result.toLongLong());
    if (result.size() != oldLength)
        unit = SetNew2580Unit(value);
    return value;
}

} // namespace

double GetNext2580(double price, int& unit)
{
    return step2580(price, unit, Direction::Up);
}

double GetPrev2580(double price, int& unit)
{
    return step2580(price, unit, Direction::Down);
}

int SetNew2580Unit(double price)
{
    const qint64 n = toTenThousandths(price);
    if (n <= 0)
        return 0;
    // Digits of the whole part: the digit string without its four decimals.
    const qsizetype wholeDigits = QString::number(n).size() - 4;
    if (wholeDigits <= 1)
        return 0;
    return int(qMin<qsizetype>(wholeDigits - 2, k2580UnitCount - 1));
}

double GetNextByDTJJJT(double price, const QList<TLadderStep>& steps, int& unit)
{
    // Bounds are whole 10,000 yuan: compare price against bound × 10000, which is exact in a double,
    // rather than dividing the price.
    for (const TLadderStep& band : steps) {
        if (double(band.MinMoney) * 10000.0 <= price && price < double(band.MaxMoney) * 10000.0) {
            if (band.JTStyle == 0)
                return std::trunc(GetNext2580(price, unit));
            return fromTenThousandths(toTenThousandths(price) + band.JTStep * 10000);
        }
    }
    return price;
}

double NextAskingPrice(const AskingRules& rules, double price, int& unit)
{
    if (rules.ladderActive) {
        unit = SetNew2580Unit(price);
        return GetNextByDTJJJT(price, rules.ladderSteps, unit);
    }
    if (rules.use2580)
        return GetNext2580(price, unit);
    return fromTenThousandths(toTenThousandths(price) + toTenThousandths(rules.fixedStep));
}

bool LowerByIncrement(const AskingRules& rules, double price, double startPrice, double lastBidPrice, int& unit,
                      double& out)
{
    const qint64 lowered = toTenThousandths(price) - toTenThousandths(rules.fixedStep);
    // The fixed increment decides whether "-" may act, whatever the mode.
    if (lowered < toTenThousandths(startPrice))
        return false;
    if (rules.use2580) {
        int u = unit;
        const double prev = GetPrev2580(price, u);
        if (toTenThousandths(prev) >= toTenThousandths(lastBidPrice)) {
            unit = u;
            out = prev;
            return true;
        }
    }
    out = fromTenThousandths(lowered);
    return true;
}

bool DecreasedPrice(const AskingRules& rules, double price, double lastBidPrice, int& unit, double& out)
{
    if (rules.use2580) {
        int u = unit;
        const double prev = GetPrev2580(price, u);
        if (toTenThousandths(prev) < toTenThousandths(lastBidPrice))
            return false;
        unit = u;
        out = prev;
        return true;
    }
    out = fromTenThousandths(toTenThousandths(price) - toTenThousandths(rules.fixedStep));
    return true;
}

QString FormatAskingPrice(double price, bool yuanLot)
{
    return FormatFloat(yuanLot ? QStringLiteral("0.00") : QStringLiteral("0.0000"), price);
}

QString MoneyUnitName(bool yuanLot)
{
    return yuanLot ? QStringLiteral("元") : QStringLiteral("万元");
}

QString FormatLotMoney(double price, bool yuanLot)
{
    return FormatAskingPrice(price, yuanLot) + MoneyUnitName(yuanLot);
}

BidAmounts ComputeBidAmounts(double amount, bool yuanLot, bool unitPriceBidding, double qty)
{
    const double a = yuanLot ? amount / 10000.0 : amount;
    BidAmounts r;
    if (unitPriceBidding) {
        r.Price = a;
        r.Total = qty * a;
    } else {
        r.Total = a;
        // A lot without a quantity has nothing to divide by: its unit price is the total.
        r.Price = qty > 0 ? a / qty : a;
    }
    return r;
}
