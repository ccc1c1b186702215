// Backup archives and their restore: the round trip, archives a restore must refuse without touching
// DB, and backups that fail without harming an earlier archive.
#include "../support/AdminTestSupport.h"

#include "../support/FreshAppFolder.h"
#include "admin/BackupArchive.h"
#include "admin/RestoreArchive.h"
#include "data/RowSet.h"

#include <QProcess>
#include <QRandomGenerator>

using Restore::StagedRestore;
using Restore::Verdict;

namespace {

// DB as a house has it after a while: pictures, letters, an attachment and a folder with Chinese
// names, an empty letter folder.
void fillDbFolder(const QString& db)
{
    // The fixed seed 7 gives the same 60000 bytes on every run, and noise like this hardly
    // compresses, unlike the short texts and the repeated 'p' below.
    QByteArray picture(60000, Qt::Uninitialized);
    QRandomGenerator rng(7);
    for (char& c : picture)
        c = char(rng.bounded(256));
    QVERIFY(AdminTest::writeFile(db + QStringLiteral("/FJImage/20240315093000.JPG"), picture));
    QVERIFY(AdminTest::writeFile(db + QStringLiteral("/SaleEnDoc/12.RVF"), "<html><body>成交确认书</body></html>"));
    QVERIFY(AdminTest::writeFile(db + QStringLiteral("/PubFJ/公告附件（红头）.pdf"), QByteArray(5000, 'p')));
    QVERIFY(AdminTest::writeFile(db + QStringLiteral("/中文目录/子目录/说明 文档.txt"), "第一行\r\n第二行\r\n"));
    // An empty folder leaves a trace in an archive only as an entry of its own, "HighPriceDoc/",
    // which the round trip looks for.
    QVERIFY(QDir().mkpath(db + QStringLiteral("/HighPriceDoc")));
    QVERIFY(Db::exec(QStringLiteral("insert into TPubMain (PubCode, PubTitle) values (?, ?)"),
                     {QStringLiteral("GG-001"), QStringLiteral("春季土地使用权拍卖公告")}));
}

// The DB folder without the live database's own files.
QMap<QString, QByteArray> documents(const QString& db)
{
    // The prefix also drops ZYDB.dat-wal and ZYDB.dat-shm, whose bytes change with use. The round
    // trip checks the database by queries after reopening it instead.
    QMap<QString, QByteArray> all = AdminTest::fingerprint(db);
    all.removeIf([](const auto& it) { return it.key().startsWith(QLatin1String("ZYDB.dat")); });
    return all;
}

QStringList leftovers(const QString& appDir)
{
    // Matches entries beside DB whose names begin with "DB.", hidden ones included; DB itself has
    // no dot and is not listed. The tests expect an empty list after a restore, whether it
    // succeeded or was refused.
    return QDir(appDir).entryList({QStringLiteral("DB.*")}, QDir::AllEntries | QDir::Hidden);
}

} // namespace

// The tests that work on files build a FreshAppFolder of their own, so no file or row passes from
// one to the next. entryNames checks a function on plain strings and needs no folder.
class TestBackupRestore : public QObject
{
    Q_OBJECT
private slots:
    void roundTripRestoresEveryFile();
    void refusedArchivesLeaveDbUntouched_data();
    void refusedArchivesLeaveDbUntouched();
    void failedBackupKeepsTheEarlierArchive();
    void entryNames_data();
    void entryNames();
};

