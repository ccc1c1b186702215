// The display hand-off files: what the floor writes, byte for byte, and what the projection's reader
// accepts — only complete pairs, leaving half-written or unreadable files for the next poll.

#include "common/AnsiText.h"
#include "common/AppPaths.h"
#include "display/DisplayUpdate.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Each test works on real files in its own QTemporaryDir, so no files pass from one slot to the
// next. The write tests start from one shared sample update and check it first as raw bytes, then
// as parsed values, so an encoding slip that writer and reader had in common would still show. The
// rejection tests copy fixture folders instead, since the writer's own output would not supply
// damaged files. They check the return value and also that the files stay as they were.
class TestDisplayUpdate : public QObject
{
    Q_OBJECT

private slots:
    void writesBothFilesInGb18030WithCrLf();
    void roundTripKeepsOrderRepeatsAndChinese();
    void defaultFolderIsInTheApplicationFolder();
    void writeFailsWhenTheFolderCannotBeMade();
    void readerLeavesIncompleteFiles_data();
    void readerLeavesIncompleteFiles();
    void readerAcceptsCompleteFixture();
    void readerLeavesUnreadableParas();
};

// A file that cannot be opened yields a marker instead of an empty array, so a comparison can tell
// it from an empty file.
static QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Each entry covers a separate case: multi-byte text, commas in a value, a value of blanks only, a
// repeated key with a null value, and a value that itself contains the separator "=".
static DisplayUpdate sampleUpdate()
{
    DisplayUpdate u;
    u.modelId = 7;
    u.lotId = 1234;
    u.add(QStringLiteral("拍品名称"), QStringLiteral("青花瓷瓶（清）"))
        .add(QStringLiteral("总价"), QStringLiteral("1,280,000"))
        .add(QStringLiteral("号牌"), QStringLiteral("  "))
        .add(QStringLiteral("总价"), QString()) // the floor repeats some keys
        .add(QStringLiteral("公式"), QStringLiteral("a=b"));
    return u;
}

void TestDisplayUpdate::writesBothFilesInGb18030WithCrLf()
{
    QTemporaryDir tmp;
    const QString folder = tmp.filePath(QStringLiteral("DisplayWork"));
    QVERIFY(writeDisplayUpdate(folder, sampleUpdate()));

    const QByteArray paras = fileBytes(folder + QStringLiteral("/Paras.txt"));
    // The null value comes out as nothing after "=", the two blanks are kept, and the repeated key
    // stays in its own place as a second line.
    const QByteArray expected = encodeGb18030(u"[<拍品名称>]=青花瓷瓶（清）\r\n[<总价>]=1,280,000\r\n[<号牌>]=  \r\n"
                                              u"[<总价>]=\r\n[<公式>]=a=b\r\n");
    QCOMPARE(paras, expected);
    // The model number comes first and the lot number second, each closed by CR LF, the last line
    // included.
    QCOMPARE(fileBytes(folder + QStringLiteral("/ModelID.txt")), QByteArray("7\r\n1234\r\n"));
    // Written under temporary names and renamed: nothing else is left in the folder.
    QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name),
             QStringList({QStringLiteral("ModelID.txt"), QStringLiteral("Paras.txt")}));
}

void TestDisplayUpdate::roundTripKeepsOrderRepeatsAndChinese()
{
    QTemporaryDir tmp;
    const DisplayUpdate u = sampleUpdate();
    QVERIFY(writeDisplayUpdate(tmp.path(), u));

    DisplayUpdateRead read;
    QVERIFY(readDisplayUpdate(tmp.path(), read));
    QCOMPARE(read.modelId, 7);
    QCOMPARE(read.lotId, 1234);
    QCOMPARE(read.lines.size(), u.params.size());
    QCOMPARE(read.lines.first(), QStringLiteral("[<拍品名称>]=青花瓷瓶（清）"));
    // A size mismatch leaves the test here, before the loop indexes both lists.
    QCOMPARE(read.params.size(), u.params.size());
    for (int i = 0; i < u.params.size(); ++i) {
        QCOMPARE(read.params[i].name, u.params[i].name);
        // "a=b" must come back whole, so the value runs on past its own "=". The null value may
        // return as an empty one, because QString compares the two as equal.
        QCOMPARE(read.params[i].value, u.params[i].value);
    }
    // Reading leaves the files; the projection removes them once it has applied them.
    QVERIFY(QFile::exists(tmp.filePath(QStringLiteral("ModelID.txt"))));
    removeDisplayUpdate(tmp.path());
    QVERIFY(!QFile::exists(tmp.filePath(QStringLiteral("ModelID.txt"))));
    QVERIFY(!QFile::exists(tmp.filePath(QStringLiteral("Paras.txt"))));
    QVERIFY(!readDisplayUpdate(tmp.path(), read));

    // A second update replaces the first whole.
    DisplayUpdate second;
    second.modelId = 3;
    second.add(QStringLiteral("号牌"), QStringLiteral("18"));
    QVERIFY(writeDisplayUpdate(tmp.path(), u));
    QVERIFY(writeDisplayUpdate(tmp.path(), second));
    // `read` still holds the five lines of the first update, so the single line expected below
    // also shows that a read replaces old contents instead of appending.
    QVERIFY(readDisplayUpdate(tmp.path(), read));
    QCOMPARE(read.modelId, 3);
    // The second update never sets a lot, so the default 0 travels through the file.
    QCOMPARE(read.lotId, 0);
    QCOMPARE(read.lines, QStringList{QStringLiteral("[<号牌>]=18")});
}

