// Installing a verified update all or nothing: staged files, scripts and stamp in one transaction,
// every failure rolled back to the old files byte for byte.
#include "../support/FreshAppFolder.h"
#include "UpdateTestSupport.h"
#include "data/RowSet.h"
#include "update/UpdateInstaller.h"

#include <QDirIterator>
#include <QTest>

using namespace UpdateTest;

namespace {

// Every file below `dir` with its bytes, database files left out.
QMap<QString, QByteArray> snapshot(const QString& dir)
{
    // Keyed by path relative to the folder, so two snapshots are equal exactly when the same files
    // hold the same bytes. Empty folders do not show.
    QMap<QString, QByteArray> out;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        const QString rel = QDir(dir).relativeFilePath(f);
        // The database is checked by queries instead, since its file may change even when a
        // transaction is rolled back. The package folder is the source of the update, not part of
        // the installation.
        if (!rel.startsWith(QLatin1String("DB/")) && !rel.startsWith(QLatin1String("pkg/")))
            out.insert(rel, readFile(f));
    }
    return out;
}

QString stamp()
{
    return TDM::GetDataBySQL(QStringLiteral("SELECT ClientVerExd FROM TPara"));
}

// Relies on GetDataBySQL giving an empty text when no row is found.
bool tableExists(const QString& name)
{
    return !TDM::GetDataBySQL(QStringLiteral("SELECT name FROM sqlite_master WHERE name=?"), {name}).isEmpty();
}

} // namespace

class TestUpdateInstaller : public QObject
{
    Q_OBJECT
private slots:
    void install_data();
    void install();
};

// "fault" names the obstacle that install() sets up, empty for none. "failedEntry" is the entry
// that must be blamed, written with its CLIENT or SQL folder and a backslash.
void TestUpdateInstaller::install_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("failedEntry");
    QTest::newRow("all goes in") << ""
                                 << "";
    // Help\a.txt is installed before New\b.bin, so this failure comes when one file is already
    // replaced and has to be put back.
    QTest::newRow("second file cannot be renamed in") << "rename"
                                                      << "CLIENT\\New\\b.bin";
    // The first script has run by then, so its table must disappear as well.
    QTest::newRow("script fails") << "script"
                                  << "SQL\\02.sql";
    QTest::newRow("folder of a file is a file") << "parentIsFile"
                                                << "CLIENT\\New\\b.bin";
    QTest::newRow("target is a folder") << "targetIsFolder"
                                        << "CLIENT\\New\\b.bin";
}