// Backs up a filled DB, has outside tools read the archive, changes DB, restores it and compares
// the result with the state noted before the backup.
void TestBackupRestore::roundTripRestoresEveryFile()
{
    FreshAppFolder app;
    QVERIFY(app.ok);
    const QString db = Arv::appPath(QStringLiteral("DB"));
    fillDbFolder(db);
    const QMap<QString, QByteArray> before = documents(db);
    const QString archive = Arv::appPath(QStringLiteral("Bak/20240315.PMBK"));
    // The target folder must exist beforehand: writeArchive fails on a missing one, as
    // failedBackupKeepsTheEarlierArchive shows.
    QVERIFY(QDir().mkpath(Arv::appPath(QStringLiteral("Bak"))));
    QString error;
    QVERIFY2(Backup::writeArchive(db, QStringLiteral("ZYDB.dat"), archive, &error), qPrintable(error));

    // Standard tools read it: unzip tests every entry; names are UTF-8 and marked so; the database comes
    // first and without the files of the open connection.
    const QString unzip = QStandardPaths::findExecutable(QStringLiteral("unzip"));
    QVERIFY2(!unzip.isEmpty(), "unzip is missing (scripts/install-deps installs it)");
    QProcess test;
    // With -t unzip unpacks the entries in memory and compares their checksums; a non-zero exit
    // code means that it found a fault.
    test.start(unzip, {QStringLiteral("-tq"), archive});
    QVERIFY(test.waitForFinished(60000));
    QVERIFY2(test.exitCode() == 0, test.readAllStandardOutput().constData());
    QProcess list;
    // Prints one line per entry as name|flag|method. Bit 0x800 of the zip flags marks a UTF-8
    // name, so the middle field is 2048 when it is set and 0 otherwise.
    list.start(AdminTest::python(),
               {QStringLiteral("-c"),
                QStringLiteral("import sys, zipfile\n"
                               "for i in zipfile.ZipFile(sys.argv[1]).infolist():\n"
                               "    print(i.filename, i.flag_bits & 0x800, i.compress_type, sep='|')"),
                archive});
    QVERIFY(list.waitForFinished(60000));
    const QStringList rows =
        QString::fromUtf8(list.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(!rows.isEmpty());
    QCOMPARE(rows.first().section(QLatin1Char('|'), 0, 0), QStringLiteral("ZYDB.dat"));
    QStringList names;
    for (const QString& r : rows) {
        const QStringList f = r.split(QLatin1Char('|'));
        names << f[0];
        // Folder entries end in a slash and have no content to compress, so the method is checked
        // for files only.
        if (!f[0].endsWith(QLatin1Char('/')))
            QCOMPARE(f[2], QStringLiteral("8")); // deflate
        bool ascii = true;
        for (QChar c : f[0])
            ascii = ascii && c.unicode() < 0x80;
        // Plain ASCII names read the same with or without the mark, so it is demanded only where
        // it matters: "PubFJ/公告附件（红头）.pdf" must print 2048, while "HighPriceDoc/" may print 0.
        if (!ascii)
            QCOMPARE(f[1], QStringLiteral("2048"));
    }
    for (const QString& expected :
         {QStringLiteral("PubFJ/公告附件（红头）.pdf"), QStringLiteral("中文目录/子目录/说明 文档.txt"),
          QStringLiteral("HighPriceDoc/"), QStringLiteral("FJImage/20240315093000.JPG")})
        QVERIFY2(names.contains(expected), qPrintable(expected));
    // The hyphen keeps ZYDB.dat itself out of this check and catches the -wal and -shm files
    // beside it.
    for (const QString& n : names)
        QVERIFY2(!n.startsWith(QLatin1String("ZYDB.dat-")), qPrintable(n));

    // The day goes on: rows and files change.
    QVERIFY(Db::exec(QStringLiteral("insert into TPubMain (PubCode) values ('GG-002')")));
    // One file goes, one folder tree goes and one new file appears. Comparing the whole map
    // afterwards therefore demands that the restore brings back the first two and also removes
    // later.JPG.
    QVERIFY(QFile::remove(db + QStringLiteral("/PubFJ/公告附件（红头）.pdf")));
    QVERIFY(QDir(db + QStringLiteral("/中文目录")).removeRecursively());
    QVERIFY(AdminTest::writeFile(db + QStringLiteral("/FJImage/later.JPG"), "later"));

    StagedRestore restore(db, QStringLiteral("ZYDB.dat"));
    // Staging runs while the program's connection is still open; only the swap needs it closed,
    // because that replaces the database file the connection is using.
    QCOMPARE(restore.stage(archive), Verdict::Ready);
    TDM::close();
    QVERIFY2(restore.swapIn(), qPrintable(restore.detail()));
    QCOMPARE(documents(db), before);
    QVERIFY2(leftovers(app.dir.path()).isEmpty(), qPrintable(leftovers(app.dir.path()).join(u' ')));
    // The connection was closed for the swap, so the queries below need a new one, which reads the
    // restored file.
    QVERIFY(TDM::open(&error));
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("select group_concat(PubCode || ':' || PubTitle) from TPubMain")),
             QStringLiteral("GG-001:春季土地使用权拍卖公告"));
}

