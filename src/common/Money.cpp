/*
 * Converts amounts between doubles, typed text, price-ladder ticks and the whole count of 1/10000
 * yuan that Money stores. Doubles are first turned into decimal text, so they share decimalToCount
 * with typed input; the difference is that doubles are rounded and typed text with too many
 * decimals is refused. Range tests come before the integer multiplications, and a failed
 * conversion gives nullopt rather than a clipped amount.
 */
#include "common/Money.h"

#include "common/NumberFormat.h"

#include <charconv>
#include <cmath>

namespace {

// Decimals of the unit that fit in the stored count. Both scales lead to the same count: 1 yuan is
// 10^4 units and 1 万元 is 10^8.
constexpr int scaleOf(MoneyUnit unit)
{
    return unit == MoneyUnit::Yuan ? 4 : 8;
}

constexpr qint64 pow10(int n)
{
    qint64 r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

// n / d rounded half away from zero (d > 0).
qint64 divRounded(qint64 n, qint64 d)
{
    // Integer division truncates toward zero, so the remainder has the sign of n and the
    // correction moves away from zero. For -15000 / 10000, q is -1 and r is -5000; twice 5000
    // reaches d, giving -2.
    const qint64 q = n / d;
    const qint64 r = n % d;
    if (2 * (r < 0 ? -r : r) >= d)
        return n < 0 ? q - 1 : q + 1;
    return q;
}

// Decimal text (sign, digits, point, digits; nothing else) as a whole count of 10^-scale. Decimals
// beyond the scale are refused, or rounded half away from zero when `roundExtra`.
std::optional<qint64> decimalToCount(QStringView s, int scale, bool roundExtra)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
        negative = s[i] == u'-';
        ++i;
    }
    quint64 count = 0;
    int decimals = 0;
    bool point = false;
    bool anyDigit = false;
    bool extra = false; // a decimal beyond the scale was seen
    bool roundUp = false;
    constexpr quint64 limit = quint64(Money::kMaxUnits);
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'.') {
            if (point)
                return std::nullopt;
            point = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            return std::nullopt;
        anyDigit = true;
        const int digit = c.unicode() - u'0';
        if (point && decimals == scale) {
            if (!roundExtra)
                return std::nullopt;
            if (!extra)
                roundUp = digit >= 5; // half away from zero: only the first dropped digit decides
            extra = true;
            continue;
        }
        // Tested before multiplying, so count * 10 + digit cannot pass the limit.
        if (count > (limit - quint64(digit)) / 10)
            return std::nullopt;
        count = count * 10 + quint64(digit);
        if (point)
            ++decimals;
    }
    if (!anyDigit)
        return std::nullopt;
    // Pads missing decimals with zeros: "0.29" at scale 4 arrives as 29 with two decimals and
    // becomes 2900.
    for (int d = decimals; d < scale; ++d) {
        if (count > limit / 10)
            return std::nullopt;
        count *= 10;
    }
    if (roundUp)
        ++count;
    // The limit is tested again because rounding up may have added one to a count already at the
    // limit.
    if (count > limit)
        return std::nullopt;
    const qint64 value = qint64(count);
    return negative ? -value : value;
}

std::optional<Money> fromDouble(double value, MoneyUnit unit, int decimals)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const int scale = scaleOf(unit);
    // A coarse test that turns away huge values before any text is made. The integer tests below
    // settle the exact edge after rounding.
    if (std::fabs(value) * double(pow10(scale)) > double(Money::kMaxUnits))
        return std::nullopt;
    // The shortest text that reads back as the same double, rounded as the user reads it (0.29 is
    // 2900 units, not the 2899.99… its binary value would give).
    char text[512];
    const auto res = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    if (res.ec != std::errc())
        return std::nullopt;
    // Rounds directly to the requested places, then scales up. 1.00499999 yuan at two places gives
    // 100, then 10000 units; rounding to four places first would give 1.0050 and end at 1.01.
    const auto count = decimalToCount(QString::fromLatin1(text, res.ptr - text), decimals, true);
    if (!count)
        return std::nullopt;
    const qint64 factor = pow10(scale - decimals);
    if (*count > Money::kMaxUnits / factor || *count < -Money::kMaxUnits / factor)
        return std::nullopt;
    return Money::checkedUnits(*count * factor);
}

} // namespace

