/*
 * Checks that database files of earlier schema levels are brought up to date on opening, and that
 * a failed or unneeded upgrade leaves the file as it was. Each test builds its file in its own
 * temporary folder over a named connection, releases that connection, and then opens the file
 * through TDM or hands it to Migrations::upgrade. describe() turns a schema into a sorted list, so
 * an upgraded file can be compared with a fresh one. Where the program's own path is used,
 * Arv::setAppDir has to come before Arv::appPath.
 */
#include "common/AppPaths.h"
#include "data/DbBuilder.h"
#include "data/Migrations.h"
#include "data/TDM.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// The schema as SQLite describes it: every table's columns (in any order, since an upgrade appends
// them), every index and view by name, and a view's columns too.
static QStringList describe(const QSqlDatabase& db)
{
    QStringList out;
    QSqlQuery q(db);
    // Names starting with sqlite_ belong to SQLite itself, such as the automatic indexes behind
    // unique constraints.
    q.exec(QStringLiteral("Select type, name from sqlite_master where name not like 'sqlite_%'"));
    QList<QPair<QString, QString>> objects;
    while (q.next())
        objects.append({q.value(0).toString(), q.value(1).toString()});
    for (const auto& [type, name] : objects) {
        if (type != QLatin1String("table")) {
            out << type + u' ' + name;
            if (type != QLatin1String("view"))
                continue; // a view is also described by its columns
        }
        QSqlQuery cols(db);
        // The type is upper-cased so that text and TEXT count as the same; notnull is quoted
        // because it is an SQLite keyword. A plain column X TEXT of TEmployee comes out as
        // TEmployee|X|TEXT|0||0.
        cols.exec(QStringLiteral("Select name, upper(type), \"notnull\", dflt_value, pk from pragma_table_info('%1')")
                      .arg(name));
        while (cols.next()) {
            QStringList c{name};
            for (int i = 0; i < 5; ++i)
                c << cols.value(i).toString();
            out << c.join(u'|');
        }
    }
    // Sorting takes out the order of creation, which may differ between an upgraded and a fresh
    // file.
    out.sort();
    return out;
}

static QString fixture(const QString& name)
{
    // ARV_TEST_FIXTURES must be set before the test runs; without it the path is relative to the
    // working directory.
    return QDir(qEnvironmentVariable("ARV_TEST_FIXTURES")).filePath(name);
}

