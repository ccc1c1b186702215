#pragma once

#include <QString>
#include <QStringView>

#include <compare>
#include <optional>

// The unit an amount is entered in or shown in: hammer prices, start prices, increments, reserves and
// deposits are kept in 万元 (10,000 yuan), fees in yuan; a lot bids in one or the other.
enum class MoneyUnit
{
    Yuan,
    Wan
};

inline constexpr MoneyUnit bidUnit(bool yuanLot)
{
    return yuanLot ? MoneyUnit::Yuan : MoneyUnit::Wan;
}

// An exact amount: a whole count of 1/10000 yuan. Four decimals of a yuan price and every decimal of a
// 万元 price the screens show are whole units, so sums and comparisons never pick up binary drift.
//
// Values enter through the checked factories, which refuse NaN, infinity and anything beyond
// ±kMaxUnits (about 4.6e14 yuan); within that range one sum or difference of two amounts cannot
// overflow, and a result that leaves the range is refused again where it is turned back into money.
class Money
{
public:
    static constexpr qint64 kUnitsPerYuan = 10000;
    static constexpr qint64 kUnitsPerWan = 100000000;
    static constexpr qint64 kMaxUnits = qint64(1) << 62;

    constexpr Money() = default;

    // A count already known to be in range (a sum of checked amounts, a constant).
    static constexpr Money fromUnits(qint64 units) { return Money(units); }
    static std::optional<Money> checkedUnits(qint64 units);

    // Rounded half away from zero to whole units.
    static std::optional<Money> fromYuan(double yuan);
    static std::optional<Money> fromWan(double wan);
    static std::optional<Money> from(double value, MoneyUnit unit);
    // Rounded half away from zero straight to `decimals` places of `unit` (a price typed on the floor
    // keeps the four decimals of its bidding unit), without a second rounding on the way.
    static std::optional<Money> from(double value, MoneyUnit unit, int decimals);

    // For values read from the database, which were checked when they were stored: out-of-range or
    // NaN columns read as zero.
    static Money yuanOrZero(double yuan) { return fromYuan(yuan).value_or(Money()); }
    static Money wanOrZero(double wan) { return fromWan(wan).value_or(Money()); }

    // Decimal text as typed: optional sign, digits, one optional point, at most four decimals of a
    // yuan (eight of a 万元); blanks around the figure and thousands commas are allowed. Exact, no double.
    static std::optional<Money> parse(QStringView text, MoneyUnit unit);

    constexpr qint64 units() const { return m_units; }
    double toYuan() const { return double(m_units) / double(kUnitsPerYuan); }
    double toWan() const { return double(m_units) / double(kUnitsPerWan); }
    double to(MoneyUnit unit) const { return unit == MoneyUnit::Yuan ? toYuan() : toWan(); }

    // The amount in `unit` with four decimals, as a whole number (the price ladders step these digits):
    // yuan → units; 万元 → whole yuan, rounded half away from zero.
    qint64 ticks(MoneyUnit unit) const;
    static std::optional<Money> fromTicks(qint64 ticks, MoneyUnit unit);

    // Rounded half away from zero to `decimals` places of `unit` (0 ≤ decimals ≤ 4 for yuan, ≤ 8 for 万元).
    Money rounded(MoneyUnit unit, int decimals) const;

    // × factor, rounded half away from zero to whole units; refused when the result leaves the range.
    std::optional<Money> times(double factor) const;
    // ÷ divisor, rounded half away from zero to whole units; refused for 0, NaN, infinity or a result
    // beyond the range.
    std::optional<Money> dividedBy(double divisor) const;

    // Picture formatting as FormatFloat does it (common/NumberFormat.h), of the exact value in `unit`.
    QString format(const QString& pattern, MoneyUnit unit) const;
    // The floor's one money format per bidding unit: "0.00" of yuan, "0.0000" of 万元.
    QString formatBid(MoneyUnit unit) const;

    constexpr bool isZero() const { return m_units == 0; }
    constexpr Money operator-() const { return Money(-m_units); }
    constexpr Money operator+(Money o) const { return Money(m_units + o.m_units); }
    constexpr Money operator-(Money o) const { return Money(m_units - o.m_units); }
    constexpr Money& operator+=(Money o)
    {
        m_units += o.m_units;
        return *this;
    }
    constexpr Money& operator-=(Money o)
    {
        m_units -= o.m_units;
        return *this;
    }
    constexpr auto operator<=>(const Money&) const = default;

private:
    constexpr explicit Money(qint64 units) : m_units(units) {}

    qint64 m_units = 0;
};

// A sum of amounts that may have grown beyond the range (many large rows): refused instead of wrapping.
std::optional<Money> checkedSum(Money a, Money b);