// Each row holds a Python snippet that builds one archive, the verdict expected from stage() and a
// fragment of the detail text. The fragment matters because nearly all rows share the verdict
// Damaged: without it a row could pass on being refused for another reason.
void TestBackupRestore::refusedArchivesLeaveDbUntouched_data()
{
    QTest::addColumn<QString>("snippet");
    QTest::addColumn<int>("verdict");
    QTest::addColumn<QString>("why"); // which check refused it
    const int damaged = int(Verdict::Damaged);
    // The archive carries a sound database as well, so the entry name is the only ground for
    // refusing it. The same holds for the other rows on names.
    QTest::newRow("zip-slip") << "archive([('ZYDB.dat', db), ('../evil.txt', b'x')])" << damaged << "unsafe entry name";
    // Starting with a real folder does not help: from DB the path goes into FJImage, back to DB
    // and then one level above it, to evil.txt beside DB.
    QTest::newRow("zip-slip inside a folder")
        << "archive([('ZYDB.dat', db), ('FJImage/../../evil.txt', b'x')])" << damaged << "unsafe entry name";
    // @ABS@ is replaced with the test's own folder when the row runs, since that path is not known
    // here.
    QTest::newRow("absolute path") << "archive([('ZYDB.dat', db), ('@ABS@/evil-abs.txt', b'x')])" << damaged
                                   << "unsafe entry name";
    QTest::newRow("drive letter") << "archive([('ZYDB.dat', db), ('C:/evil.txt', b'x')])" << damaged
                                  << "unsafe entry name";
    // The raw string hands Python two backslashes, which its literal reads as one, so the entry is
    // named FJImage\..\..\evil.txt.
    QTest::newRow("backslash escape") << R"(archive([('ZYDB.dat', db), ('FJImage\\..\\..\\evil.txt', b'x')]))"
                                      << damaged << "unsafe entry name";
    QTest::newRow("GBK name without the UTF-8 mark")
        << "archive([('ZYDB.dat', db), (Gbk('FJImage/拍品图片.JPG'), b'x')])" << damaged << "not stored as UTF-8";
    // The content is 256 * 400 = 102400 bytes. A zip file keeps its directory at the end, so
    // cutting off the second half removes it and the rest no longer counts as an archive.
    QTest::newRow("truncated archive") << "archive([('ZYDB.dat', db), ('FJImage/a.JPG', bytes(range(256)) * 400)])\n"
                                          "d = open(path, 'rb').read()\nopen(path, 'wb').write(d[:len(d) // 2])"
                                       << damaged << "Not a zip archive";
    // Entries are stored uncompressed so that MARKER can be found in the file's bytes. Flipping
    // the lowest bit of its fourth letter turns K (0x4B) into J (0x4A): the length stays right and
    // only the checksum disagrees.
    QTest::newRow("checksum mismatch")
        << "archive([('ZYDB.dat', db), ('SaleEnDoc/1.RVF', b'MARKER' * 50)], zipfile.ZIP_STORED)\n"
           "d = bytearray(open(path, 'rb').read())\nd[d.find(b'MARKER') + 3] ^= 1\nopen(path, 'wb').write(d)"
        << damaged << "CRC";
    // The two names differ only in case and would be one file on a file system that ignores case,
    // so the second would overwrite the first.
    QTest::newRow("entry stored twice") << "archive([('ZYDB.dat', db), ('a.txt', b'1'), ('A.TXT', b'2')])" << damaged
                                        << "stored twice";
    QTest::newRow("garbage database") << "archive([('ZYDB.dat', b'garbage' * 5000)])" << damaged
                                      << "not an SQLite file";
    // Only bytes 4096 to 8191 are overwritten. The header at the start of the file survives, so
    // the database still looks like SQLite and is caught by the integrity check rather than by the
    // test for the file type.
    QTest::newRow("damaged database")
        << "d = bytearray(db)\nd[4096:8192] = bytes([0xA5]) * 4096\narchive([('ZYDB.dat', bytes(d))])" << damaged
        << "integrity_check";
    // This database is whole and passes as SQLite; what gives it away is that the program's
    // parameter table is absent.
    QTest::newRow("another program's SQLite file")
        << "import sqlite3, os\nt = path + '.other'\nc = sqlite3.connect(t)\nc.execute('create table X (a)')\n"
           "c.commit()\nc.close()\narchive([('ZYDB.dat', open(t, 'rb').read())])\nos.remove(t)"
        << damaged << "no parameter table";
    QTest::newRow("no database") << "archive([('FJImage/a.JPG', b'x')])" << damaged << "no ZYDB.dat";
    // Begins with the letters PK like a real zip file, but zeros follow, so a look at the first
    // two bytes alone would not be enough.
    QTest::newRow("not an archive") << "open(path, 'wb').write(b'PK' + bytes(3000))" << damaged << "Not a zip archive";
    // The one row with another verdict: an Access header is recognised and reported as
    // OlderDatabase, not as damage.
    QTest::newRow("Access database of an earlier installation")
        << "archive([('ZYDB.dat', b'\\x00\\x01\\x00\\x00Standard Jet DB\\x00' + bytes(4000))])"
        << int(Verdict::OlderDatabase) << "Access file";
}

