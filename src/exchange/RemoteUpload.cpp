/*
 * Replaces the central database's bids and sale results with the local ones and sets the state of
 * the lots that have a result, all in one central transaction. announcements() gathers the IDs in
 * the form that centralResultsExist() and run() take. run() deletes the central rows of those
 * announcements, copies both local tables through sendTable(), notes each lot's SaleType on the
 * way and turns it into a state with lotState(). Errors and cancels end the run early and are
 * reported in the Result, whose ok becomes true only after the commit.
 */
#include "exchange/RemoteUpload.h"

#include "exchange/CentralDb.h"

#include <QMap>
#include <QSqlError>
#include <QSqlQuery>

#include <functional>

namespace {

const QString kUpdateFailed = QStringLiteral("更新交易详细数据发生错误！");
const QString kLocalReadFailed = QStringLiteral("读取本地拍卖交易详细记录发生错误！");
const QString kCentralTableFailed = QStringLiteral("读取远程拍卖交易详细记录表发生错误！");
const QString kStoreFailed = QStringLiteral("存储数据发生错误！");

// These names serve both the local SELECT and the central insert, so a column added here must
// exist in both tables. OcrTime is looked up by name for its date conversion.
const QStringList kBidColumnList = {
    QStringLiteral("PubID"), QStringLiteral("PubNo"),    QStringLiteral("ResID"),   QStringLiteral("PMSort"),
    QStringLiteral("DvpID"), QStringLiteral("OcrOrder"), QStringLiteral("HPCode"),  QStringLiteral("Price"),
    QStringLiteral("Total"), QStringLiteral("OcrTime"),  QStringLiteral("JPTimes"), QStringLiteral("ZCR"),
    QStringLiteral("PMZC"),  QStringLiteral("JDJG"),     QStringLiteral("JDR"),     QStringLiteral("PMAddress")};

// The winning paddle, the buyer's name and the consignor's insurance, catalogue and other fees go up
// with the rest of the result.
const QStringList kResultColumnList = {
    QStringLiteral("PubID"),        QStringLiteral("BillID"),      QStringLiteral("ResID"),
    QStringLiteral("PMSort"),       QStringLiteral("ResCode"),     QStringLiteral("ResTYpe"),
    QStringLiteral("SaleType"),     QStringLiteral("DvpID"),       QStringLiteral("DvpName"),
    QStringLiteral("HpCode"),       QStringLiteral("Qty"),         QStringLiteral("Price"),
    QStringLiteral("Total"),        QStringLiteral("OcrTime"),     QStringLiteral("SaleYear"),
    QStringLiteral("SaleMonth"),    QStringLiteral("SaleQuarter"), QStringLiteral("DVPCustRate"),
    QStringLiteral("DVPCustTotal"), QStringLiteral("PRVCustRate"), QStringLiteral("PRVCustTotal"),
    QStringLiteral("BXCust"),       QStringLiteral("TLCust"),      QStringLiteral("OtherCust")};

// Leaves cancelled alone, so a caller can tell an error from a stop by the user.
void fail(RemoteUpload::Result& r, const QString& message, const QString& detail)
{
    r.ok = false;
    r.error = {message, detail};
}

// Sends every local row of `table` to the central table of the same name, dates as the central side
// takes them; a result also gets EnsureStu 0 (not yet confirmed by the head office).
bool sendTable(const QSqlDatabase& local, const CentralDb& central, const QString& table, const QStringList& columns,
               const std::function<void(const QVariantList&)>& seen, const ExchangeProgress& progress,
               RemoteUpload::Result& r, qint64& count)
{
    const bool result = table == QLatin1String("TSaleSuccess");
    QSqlQuery q(local);
    // Must be set before exec(); it spares Qt from caching a whole table that is read just once.
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT ") + columns.join(QLatin1Char(',')) + QStringLiteral(" FROM ") + table +
                QStringLiteral(" ORDER BY ID"))) {
        fail(r, kLocalReadFailed, q.lastError().text());
        return false;
    }
    // EnsureStu goes last because its value is appended to each row after the selected columns.
    QStringList centralColumns = columns;
    if (result)
        centralColumns << QStringLiteral("EnsureStu");
    CentralInserter insert(central, table, centralColumns);
    QString why;
    if (!insert.prepare(&why)) {
        fail(r, kCentralTableFailed, why);
        return false;
    }
    const int n = int(columns.size());
    const int time = int(columns.indexOf(QStringLiteral("OcrTime")));
    while (q.next()) {
        QVariantList row;
        row.reserve(n + 1);
        for (int i = 0; i < n; ++i)
            row << (i == time ? Exchange::centralDate(q.value(i)) : q.value(i));
        // Called before EnsureStu is appended, so the callback sees exactly the order of
        // `columns`.
        if (seen)
            seen(row);
        if (result)
            row << 0;
        if (!insert.add(row, &why)) {
            fail(r, kStoreFailed, why);
            return false;
        }
        // Asks for a cancel only when the written count is a multiple of 1000, which keeps the
        // polling cheap on long tables.
        if (insert.written() % 1000 == 0 && progress.stop()) {
            r.cancelled = true;
            return false;
        }
    }
    // next() returns false both at the end and on a read error. Without this check a half-read
    // table would pass as complete and be committed.
    if (q.lastError().isValid()) {
        fail(r, kLocalReadFailed, q.lastError().text());
        return false;
    }
    // Rows the inserter still holds have to go out before written() is taken as the count. `count`
    // is set on full success only.
    if (!insert.flush(&why)) {
        fail(r, kStoreFailed, why);
        return false;
    }
    count = insert.written();
    return true;
}

