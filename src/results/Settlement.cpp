/*
 * Reads the current sales of an announcement for one buyer or consignor, works out what is
 * payable, pages and totals the rows, and writes fee changes back. Both lot queries go through
 * loadLots, whose column names are the ones that lotColumns, pageRows and totalsOf look for. Its
 * order by lot code must match the comparison in isOnPage, or pages would not be consecutive runs
 * of the list. Nothing is remembered between calls, so a list read before a fee change has to be
 * read again to show it.
 */
#include "results/Settlement.h"

#include "data/CurrentResult.h"

#include <QSqlError>

#include <algorithm>

namespace Settlement {

namespace {

const QString kMoney = QStringLiteral("#,###");

// The amounts a statement line carries, to the fen: the house bills whole fen, and a fee stored at
// full precision would otherwise let the lines, the total and the amount in words drift apart.
Money yuanColumn(const QVariant& v)
{
    // A NULL converts to 0.0, so a missing fee becomes zero; 12.346 becomes 12.35.
    return Money::yuanOrZero(v.toDouble()).rounded(MoneyUnit::Yuan, 2);
}

// partyCondition is pasted into the SQL and must be fixed text with one placeholder. Its value
// comes second in params, because the announcement's placeholder stands first.
bool loadLots(Side side, const QString& partyCondition, const SqlParams& params, RowSet& out, QString* error)
{
    // The loop below reads these columns by position, so a change in their order must be made
    // there too. The left joins keep a sale whose announcement or buyer row is gone.
    const QString sql =
        QStringLiteral("Select S.ID, S.BillID, P.PubCode, P.PubTitle, Coalesce(B.Name, S.DvpName) as DvpName, "
                       "S.HpCode, S.ResCode, R.ResName, R.Unit, S.OcrTime, S.Total, S.DVPCustTotal, S.PRVCustTotal, "
                       "S.BXCust, S.TLCust, S.OtherCust "
                       "from TSaleSuccess S left join TPubMain P on P.ID=S.PubID left join TRes R on R.ID=S.ResID "
                       "left join TBuy B on B.ID=S.DvpID where S.PubID=? and ") +
        partyCondition + QStringLiteral(" and ") + CurrentResult::isCurrentSaleCondition(QStringLiteral("S"));
    RowSet raw;
    if (!Db::load(raw, sql, params, error))
        return false;

    RowSet rs;
    // Ten columns are copied as they are and seven amounts follow, which makes the 17 names here.
    // The hammer total is renamed because its unit changes from wan to yuan.
    rs.columns = {QStringLiteral("ID"),           QStringLiteral("BillID"),  QStringLiteral("PubCode"),
                  QStringLiteral("PubTitle"),     QStringLiteral("DvpName"), QStringLiteral("HpCode"),
                  QStringLiteral("ResCode"),      QStringLiteral("ResName"), QStringLiteral("Unit"),
                  QStringLiteral("OcrTime"),      QStringLiteral("TotalB"),  QStringLiteral("DVPCustTotal"),
                  QStringLiteral("PRVCustTotal"), QStringLiteral("BXCust"),  QStringLiteral("TLCust"),
                  QStringLiteral("OtherCust"),    QStringLiteral("TotalA")};
    rs.rows.reserve(raw.rowCount());
    for (const QList<QVariant>& r : std::as_const(raw.rows)) {
        // The hammer total is stored in wan: 1.5 becomes 15000 yuan.
        const Money hammer = Money::wanOrZero(r[10].toDouble()).rounded(MoneyUnit::Yuan, 2);
        const Money buyerFee = yuanColumn(r[11]);
        const Money consignorFee = yuanColumn(r[12]);
        const Money insurance = yuanColumn(r[13]);
        const Money catalogue = yuanColumn(r[14]);
        const Money other = yuanColumn(r[15]);
        // With a hammer of 15000, a buyer's fee of 750 makes 15750 to pay. For the consignor, a
        // commission of 750, insurance of 150 and a catalogue fee of 100 leave 14000. Adding the
        // rounded parts keeps the line consistent with its own columns.
        const Money payable =
            side == Side::Buyer ? hammer + buyerFee : hammer - consignorFee - insurance - catalogue - other;
        QList<QVariant> row = r.mid(0, 10);
        row << hammer.toYuan() << buyerFee.toYuan() << consignorFee.toYuan() << insurance.toYuan() << catalogue.toYuan()
            << other.toYuan() << payable.toYuan();
        rs.rows.append(std::move(row));
    }
    // The page filter compares codes the same way, so the order is made here rather than by SQL.
    std::stable_sort(rs.rows.begin(), rs.rows.end(), [](const QList<QVariant>& a, const QList<QVariant>& b) {
        // Index 6 is ResCode. The comparison goes by character code, not by language rules, and
        // lots with equal codes keep the order the query gave them.
        return a[6].toString().compare(b[6].toString()) < 0;
    });
    out = std::move(rs);
    return true;
}

} // namespace

// Grouping by paddle gives one row per number even if its sales carry different names; Max then
// picks one of them.
bool loadBuyerParties(qint64 pubId, RowSet& out, QString* error)
{
    // The paddles of the results themselves: a paddle removed from the paddle list after the sale still
    // has a buyer to settle with.
    return Db::load(out,
                    QStringLiteral("Select S.HpCode as HPCode, Max(Coalesce(B.Name, S.DvpName)) as DvpName "
                                   "from TSaleSuccess S left join TBuy B on B.ID=S.DvpID where S.PubID=? and ") +
                        CurrentResult::isCurrentSaleCondition(QStringLiteral("S")) +
                        QStringLiteral(" group by S.HpCode order by S.HpCode"),
                    {pubId}, error);
}

// The exists test lists a consignor once however many lots he has. It does not ask whether a lot
// was sold, so a listed consignor can have an empty lot list.
bool loadSellerParties(qint64 pubId, RowSet& out, QString* error)
{
    return Db::load(out,
                    QStringLiteral("Select B.ID, B.Name from TBuy B where B.UserType=1 and exists "
                                   "(Select 1 from TRes R where R.PubID=? and R.ProvID=B.ID) order by B.Name, B.ID"),
                    {pubId}, error);
}

bool loadBuyerLots(qint64 pubId, int hpCode, RowSet& out, QString* error)
{
    return loadLots(Side::Buyer, QStringLiteral("S.HpCode=?"), {pubId, hpCode}, out, error);
}

bool loadSellerLots(qint64 pubId, qint64 consignorId, RowSet& out, QString* error)
{
    return loadLots(Side::Seller, QStringLiteral("R.ProvID=?"), {pubId, consignorId}, out, error);
}

QList<ColumnSpec> partyColumns(Side side)
{
    if (side == Side::Buyer)
        return {
            ColumnSpec::text(QStringLiteral("HPCode"), QStringLiteral("号牌"), 60).countFooter(QStringLiteral("共0条")),
            ColumnSpec::text(QStringLiteral("DvpName"), QStringLiteral("竞买人"), 170)};
    // The ID is hidden but must stay, since the chosen consignor's lots are looked up by it.
    return {
        ColumnSpec::text(QStringLiteral("Name"), QStringLiteral("委托人"), 180).countFooter(QStringLiteral("共0条")),
        ColumnSpec::text(QStringLiteral("ID"), QStringLiteral("ID")).hide()};
}

QList<ColumnSpec> lotColumns(Side side)
{
    // The pattern shows no decimals, while the cells and their sums still hold the fen.
    const auto money = [](const char* field, const char* caption, int width) {
        return ColumnSpec::number(QLatin1String(field), QString::fromUtf8(caption), kMoney, width)
            .moneySumFooter(MoneyUnit::Yuan, kMoney);
    };
    const ColumnSpec hidden[] = {
        ColumnSpec::text(QStringLiteral("OcrTime"), QStringLiteral("成交时间"), 130).hide(),
    };
    QList<ColumnSpec> cols;
    if (side == Side::Buyer) {
        cols << ColumnSpec::text(QStringLiteral("DvpName"), QStringLiteral("买受人"), 170)
                    .countFooter(QStringLiteral("共0条"))
             << ColumnSpec::text(QStringLiteral("ResCode"), QStringLiteral("拍品编码"), 110)
             << ColumnSpec::text(QStringLiteral("ResName"), QStringLiteral("拍品名称"), 180)
             << money("TotalB", "成交价", 100) << money("DVPCustTotal", "佣金", 90) << money("TotalA", "总价", 100)
             << hidden[0] << money("PRVCustTotal", "委托方佣金", 80).hide() << money("BXCust", "保险费", 80).hide()
             << money("TLCust", "图录费", 80).hide();
        return cols;
    }
    cols << ColumnSpec::text(QStringLiteral("ResCode"), QStringLiteral("拍品编码"), 110)
         << ColumnSpec::text(QStringLiteral("ResName"), QStringLiteral("拍品名称"), 170)
                .countFooter(QStringLiteral("共0条"))
         << money("TotalB", "成交价", 100) << money("PRVCustTotal", "佣金", 80)
         << money("BXCust", "应交费用|保险费", 80) << money("TLCust", "应交费用|图录费", 80)
         << money("OtherCust", "应交费用|其它费", 80) << money("TotalA", "结算金额", 100)
         << ColumnSpec::text(QStringLiteral("DvpName"), QStringLiteral("买受人"), 120).hide() << hidden[0];
    return cols;
}

// 45 codes at 21 per page give (45 + 20) / 21 = 3 pages, with the 21st and 42nd codes as
// boundaries.
Paging pagingOf(const QStringList& codes, int perPage)
{
    perPage = std::max(perPage, kMinRowsPerPage);
    Paging p;
    const int n = int(codes.size());
    // An empty list still has one page, so callers can clamp a page number to 0..pages-1.
    p.pages = std::max(1, (n + perPage - 1) / perPage);
    // A full last page also leaves a boundary: 42 codes make two pages and two boundaries, the
    // second being the last code.
    for (int i = perPage; i <= n; i += perPage)
        p.boundaries << codes[i - 1];
    return p;
}

// Pages are cut by code and not by row number, so lots sharing a code stay together, even when
// that makes a page longer than the row count asked for.
bool isOnPage(const QString& code, const Paging& paging, int page)
{
    const QStringList& b = paging.boundaries;
    if (code.isEmpty() || b.isEmpty())
        return true;
    // Clamped because a middle page looks up two boundaries and the caller's page number is not
    // checked.
    const auto at = [&b](int i) { return b[std::clamp(i, 0, int(b.size()) - 1)]; };
    if (page <= 0)
        return code.compare(b[0]) <= 0;
    // The last page has no upper limit. With 45 codes at 21 per page, page 2 takes everything
    // above the 42nd code.
    if (page >= paging.pages - 1)
        return code.compare(at(page - 1)) > 0;
    // A code equal to a boundary belongs to the page that ends there, so page 1 runs from the 22nd
    // code to the 42nd.
    return code.compare(at(page - 1)) > 0 && code.compare(at(page)) <= 0;
}

RowSet pageRows(const RowSet& rows, const Paging& paging, int page)
{
    RowSet out;
    out.columns = rows.columns;
    // Rows without a ResCode column cannot be paged and are all kept.
    const int code = rows.columnIndex(QStringLiteral("ResCode"));
    for (const QList<QVariant>& r : rows.rows)
        if (code < 0 || isOnPage(r.value(code).toString(), paging, page))
            out.rows.append(r);
    return out;
}

Totals totalsOf(const RowSet& rows)
{
    Totals t;
    // cols and sums run in parallel, so a column and its total must stand at the same index in
    // both.
    const int cols[] = {
        rows.columnIndex(QStringLiteral("TotalB")),       rows.columnIndex(QStringLiteral("DVPCustTotal")),
        rows.columnIndex(QStringLiteral("PRVCustTotal")), rows.columnIndex(QStringLiteral("BXCust")),
        rows.columnIndex(QStringLiteral("TLCust")),       rows.columnIndex(QStringLiteral("OtherCust")),
        rows.columnIndex(QStringLiteral("TotalA"))};
    Money* sums[] = {&t.hammer, &t.buyerFee, &t.consignorFee, &t.insurance, &t.catalogue, &t.other, &t.payable};
    const int code = rows.columnIndex(QStringLiteral("ResCode"));
    for (const QList<QVariant>& r : rows.rows) {
        // Both tests are needed: a lot with an empty code but an amount still counts, and so does
        // a hammer of 0, which is not NULL.
        if (code >= 0 && r.value(code).toString().isEmpty() && r.value(cols[0]).isNull())
            continue; // a blank form row
        ++t.lots;
        // An absent column leaves its total at zero.
        for (int i = 0; i < 7; ++i)
            if (cols[i] >= 0)
                *sums[i] += Money::yuanOrZero(r.value(cols[i]).toDouble());
    }
    return t;
}

int blankRowsFor(Side side, int listRows)
{
    // With 20 rows the buyer form gets 4 blank rows and the seller form 5. From 24 rows on neither
    // gets any.
    return listRows < kFillBelow ? fillTo(side) - listRows : 0;
}

bool setBuyerFee(qint64 resultId, Money fee, QString* error)
{
    int affected = 0;
    if (!Db::exec(QStringLiteral("Update TSaleSuccess set DVPCustTotal=? where ID=?"), {fee.toYuan(), resultId}, error,
                  nullptr, &affected))
        return false;
    // The statement can succeed and still match no row; that also returns false, without an error
    // text from here.
    return affected == 1;
}

bool setCatalogueFee(const QList<qint64>& resultIds, Money fee, QString* error)
{
    // The returns inside the loop leave before commit(), so the updates already made are given up
    // with the guard.
    TransactionGuard tx;
    if (!tx.isActive()) {
        if (error)
            *error = Db::connection().lastError().text();
        return false;
    }
    for (qint64 id : resultIds) {
        int affected = 0;
        if (!Db::exec(QStringLiteral("Update TSaleSuccess set TLCust=? where ID=?"), {fee.toYuan(), id}, error, nullptr,
                      &affected))
            return false;
        if (affected != 1)
            return false; // a row gone since the list was read: nothing of the batch is kept
    }
    return tx.commit();
}

bool readConsignorFees(qint64 resultId, ConsignorFees& out, QString* error)
{
    std::optional<SaleResult> r;
    if (!CurrentResult::byId(resultId, r, error) || !r)
        return false;
    // Filled by position: the order must follow the fields of ConsignorFees.
    out = {r->PRVCustTotal, r->BXCust, r->TLCust, r->OtherCust};
    return true;
}

// One statement writes the four fees, so they change together or not at all.
bool saveConsignorFees(qint64 resultId, const ConsignorFees& f, QString* error)
{
    int affected = 0;
    if (!Db::exec(QStringLiteral("Update TSaleSuccess set PRVCustTotal=?, BXCust=?, TLCust=?, OtherCust=? where ID=?"),
                  {f.consignorFee.toYuan(), f.insurance.toYuan(), f.catalogue.toYuan(), f.other.toYuan(), resultId},
                  error, nullptr, &affected))
        return false;
    return affected == 1;
}

} // namespace Settlement
