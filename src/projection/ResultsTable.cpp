#include "projection/ResultsTable.h"

#include "common/NumberFormat.h"
#include "data/CurrentResult.h"
#include "data/RowSet.h"

namespace {

// A money cell in the lot's bidding unit; `wan` is in 10,000 yuan.
QString moneyCell(double wan, bool yuanLot)
{
    return yuanLot ? FormatFloat(QStringLiteral("0.00"), wan * 10000) + QStringLiteral("元")
                   : FormatFloat(QStringLiteral("0.0000"), wan) + QStringLiteral("万");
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

    double startSum = 0; // 10,000 yuan
    double hammerSum = 0;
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
        const double start = lot("MoneyStart").toDouble();
        double startUnit = start;
        double startTotal = qty * start;
        if (lot("PriceStyle").toInt() == 0) { // total-price lot
            startTotal = start;
            startUnit = qty != 0 ? start / qty : 0;
        }
        const bool hasResult = !result.isEmpty();
        const double price = hasResult ? result.value(0, QStringLiteral("Price")).toDouble() : 0;
        const double total = hasResult ? result.value(0, QStringLiteral("Total")).toDouble() : 0;
        const int saleStu = lot("SaleStu").toInt();
        if (saleStu == 1)
            ++sold;
        startSum += startTotal;
        hammerSum += total;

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
    auto sumCell = [anyWanLot](double wan) -> QString {
        return anyWanLot ? FormatFloat(QStringLiteral("0.0000"), wan) + QStringLiteral("万")
                         : FormatFloat(QStringLiteral("0.00"), wan * 10000) + QStringLiteral("元");
    };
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
