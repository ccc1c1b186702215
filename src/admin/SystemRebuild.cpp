/*
 * Empties a fixed list of tables in one transaction and afterwards deletes the files in a fixed
 * list of folders. run() joins the table lists, leaves early with DatabaseFailed on a database
 * error, and turns to the folders only after the commit. Files cannot be rolled back, which is why
 * they come last and have an outcome of their own.
 */
#include "admin/SystemRebuild.h"

#include "common/AppPaths.h"
#include "common/FileUtil.h"
#include "data/RowSet.h"
#include "data/TDM.h"

#include <QSqlError>

QStringList SystemRebuild::basicTables()
{
    return {QStringLiteral("THP"), QStringLiteral("TBuy"), QStringLiteral("TBuyLinker")};
}

QStringList SystemRebuild::businessTables()
{
    return {QStringLiteral("TPubMain"),
            QStringLiteral("TPubModel"),
            QStringLiteral("TRes"),
            QStringLiteral("TResFJ"),
            QStringLiteral("TResHP"),
            QStringLiteral("TResPara"),
            QStringLiteral("TSaleDetailed"),
            QStringLiteral("TSaleSuccess"),
            QStringLiteral("TRegisterMain"),
            QStringLiteral("TRegisterResDetail"),
            QStringLiteral("TRegisterUnionDetail"),
            QStringLiteral("TShowContent")};
}

QStringList SystemRebuild::fileFolders()
{
    return {QStringLiteral("DB/ServerCustDoc"), QStringLiteral("DB/RegisterEnDoc"), QStringLiteral("DB/SaleEnDoc"),
            QStringLiteral("DB/HighPriceDoc"), QStringLiteral("DB/FJImage")};
}

// The outcome starts as Done and is changed only by a failure. The business tables are emptied
// whatever `basicData` says.
SystemRebuild::Result SystemRebuild::run(bool basicData)
{
    Result r;
    QStringList tables;
    if (basicData)
        tables << basicTables();
    tables << businessTables();
    {
        // The guard lives in this block, so that a return before commit() abandons the deletions
        // made so far and the transaction is over before files are touched.
        TransactionGuard tx;
        if (!tx.isActive()) {
            r.outcome = Result::Outcome::DatabaseFailed;
            r.detail = Db::connection().lastError().text();
            return r;
        }
        for (const QString& table : tables) {
            // An older or trimmed database may lack a table; there is nothing to delete in it.
            if (TDM::GetDataBySQL(QStringLiteral("select count(*) from sqlite_master where type='table' and name=?"),
                                  {table}) != QLatin1String("1"))
                continue;
            QString error;
            // The names are this list's own, never input.
            if (!Db::exec(QStringLiteral("DELETE FROM ") + table, {}, &error)) {
                r.outcome = Result::Outcome::DatabaseFailed;
                r.detail = table + QStringLiteral(": ") + error;
                return r;
            }
        }
        if (!tx.commit()) {
            r.outcome = Result::Outcome::DatabaseFailed;
            r.detail = Db::connection().lastError().text();
            return r;
        }
    }
    // Only now: a rolled-back rebuild keeps every letter and picture with its row.
    for (const QString& folder : fileFolders()) {
        // The rows are already gone, so one failing folder does not stop the others; each is noted
        // and reported together at the end.
        if (!DeleteFolderFiles(Arv::appPath(folder)))
            r.foldersLeft << folder;
    }
    if (!r.foldersLeft.isEmpty())
        r.outcome = Result::Outcome::FilesLeft;
    return r;
}
