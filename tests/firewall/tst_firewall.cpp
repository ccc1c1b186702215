// ArvFirewall: the list file, the registry values it writes and its window.
#include "firewall/FirewallExceptions.h"
#include "firewall/TfrmMainLWADD.h"
#include "platform/Registry.h"
#include "widgets/Prompt.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

using Firewall::kApplicationsKey;
using Firewall::kPolicyKey;
using Firewall::kPortsKey;

namespace {

// The macro comes from the build and must be a string literal, as QStringLiteral accepts nothing
// else. It names the folder that holds the shipped list.
const QString kDist = QStringLiteral(ARV_DIST_DIR);

// Writes `text` in the encoding the list file uses. The file is opened without text mode, so the
// line ends in `text` reach the disk unchanged. A failed open marks the test as failed but returns
// only from this helper.
void writeGb18030(const QString& path, const QString& text)
{
    QStringEncoder gb18030("GB18030");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(gb18030(text));
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened gives the same empty result as an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A program folder with a registry store; `withKeys` gives it the firewall's keys, as on Windows XP SP2.
struct ProgramFolder
{
    QTemporaryDir dir;
    QString programDir;
    explicit ProgramFolder(bool withKeys = true)
    {
        // The closing separator is part of the folder name, because targets are appended to it
        // directly.
        programDir = QDir::toNativeSeparators(dir.path() + QLatin1Char('/'));
        // The store path is global to Registry, so two of these folders must not be in use at
        // once.
        Registry::setStorePath(dir.filePath(QStringLiteral("Registry.reg")));
        if (withKeys)
            for (const QString& key : {kPolicyKey, kApplicationsKey, kPortsKey})
                Registry::createStoreKey(key);
    }
    // The destructor body runs before the members go, so Registry lets go of the store file before
    // `dir` deletes it.
    ~ProgramFolder() { Registry::setStorePath(QString()); }
    QString value(const QString& key, const QString& name) const
    {
        const auto v = Registry::value(key, name);
        // The marker tells a missing value from one that is present but empty.
        return v ? v->toString() : QStringLiteral("<none>");
    }
};

} // namespace

class TestFirewall : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void linesAndTargets_data();
    void linesAndTargets();
    void valuesForProgramsAndPorts();
    void registryStoreKeepsValuesAsWritten();
    void nothingWrittenWithoutTheKeys();
    void windowShowsTheListAndConfirms();
    void windowWithoutListStillAllowsExceptions();
    void cancelChangesNothing();
    void shippedListNamesOurProgramsAndPorts();
};

void TestFirewall::init()
{
    // With prompts recorded instead of shown, clicking OK does not stop at a message box. The
    // messages of the previous test are cleared as well.
    Prompt::setNonInteractive(true);
    Prompt::clear();
}

void TestFirewall::linesAndTargets_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("port");
    QTest::newRow("program") << "拍卖现场主程序\tArvFloor"
                             << "拍卖现场主程序"
                             << "ArvFloor" << false;
    // A target made of digits is a port. One sign may precede the digits, and it stays in the
    // target text.
    QTest::newRow("port") << "网页\t8080"
                          << "网页"
                          << "8080" << true;
    QTest::newRow("port with plus") << "FTP\t+21"
                                    << "FTP"
                                    << "+21" << true;
    QTest::newRow("port with minus") << "x\t-5"
                                     << "x"
                                     << "-5" << true;
    // A sign needs at least one digit after it; alone it is taken as a program name.
    QTest::newRow("sign alone") << "x\t+"
                                << "x"
                                << "+" << false;
    QTest::newRow("digits and letters") << "x\t80a"
                                        << "x"
                                        << "80a" << false;
    // Only the first tab separates name and target.
    QTest::newRow("second tab stays in the target") << "a\tb\tc"
                                                    << "a"
                                                    << "b\tc" << false;
    // Without a tab the whole line is the target and the name stays empty.
    QTest::newRow("no tab") << "ArvUpdate"
                            << ""
                            << "ArvUpdate" << false;
}

void TestFirewall::linesAndTargets()
{
    QFETCH(QString, line);
    QFETCH(QString, name);
    QFETCH(QString, target);
    QFETCH(bool, port);
    const Firewall::Exception e = Firewall::parseLine(line);
    QCOMPARE(e.name, name);
    QCOMPARE(e.target, target);
    QCOMPARE(e.isPort, port);
}