// Runs `sql` + "IN (...)" over `ids` in chunks the server accepts, `leading` bound first.
bool execIn(const QSqlDatabase& db, const QString& sql, const QList<qint64>& ids, int maxParams, QString* why,
            const SqlParams& leading = {})
{
    // The leading values use up parameters too: with maxParams 2000 and one leading value, 4500
    // ids go out as 1999, 1999 and 502. The minimum of 1 keeps the loop advancing. An empty `ids`
    // runs no statement and counts as success.
    const int chunk = std::max(1, maxParams - int(leading.size()));
    for (qsizetype from = 0; from < ids.size(); from += chunk) {
        const QList<qint64> part = ids.mid(from, chunk);
        QSqlQuery q(db);
        if (!q.prepare(sql + Exchange::inList(int(part.size())))) {
            *why = q.lastError().text();
            return false;
        }
        // Binding is by position, so the placeholders for `leading` must stand in `sql` before the
        // IN list.
        int i = 0;
        for (const QVariant& v : leading)
            q.bindValue(i++, v);
        for (qint64 id : part)
            q.bindValue(i++, id);
        if (!q.exec()) {
            *why = q.lastError().text();
            return false;
        }
    }
    return true;
}

} // namespace

const QStringList& RemoteUpload::bidColumns()
{
    return kBidColumnList;
}

const QStringList& RemoteUpload::resultColumns()
{
    return kResultColumnList;
}

// The bid and result tables are included so that an announcement with no TPubMain row left is
// still covered. UNION drops duplicates, and `ids` is replaced only when the read succeeds.
bool RemoteUpload::announcements(QList<qint64>& ids, ExchangeError* error, const QSqlDatabase& local)
{
    RowSet rs;
    QString why;
    if (!Db::load(
            rs,
            QStringLiteral("SELECT ID FROM TPubMain UNION SELECT PubID FROM TSaleDetailed WHERE PubID IS NOT NULL "
                           "UNION SELECT PubID FROM TSaleSuccess WHERE PubID IS NOT NULL ORDER BY 1"),
            {}, &why, local)) {
        if (error)
            *error = {kUpdateFailed, why};
        return false;
    }
    ids.clear();
    for (const auto& r : rs.rows)
        ids << r[0].toLongLong();
    return true;
}

// Returns 1 if the central side holds a result for one of the announcements, 0 if not, -1 on a
// read error. All count rows are checked, since a split ID list gives one per statement.
int RemoteUpload::centralResultsExist(CentralDb& central, const QList<qint64>& pubIds, ExchangeError* error)
{
    RowSet counts;
    QString why;
    if (!Exchange::loadIn(central, QStringLiteral("SELECT COUNT(*) FROM TSaleSuccess WHERE PubID"), pubIds, counts,
                          &why)) {
        if (error)
            *error = {kUpdateFailed, why};
        return -1;
    }
    for (const auto& row : counts.rows)
        if (row[0].toLongLong() > 0)
            return 1;
    return 0;
}

