#include "exchange/RemoteUpload.h"

#include "exchange/CentralDb.h"

#include <QMap>
#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString kUpdateFailed = QStringLiteral("更新交易详细数据发生错误！");
const QString kLocalReadFailed = QStringLiteral("读取本地拍卖交易详细记录发生错误！");
const QString kCentralTableFailed = QStringLiteral("读取远程拍卖交易详细记录表发生错误！");
const QString kStoreFailed = QStringLiteral("存储数据发生错误！");

const QStringList kBidColumns = {
    QStringLiteral("PubID"), QStringLiteral("PubNo"),    QStringLiteral("ResID"),   QStringLiteral("PMSort"),
    QStringLiteral("DvpID"), QStringLiteral("OcrOrder"), QStringLiteral("HPCode"),  QStringLiteral("Price"),
    QStringLiteral("Total"), QStringLiteral("OcrTime"),  QStringLiteral("JPTimes"), QStringLiteral("ZCR"),
    QStringLiteral("PMZC"),  QStringLiteral("JDJG"),     QStringLiteral("JDR"),     QStringLiteral("PMAddress")};
constexpr int kBidTime = 9;

// The winning paddle, the buyer's name and the consignor's insurance, catalogue and other fees go up
// with the rest of the result.
const QStringList kResultColumns = {
    QStringLiteral("PubID"),        QStringLiteral("BillID"),      QStringLiteral("ResID"),
    QStringLiteral("PMSort"),       QStringLiteral("ResCode"),     QStringLiteral("ResTYpe"),
    QStringLiteral("SaleType"),     QStringLiteral("DvpID"),       QStringLiteral("DvpName"),
    QStringLiteral("HpCode"),       QStringLiteral("Qty"),         QStringLiteral("Price"),
    QStringLiteral("Total"),        QStringLiteral("OcrTime"),     QStringLiteral("SaleYear"),
    QStringLiteral("SaleMonth"),    QStringLiteral("SaleQuarter"), QStringLiteral("DVPCustRate"),
    QStringLiteral("DVPCustTotal"), QStringLiteral("PRVCustRate"), QStringLiteral("PRVCustTotal"),
    QStringLiteral("BXCust"),       QStringLiteral("TLCust"),      QStringLiteral("OtherCust")};
constexpr int kResultTime = 13;

void fail(RemoteUpload::Result& r, const QString& message, const QString& detail)
{
    r.ok = false;
    r.error = {message, detail};
}

