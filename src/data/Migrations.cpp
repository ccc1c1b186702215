#include "data/Migrations.h"

#include "data/DbBuilder.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Step n upgrades level n − 1 to level n. Add a step at the end, with the same change in schema.sql and
// its PRAGMA user_version raised; every step is one script of statements.
struct Step
{
    int level;
    const char* script;
};

constexpr Step kSteps[] = {
    {1, ""}, // the first shipped schema
    {2, "CREATE INDEX IX_TSaleSuccess_OcrTime ON TSaleSuccess (OcrTime);"},
    {3, "DROP VIEW V_Sale;"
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
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next()) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    const int level = q.value(0).toInt();
    if (level >= schemaLevel()) {
        if (newer)
            *newer = level > schemaLevel();
        return true;
    }

    QSqlDatabase conn = db;
    if (!conn.transaction()) {
        if (error)
            *error = conn.lastError().text();
        return false;
    }
    QString why;
    bool ok = true;
    for (const Step& step : kSteps) {
        if (step.level <= level)
            continue;
        ok = DbBuilder::runSqlScript(conn, QString::fromUtf8(step.script), &why);
        if (!ok)
            break;
    }
    // PRAGMA user_version takes no bound parameter; the level is our own constant.
    if (ok && !q.exec(QStringLiteral("PRAGMA user_version = %1").arg(schemaLevel()))) {
        ok = false;
        why = q.lastError().text();
    }
    if (ok && !conn.commit()) {
        ok = false;
        why = conn.lastError().text();
    }
    if (!ok) {
        conn.rollback();
        if (error)
            *error = why;
    }
    return ok;
}