void TestFirewall::valuesForProgramsAndPorts()
{
    const QString dir = QStringLiteral("C:\\Arvellin\\");
    const QList<Firewall::RegistryWrite> w = Firewall::writesFor(
        {QStringLiteral("主程序\tArvFloor.exe"), QString(), QStringLiteral("网页\t8080"), QStringLiteral("FTP\t+21")},
        dir);
    // One program gives one write and each of the two ports gives two, for TCP and UDP: 1 + 2 + 2
    // = 5. The empty line gives none.
    QCOMPARE(w.size(), 5);
    QCOMPARE(w[0].key, kApplicationsKey);
    // The value's name is the full path, made by putting the folder in front of the target. The
    // value repeats that path and ends with the display name.
    QCOMPARE(w[0].name, QStringLiteral("C:\\Arvellin\\ArvFloor.exe"));
    QCOMPARE(w[0].value, QStringLiteral("C:\\Arvellin\\ArvFloor.exe:*:Enabled:主程序"));
    QCOMPARE(w[1].key, kPortsKey);
    // The writes keep the order of the lines, with TCP before UDP for each port.
    QCOMPARE(w[1].name, QStringLiteral("8080:TCP"));
    QCOMPARE(w[1].value, QStringLiteral("8080:TCP:*:Enabled:网页"));
    QCOMPARE(w[2].name, QStringLiteral("8080:UDP"));
    QCOMPARE(w[2].value, QStringLiteral("8080:UDP:*:Enabled:网页"));
    // The plus sign is kept in the name and the value; the target is not turned into a number.
    QCOMPARE(w[3].name, QStringLiteral("+21:TCP"));
    QCOMPARE(w[4].value, QStringLiteral("+21:UDP:*:Enabled:FTP"));
}

void TestFirewall::registryStoreKeepsValuesAsWritten()
{
    ProgramFolder folder;
    // Backslashes, quotes and Chinese characters have to survive being written to the store and
    // read back.
    const QString tricky = QStringLiteral("C:\\程序\\\"引号\".exe:*:Enabled:名称");
    QVERIFY(Registry::setString(kApplicationsKey, QStringLiteral("C:\\程序\\a.exe"), tricky));
    QVERIFY(Registry::setDword(kPolicyKey, QStringLiteral("DoNotAllowExceptions"), 0));
    QVERIFY(Registry::setDword(kPolicyKey, QStringLiteral("donotallowexceptions"), 7)); // same value, any case
    // Keys and value names are found in any case, as in the Windows registry.
    QCOMPARE(folder.value(kApplicationsKey.toLower(), QStringLiteral("c:\\程序\\A.EXE")), tricky);
    QCOMPARE(Registry::value(kPolicyKey, QStringLiteral("DoNotAllowExceptions"))->toUInt(), 7u);
    // The second write replaced the number but kept the spelling of the first. The file holds it
    // as eight hexadecimal digits.
    QVERIFY(readAll(Registry::storePath()).contains("\"DoNotAllowExceptions\"=dword:00000007"));
}

void TestFirewall::nothingWrittenWithoutTheKeys()
{
    ProgramFolder folder(false);
    Firewall::apply({QStringLiteral("主程序\tArvFloor"), QStringLiteral("网页\t80")}, folder.programDir);
    // apply must not create missing keys, and without a write the store file does not even come
    // into being.
    QVERIFY(!QFileInfo::exists(Registry::storePath()));
    // A single write reports the missing key by returning false, and trying it leaves no key
    // behind.
    QVERIFY(!Registry::setString(kPortsKey, QStringLiteral("80:TCP"), QStringLiteral("x")));
    QVERIFY(!Registry::keyExists(kPortsKey));
}

