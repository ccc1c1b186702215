/*
 * Tests the creation of the program's folder: splitting SQL scripts into statements, building a
 * new database file, and laying out folders, templates and distributed files around it. Each
 * layout test works in its own temporary folder. To look inside a database it points the
 * application folder there and then opens TDM, a connection shared by the whole process, which it
 * closes before the layout runs again. Much of the testing concerns repeated runs, which must
 * leave existing data and changed files as they are.
 */
#include "common/AppPaths.h"
#include "data/DbBuilder.h"
#include "data/RowSet.h"
#include "data/TDM.h"
#include "display/LabelFile.h"
#include "display/ShippedTemplates.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

class TestDbBuilder : public QObject
{
    Q_OBJECT

private slots:
    void splitStatements_data();
    void splitStatements();
    void buildRefusesAnExistingFile();
    void layoutCreatesFoldersDatabaseAndTemplates();
    void layoutNeverOverwritesADatabase();
    void layoutKeepsTemplateFilesTheHouseChanged();
    void layoutRemoteSiteBuildsItsOwnFile();
    void layoutCopiesOnlyMissingDistFiles();
};

namespace {

// A missing file and an empty one both give an empty array, so tests for absence use
// QFileInfo::exists instead.
QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates the parent folders first, and replaces the contents of an existing file. Success means
// that the full byte count was accepted.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Wraps layoutAppFolder with the defaults of most tests: no distribution folder and not a remote
// site. The error goes to the log because callers only check the returned bool.
bool layout(const QTemporaryDir& dir, const QString& dist = QString(), bool remote = false)
{
    QString error;
    const bool ok = layoutAppFolder(dir.path(), dist, remote, &error, writeShippedDisplayFiles);
    if (!ok)
        qWarning("layout failed: %s", qPrintable(error));
    return ok;
}

// Joins the label texts with a bar so that one search covers the template, and the joined text can
// serve as the failure message.
QString allText(const QList<TDisplayText>& labels)
{
    QStringList texts;
    for (const TDisplayText& t : labels)
        texts << t.Text;
    return texts.join(u'|');
}

} // namespace

void TestDbBuilder::splitStatements_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("statements");
    QTest::newRow("plain") << QStringLiteral("Create table A (x);\n\nInsert into A values (1) ;  ")
                           << QStringList{QStringLiteral("Create table A (x)"),
                                          QStringLiteral("Insert into A values (1)")};
    // Semicolons inside single quotes, double quotes or square brackets do not split. The doubled
    // quote in 'a;''b' is an escaped quote and does not end the string.
    QTest::newRow("semicolons in quotes")
        << QStringLiteral("Insert into A values ('a;''b'); Select \"c;d\", [e;f] from A")
        << QStringList{QStringLiteral("Insert into A values ('a;''b')"),
                       QStringLiteral("Select \"c;d\", [e;f] from A")};
    // A semicolon within a comment must not split, and the last one, with nothing but a comment
    // before it, must not yield an empty statement.
    QTest::newRow("comments dropped") << QStringLiteral(
                                             "-- first; not a statement\nSelect 1; /* two; */ Select 2 -- tail;\n;")
                                      << QStringList{QStringLiteral("Select 1"), QStringLiteral("Select 2")};
    // Semicolons between begin and end belong to the trigger; the statement ends with the one
    // after end.
    QTest::newRow("trigger body")
        << QStringLiteral("Create temp trigger T after insert on A begin update A set x=1; delete from A; end;"
                          "Select 3;")
        << QStringList{
               QStringLiteral("Create temp trigger T after insert on A begin update A set x=1; delete from A; end"),
               QStringLiteral("Select 3")};
}

void TestDbBuilder::splitStatements()
{
    QFETCH(QString, script);
    QTEST(DbBuilder::splitSqlStatements(script), "statements");
}

