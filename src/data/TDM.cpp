/*
 * Keeps one named SQLite connection in Qt's registry and reads single values and pick lists
 * through it. Opening a file drops the previous connection, registers the new one, sets its
 * journal and sync modes, checks that TPara can be queried and then upgrades the schema; an error
 * text from any of these steps closes it again. The query helpers look the connection up by name
 * on each call.
 */
#include "data/TDM.h"

#include "common/AppPaths.h"
#include "common/Edition.h"
#include "data/SchemaUpgrade.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

QSqlDatabase Db::connection()
{
    // Passing false keeps the lookup from opening a closed connection as a side effect.
    return QSqlDatabase::database(QLatin1String(TDM::kConnectionName), false);
}

QString TDM::databaseRelativePath()
{
    return Arv::isRemoteSiteEdition() ? QStringLiteral("DB/YDZYDB.dat") : QStringLiteral("DB/ZYDB.dat");
}

bool TDM::open(QString* error)
{
    return openFile(Arv::appPath(databaseRelativePath()), error);
}

bool TDM::openFile(const QString& path, QString* error)
{
    // The old connection is gone even when the new path turns out to be unusable.
    close();
    const QFileInfo fi(path);
    if (!fi.isFile() || !fi.isReadable()) {
        if (error)
            *error = QStringLiteral("database file not found: %1").arg(path);
        return false;
    }
    QString why;
    {
        // The handle and the query live in an inner block so that both are destroyed before
        // close() unregisters the connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(kConnectionName));
        // mode=rw: never create a new empty file in place of a missing one.
        const QUrl uri = QUrl::fromLocalFile(fi.absoluteFilePath());
        // Full encoding keeps a '#' or '%' in the folder name from being read as URI syntax.
        db.setDatabaseName(uri.toString(QUrl::FullyEncoded) + QStringLiteral("?mode=rw"));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open()) {
            why = db.lastError().text();
        } else {
            QSqlQuery q(db);
            // A confirmed bid must survive a power cut; the updater may read the file at the same time.
            if (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !q.exec(QStringLiteral("PRAGMA synchronous=FULL")))
                why = q.lastError().text();
            else if (!q.exec(QStringLiteral("SELECT count(*) FROM TPara")))
                why = q.lastError().text();
            else {
                // Ends the pending SELECT, so that its read is not still open when the upgrade
                // starts its transaction.
                q.finish();
                // An older file is brought up to this program's level before anything reads it.
                upgradeSchema(db, &why);
            }
        }
    }
    if (!why.isEmpty()) {
        if (error)
            *error = why;
        close();
        return false;
    }
    return true;
}

void TDM::close()
{
    if (!QSqlDatabase::contains(QLatin1String(kConnectionName)))
        return;
    {
        // This handle must go out of scope before removeDatabase, which expects no copy of the
        // connection to be in use.
        QSqlDatabase db = QSqlDatabase::database(QLatin1String(kConnectionName), false);
        db.close();
    }
    QSqlDatabase::removeDatabase(QLatin1String(kConnectionName));
}

bool TDM::isOpen()
{
    return QSqlDatabase::contains(QLatin1String(kConnectionName)) && Db::connection().isOpen();
}

QString TDM::GetDataBySQL(const QString& sql, const SqlParams& params)
{
    QSqlQuery q(Db::connection());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        return {};
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params[i]);
    if (!q.exec() || !q.next())
        return {};
    const QVariant v = q.value(0);
    return v.isNull() ? QString() : v.toString();
}

double TDM::GetFltDataBySQL(const QString& expression, const SqlParams& params)
{
    QSqlQuery q(Db::connection());
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("Select ") + expression))
        return 0;
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params[i]);
    if (!q.exec() || !q.next())
        return 0;
    bool ok = false;
    // Text that is not a number gives 0 as well, just like a failed query.
    const double d = q.value(0).toDouble(&ok);
    return ok ? d : 0;
}

void TDM::GetDataBySQLToItems(const QString& sql, QStringList& items, const SqlParams& params)
{
    items.clear();
    QSqlQuery q(Db::connection());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        return;
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params[i]);
    if (!q.exec())
        return;
    while (q.next()) {
        const QString s = q.value(0).toString();
        if (!s.isEmpty())
            items << s;
    }
}
