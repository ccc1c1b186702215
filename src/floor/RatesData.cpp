/*
 * Reads and saves the one row of TWHBL and formats an RMB total in a foreign currency. An editor
 * calls readEditable first and hands the same EditableRates to saveEditable, because its flag
 * picks update or insert. loadFloorRates takes the same row for the floor, as the per-100 rates
 * that ForeignTotalText divides by.
 */
#include "floor/RatesData.h"

#include "common/NumberFormat.h"
#include "data/RowSet.h"

namespace Rates {

namespace {

// TWHBL has no key column; its one row is the first by rowid.
const QString kFirstRow = QStringLiteral("(select min(rowid) from TWHBL)");

bool readFirstRow(RowSet& rs, QString* error)
{
    return Db::load(rs, QStringLiteral("Select USD, HKD, EUR from TWHBL order by rowid limit 1"), {}, error);
}

} // namespace

bool readEditable(EditableRates& out, QString* error)
{
    RowSet rs;
    if (!readFirstRow(rs, error))
        return false;
    // Cleared only after the query has succeeded, so a failed read leaves the caller's values
    // alone.
    out = EditableRates{};
    if (!rs.isEmpty()) {
        out.exists = true;
        out.values.USD = rs.value(0, QStringLiteral("USD")).toDouble();
        out.values.HKD = rs.value(0, QStringLiteral("HKD")).toDouble();
        out.values.EUR = rs.value(0, QStringLiteral("EUR")).toDouble();
    }
    return true;
}

bool saveEditable(EditableRates& rates, QString* error)
{
    const SqlParams p{rates.values.USD, rates.values.HKD, rates.values.EUR};
    const QString sql = rates.exists ? QStringLiteral("update TWHBL set USD=?, HKD=?, EUR=? where rowid=") + kFirstRow
                                     : QStringLiteral("insert into TWHBL (USD, HKD, EUR) values (?, ?, ?)");
    int affected = 0;
    // The row may have gone since it was read; the update then changes 0 rows and the save counts
    // as failed.
    if (!Db::exec(sql, p, error, nullptr, &affected) || affected != 1)
        return false;
    rates.exists = true;
    return true;
}

bool loadFloorRates(ExchangeRates& rates)
{
    RowSet rs;
    if (!readFirstRow(rs, nullptr))
        return false;
    const auto rate = [&](const char* column) {
        return rs.isEmpty() ? 0.0 : rs.value(0, QLatin1String(column)).toDouble();
    };
    rates.USD = rate("USD");
    rates.HKD = rate("HKD");
    rates.EUR = rate("EUR");
    return true;
}

// A yuan lot at 1,300 with a rate of 650 gives 1300 / 650 * 100 = 200.
QString ForeignTotalText(Money amount, double rate, bool yuanLot)
{
    // Negated so that NaN is refused too, which `rate <= 0` would let through.
    if (!(rate > 0))
        return QString();
    // An exchange rate is no amount of ours: the foreign figure is a double from here on.
    return FormatFloat(yuanLot ? QStringLiteral("#,0") : QStringLiteral("0.0000"),
                       amount.to(bidUnit(yuanLot)) / rate * 100.0);
}

} // namespace Rates