void TestDbBuilder::buildRefusesAnExistingFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The DB folder does not exist yet, so the builder has to create it along with the file.
    const QString file = dir.filePath(QStringLiteral("DB/ZYDB.dat"));
    QString error;
    QVERIFY2(buildFreshDatabase(file, &error), qPrintable(error));
    const QByteArray built = readBytes(file);
    QVERIFY(!built.isEmpty());

    // The second call must fail, give a reason and leave the first file byte for byte as it was.
    QVERIFY(!buildFreshDatabase(file, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(readBytes(file), built);
    // No temporary or journal file is left beside it.
    QCOMPARE(QDir(dir.filePath(QStringLiteral("DB"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("ZYDB.dat")});
}

void TestDbBuilder::layoutCreatesFoldersDatabaseAndTemplates()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(layout(dir));

    // The loop variable doubles as the failure message, so a missing folder is named.
    for (const char* f :
         {"DB/PubFJ", "DB/FJImage", "DB/ModelFile", "DB/HighPriceDoc", "DB/SaleEnDoc", "DB/RegisterEnDoc",
          "DB/ServerCustDoc", "DB/HPSelectBack", "Img", "Bak", "BasicExcel", "Help", "DisplayWork"})
        QVERIFY2(QFileInfo(dir.filePath(QString::fromLatin1(f))).isDir(), f);
    // This name belongs to the remote layout, tested further down, and must not appear here.
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("DB/YDZYDB.dat"))));

    // The folder has to be set before TDM opens, so that the queries below read the database just
    // built.
    Arv::setAppDir(dir.path());
    QString error;
    QVERIFY2(TDM::open(&error), qPrintable(error));
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("Select count(*) from TFaceModel")), QStringLiteral("5"));
    // The columns are joined in SQL so that a single text comparison checks the picture flag and
    // its rectangle together.
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("Select IncludePIC || ',' || PICLeft || ',' || PICTop || ',' || "
                                              "PICWidth || ',' || PICHeight from TFaceModel where ID=2")),
             QStringLiteral("1,88,208,313,441"));

    // Each category's template shows the placeholders of its stage.
    const QStringList bidding{QStringLiteral("[<拍品名称>]"), QStringLiteral("[<拍品编码>]"),
                              QStringLiteral("[<起始价>]"),   QStringLiteral("[<增价幅度>]"),
                              QStringLiteral("[<号牌>]"),     QStringLiteral("[<总价>]"),
                              QStringLiteral("[<单位>]")};
    // Ties template ids to texts that must occur in their label files. Ids 2 and 5 share one list,
    // and the five ids match the five rows counted above.
    const struct
    {
        int id;
        QStringList mustShow;
    } expected[] = {
        {1, {QStringLiteral("[<主办单位名称>]"), QStringLiteral("[<拍卖会名称>]"), QStringLiteral("[<当前时间>]")}},
        {2, bidding},
        {5, bidding},
        {3, {QStringLiteral("[<拍品名称>]"), QStringLiteral("流拍")}},
        {4, {QStringLiteral("[<拍品名称>]"), QStringLiteral("[<号牌>]"), QStringLiteral("[<成交价>]")}},
    };
    for (const auto& e : expected) {
        const QString id = QString::number(e.id);
        const QString base = dir.filePath(QStringLiteral("DB/ModelFile/") + id);
        QList<TDisplayText> labels;
        QVERIFY2(loadLabelFile(base + QStringLiteral(".TXT"), labels, &error), qPrintable(error));
        QVERIFY(!labels.isEmpty());
        const QString texts = allText(labels);
        for (const QString& p : e.mustShow)
            QVERIFY2(texts.contains(p), qPrintable(texts + QStringLiteral(" lacks ") + p));
        QCOMPARE(labels[0].FontName, QStringLiteral("宋体"));

        // JPEG data begins with these three bytes, so this checks the real format and not just the
        // file extension.
        const QByteArray head = readBytes(base + QStringLiteral(".JPG")).left(3);
        QCOMPARE(head, QByteArray("\xFF\xD8\xFF"));
        QCOMPARE(QImage(base + QStringLiteral(".JPG")).size(), QSize(1024, 768));
    }
    QVERIFY(!QImage(dir.filePath(QStringLiteral("DB/HPSelectBack/HPSelectBack.JPG"))).isNull());
    // The connection is shared, so it is closed before the next test points it at another folder.
    TDM::close();
}

void TestDbBuilder::layoutNeverOverwritesADatabase()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(layout(dir));
    Arv::setAppDir(dir.path());
    QVERIFY(TDM::open());
    QVERIFY(Db::exec(QStringLiteral("Insert into TBuy (Name) values ('kept bidder')")));
    // An update that matches no row also succeeds, so the proof comes when the name is read back
    // after the second layout.
    QVERIFY(Db::exec(QStringLiteral("Update TPara set EntName='本行'")));
    // Closed before the layout runs again; the reopened connection then reads what is really in
    // the file.
    TDM::close();

    QVERIFY(layout(dir));
    QVERIFY(TDM::open());
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("Select Name from TBuy")), QStringLiteral("kept bidder"));
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("Select EntName from TPara")), QStringLiteral("本行"));
    TDM::close();

    // Not even a file that is no database of ours is replaced.
    QTemporaryDir other;
    QVERIFY(other.isValid());
    const QString foreign = other.filePath(QStringLiteral("DB/ZYDB.dat"));
    QVERIFY(writeBytes(foreign, "not a database"));
    QString error;
    // Called directly, not through layout(), because failure is the expected result and needs no
    // warning in the log.
    QVERIFY(!layoutAppFolder(other.path(), QString(), false, &error, writeShippedDisplayFiles));
    QCOMPARE(readBytes(foreign), QByteArray("not a database"));
}