void TestBackupRestore::refusedArchivesLeaveDbUntouched()
{
    QFETCH(QString, snippet);
    QFETCH(int, verdict);
    QFETCH(QString, why);
    FreshAppFolder app;
    QVERIFY(app.ok);
    const QString db = Arv::appPath(QStringLiteral("DB"));
    fillDbFolder(db);

    // A sound database for the archives to carry, outside DB.
    const QString sound = Arv::appPath(QStringLiteral("sound.dat"));
    QString error;
    QVERIFY2(buildFreshDatabase(sound, &error), qPrintable(error));
    const QString archive = Arv::appPath(QStringLiteral("bad.PMBK"));
    snippet.replace(QStringLiteral("@ABS@"), app.dir.path());
    QVERIFY2(AdminTest::makeArchive(archive, sound, snippet, &error), qPrintable(error));

    // The full fingerprint is used here, not documents(), because a refused restore must leave the
    // live database files alone too.
    const QMap<QString, QByteArray> before = AdminTest::fingerprint(db);
    StagedRestore restore(db, QStringLiteral("ZYDB.dat"));
    QCOMPARE(int(restore.stage(archive)), verdict);
    QVERIFY2(restore.detail().contains(why), qPrintable(restore.detail()));
    // After a refusal there is nothing staged to put in place, so swapIn() must decline even if a
    // caller ignores the verdict.
    QVERIFY(!restore.swapIn());
    QCOMPARE(AdminTest::fingerprint(db), before);
    QVERIFY2(leftovers(app.dir.path()).isEmpty(), qPrintable(leftovers(app.dir.path()).join(u' ')));
    // The folder above DB is where "../evil.txt" would land if an entry name were followed as
    // written.
    QVERIFY(!QFileInfo::exists(app.dir.filePath(QStringLiteral("evil.txt"))));
    QVERIFY(!QFileInfo::exists(app.dir.filePath(QStringLiteral("evil-abs.txt"))));
    // The program's connection went on working throughout.
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("select PubCode from TPubMain")), QStringLiteral("GG-001"));
}

