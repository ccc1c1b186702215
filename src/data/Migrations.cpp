#include "data/Migrations.h"

#include "data/DbBuilder.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Step n upgrades level n − 1 to level n. Add a step at the end, with the same change in schema.sql and
// its PRAGMA user_version raised; every step is one script of statements, and may add shipped data
// through a function of the builder (the same one a fresh database gets it from).
struct Step
{
    int level;
    const char* script;
    bool (*data)(const QSqlDatabase&, QString*) = nullptr;
};

constexpr Step kSteps[] = {
    {1, ""}, // the first shipped schema
    {2, "CREATE INDEX IX_TSaleSuccess_OcrTime ON TSaleSuccess (OcrTime);"},
    // The bidder import fills a contact's address and postcode.
    {3, "ALTER TABLE TBuyLinker ADD COLUMN Address TEXT DEFAULT '';\n"
        "ALTER TABLE TBuyLinker ADD COLUMN PostCode TEXT DEFAULT '';\n"},
    // The staff that mass mail and text messages reach.
    {4, "CREATE TABLE TEmployee (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT DEFAULT '', "
        "EMail TEXT DEFAULT '', Mobile TEXT DEFAULT '', Note TEXT DEFAULT '');"},
    // The shipped letter templates, for each letter kind the house has no template of.
    {5, "", &DbBuilder::insertMissingLetterTemplates},
    // Statistics and settlement pick each lot's current result through the view.
    {6, "DROP VIEW V_Sale;"
        "CREATE VIEW V_Sale AS "
        "SELECT S.SaleType AS SaleType, S.SaleYear AS SaleYear, S.SaleQuarter AS SaleQuarter, S.ResTYpe AS ResType, "
        "S.DvpName AS DvpName, P.PubCode AS PubCode, B.Name AS ProvName, S.Total AS Total, "
        "S.DVPCustTotal AS DVPCustTotal, S.PRVCustTotal AS PRVCustTotal, S.ID AS ID, S.ResID AS ResID "
        "FROM TSaleSuccess S LEFT JOIN TPubMain P ON P.ID = S.PubID LEFT JOIN TRes R ON R.ID = S.ResID "
        "LEFT JOIN TBuy B ON B.ID = R.ProvID;"},
};

} // namespace

int Migrations::schemaLevel()
{
    return kSteps[std::size(kSteps) - 1].level;
}

bool Migrations::upgrade(const QSqlDatabase& db, QString* error, bool* newer)
{
    if (newer)
        *newer = false;
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    QSqlQuery q(db);
    const auto readLevel = [&q](int& level) {
        if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next())
            return false;
        // Level 0: a database made before levels were recorded has the first level's tables.
        level = qMax(1, q.value(0).toInt());
        q.finish();
        return true;
    };
    int level = 0;
    if (!readLevel(level))
        return fail(q.lastError().text());
    if (level >= schemaLevel()) {
        if (newer)
            *newer = level > schemaLevel();
        return true;
    }

    // BEGIN IMMEDIATE: a second program opening the file at the same moment waits instead of running
    // the same steps; the level is read again inside the lock.
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return fail(q.lastError().text());
    QString why;
    if (!readLevel(level))
        why = q.lastError().text();
    for (const Step& step : kSteps) {
        if (!why.isEmpty())
            break;
        if (step.level <= level)
            continue;
        if (!DbBuilder::runSqlScript(db, QString::fromUtf8(step.script), &why) || (step.data && !step.data(db, &why)))
            why = QStringLiteral("step %1: %2").arg(step.level).arg(why);
    }
    // PRAGMA user_version takes no bound parameter; the level is our own constant.
    if (why.isEmpty() && level < schemaLevel() &&
        !q.exec(QStringLiteral("PRAGMA user_version = %1").arg(schemaLevel())))
        why = q.lastError().text();
    if (why.isEmpty() && !q.exec(QStringLiteral("COMMIT")))
        why = q.lastError().text();
    if (!why.isEmpty()) {
        q.exec(QStringLiteral("ROLLBACK"));
        return fail(QStringLiteral("schema upgrade from level %1 failed: %2").arg(level).arg(why));
    }
    return true;
}