// The overload without a folder must create DisplayWork itself, as the temporary directory starts
// empty. The other tests pass their folder and do not depend on the application folder set here.
void TestDisplayUpdate::defaultFolderIsInTheApplicationFolder()
{
    QTemporaryDir tmp;
    Arv::setAppDir(tmp.path());
    QVERIFY(writeDisplayUpdate(sampleUpdate()));
    QVERIFY(QFile::exists(tmp.filePath(QStringLiteral("DisplayWork/ModelID.txt"))));
    QVERIFY(QFile::exists(tmp.filePath(QStringLiteral("DisplayWork/Paras.txt"))));
}

void TestDisplayUpdate::writeFailsWhenTheFolderCannotBeMade()
{
    QTemporaryDir tmp;
    const QString blocker = tmp.filePath(QStringLiteral("DisplayWork"));
    QFile f(blocker);
    QVERIFY(f.open(QIODevice::WriteOnly)); // a file where the folder should be
    f.close();
    QVERIFY(!writeDisplayUpdate(blocker, sampleUpdate()));
}

void TestDisplayUpdate::readerLeavesIncompleteFiles_data()
{
    // The row name doubles as the fixture's folder name.
    QTest::addColumn<QString>("fixture");
    for (const char* name : {"model_one_line", "model_unterminated", "model_not_number", "model_empty", "model_missing",
                             "paras_half", "paras_unterminated", "paras_empty", "paras_missing"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Returns the source folder so that a caller can compare against the originals. QFile::copy does
// not overwrite, so `into` must not hold these names yet.
static QString copyFixture(const QString& name, const QString& into)
{
    const QString from = QStringLiteral(DISPLAY_FIXTURES "/displaywork/") + name;
    for (const QString& file : QDir(from).entryList(QDir::Files))
        QFile::copy(from + u'/' + file, into + u'/' + file);
    return from;
}

void TestDisplayUpdate::readerLeavesIncompleteFiles()
{
    QFETCH(QString, fixture);
    QTemporaryDir tmp;
    const QString from = copyFixture(fixture, tmp.path());
    const QStringList files = QDir(from).entryList(QDir::Files);
    // A misnamed fixture folder would list nothing, and the read would then fail for the wrong
    // reason and pass unnoticed.
    QVERIFY(!files.isEmpty());

    DisplayUpdateRead read;
    // A value no fixture is expected to supply, so any write to the result by a failed read shows.
    read.modelId = -5;
    QVERIFY(!readDisplayUpdate(tmp.path(), read));
    QCOMPARE(read.modelId, -5); // untouched
    for (const QString& file : files)
        QCOMPARE(fileBytes(tmp.filePath(file)), fileBytes(from + u'/' + file));
}

void TestDisplayUpdate::readerAcceptsCompleteFixture()
{
    QTemporaryDir tmp;
    copyFixture(QStringLiteral("complete"), tmp.path());
    DisplayUpdateRead read;
    QVERIFY(readDisplayUpdate(tmp.path(), read));
    QCOMPARE(read.modelId, 7);
    QCOMPARE(read.lotId, 12);
    QCOMPARE(read.params.size(), 3);
    QCOMPARE(read.params[0].name, QStringLiteral("拍品名称"));
    QCOMPARE(read.params[0].value, QStringLiteral("青花瓷瓶"));
    // Blanks are part of the value and are not trimmed.
    QCOMPARE(read.params[1].value, QStringLiteral("  "));
}

void TestDisplayUpdate::readerLeavesUnreadableParas()
{
    QTemporaryDir tmp;
    copyFixture(QStringLiteral("paras_missing"), tmp.path());
    QVERIFY(QDir(tmp.path()).mkdir(QStringLiteral("Paras.txt"))); // exists, but cannot be read as a file
    DisplayUpdateRead read;
    QVERIFY(!readDisplayUpdate(tmp.path(), read));
    // The model file is complete, yet it has to stay too, since the pair is only taken together.
    QCOMPARE(fileBytes(tmp.filePath(QStringLiteral("ModelID.txt"))), QByteArray("7\r\n12\r\n"));
}

// Runs on QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestDisplayUpdate)
#include "tst_displayupdate.moc"
