#include "data/SchemaUpgrade.h"

#include "data/DbBuilder.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Step n lifts level n to n + 1. Each runs inside the upgrade's transaction.
const char* const kSteps[] = {
    // 1 -> 2: the staff table.
    "CREATE TABLE TEmployee (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT DEFAULT '', EMail TEXT DEFAULT '', "
    "Mobile TEXT DEFAULT '', Note TEXT DEFAULT '');",
};
static_assert(std::size(kSteps) == DbBuilder::kSchemaLevel - 1, "one step per level");

bool fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

} // namespace

bool upgradeSchema(const QSqlDatabase& db, QString* error)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next())
        return fail(error, q.lastError().text());
    // Level 0: a database made before levels were recorded has the first level's tables.
    const int level = qMax(1, q.value(0).toInt());
    q.finish();
    if (level >= DbBuilder::kSchemaLevel)
        return true;
    // BEGIN IMMEDIATE: a second program opening the file at the same moment waits instead of
    // running the same steps.
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return fail(error, q.lastError().text());
    QString why;
    // Read again inside the lock: the other program may have upgraded meanwhile.
    int current = level;
    if (q.exec(QStringLiteral("PRAGMA user_version")) && q.next())
        current = qMax(1, q.value(0).toInt());
    q.finish();
    for (int l = current; l < DbBuilder::kSchemaLevel && why.isEmpty(); ++l) {
        if (!DbBuilder::runSqlScript(db, QString::fromUtf8(kSteps[l - 1]), &why))
            break;
    }
    if (why.isEmpty() && current < DbBuilder::kSchemaLevel &&
        !q.exec(QStringLiteral("PRAGMA user_version = %1").arg(DbBuilder::kSchemaLevel)))
        why = q.lastError().text();
    if (why.isEmpty() && !q.exec(QStringLiteral("COMMIT")))
        why = q.lastError().text();
    if (!why.isEmpty()) {
        q.exec(QStringLiteral("ROLLBACK"));
        return fail(error, QStringLiteral("schema upgrade from level %1 failed: %2").arg(current).arg(why));
    }
    return true;
}