// Makes one good archive, then lets two backups fail in different ways and checks that the good
// one keeps its bytes and stays alone in its folder.
void TestBackupRestore::failedBackupKeepsTheEarlierArchive()
{
    FreshAppFolder app;
    QVERIFY(app.ok);
    const QString db = Arv::appPath(QStringLiteral("DB"));
    fillDbFolder(db);
    const QString bak = Arv::appPath(QStringLiteral("Bak"));
    QVERIFY(QDir().mkpath(bak));
    const QString archive = bak + QStringLiteral("/20240315.Pmbk");
    QString error;
    QVERIFY2(Backup::writeArchive(db, QStringLiteral("ZYDB.dat"), archive, &error), qPrintable(error));
    const QByteArray good = AdminTest::readFile(archive);

    // A target folder that does not exist: nothing is written anywhere.
    QVERIFY(!Backup::writeArchive(db, QStringLiteral("ZYDB.dat"), bak + QStringLiteral("/missing/x.PMBK"), &error));
    // A failed backup must not create the missing folder either.
    QVERIFY(!QFileInfo::exists(bak + QStringLiteral("/missing")));

    // The database cannot be read: the same day's archive stays as it was, and nothing else is left.
    TDM::close();
    // Without these files SQLite has no logged pages to read in place of the overwritten main
    // file. They may already be gone after the close, so the result of the removal is ignored.
    for (const char* f : {"/ZYDB.dat-wal", "/ZYDB.dat-shm"})
        QFile::remove(db + QLatin1String(f));
    // 8192 bytes of 'z' have no SQLite header, so reading the database fails.
    QVERIFY(AdminTest::writeFile(db + QStringLiteral("/ZYDB.dat"), QByteArray(8192, 'z')));
    QVERIFY(!Backup::writeArchive(db, QStringLiteral("ZYDB.dat"), archive, &error));
    QCOMPARE(AdminTest::readFile(archive), good);
    // Hidden entries are listed as well, so a temporary file left by the failed attempt would show
    // up here.
    QCOMPARE(QDir(bak).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("20240315.Pmbk")});
}

void TestBackupRestore::entryNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("safe");
    QTest::newRow("database") << "ZYDB.dat" << true;
    QTest::newRow("Chinese file in a folder") << "中文目录/子目录/说明 文档.txt" << true;
    QTest::newRow("folder") << "HighPriceDoc/" << true;
    // Only a part that consists of exactly two dots is a step upwards; dots within a longer name
    // are ordinary characters.
    QTest::newRow("dots inside a name") << "a..b/c...txt" << true;
    QTest::newRow("parent") << "../x" << false;
    QTest::newRow("parent at the end") << "FJImage/.." << false;
    QTest::newRow("current folder") << "./x" << false;
    // An empty part is refused in the middle of a name, whereas the single slash that ends
    // "HighPriceDoc/" marks a folder and is allowed.
    QTest::newRow("empty part") << "FJImage//x" << false;
    QTest::newRow("absolute") << "/etc/passwd" << false;
    // On Windows "C:x" means x in the current folder of drive C, so a drive letter leads out of
    // the target even without a slash.
    QTest::newRow("drive") << "C:x" << false;
    QTest::newRow("backslash") << "FJImage\\x" << false;
    QTest::newRow("control character") << "a\nb" << false;
    QTest::newRow("empty") << "" << false;
}

void TestBackupRestore::entryNames()
{
    QFETCH(QString, name);
    QFETCH(bool, safe);
    QCOMPARE(Restore::isSafeEntryName(name), safe);
}

// No widgets are used, so a QCoreApplication is enough and no display is needed.
QTEST_GUILESS_MAIN(TestBackupRestore)
#include "tst_backuprestore.moc"