// Runs `sql` + "IN (...)" over `ids` in chunks the server accepts, `leading` bound first.
bool execIn(const QSqlDatabase& db, const QString& sql, const QList<qint64>& ids, int maxParams, QString* why,
            const SqlParams& leading = {})
{
    const int chunk = std::max(1, maxParams - int(leading.size()));
    for (qsizetype from = 0; from < ids.size(); from += chunk) {
        const QList<qint64> part = ids.mid(from, chunk);
        QSqlQuery q(db);
        if (!q.prepare(sql + Exchange::inList(int(part.size())))) {
            *why = q.lastError().text();
            return false;
        }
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

int RemoteUpload::centralResultsExist(CentralDb& central, const QList<qint64>& pubIds, ExchangeError* error)
{
    const int chunk = central.maxParameters();
    for (qsizetype from = 0; from < pubIds.size(); from += chunk) {
        const QList<qint64> part = pubIds.mid(from, chunk);
        SqlParams params;
        for (qint64 id : part)
            params << id;
        RowSet rs;
        QString why;
        if (!Db::load(rs,
                      QStringLiteral("SELECT COUNT(*) FROM TSaleSuccess WHERE PubID ") +
                          Exchange::inList(int(part.size())),
                      params, &why, central.db())) {
            if (error)
                *error = {kUpdateFailed, why};
            return -1;
        }
        if (rs.value(0, 0).toLongLong() > 0)
            return 1;
    }
    return 0;
}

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

RemoteUpload::Result RemoteUpload::run(CentralDb& central, const QList<qint64>& pubIds,
                                       const ExchangeProgress& progress, const QSqlDatabase& local)
{
    Result r;
    QSqlDatabase db = central.db();
    progress.line(QStringLiteral("开始上传数据"));
    if (!db.transaction()) {
        fail(r, kUpdateFailed, db.lastError().text());
        return r;
    }
    // Whatever stops the run below leaves the central database untouched.
    struct Rollback
    {
        QSqlDatabase& db;
        bool armed = true;
        ~Rollback()
        {
            if (armed)
                db.rollback();
        }
    } rollback{db};

    QString why;
    for (const QString& table : {QStringLiteral("TSaleDetailed"), QStringLiteral("TSaleSuccess")}) {
        if (!execIn(db, QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE PubID "), pubIds,
                    central.maxParameters(), &why)) {
            fail(r, kUpdateFailed, why);
            return r;
        }
    }

    // Bids.
    {
        QSqlQuery q(local);
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT ") + kBidColumns.join(QLatin1Char(',')) +
                    QStringLiteral(" FROM TSaleDetailed ORDER BY ID"))) {
            fail(r, kLocalReadFailed, q.lastError().text());
            return r;
        }
        CentralInserter insert(central, QStringLiteral("TSaleDetailed"), kBidColumns);
        if (!insert.prepare(&why)) {
            fail(r, kCentralTableFailed, why);
            return r;
        }
        const int n = int(kBidColumns.size());
        while (q.next()) {
            QVariantList row;
            row.reserve(n);
            for (int i = 0; i < n; ++i)
                row << (i == kBidTime ? Exchange::centralDate(q.value(i)) : q.value(i));
            if (!insert.add(row, &why)) {
                fail(r, kStoreFailed, why);
                return r;
            }
            if (insert.written() % 1000 == 0 && progress.stop()) {
                r.cancelled = true;
                return r;
            }
        }
        if (q.lastError().isValid()) {
            fail(r, kLocalReadFailed, q.lastError().text());
            return r;
        }
        if (!insert.flush(&why)) {
            fail(r, kStoreFailed, why);
            return r;
        }
        r.bids = insert.written();
    }
    progress.line(QStringLiteral("上传交易明细数据完成！"));
    if (progress.stop()) {
        r.cancelled = true;
        return r;
    }
    progress.line(QStringLiteral("开始上传成交记录数据！"));

    // Results, unconfirmed, and the lots they settle.
    QMap<qint64, int> newestType; // lot -> SaleType of its newest result
    {
        QSqlQuery q(local);
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT ") + kResultColumns.join(QLatin1Char(',')) +
                    QStringLiteral(" FROM TSaleSuccess ORDER BY ID"))) {
            fail(r, kLocalReadFailed, q.lastError().text());
            return r;
        }
        QStringList columns = kResultColumns;
        columns << QStringLiteral("EnsureStu");
        CentralInserter insert(central, QStringLiteral("TSaleSuccess"), columns);
        if (!insert.prepare(&why)) {
            fail(r, kCentralTableFailed, why);
            return r;
        }
        const int n = int(kResultColumns.size());
        while (q.next()) {
            QVariantList row;
            row.reserve(n + 1);
            for (int i = 0; i < n; ++i)
                row << (i == kResultTime ? Exchange::centralDate(q.value(i)) : q.value(i));
            row << 0;
            newestType[q.value(2).toLongLong()] = q.value(6).toInt(); // rows come oldest first
            if (!insert.add(row, &why)) {
                fail(r, kStoreFailed, why);
                return r;
            }
        }
        if (q.lastError().isValid()) {
            fail(r, kLocalReadFailed, q.lastError().text());
            return r;
        }
        if (!insert.flush(&why)) {
            fail(r, kStoreFailed, why);
            return r;
        }
        r.results = insert.written();
    }

    // Lot states, one statement per state.
    {
        RowSet lots;
        if (!Db::load(lots, QStringLiteral("SELECT ID, SaleStu FROM TRes WHERE ID IN (SELECT ResID FROM TSaleSuccess)"),
                      {}, &why, local)) {
            fail(r, kLocalReadFailed, why);
            return r;
        }
        QMap<qint64, QVariant> localState;
        for (const auto& row : lots.rows)
            localState.insert(row[0].toLongLong(), row[1].isNull() ? QVariant(0) : row[1]);
        QMap<int, QList<qint64>> byState;
        for (auto it = newestType.cbegin(); it != newestType.cend(); ++it)
            byState[lotState(localState.value(it.key()), it.value())] << it.key();
        for (auto it = byState.cbegin(); it != byState.cend(); ++it) {
            if (!execIn(db, QStringLiteral("UPDATE TRes SET SaleStu=? WHERE ID "), it.value(), central.maxParameters(),
                        &why, {it.key()})) {
                fail(r, kStoreFailed, why);
                return r;
            }
            r.lots += it.value().size();
        }
    }

    if (progress.stop()) {
        r.cancelled = true;
        return r;
    }
    if (!db.commit()) {
        fail(r, kStoreFailed, db.lastError().text());
        return r;
    }
    rollback.armed = false;
    r.ok = true;
    progress.line(QStringLiteral("数据上传已经完成！"));
    return r;
}
