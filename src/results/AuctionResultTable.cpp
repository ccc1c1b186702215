/*
 * Builds the results table of one announcement as ready-made text cells. build runs two queries,
 * one for the announcement's name and one for its lots joined to their newest result, then turns
 * each lot into a row while it adds up counts and money, and ends with the total row. Everything
 * is gathered in a local table that moves to the caller at the end, so a failed query leaves the
 * caller's table alone.
 */
#include "results/AuctionResultTable.h"

#include "common/NumberFormat.h"
#include "data/CurrentResult.h"

namespace AuctionResultTable {

namespace {

// A money cell in the lot's bidding unit.
QString moneyCell(Money m, bool yuanLot)
{
    return yuanLot ? m.format(QStringLiteral("0.00"), MoneyUnit::Yuan) + QStringLiteral("元")
                   : m.format(QStringLiteral("0.0000"), MoneyUnit::Wan) + QStringLiteral("万");
}

QString stateName(int saleStu)
{
    switch (saleStu) {
    case 0:
        return QStringLiteral("待交易");
    case 1:
        return QStringLiteral("成交");
    case 2:
        return QStringLiteral("流拍");
    default:
        return {};
    }
}

// A sum that would leave the money range stops at its edge instead of wrapping.
void addTo(Money& sum, Money amount)
{
    // checkedSum yields no value on overflow; the sign of the amount being added then decides
    // which edge of the range the sum takes.
    sum = checkedSum(sum, amount).value_or(Money::fromUnits(amount < Money() ? -Money::kMaxUnits : Money::kMaxUnits));
}

} // namespace

bool loadAnnouncements(RowSet& out, QString* error)
{
    return Db::load(out, QStringLiteral("Select ID, PubCode, PMHName, PubTitle from TPubMain order by ID desc"), {},
                    error);
}

QString saleRateText(int sold, int listed)
{
    // The cast keeps the division from truncating: 3 sold of 4 listed gives 75.00, not 0. With
    // nothing listed the rate is 0 instead of a division by zero.
    const double rate = listed > 0 ? double(sold) / listed * 100 : 0;
    return QStringLiteral("成交率:") + FormatFloat(QStringLiteral("0.00"), rate) + u'%';
}

bool build(qint64 pubId, Table& out, QString* error)
{
    RowSet pub;
    if (!Db::load(pub, QStringLiteral("Select PMHName from TPubMain where ID=?"), {pubId}, error))
        return false;
    // One pass: each lot with its newest result, the buyer as the bidder list names him now (the name
    // stored with the result when he is gone) and its number of bids.
    const QString sql =
        QStringLiteral("Select R.PMSort, R.ResCode, R.ResName, R.Qty, R.Unit, R.MoneyUnit, R.PriceStyle, R.MoneyStart, "
                       "R.SaleStu, S.ID, S.SaleType, S.Price, S.Total, Coalesce(B.Name, Trim(S.DvpName)), "
                       "(Select Count(*) from TSaleDetailed D where D.ResID=R.ID) "
                       "from TRes R left join TSaleSuccess S on S.ResID=R.ID and ") +
        CurrentResult::isNewestCondition(QStringLiteral("S")) +
        QStringLiteral(" left join TBuy B on B.ID=S.DvpID where R.PubID=? and R.SaleStu<3 order by R.PMSort, R.ID");
    // The newest-result condition belongs to the left join, not to the where clause, so a lot
    // without any result still comes back, with its S columns null.
    RowSet lots;
    if (!Db::load(lots, sql, {pubId}, error))
        return false;

    Table t;
    t.title = (pub.isEmpty() ? QString() : pub.value(0, 0).toString()) + QStringLiteral("拍卖成果汇总表");
    t.header = {QStringLiteral("拍卖序号"),  QStringLiteral("拍品编码"),  QStringLiteral("拍品名称"),
                QStringLiteral("数量"),      QStringLiteral("单位"),      QStringLiteral("起始|单价"),
                QStringLiteral("起始|总价"), QStringLiteral("成交|单价"), QStringLiteral("成交|总价"),
                QStringLiteral("竞价次数"),  QStringLiteral("交易结果"),  QStringLiteral("竞得人")};
    // Without lots the table gets one blank row of full width and hasTotalRow stays false, so
    // readers must not take the last row for a total.
    if (lots.isEmpty()) {
        t.rows.append(QStringList(ColumnCount));
        out = std::move(t);
        return true;
    }

    bool anyWanLot = false;
    for (const QList<QVariant>& r : std::as_const(lots.rows)) {
        const bool yuanLot = r[5].toInt() != 0;
        anyWanLot = anyWanLot || !yuanLot;
        const double qty = r[3].toDouble();
        const Money start = Money::wanOrZero(r[7].toDouble());
        // The stored start price is a unit price or a total, depending on PriceStyle, and the
        // other one is derived from it. With a start of 10 and a quantity of 4, a unit-price lot
        // shows 10 and 40, a total-price lot 2.5 and 10. A zero quantity leaves the derived unit
        // price at zero, and a product beyond the money range counts as zero.
        Money startUnit = start;
        Money startTotal = start.times(qty).value_or(Money());
        if (r[6].toInt() == 0) { // total-price lot
            startTotal = start;
            startUnit = qty != 0 ? start.dividedBy(qty).value_or(Money()) : Money();
        }
        // S.ID is null just when the join found no result, which tells a missing result from one
        // with a zero price.
        const bool hasResult = !r[9].isNull();
        const Money price = hasResult ? Money::wanOrZero(r[11].toDouble()) : Money();
        const Money total = hasResult ? Money::wanOrZero(r[12].toDouble()) : Money();
        // Sold follows the kind of the newest result, while the state cell below follows the lot's
        // own SaleStu.
        const bool sold = hasResult && r[10].toInt() == int(SaleKind::Sold);
        ++t.listed;
        addTo(t.startTotal, startTotal);
        if (sold) {
            ++t.sold;
            addTo(t.hammerTotal, total);
        }
        t.rows.append({r[0].toString(), r[1].toString(), r[2].toString(), FormatFloat(QStringLiteral("0.0000"), qty),
                       r[4].toString(), moneyCell(startUnit, yuanLot), moneyCell(startTotal, yuanLot),
                       moneyCell(price, yuanLot), moneyCell(total, yuanLot), hasResult ? r[14].toString() : QString(),
                       stateName(r[8].toInt()), hasResult ? r[13].toString() : QString()});
    }

    QStringList totalRow(ColumnCount);
    totalRow[PMSort] = QStringLiteral("合计");
    totalRow[ResName] = saleRateText(t.sold, t.listed);
    // The sums show in yuan only when every lot is bid in yuan; a single lot in 万 switches both
    // totals to 万.
    totalRow[StartTotal] = moneyCell(t.startTotal, !anyWanLot);
    totalRow[HammerTotal] = moneyCell(t.hammerTotal, !anyWanLot);
    t.rows.append(totalRow);
    t.hasTotalRow = true;
    out = std::move(t);
    return true;
}

} // namespace AuctionResultTable
