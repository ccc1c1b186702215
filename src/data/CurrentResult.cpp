/*
 * Reads sale results from TSaleSuccess and supplies the SQL conditions that pick a lot's newest or
 * current row. newest and byId go through loadOne, which builds the query from selectColumns and
 * turns the first row into a SaleResult with fromRow. currentSale takes the newest row first and
 * only then asks whether it is a sale. The two condition functions express the same choices as SQL
 * text for list queries.
 */
#include "data/CurrentResult.h"

#include "data/RowSet.h"

namespace CurrentResult {

namespace {

// fromRow reads these columns by position, so adding, removing or moving one means changing its
// indexes as well.
const char* const kColumns[] = {"ID",           "BillID", "PubID",   "ResID",       "PMSort",      "ResTYpe",
                                "SaleType",     "DvpID",  "DvpName", "HpCode",      "ResCode",     "Qty",
                                "Price",        "Total",  "OcrTime", "DVPCustRate", "PRVCustRate", "DVPCustTotal",
                                "PRVCustTotal", "BXCust", "TLCust",  "OtherCust"};

// `where` goes into the SQL as it stands, so values belong in `params`. On a read error `out`
// keeps what it held; with no matching row it becomes nullopt.
bool loadOne(const QString& where, const SqlParams& params, std::optional<SaleResult>& out, QString* error)
{
    RowSet rs;
    if (!Db::load(rs,
                  QStringLiteral("Select ") + selectColumns() + QStringLiteral(" from TSaleSuccess S where ") + where,
                  params, error))
        return false;
    out.reset();
    if (!rs.isEmpty())
        out = fromRow(rs.rows.first());
    return true;
}

} // namespace

QString selectColumns(const QString& alias)
{
    QStringList cols;
    for (const char* c : kColumns)
        cols << alias + QLatin1Char('.') + QLatin1String(c);
    return cols.join(QStringLiteral(", "));
}

SaleResult fromRow(const QList<QVariant>& row)
{
    // A row shorter than the column list reads as null from there on, and further columns behind
    // the list are ignored, so joined queries can append their own.
    const auto v = [&row](int i) { return i < row.size() ? row[i] : QVariant(); };
    SaleResult r;
    r.ID = v(0).toLongLong();
    r.BillID = v(1).toString();
    // A null would convert to 0, which looks like an ID; -1 is the "none" that SaleResult starts
    // with.
    r.PubID = v(2).isNull() ? -1 : v(2).toLongLong();
    r.ResID = v(3).isNull() ? -1 : v(3).toLongLong();
    r.PMSort = v(4).toInt();
    r.ResTYpe = v(5).toInt();
    r.SaleType = v(6).toInt();
    r.DvpID = v(7).isNull() ? -1 : v(7).toLongLong();
    r.DvpName = v(8).toString();
    r.HpCode = v(9).toInt();
    r.ResCode = v(10).toString();
    r.Qty = v(11).toDouble();
    // Price and Total are stored in 万元 and the fees below in yuan, hence the two different
    // conversions.
    r.Price = Money::wanOrZero(v(12).toDouble());
    r.Total = Money::wanOrZero(v(13).toDouble());
    r.OcrTime = v(14).toString();
    r.DVPCustRate = v(15).toDouble();
    r.PRVCustRate = v(16).toDouble();
    r.DVPCustTotal = Money::yuanOrZero(v(17).toDouble());
    r.PRVCustTotal = Money::yuanOrZero(v(18).toDouble());
    r.BXCust = Money::yuanOrZero(v(19).toDouble());
    r.TLCust = Money::yuanOrZero(v(20).toDouble());
    r.OtherCust = Money::yuanOrZero(v(21).toDouble());
    return r;
}

bool newest(qint64 lotId, std::optional<SaleResult>& out, QString* error)
{
    // Served by IX_TSaleSuccess_ResID (ResID, and the row ID the index carries).
    return loadOne(QStringLiteral("S.ResID=? order by S.ID desc limit 1"), {lotId}, out, error);
}

bool currentSale(qint64 lotId, std::optional<SaleResult>& out, QString* error)
{
    if (!newest(lotId, out, error))
        return false;
    // The sale test must follow the choice of the newest row. With a sold row 5 and an abandoned
    // row 9, asking the database for sold rows only would bring back row 5.
    if (out && !out->isSold())
        out.reset();
    return true;
}

bool byId(qint64 resultId, std::optional<SaleResult>& out, QString* error)
{
    return loadOne(QStringLiteral("S.ID=?"), {resultId}, out, error);
}

// The subquery calls its own table N, so `alias` must be something else, or the comparison would
// no longer refer to the outer row.
QString isNewestCondition(const QString& alias)
{
    return alias + QStringLiteral(".ID=(Select Max(N.ID) from TSaleSuccess N where N.ResID=") + alias +
           QStringLiteral(".ResID)");
}

QString isCurrentSaleCondition(const QString& alias)
{
    // SaleType is tested on the outer row only; inside the subquery it would find the newest sale
    // instead of a newest row that is a sale. The 1 is SaleKind::Sold.
    return alias + QStringLiteral(".SaleType=1 and ") + isNewestCondition(alias);
}

} // namespace CurrentResult
