/*
 * Supplies the results list with its queries, columns and rules, and carries out the abandoning
 * and restoring of a sale. listSql() turns a Filter into SQL text and parameters, which loadList()
 * runs; the SaleType of a loaded row then decides its colour and, through actionsFor(), the work
 * open on it. abandonSale() and restoreSale() both go through changeSale(), which checks the
 * record and its lot and writes the two in one transaction. The outcome comes back as a SaleChange
 * that messageFor() puts into words.
 */
#include "results/ResultsRegister.h"

#include "data/CurrentResult.h"
#include "data/LotTypes.h"

#include <QSqlError>

namespace Results {

namespace {

const QString kDateTime = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// Left joins keep a result in the list even if its announcement, lot or buyer has no row; those
// columns are then null. The text ends inside the where clause, so listSql() can append each
// further condition with "and".
const QString kListSelect = QStringLiteral(
    "Select S.ID, S.BillID, S.PubID, P.PubCode, S.PMSort, S.ResID, S.ResTYpe, S.ResCode, R.ResName, S.Qty, R.Unit, "
    "S.SaleType, S.DvpID, S.HpCode, B.Name as DvpName, S.Price, S.Total, S.DVPCustTotal, S.PRVCustTotal, S.OcrTime "
    "from TSaleSuccess S left join TPubMain P on P.ID=S.PubID left join TRes R on R.ID=S.ResID "
    "left join TBuy B on B.ID=S.DvpID where S.OcrTime>=? and S.OcrTime<?");

} // namespace

// The order matters: listSql() searches for index + 1 as the SaleType, so the first three stand
// for 1, 2 and 3. 全部 comes last, where the combo box starts.
QStringList resultFilterItems()
{
    return {QStringLiteral("成交"), QStringLiteral("流拍"), QStringLiteral("放弃成交"), QStringLiteral("全部")};
}

// Values join params in the order of their question marks in the text, and a new condition must
// keep the two in step. The end date is exclusive at the next midnight: 1 to 3 March gives from
// 03-01 00:00:00 up to, but not including, 03-04 00:00:00. A combo index outside its range or an
// empty text adds no condition.
QString listSql(const Filter& filter, SqlParams& params)
{
    QString sql = kListSelect;
    // Dates are stored as "yyyy-MM-dd HH:mm:ss" text, which orders as the moments do.
    params = {QDateTime(filter.from, QTime(0, 0)).toString(kDateTime),
              QDateTime(filter.to.addDays(1), QTime(0, 0)).toString(kDateTime)};
    if (filter.resType >= 0 && filter.resType < kAllTypes) {
        sql += QStringLiteral(" and S.ResTYpe=?");
        params << filter.resType;
    }
    if (filter.result >= 0 && filter.result < kAllResults) {
        sql += QStringLiteral(" and S.SaleType=?");
        params << filter.result + 1;
    }
    if (!filter.bidder.isEmpty()) {
        // One typed text is matched against name or code, hence the same pattern twice. Records
        // without a buyer drop out, as a null DvpID is in no set.
        sql += QStringLiteral(" and S.DvpID in (Select ID from TBuy where Name like ? escape '\\' or Code like ? "
                              "escape '\\')");
        const QString pattern = Db::likeContains(filter.bidder);
        params << pattern << pattern;
    }
    if (!filter.lot.isEmpty()) {
        // The outer brackets are needed: "or" binds more loosely than "and", so without them a
        // matching name would bring in records outside the dates and the other conditions.
        sql += QStringLiteral(" and (S.ResCode like ? escape '\\' or S.ResID in (Select ID from TRes where ResName "
                              "like ? escape '\\'))");
        const QString pattern = Db::likeContains(filter.lot);
        params << pattern << pattern;
    }
    sql += QStringLiteral(" order by S.ID desc");
    return sql;
}

bool loadList(RowSet& out, const Filter& filter, QString* error)
{
    SqlParams params;
    const QString sql = listSql(filter, params);
    return Db::load(out, sql, params, error);
}

QList<ColumnSpec> listColumns()
{
    using C = ColumnSpec;
    const PickList results = {{QStringLiteral("1"), QStringLiteral("成交")},
                              {QStringLiteral("2"), QStringLiteral("流拍")},
                              {QStringLiteral("3"), QStringLiteral("放弃")}};
    // PubID and ResID come with the query but have no column; the page reads them from the row by
    // name for the lot viewer and the bid history.
    return {
        C::text(QStringLiteral("ID"), QStringLiteral("ID")).hide(),
        C::text(QStringLiteral("BillID"), QStringLiteral("成交单号"), 70).textFooter(QStringLiteral("合计")),
        C::text(QStringLiteral("PubCode"), QStringLiteral("公告/批次"), 70),
        C::text(QStringLiteral("PMSort"), QStringLiteral("交易序号"), 60),
        C::picked(QStringLiteral("ResTYpe"), QStringLiteral("拍品类型"),
                  C::indexedPickList(LotTypes::names(LotTypes::Labels::Short)), 70),
        C::text(QStringLiteral("ResCode"), QStringLiteral("拍品编码"), 100).countFooter(QStringLiteral("0条")),
        C::text(QStringLiteral("ResName"), QStringLiteral("拍品名称"), 106),
        C::text(QStringLiteral("Qty"), QStringLiteral("数量"), 40),
        C::text(QStringLiteral("Unit"), QStringLiteral("单位"), 40),
        C::picked(QStringLiteral("SaleType"), QStringLiteral("交易结果"), results, 60),
        C::text(QStringLiteral("HpCode"), QStringLiteral("成交|号牌"), 40),
        C::text(QStringLiteral("DvpName"), QStringLiteral("成交|竞买人"), 104),
        C::number(QStringLiteral("Price"), QStringLiteral("成交|单价(万)"), QStringLiteral("0.0000"), 76),
        C::number(QStringLiteral("Total"), QStringLiteral("成交|总价(万)"), QStringLiteral("0.0000"), 76)
            .moneySumFooter(MoneyUnit::Wan, QStringLiteral("0.0000")),
        C::number(QStringLiteral("DVPCustTotal"), QStringLiteral("服务费(元)|竞买人"), QStringLiteral("0.00"), 76)
            .moneySumFooter(MoneyUnit::Yuan, QStringLiteral("0.00")),
        C::number(QStringLiteral("PRVCustTotal"), QStringLiteral("服务费(元)|提供方"), QStringLiteral("0.00"), 76)
            .moneySumFooter(MoneyUnit::Yuan, QStringLiteral("0.00")),
        C::text(QStringLiteral("OcrTime"), QStringLiteral("成交时间"), 128),
    };
}

// Abandoned sales (3) fall under the default and get an invalid QColor, that is, no colour from
// here.
QColor rowColor(int saleType)
{
    switch (saleType) {
    case 1:
        return QColor(Qt::white);
    case 2:
        return QColor(0xA6, 0xCA, 0xF0); // sky blue
    default:
        return {};
    }
}

// Bids belong to the pair of announcement and lot, so a lot offered under two announcements keeps
// two histories. Row 0 must stay the latest bid, since cmdPrintHighPriceClick() takes its ID;
// equal OcrOrder values are settled by the higher ID.
bool loadBids(qint64 pubId, qint64 lotId, RowSet& out)
{
    return Db::load(out,
                    QStringLiteral("Select ID, OcrOrder, HPCode, Total, Price, OcrTime, JPTimes, ZCR, JDR, JDJG "
                                   "from TSaleDetailed where PubID=? and ResID=? order by OcrOrder desc, ID desc"),
                    {pubId, lotId});
}

QList<ColumnSpec> bidColumns()
{
    using C = ColumnSpec;
    return {
        C::text(QStringLiteral("OcrOrder"), QStringLiteral("竞价序号"), 60),
        C::text(QStringLiteral("HPCode"), QStringLiteral("竞价牌号"), 60),
        C::number(QStringLiteral("Total"), QStringLiteral("竟拍总价(万元)"), QStringLiteral("0.0000"), 100),
        C::number(QStringLiteral("Price"), QStringLiteral("竟拍单价(万)"), QStringLiteral("0.0000"), 90),
        C::text(QStringLiteral("OcrTime"), QStringLiteral("竞价时间"), 128),
        C::text(QStringLiteral("JPTimes"), QStringLiteral("举牌次数"), 60),
        C::text(QStringLiteral("ZCR"), QStringLiteral("主持人"), 80),
        C::text(QStringLiteral("JDR"), QStringLiteral("监督人"), 80),
        C::text(QStringLiteral("JDJG"), QStringLiteral("监督机构"), 180),
    };
}

// For 3 the abandon flag is set as well, because the same button then restores the sale.
Actions actionsFor(int saleType)
{
    Actions a;
    a.abandonCaption = QStringLiteral("放弃成交");
    if (saleType == 1) {
        a.letters = a.correction = a.abandon = true;
    } else if (saleType == 3) {
        a.abandon = true;
        a.abandonCaption = QStringLiteral("恢复成交");
    }
    return a;
}

QString messageFor(SaleChange change)
{
    switch (change) {
    case SaleChange::Done:
        return {};
    case SaleChange::Stale:
        return QStringLiteral("选定的成交记录已经被更改，请重新查询后再操作！");
    case SaleChange::NewerResult:
        return QStringLiteral("选定拍品已有更新的交易结果，不能变更这条成交记录！");
    case SaleChange::NotWaiting:
        return QStringLiteral("选定拍品已经不是待交易状态，不能恢复成交！");
    // Leads to the return at the end, which also gives a text to a value that matches no case.
    case SaleChange::StoreFailed:
        break;
    }
    return QStringLiteral("更新数据发生错误，更新失败！");
}

namespace {

// Both directions: check the record against the list's view and the lot's newest result inside the
// transaction, then write the record and the lot together.
SaleChange changeSale(qint64 resultId, int from, int to, int lotStatus, QString* error)
{
    // commit() is reached only after both updates have gone through; each earlier return leaves
    // the scope of the guard without it.
    TransactionGuard tx;
    if (!tx.isActive()) {
        if (error)
            *error = Db::connection().lastError().text();
        return SaleChange::StoreFailed;
    }
    std::optional<SaleResult> record;
    if (!CurrentResult::byId(resultId, record, error))
        return SaleChange::StoreFailed;
    // The list may be older than the table: the sale may have been abandoned elsewhere since the
    // query, or the record may be gone.
    if (!record || record->SaleType != from)
        return SaleChange::Stale;
    std::optional<SaleResult> newest;
    if (!CurrentResult::newest(record->ResID, newest, error))
        return SaleChange::StoreFailed;
    // Once the lot has a later result, its SaleStu belongs to that one, and an older record must
    // not overwrite it.
    if (!newest || newest->ID != record->ID)
        return SaleChange::NewerResult;
    // Abandoning sets SaleStu to 0, so a restore expects to find 0 still there; another value
    // means that the lot has moved on.
    if (to == int(SaleKind::Sold)) {
        RowSet lot;
        if (!Db::load(lot, QStringLiteral("Select SaleStu from TRes where ID=?"), {record->ResID}, error))
            return SaleChange::StoreFailed;
        if (lot.isEmpty() || lot.value(0, 0).toInt() != 0)
            return SaleChange::NotWaiting;
    }

    if (!Db::exec(QStringLiteral("Update TSaleSuccess set SaleType=? where ID=?"), {to, resultId}, error))
        return SaleChange::StoreFailed;
    int affected = 0;
    if (!Db::exec(QStringLiteral("Update TRes set SaleStu=? where ID=?"), {lotStatus, record->ResID}, error, nullptr,
                  &affected))
        return SaleChange::StoreFailed;
    // Returning before commit() keeps the new SaleType from being committed without its lot.
    if (affected != 1) {
        if (error)
            *error = QStringLiteral("TRes: no lot with ID %1").arg(record->ResID);
        return SaleChange::StoreFailed;
    }
    if (!tx.commit()) {
        if (error)
            *error = Db::connection().lastError().text();
        return SaleChange::StoreFailed;
    }
    return SaleChange::Done;
}

} // namespace

// The lot goes back to SaleStu 0, the waiting state that a later restore asks for.
SaleChange abandonSale(qint64 resultId, QString* error)
{
    return changeSale(resultId, int(SaleKind::Sold), int(SaleKind::Abandoned), 0, error);
}

// Sets the lot's SaleStu to 1 again. Buyer, price and fees need no restoring, as neither direction
// touches them.
SaleChange restoreSale(qint64 resultId, QString* error)
{
    return changeSale(resultId, int(SaleKind::Abandoned), int(SaleKind::Sold), 1, error);
}

} // namespace Results