void TestFirewall::windowShowsTheListAndConfirms()
{
    ProgramFolder folder;
    // The list has to be on disk before the window is created, because its text is checked right
    // after construction. The blank line in the middle is there to be skipped.
    writeGb18030(folder.dir.filePath(QStringLiteral("PRGLIST.SET")),
                 QStringLiteral("拍卖现场主程序\tArvFloor\r\n\r\n在线升级\t80\r\n"));
    TfrmMainLWADD w(folder.programDir);
    QCOMPARE(w.windowTitle(), QStringLiteral("为应用程序在Windows防火墙中添加例外"));
    QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(w.GroupBox1->title(), QStringLiteral("添加例外说明"));
    QCOMPARE(w.GroupBox2->title(), QStringLiteral("申请例外(访问网络)的程序"));
    QVERIFY(w.MemoHint->isReadOnly() && w.MemoList->isReadOnly());
    QVERIFY(w.MemoHint->toPlainText().startsWith(QStringLiteral("本程序为下面列举的程序在Windows防火墙中添加例外")));
    // Line ends become plain newlines. The blank line is shown as it is, and the final line end
    // adds no further line.
    QCOMPARE(w.MemoList->toPlainText(), QStringLiteral("拍卖现场主程序\tArvFloor\n\n在线升级\t80"));
    QVERIFY(w.cmdOK->isDefault());

    w.show();
    // click runs the whole action before it returns, so the results can be checked at once.
    w.cmdOK->click();
    QCOMPARE(Prompt::lastText(), QStringLiteral("申请例外完成！"));
    QCOMPARE(w.result(), int(QDialog::Accepted));
    // 0 means that exceptions are allowed. Without it the entries written below would have no
    // effect.
    QCOMPARE(Registry::value(kPolicyKey, QStringLiteral("DoNotAllowExceptions"))->toUInt(), 0u);
    // The target is taken as written in the list, so no extension is added to the path.
    const QString program = folder.programDir + QStringLiteral("ArvFloor");
    QCOMPARE(folder.value(kApplicationsKey, program), program + QStringLiteral(":*:Enabled:拍卖现场主程序"));
    QCOMPARE(folder.value(kPortsKey, QStringLiteral("80:TCP")), QStringLiteral("80:TCP:*:Enabled:在线升级"));
    QCOMPARE(folder.value(kPortsKey, QStringLiteral("80:UDP")), QStringLiteral("80:UDP:*:Enabled:在线升级"));
}

void TestFirewall::windowWithoutListStillAllowsExceptions()
{
    ProgramFolder folder;
    TfrmMainLWADD w(folder.programDir);
    // A missing list file is no error; it just leaves nothing to add.
    QVERIFY(w.workList().isEmpty());
    QCOMPARE(w.MemoList->toPlainText(), QString());
    w.cmdOK->click();
    QCOMPARE(Prompt::lastText(), QStringLiteral("申请例外完成！"));
    // Exceptions are switched on even when there is no entry to write.
    QCOMPARE(Registry::value(kPolicyKey, QStringLiteral("DoNotAllowExceptions"))->toUInt(), 0u);
}

void TestFirewall::cancelChangesNothing()
{
    ProgramFolder folder;
    // With a valid port in the list, OK would have changed the store, so an unchanged file shows
    // that Cancel did nothing.
    writeGb18030(folder.dir.filePath(QStringLiteral("PRGLIST.SET")), QStringLiteral("网页\t80\r\n"));
    // Taken after the keys were created, so the comparison covers the bytes of an existing store.
    const QByteArray before = readAll(Registry::storePath());
    TfrmMainLWADD w(folder.programDir);
    w.show();
    w.cmdCancel->click();
    QCOMPARE(w.result(), int(QDialog::Rejected));
    QCOMPARE(readAll(Registry::storePath()), before);
    QVERIFY(Prompt::shown().isEmpty());
}

void TestFirewall::shippedListNamesOurProgramsAndPorts()
{
    QStringList lines;
    QVERIFY(Firewall::readListFile(kDist + QStringLiteral("/PRGLIST.SET"), lines));
    QStringList programs, ports;
    for (const QString& line : lines) {
        const Firewall::Exception e = Firewall::parseLine(line);
        // A replacement character in a name means that the bytes were decoded with the wrong
        // encoding.
        QVERIFY2(!e.name.isEmpty() && !e.name.contains(QChar::ReplacementCharacter), qPrintable(line));
        (e.isPort ? ports : programs) << e.target;
    }
    // The programs must match exactly and in this order, so adding one to the shipped list means
    // changing this line too. For ports, only the presence of two is required.
    QCOMPARE(programs, (QStringList{QStringLiteral("ArvFloor"), QStringLiteral("ArvUpdate")}));
    QVERIFY(ports.contains(QStringLiteral("80")) && ports.contains(QStringLiteral("25")));
    // The file is GB18030 as the Windows tools expect, not UTF-8.
    QVERIFY(!readAll(kDist + QStringLiteral("/PRGLIST.SET")).startsWith("\xEF\xBB\xBF"));
    // Reading the Chinese name correctly from the first line shows that the decoding fits the
    // file.
    QVERIFY(lines.first().startsWith(QStringLiteral("拍卖现场主程序")));
}

// The window tests need a widget application, which this macro sets up.
QTEST_MAIN(TestFirewall)
#include "tst_firewall.moc"