// A local state wins, even 0; the sale type decides only when the local value is null.
int RemoteUpload::lotState(const QVariant& localSaleStu, int newestSaleType)
{
    if (!localSaleStu.isNull())
        return localSaleStu.toInt();
    switch (newestSaleType) {
    case 1:
        return 1;
    case 2:
        return 2;
    default:
        return 0; // an abandoned sale leaves the lot waiting to be sold again
    }
}

// `pubIds` has to cover every announcement with local bids or results: the deletes are limited to
// it but sendTable() sends all local rows, so an omitted announcement would have its rows added
// beside the central ones.
RemoteUpload::Result RemoteUpload::run(CentralDb& central, const QList<qint64>& pubIds,
                                       const ExchangeProgress& progress, const QSqlDatabase& local)
{
    Result r;
    // A QSqlDatabase copy shares its connection, so statements run on `db` fall under the
    // transaction opened below.
    QSqlDatabase db = central.db();
    progress.line(QStringLiteral("开始上传数据"));
    // Whatever stops the run below leaves the central database untouched.
    TransactionGuard tx(db);
    if (!tx.isActive()) {
        fail(r, kUpdateFailed, db.lastError().text());
        return r;
    }

    QString why;
    for (const QString& table : {QStringLiteral("TSaleDetailed"), QStringLiteral("TSaleSuccess")}) {
        if (!execIn(db, QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE PubID "), pubIds,
                    central.maxParameters(), &why)) {
            fail(r, kUpdateFailed, why);
            return r;
        }
    }

    // Bids, then the results (unconfirmed) with the newest result of every lot.
    if (!sendTable(local, central, QStringLiteral("TSaleDetailed"), bidColumns(), {}, progress, r, r.bids))
        return r;
    progress.line(QStringLiteral("上传交易明细数据完成！"));
    if (progress.stop()) {
        r.cancelled = true;
        return r;
    }
    progress.line(QStringLiteral("开始上传成交记录数据！"));
    QMap<qint64, int> newestType; // lot -> SaleType of its newest result (rows come oldest first)
    const int resId = int(resultColumns().indexOf(QStringLiteral("ResID")));
    const int saleType = int(resultColumns().indexOf(QStringLiteral("SaleType")));
    // Later rows overwrite earlier ones: a lot with SaleType 2 and then 1 ends up with 1.
    const auto seen = [&](const QVariantList& row) { newestType[row[resId].toLongLong()] = row[saleType].toInt(); };
    if (!sendTable(local, central, QStringLiteral("TSaleSuccess"), resultColumns(), seen, progress, r, r.results))
        return r;

    // Lot states, one statement per state.
    {
        RowSet lots;
        if (!Db::load(lots, QStringLiteral("SELECT ID, SaleStu FROM TRes WHERE ID IN (SELECT ResID FROM TSaleSuccess)"),
                      {}, &why, local)) {
            fail(r, kLocalReadFailed, why);
            return r;
        }
        QMap<qint64, QVariant> localState;
        // A null SaleStu is stored as 0 so that lotState() takes it as a local state. Only a lot
        // missing from the local TRes yields a null below and falls back to its sale type.
        for (const auto& row : lots.rows)
            localState.insert(row[0].toLongLong(), row[1].isNull() ? QVariant(0) : row[1]);
        // If lots 5 and 9 come to state 1 and lot 7 to state 0, the map is {0: [7], 1: [5, 9]} and
        // two updates follow, more if a list exceeds the parameter limit.
        QMap<int, QList<qint64>> byState;
        for (auto it = newestType.cbegin(); it != newestType.cend(); ++it)
            byState[lotState(localState.value(it.key()), it.value())] << it.key();
        for (auto it = byState.cbegin(); it != byState.cend(); ++it) {
            if (!execIn(db, QStringLiteral("UPDATE TRes SET SaleStu=? WHERE ID "), it.value(), central.maxParameters(),
                        &why, {it.key()})) {
                fail(r, kStoreFailed, why);
                return r;
            }
            // Counts the lots addressed, not the central rows that actually changed.
            r.lots += it.value().size();
        }
    }

    // Last chance to cancel; from the commit on, the new data stays.
    if (progress.stop()) {
        r.cancelled = true;
        return r;
    }
    if (!tx.commit()) {
        fail(r, kStoreFailed, db.lastError().text());
        return r;
    }
    r.ok = true;
    progress.line(QStringLiteral("数据上传已经完成！"));
    return r;
}
