// Databases of earlier schema levels are upgraded in place when they are opened.
#include "common/AppPaths.h"
#include "data/DbBuilder.h"
#include "data/RowSet.h"
#include "data/TDM.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString readText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A database as the first release built it: its schema, the shipped rows, one bidder; `level` is
// what its user_version records (0: made before levels were recorded). `extra` runs last.
bool buildOldDatabase(const QString& file, int level, const QString& extra = {})
{
    const QString name = QStringLiteral("old_%1").arg(level);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        QString error;
        ok = db.open() &&
             DbBuilder::runSqlScript(db, readText(QStringLiteral(ARV_FIXTURES "/schema_level1.sql")), &error) &&
             DbBuilder::runSqlScript(db, readText(QStringLiteral(":/arv/data/seed.sql")), &error) &&
             DbBuilder::runSqlScript(db,
                                     QStringLiteral("Insert into TBuy (Name, Email) values ('老客户', 'a@b.cn');"
                                                    "PRAGMA user_version = %1;")
                                             .arg(level) +
                                         extra,
                                     &error);
        if (!ok)
            qWarning("%s", qPrintable(error));
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

} // namespace

class TestSchemaUpgrade : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { TDM::close(); }
    void earlierLevelsUpgradeInPlace_data();
    void earlierLevelsUpgradeInPlace();
    void failedStepLeavesTheOldLevel();
};

void TestSchemaUpgrade::earlierLevelsUpgradeInPlace_data()
{
    QTest::addColumn<int>("level");
    QTest::newRow("level 0 (unrecorded)") << 0;
    QTest::newRow("level 1") << 1;
}

void TestSchemaUpgrade::earlierLevelsUpgradeInPlace()
{
    QFETCH(int, level);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("ZYDB.dat"));
    QVERIFY(buildOldDatabase(file, level));

    QString error;
    QVERIFY2(TDM::openFile(file, &error), qPrintable(error));
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("PRAGMA user_version")), QString::number(DbBuilder::kSchemaLevel));
    // The old rows are still there, and the staff table takes rows with its defaults.
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("Select Name from TBuy where Email='a@b.cn'")), QStringLiteral("老客户"));
    QVERIFY(Db::exec(QStringLiteral("Insert into TEmployee (Name, EMail) values (?, ?)"),
                     {QStringLiteral("张三"), QStringLiteral("z@h.cn")}));
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("Select Mobile || '|' || Note from TEmployee")), QStringLiteral("|"));

    // Opening again changes nothing.
    TDM::close();
    QVERIFY(TDM::openFile(file, &error));
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("Select count(*) from TEmployee")), QStringLiteral("1"));
}

void TestSchemaUpgrade::failedStepLeavesTheOldLevel()
{
    // A table of that name made by hand: the step fails and the whole upgrade is rolled back.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("ZYDB.dat"));
    QVERIFY(buildOldDatabase(
        file, 1, QStringLiteral("CREATE TABLE TEmployee (X TEXT); Insert into TEmployee values ('keep');")));

    QString error;
    QVERIFY(!TDM::openFile(file, &error));
    QVERIFY2(error.contains(QLatin1String("level 1")), qPrintable(error));
    QVERIFY(!TDM::isOpen());

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
    db.setDatabaseName(file);
    QVERIFY(db.open());
    QSqlQuery q(db);
    QVERIFY(q.exec(QStringLiteral("PRAGMA user_version")) && q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    QVERIFY(q.exec(QStringLiteral("Select X from TEmployee")) && q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("keep"));
}

QTEST_GUILESS_MAIN(TestSchemaUpgrade)
#include "tst_schemaupgrade.moc"
