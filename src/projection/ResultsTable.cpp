#include "projection/ResultsTable.h"

#include "common/Money.h"
#include "common/NumberFormat.h"
#include "data/CurrentResult.h"
#include "data/RowSet.h"

namespace {

// A money cell in the lot's bidding unit.
QString moneyCell(Money amount, bool yuanLot)
{
    return yuanLot ? amount.format(QStringLiteral("0.00"), MoneyUnit::Yuan) + QStringLiteral("元")
                   : amount.format(QStringLiteral("0.0000"), MoneyUnit::Wan) + QStringLiteral("万");
}

Money wanColumn(const QVariant& v)
{
    return Money::wanOrZero(v.toDouble());
}

// A sum that would leave the money range stops at its edge instead of wrapping.
void addTo(Money& sum, Money amount)
{
    sum = checkedSum(sum, amount).value_or(Money::fromUnits(amount < Money() ? -Money::kMaxUnits : Money::kMaxUnits));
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

// The winner as the bidder list names them now; the name stored with the result when that row is gone.
QString buyerName(const RowSet& result)
{
    const QVariant current = result.value(0, QStringLiteral("BuyerName"));
    return current.isNull() ? result.value(0, QStringLiteral("DvpName")).toString().trimmed() : current.toString();
}

} // namespace

bool buildResultsTable(qint64 pubId, ResultsTable& out)
{
    RowSet pub;
    if (!Db::load(pub, QStringLiteral("Select PMHName from TPubMain where ID=?"), {pubId}))
        return false;
    RowSet lots;
    if (!Db::load(lots, QStringLiteral("Select * from TRes where SaleStu<3 and PubID=? order by ID"), {pubId}))
        return false;

    ResultsTable table;
    table.title = (pub.isEmpty() ? QString() : pub.value(0, 0).toString()) + QStringLiteral("拍卖成果汇总表");
    table.header = {QStringLiteral("拍卖序号"),  QStringLiteral("拍品编码"),  QStringLiteral("拍品名称"),
                    QStringLiteral("数量"),      QStringLiteral("单位"),      QStringLiteral("起始|单价"),
                    QStringLiteral("起始|总价"), QStringLiteral("成交|单价"), QStringLiteral("成交|总价"),
                    QStringLiteral("竞价次数"),  QStringLiteral("交易结果"),  QStringLiteral("竞得人")};
    if (lots.isEmpty()) {
        table.rows.append(QStringList(table.header.size()));
        out = std::move(table);
        return true;
    }

    const QString resultSql =
        QStringLiteral("select TSaleSuccess.*,"
                       " (Select [Name] from TBuy where ID=TSaleSuccess.DvpID) as BuyerName,"
                       " (Select Count(*) from TSaleDetailed where ResID=TSaleSuccess.ResID) as JJCount"
                       " from TSaleSuccess where PubID=? and ResID=? and ") +
        CurrentResult::isNewestCondition(QStringLiteral("TSaleSuccess"));

    Money startSum;
    Money hammerSum;
    int sold = 0;
    bool anyWanLot = false;
    for (int r = 0; r < lots.rowCount(); ++r) {
        auto lot = [&](const char* col) { return lots.value(r, QLatin1String(col)); };
        RowSet result;
        if (!Db::load(result, resultSql, {pubId, lot("ID")}))
            return false;
        const bool yuanLot = lot("MoneyUnit").toInt() != 0;
        anyWanLot = anyWanLot || !yuanLot;
        const double qty = lot("Qty").toDouble();
        const Money start = wanColumn(lot("MoneyStart"));
        Money startUnit = start;
        Money startTotal = start.times(qty).value_or(Money());
        if (lot("PriceStyle").toInt() == 0) { // total-price lot
            startTotal = start;
            startUnit = qty != 0 ? start.dividedBy(qty).value_or(Money()) : Money();
        }
        const bool hasResult = !result.isEmpty();
        const Money price = hasResult ? wanColumn(result.value(0, QStringLiteral("Price"))) : Money();
        const Money total = hasResult ? wanColumn(result.value(0, QStringLiteral("Total"))) : Money();
        const int saleStu = lot("SaleStu").toInt();
        if (saleStu == 1)
            ++sold;
        addTo(startSum, startTotal);
        addTo(hammerSum, total);

        table.rows.append({lot("PMSort").toString(), lot("ResCode").toString(), lot("ResName").toString(),
                           FormatFloat(QStringLiteral("0.0000"), qty), lot("Unit").toString(),
                           moneyCell(startUnit, yuanLot), moneyCell(startTotal, yuanLot), moneyCell(price, yuanLot),
                           moneyCell(total, yuanLot),
                           hasResult ? result.value(0, QStringLiteral("JJCount")).toString() : QString(),
                           stateName(saleStu), hasResult ? buyerName(result) : QString()});
    }

    QStringList totalRow(table.header.size());
    totalRow[0] = QStringLiteral("合计");
    totalRow[2] =
        QStringLiteral("成交率:") + FormatFloat(QStringLiteral("0.00"), double(sold) / lots.rowCount() * 100) + u'%';
    auto sumCell = [anyWanLot](Money sum) { return moneyCell(sum, !anyWanLot); };
    totalRow[6] = sumCell(startSum);
    totalRow[8] = sumCell(hammerSum);
    table.rows.append(totalRow);
    out = std::move(table);
    return true;
}

QStringList resultsHeaderLabels(const QStringList& header, bool compact)
{
    QStringList labels;
    for (QString h : header) {
        h.replace(u'|', u'\n');
        if (compact && h.size() == 4 && !h.contains(u'\n'))
            h.insert(2, u'\n');
        labels << h;
    }
    return labels;
}