class TestMigrations : public QObject
{
    Q_OBJECT

private slots:
    // A database of every earlier level, opened by the program, ends with the schema a fresh one has.
    void everyEarlierLevelUpgrades_data()
    {
        QTest::addColumn<int>("level");
        // Level 0: made before levels were recorded, with the first level's tables.
        QTest::newRow("level not recorded") << 0;
        // Stops below the current level: were that 4, the rows would be 0, 1, 2 and 3. Raising the
        // level adds a row by itself, which then needs its own schema/levelN.sql.
        for (int level = 1; level < Migrations::schemaLevel(); ++level)
            QTest::addRow("level %d", level) << level;
    }
    void everyEarlierLevelUpgrades()
    {
        QFETCH(int, level);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        Arv::setAppDir(dir.path());

        const QString fresh = dir.filePath(QStringLiteral("fresh.dat"));
        QVERIFY(buildFreshDatabase(fresh));
        QStringList expected;
        {
            // The handle has a block of its own because removeDatabase() must run after the last
            // QSqlDatabase and QSqlQuery of the connection are gone; Qt otherwise warns that it is
            // still in use.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fresh"));
            db.setDatabaseName(fresh);
            QVERIFY(db.open());
            expected = describe(db);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fresh"));

        // Level 0 borrows the script of level 1, as qMax(1, 0) is 1; level 2 reads level2.sql.
        QFile script(fixture(QStringLiteral("schema/level%1.sql").arg(qMax(1, level))));
        QVERIFY2(script.open(QIODevice::ReadOnly), qPrintable(script.fileName()));
        const QString old = Arv::appPath(TDM::databaseRelativePath());
        // SQLite creates a missing file but not a missing folder.
        QVERIFY(QDir().mkpath(QFileInfo(old).absolutePath()));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("old"));
            db.setDatabaseName(old);
            QVERIFY(db.open());
            QString error;
            QVERIFY2(DbBuilder::runSqlScript(db, QString::fromUtf8(script.readAll()), &error), qPrintable(error));
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("Insert into TPara (ID) values (1)")));
            QVERIFY(q.exec(QStringLiteral("Insert into TBuy (Name, Email) values ('老客户', 'a@b.cn')")));
            QVERIFY(q.exec(QStringLiteral("PRAGMA user_version = %1").arg(level)));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("old"));

        QString error;
        QVERIFY2(TDM::open(&error), qPrintable(error));
        QCOMPARE(TDM::GetDataBySQL(QStringLiteral("PRAGMA user_version")), QString::number(Migrations::schemaLevel()));
        QCOMPARE(describe(Db::connection()), expected);
        // The house's rows stay; opened again, nothing is run twice.
        QCOMPARE(TDM::GetDataBySQL(QStringLiteral("Select Name from TBuy where Email='a@b.cn'")), u"老客户"_s);
        TDM::close();
        QVERIFY2(TDM::open(&error), qPrintable(error));
        QCOMPARE(TDM::GetDataBySQL(QStringLiteral("Select count(*) from TBuy")), u"1"_s);
        TDM::close();
    }

    // A step that fails (a table of that name made by hand) rolls the whole upgrade back: the file keeps
    // its level and its rows, and the program does not open it.
    void failedStepLeavesTheOldLevel()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("ZYDB.dat"));
        QFile script(fixture(QStringLiteral("schema/level1.sql")));
        QVERIFY(script.open(QIODevice::ReadOnly));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("hand"));
            db.setDatabaseName(file);
            QVERIFY(db.open());
            // The hand-made TEmployee is in place before the upgrade reaches the step it blocks;
            // its one row shows later that the table was not replaced.
            QVERIFY(DbBuilder::runSqlScript(db, QString::fromUtf8(script.readAll()) +
                                                    u"Insert into TPara (ID) values (1);"
                                                    u"CREATE TABLE TEmployee (X TEXT); Insert into TEmployee values ('keep');"_s));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("hand"));

        QString error;
        QVERIFY(!TDM::openFile(file, &error));
        // The message has to name the level the file stayed at, and a failed open must not leave
        // TDM open.
        QVERIFY2(error.contains(QLatin1String("level 1")), qPrintable(error));
        QVERIFY(!TDM::isOpen());
        {
            // TDM refuses this file, so it is inspected over a plain connection that runs no
            // upgrade.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
            db.setDatabaseName(file);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("PRAGMA user_version")) && q.next());
            QCOMPARE(q.value(0).toInt(), 1);
            QVERIFY(q.exec(QStringLiteral("Select X from TEmployee")) && q.next());
            QCOMPARE(q.value(0).toString(), u"keep"_s);
            // The steps before the failing one were rolled back too.
            QVERIFY(!q.exec(QStringLiteral("Select Address from TBuyLinker")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("check"));
    }

    // An upgrade brings the shipped letter templates only for the letter kinds the house has none of.
    void upgradeAddsMissingLetterTemplates()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        Arv::setAppDir(dir.path());
        QFile script(fixture(QStringLiteral("schema/level2.sql")));
        QVERIFY(script.open(QIODevice::ReadOnly));
        const QString old = Arv::appPath(TDM::databaseRelativePath());
        QVERIFY(QDir().mkpath(QFileInfo(old).absolutePath()));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("old"));
            db.setDatabaseName(old);
            QVERIFY(db.open());
            QVERIFY(DbBuilder::runSqlScript(db, QString::fromUtf8(script.readAll())));
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("Insert into TPara (ID) values (1)")));
            QVERIFY(q.exec(QStringLiteral("Insert into TWordModel (ModelName, UseType, ResType, NowUse) "
                                          "values ('本公司成交书', 1, 3, 0)")));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("old"));
        QString error;
        QVERIFY2(TDM::open(&error), qPrintable(error));
        RowSet rs;
        QVERIFY(Db::load(rs, QStringLiteral("Select UseType, ModelName from TWordModel order by UseType, ID")));
        // One house template and three shipped ones make 4 rows. Ordering by UseType puts the
        // house's in row 1, so rows 0, 2 and 3 must carry the shipped suffix.
        QCOMPARE(rs.rowCount(), 4);
        QCOMPARE(rs.value(1, 1).toString(), QStringLiteral("本公司成交书")); // the house's own, alone of its kind
        for (int r : {0, 2, 3})
            QVERIFY(rs.value(r, 1).toString().endsWith(QStringLiteral("（通用）")));
        TDM::close();
    }

    // A database written by a newer program is opened without being touched.
    void newerLevelIsLeftAlone()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("newer.dat"));
        QVERIFY(buildFreshDatabase(file));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("newer"));
            db.setDatabaseName(file);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("PRAGMA user_version = %1").arg(Migrations::schemaLevel() + 5)));
            bool newer = false;
            // Called directly, without TDM: a newer file counts as success, and the flag is what
            // reports it. It starts false, so true can only come from the call.
            QVERIFY(Migrations::upgrade(db, nullptr, &newer));
            QVERIFY(newer);
            QVERIFY(q.exec(QStringLiteral("PRAGMA user_version")) && q.next());
            QCOMPARE(q.value(0).toInt(), Migrations::schemaLevel() + 5);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("newer"));
    }
};

// The SQL drivers are plugins and need a QCoreApplication, which this macro creates without a GUI.
QTEST_GUILESS_MAIN(TestMigrations)
#include "tst_migrations.moc"