std::optional<Money> Money::checkedUnits(qint64 units)
{
    if (units > kMaxUnits || units < -kMaxUnits)
        return std::nullopt;
    return Money(units);
}

std::optional<Money> Money::fromYuan(double yuan)
{
    return fromDouble(yuan, MoneyUnit::Yuan, 4);
}

std::optional<Money> Money::fromWan(double wan)
{
    return fromDouble(wan, MoneyUnit::Wan, 8);
}

std::optional<Money> Money::from(double value, MoneyUnit unit)
{
    return fromDouble(value, unit, scaleOf(unit));
}

std::optional<Money> Money::from(double value, MoneyUnit unit, int decimals)
{
    // Clamping keeps the exponent scale - decimals in fromDouble from going negative.
    return fromDouble(value, unit, qBound(0, decimals, scaleOf(unit)));
}

std::optional<Money> Money::parse(QStringView text, MoneyUnit unit)
{
    QString s;
    s.reserve(text.size());
    bool seenPoint = false;
    for (QChar c : text.trimmed()) {
        if (c == u'.')
            seenPoint = true;
        // Commas are dropped before the decimal point without checking the grouping, and refused
        // after it. "1,234.5" in yuan becomes 12345000 units. Blanks inside the figure are kept,
        // so decimalToCount refuses them.
        if (c == u',') {
            if (seenPoint)
                return std::nullopt;
            continue;
        }
        s += c;
    }
    const auto count = decimalToCount(s, scaleOf(unit), false);
    if (!count)
        return std::nullopt;
    return checkedUnits(*count);
}

qint64 Money::ticks(MoneyUnit unit) const
{
    // For 万元 this drops fractions of a yuan: 123456789 units give 12346 ticks, and fromTicks turns
    // those into 123460000 units.
    return unit == MoneyUnit::Yuan ? m_units : divRounded(m_units, kUnitsPerYuan);
}

std::optional<Money> Money::fromTicks(qint64 ticks, MoneyUnit unit)
{
    if (unit == MoneyUnit::Yuan)
        return checkedUnits(ticks);
    if (ticks > kMaxUnits / kUnitsPerYuan || ticks < -kMaxUnits / kUnitsPerYuan)
        return std::nullopt;
    return Money(ticks * kUnitsPerYuan);
}

Money Money::rounded(MoneyUnit unit, int decimals) const
{
    // Counts the stored decimals to remove. Two places of yuan drop two, so step is 100 and 12350
    // units become 12400.
    const int drop = scaleOf(unit) - decimals;
    if (drop <= 0)
        return *this;
    const qint64 step = pow10(drop);
    return Money(divRounded(m_units, step) * step);
}

std::optional<Money> Money::times(double factor) const
{
    if (!std::isfinite(factor))
        return std::nullopt;
    const long double r = static_cast<long double>(m_units) * factor;
    // The range is tested before the cast, since llroundl has no usable result for a value outside
    // the integer type.
    if (std::fabs(r) > static_cast<long double>(kMaxUnits))
        return std::nullopt;
    return Money(static_cast<qint64>(std::llroundl(r)));
}

std::optional<Money> Money::dividedBy(double divisor) const
{
    if (!std::isfinite(divisor) || divisor == 0)
        return std::nullopt;
    const long double r = static_cast<long double>(m_units) / divisor;
    // Written as a negated comparison so that NaN, which fails every ordering test, would be
    // refused too.
    if (!(std::fabs(r) <= static_cast<long double>(kMaxUnits)))
        return std::nullopt;
    return Money(static_cast<qint64>(std::llroundl(r)));
}

QString Money::format(const QString& pattern, MoneyUnit unit) const
{
    // Passes the integer count and its scale, so no double is involved in the display.
    return FormatDecimal(pattern, m_units, scaleOf(unit));
}

QString Money::formatBid(MoneyUnit unit) const
{
    return format(unit == MoneyUnit::Yuan ? QStringLiteral("0.00") : QStringLiteral("0.0000"), unit);
}

std::optional<Money> checkedSum(Money a, Money b)
{
    // The range test follows the addition, so both arguments must already be in range; a running
    // total needs this check at each step, not once at the end.
    return Money::checkedUnits(a.units() + b.units());
}