void TestUpdateInstaller::install()
{
    QFETCH(QString, fault);
    QFETCH(QString, failedEntry);
    FreshAppFolder app;
    QVERIFY(app.ok);
    const QString root = app.dir.path() + QLatin1Char('/');
    // The old stamp, which every failing row must find unchanged at the end.
    QVERIFY(Db::exec(QStringLiteral("UPDATE TPara SET ClientVerExd='2024010101'")));

    QVERIFY(writeFile(root + QStringLiteral("Help/a.txt"), "old a"));
    QVERIFY(writeFile(root + QStringLiteral("pkg/CLIENT/Help/a.txt"), "new a"));
    QVERIFY(writeFile(root + QStringLiteral("pkg/CLIENT/New/b.bin"), "new b"));
    QVERIFY(writeFile(root + QStringLiteral("pkg/SQL/01.sql"),
                      "CREATE TABLE TUpd1(x);\r\nINSERT INTO TUpd1 VALUES(1);\r\n"));
    // In the faulty script the first batch creates TUpd2 and the second fails, so the rollback
    // must also undo the part of the script that worked.
    QVERIFY(writeFile(root + QStringLiteral("pkg/SQL/02.sql"),
                      fault == u"script" ? "CREATE TABLE TUpd2(x);\r\nGO\r\nINSERT INTO TMissing VALUES(1);\r\n"
                                         : "CREATE TABLE TUpd2(x);\r\n"));
    // Blocks the folder New, which b.bin needs. The file is part of the snapshot below, so it has
    // to survive the failed update unchanged.
    if (fault == u"parentIsFile")
        QVERIFY(writeFile(root + QStringLiteral("New"), "a file where the folder should be"));
    if (fault == u"targetIsFolder")
        QVERIFY(QDir().mkpath(root + QStringLiteral("New/b.bin")));
    // Taken after the obstacles are in place and before the installer exists, so it is the exact
    // state a failure must return to.
    const QMap<QString, QByteArray> before = snapshot(root);

    UpdateInstaller installer(root, root + QStringLiteral("pkg/"));
    // Scripts and programs are added in turn on purpose: the labels expected below show all
    // scripts running first, then the files, each kind in the order added.
    installer.addScript(QStringLiteral("01.sql"));
    installer.addProgram(QStringLiteral("Help\\a.txt"));
    installer.addScript(QStringLiteral("02.sql"));
    installer.addProgram(QStringLiteral("New\\b.bin"));
    if (fault == u"rename") {
        // Refuses just the rename that ends at New/b.bin. Others go through, including a name with
        // a suffix such as New/b.bin.arvold, so the installer can still put the old files back.
        installer.setRenameForTest([](const QString& from, const QString& to) {
            return !to.endsWith(QLatin1String("New/b.bin")) && QFile::rename(from, to);
        });
    }

    UpdateInstaller::Failure failure;
    QStringList labels;
    // A fault may show up here or in apply(). Both fill the same failure, and the checks below do
    // not ask which step found it.
    bool ok = installer.stage(&failure);
    if (ok) {
        // Staged beside the targets; nothing in place has changed yet.
        QCOMPARE(readFile(root + QStringLiteral("Help/a.txt.arvnew")), QByteArray("new a"));
        QCOMPARE(readFile(root + QStringLiteral("Help/a.txt")), QByteArray("old a"));
        ok = installer.apply(
            Db::connection(), QStringLiteral("2024020101"), [&labels](const QString& s) { labels << s; }, &failure);
    }
    QCOMPARE(ok, fault.isEmpty());

    if (ok) {
        QCOMPARE(readFile(root + QStringLiteral("Help/a.txt")), QByteArray("new a"));
        QCOMPARE(readFile(root + QStringLiteral("New/b.bin")), QByteArray("new b"));
        QVERIFY(tableExists(QStringLiteral("TUpd1")) && tableExists(QStringLiteral("TUpd2")));
        // Exactly one row: the script ran once and its second statement was not skipped.
        QCOMPARE(TDM::GetDataBySQL(QStringLiteral("SELECT count(*) FROM TUpd1")), QStringLiteral("1"));
        QCOMPARE(stamp(), QStringLiteral("2024020101"));
        QCOMPARE(labels, (QStringList{QStringLiteral("正在更新脚本：01.sql"), QStringLiteral("更新脚本：01.sql完成"),
                                      QStringLiteral("正在更新脚本：02.sql"), QStringLiteral("更新脚本：02.sql完成"),
                                      QStringLiteral("正在更新客户端更新文件：Help\\a.txt"),
                                      QStringLiteral("正在更新客户端更新文件：New\\b.bin")}));
        // Neither staged files nor backups may remain after success.
        const QStringList left = snapshot(root).keys().filter(QRegularExpression(QStringLiteral("\\.arv(new|old)$")));
        QVERIFY2(left.isEmpty(), qPrintable(left.join(u' ')));
        return;
    }
    QCOMPARE(failure.entry, failedEntry);
    // The wording depends on the fault, so the test asks only that a reason is given.
    QVERIFY(!failure.reason.isEmpty());
    QCOMPARE(snapshot(root), before); // old files byte for byte, no staged or backup file left
    QCOMPARE(stamp(), QStringLiteral("2024010101"));
    // Holds for every fault: a script that had already succeeded leaves no table behind when a
    // later step fails.
    QVERIFY(!tableExists(QStringLiteral("TUpd1")) && !tableExists(QStringLiteral("TUpd2")));
}

QTEST_GUILESS_MAIN(TestUpdateInstaller)
#include "tst_updateinstaller.moc"
