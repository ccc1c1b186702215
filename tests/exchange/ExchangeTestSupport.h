/*
 * Takes text snapshots of both sides of the exchange, so a test can compare the state before and
 * after a run with one string comparison. localState covers the local tables and the files stored
 * next to them, centralState the central tables with bids, results and lot states. Both depend on
 * a fixed row and file order, as equal data must give equal text. The macro above them brings up
 * the server these tests need and has to be used directly in a test function, because its skip and
 * fail macros return from the function they stand in.
 */
#pragma once

#include "../support/FreshAppFolder.h"
#include "CentralSeed.h"
#include "PgServer.h"
#include "data/RowSet.h"
#include "exchange/CentralDb.h"
#include "exchange/RemoteDownload.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QSqlQuery>
#include <QTest>

#include <memory>

// Starts the test's PostgreSQL server; where PostgreSQL is not installed the test skips and says why
// (under CI it fails instead: scripts/install-deps installs it there).
#define ARV_START_CENTRAL_SERVER(server)                                                                               \
    do {                                                                                                               \
        const QString why_ = PgServer::unavailableReason();                                                            \
        if (!why_.isEmpty()) {                                                                                         \
            if (qEnvironmentVariableIsSet("CI"))                                                                       \
                QFAIL(qPrintable(why_));                                                                               \
            QSKIP(qPrintable(why_));                                                                                   \
        }                                                                                                              \
        QString error_;                                                                                                \
        QVERIFY2((server).start(&error_), qPrintable(error_));                                                         \
    } while (false)

namespace ExchangeTest {

// Everything of the local database and its files that the exchange may touch, as text to compare.
inline QString localState()
{
    // The list comes from the download code itself, so a table added to its clearing is compared
    // here without a change. TPara is appended by hand.
    QStringList tables = RemoteDownload::clearedTables();
    tables << QStringLiteral("TPara");
    QString out;
    for (const QString& t : tables) {
        RowSet rs;
        // ORDER BY 1 sorts by the first column. Without it a row that was deleted and put back
        // could change the text although the data is the same.
        if (!Db::load(rs, QStringLiteral("SELECT * FROM ") + t + QStringLiteral(" ORDER BY 1")))
            return QStringLiteral("cannot read ") + t;
        out += t + QLatin1Char('\n');
        for (const auto& row : rs.rows) {
            QStringList cells;
            // Blobs go in as MD5 hex, which keeps binary data out of the text and still shows a
            // changed byte.
            for (const QVariant& v : row)
                cells << (v.metaType().id() == QMetaType::QByteArray
                              ? QString::fromLatin1(
                                    QCryptographicHash::hash(v.toByteArray(), QCryptographicHash::Md5).toHex())
                              : v.toString());
            out += cells.join(QLatin1Char('|')) + QLatin1Char('\n');
        }
    }
    // Each file becomes "name=hash", so a missing, extra or rewritten file changes the text. A
    // folder that does not exist gives an empty list.
    for (const QString& folder : {QStringLiteral("DB/FJImage"), QStringLiteral("DB/ModelFile")}) {
        QStringList files;
        QDirIterator it(Arv::appPath(folder), QDir::Files);
        while (it.hasNext()) {
            it.next();
            QFile f(it.filePath());
            f.open(QIODevice::ReadOnly);
            files << it.fileName() + QLatin1Char('=') +
                         QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5).toHex());
        }
        // QDirIterator promises no order, hence the sort.
        files.sort();
        out += folder + QLatin1Char('\n') + files.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }
    return out;
}

// The row IDs are part of the text, so rows deleted and inserted again under new IDs count as a
// change even if their other values match.
inline QString centralState(const QSqlDatabase& db)
{
    QString out;
    for (const QString& sql :
         {QStringLiteral(
              "SELECT ID,PubID,PubNo,ResID,PMSort,OcrOrder,HPCode,Price,Total,OcrTime FROM TSaleDetailed ORDER BY ID"),
          QStringLiteral(
              "SELECT ID,PubID,BillID,ResID,SaleType,HpCode,Total,BXCust,EnsureStu FROM TSaleSuccess ORDER BY ID"),
          QStringLiteral("SELECT ID,SaleStu FROM TRes ORDER BY ID")}) {
        RowSet rs;
        if (!Db::load(rs, sql, {}, nullptr, db))
            return QStringLiteral("cannot read: ") + sql;
        for (const auto& row : rs.rows) {
            QStringList cells;
            for (const QVariant& v : row)
                cells << v.toString();
            out += cells.join(QLatin1Char('|')) + QLatin1Char('\n');
        }
        // The separator marks where one query's rows end, so rows cannot pass from one table's
        // section into the next unnoticed.
        out += QStringLiteral("--\n");
    }
    return out;
}

} // namespace ExchangeTest