void TestDbBuilder::layoutKeepsTemplateFilesTheHouseChanged()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(layout(dir));
    const QString model = dir.filePath(QStringLiteral("DB/ModelFile/"));
    // Template 1: labels edited, background removed. Template 3: both files gone.
    QVERIFY(writeBytes(model + QStringLiteral("1.TXT"), "Left=1\tText=mine\t\r\n"));
    // The label file is still there, so the missing background counts as the house's choice and
    // must not come back. Template 3 lost both files and is written anew.
    QVERIFY(QFile::remove(model + QStringLiteral("1.JPG")));
    QVERIFY(QFile::remove(model + QStringLiteral("3.TXT")));
    QVERIFY(QFile::remove(model + QStringLiteral("3.JPG")));
    // Template 4 now is another one of the house's: its files are not ours to write.
    Arv::setAppDir(dir.path());
    QVERIFY(TDM::open());
    // The changed name alone marks the template as the house's own: its files stay absent even
    // though both are gone, unlike those of template 3.
    QVERIFY(Db::exec(QStringLiteral("Update TFaceModel set ModelName='本行成交' where ID=4")));
    TDM::close();
    QVERIFY(QFile::remove(model + QStringLiteral("4.TXT")));
    QVERIFY(QFile::remove(model + QStringLiteral("4.JPG")));

    QVERIFY(layout(dir));
    QCOMPARE(readBytes(model + QStringLiteral("1.TXT")), QByteArray("Left=1\tText=mine\t\r\n"));
    QVERIFY(!QFileInfo::exists(model + QStringLiteral("1.JPG")));
    QVERIFY(QFileInfo::exists(model + QStringLiteral("3.TXT")));
    QVERIFY(QFileInfo::exists(model + QStringLiteral("3.JPG")));
    QVERIFY(!QFileInfo::exists(model + QStringLiteral("4.TXT")));
    QVERIFY(!QFileInfo::exists(model + QStringLiteral("4.JPG")));
}

void TestDbBuilder::layoutRemoteSiteBuildsItsOwnFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The remote flag changes the database name to YDZYDB.dat and leaves ZYDB.dat out, while the
    // template files are still written.
    QVERIFY(layout(dir, QString(), true));
    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("DB/YDZYDB.dat"))));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("DB/ZYDB.dat"))));
    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("DB/ModelFile/2.TXT"))));
}

void TestDbBuilder::layoutCopiesOnlyMissingDistFiles()
{
    QTemporaryDir dist;
    QTemporaryDir dir;
    QVERIFY(dist.isValid() && dir.isValid());
    QVERIFY(writeBytes(dist.filePath(QStringLiteral("Img/Skin.Skn")), "skin"));
    // Lies two folders deep, so the copy must descend into subfolders and create them at the
    // target.
    QVERIFY(writeBytes(dist.filePath(QStringLiteral("BasicExcel/Sub/lots.xls")), "book"));
    QVERIFY(writeBytes(dist.filePath(QStringLiteral("DB/ModelFile/2.TXT")), "shipped over ours?"));
    QVERIFY(writeBytes(dist.filePath(QStringLiteral(".gitkeep")), ""));
    // Put in place before the layout, so the distributed Skin.Skn meets an existing file and must
    // give way.
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("Img/Skin.Skn")), "house skin"));

    QVERIFY(layout(dir, dist.path()));
    QCOMPARE(readBytes(dir.filePath(QStringLiteral("Img/Skin.Skn"))), QByteArray("house skin"));
    QCOMPARE(readBytes(dir.filePath(QStringLiteral("BasicExcel/Sub/lots.xls"))), QByteArray("book"));
    // The template file was written first, so the copy leaves it.
    QVERIFY(readBytes(dir.filePath(QStringLiteral("DB/ModelFile/2.TXT"))).startsWith("ID=0\t"));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral(".gitkeep"))));

    // Running again changes nothing.
    QVERIFY(writeBytes(dist.filePath(QStringLiteral("BasicExcel/Sub/lots.xls")), "newer book"));
    QVERIFY(layout(dir, dist.path()));
    QCOMPARE(readBytes(dir.filePath(QStringLiteral("BasicExcel/Sub/lots.xls"))), QByteArray("book"));
}

// Unlike the guiless runners of the text tests, this macro creates a GUI application object when
// Qt's GUI module is linked in.
QTEST_MAIN(TestDbBuilder)
#include "tst_dbbuilder.moc"
