// The updater's run against real components: a package made and signed by the vendor's script with
// minisign, served by a loopback HTTP server, installed into a temporary application folder while a
// stand-in for ArvFloor runs.
#include "UpdateTestSupport.h"
#include "common/AnsiText.h"
#include "common/AppPaths.h"
#include "data/DbBuilder.h"
#include "data/TDM.h"
#include "update/UpdateRun.h"

#include <QDirIterator>
#include <QQueue>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

using namespace UpdateTest;

namespace {

// Both stamps have the same width, so comparing them as text gives the order of the releases.
const QString kInstalled = QStringLiteral("2025010101");
const QString kNew = QStringLiteral("2025020101");

// Stands in for the updater's window: it writes down what the run shows and answers questions from
// queues filled beforehand. A test can so compare a whole run, texts and order, with one list.
class RecordingUi : public UpdateUi
{
public:
    // Labels, captions, messages and questions in one sequence, each with a prefix for its kind.
    QStringList events;
    QList<qint64> progress;
    QQueue<bool> answers;
    QQueue<QString> files;

    QStringList messages() const { return events.filter(QRegularExpression(QStringLiteral("^message:"))); }
    void setLabel(const QString& t) override { events << QStringLiteral("label:") + t; }
    void setCaption(const QString& t) override { events << QStringLiteral("caption:") + t; }
    // Stored as a negative number to tell it from a position in the same list: a maximum of 500
    // becomes -500.
    void setProgressMaximum(qint64 m) override { progress << -m; }
    void setProgressPosition(qint64 p) override { progress << p; }
    void message(const QString& t) override { events << QStringLiteral("message:") + t; }
    bool askYesNo(const QString& t) override
    {
        events << QStringLiteral("ask:") + t;
        // An unexpected question gets "no"; the emptiness test comes first because dequeue() must
        // not be called on an empty queue.
        return !answers.isEmpty() && answers.dequeue();
    }
    QString chooseListFile() override
    {
        events << QStringLiteral("choose");
        // The empty string stands for a cancelled file dialog.
        return files.isEmpty() ? QString() : files.dequeue();
    }
};

// Every file of the application folder with its bytes, except the database and the download folder.
QMap<QString, QByteArray> snapshot(const QString& dir)
{
    QMap<QString, QByteArray> out;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString rel = QDir(dir).relativeFilePath(it.next());
        if (!rel.startsWith(QLatin1String("DB/")) && !rel.startsWith(QLatin1String("NetUpdate/")) &&
            rel != u"standin.log")
            out.insert(rel, readFile(it.filePath()));
    }
    return out;
}

QString installedStamp()
{
    // Needs an open database; runUpdate() opens it again if the run has closed it.
    return TDM::GetDataBySQL(QStringLiteral("SELECT ClientVerExd FROM TPara"));
}

bool tableExists(const QString& name)
{
    return !TDM::GetDataBySQL(QStringLiteral("SELECT name FROM sqlite_master WHERE name=?"), {name}).isEmpty();
}

} // namespace

class TestUpdateRun : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void goodPackageInstalls();
    void refusedOrFailedInstallsNothing_data();
    void refusedOrFailedInstallsNothing();
    void publishingMarkerStopsTheRun();
    void nothingPending();
    void unreachableServerOffersOfflinePackage_data();
    void unreachableServerOffersOfflinePackage();
    void missingDatabaseEnds();

private:
    // A line of the server's list, its file signed for it, the list signed again.
    void addSignedEntry(const QString& line, const QString& file, const QByteArray& bytes);
    void resignList();
    UpdaterSettings settings(const QString& site) const;
    void runUpdate(const QString& site);

    std::unique_ptr<QTemporaryDir> m_work;
    QString m_app;    // application folder, ends with '/'
    QString m_server; // the server's edition folder "PMUpdateFiles", ends with '/'
    // The vendor's key: its public half lies in the application folder and its signatures are
    // accepted.
    Key m_key;
    // A second valid key whose public half the application folder does not get.
    Key m_other;
    std::unique_ptr<HttpServer> m_http;
    std::unique_ptr<StandInFloor> m_floor;
    RecordingUi m_ui;
    QByteArray m_standinBytes;
    // The result of the last runUpdate(), kept because the UpdateRun object is gone by then.
    bool m_installed = false;
};

void TestUpdateRun::init()
{
    // A connection left by an earlier test would still point into that test's folder.
    TDM::close();
    m_ui = RecordingUi();
    m_work = std::make_unique<QTemporaryDir>();
    QVERIFY(m_work->isValid());
    const QString w = m_work->path() + QLatin1Char('/');
    m_app = w + QStringLiteral("app/");
    m_server = w + QStringLiteral("www/PMUpdateFiles/");
    QVERIFY(QDir().mkpath(m_app + QStringLiteral("DB")));
    // TDM::open() takes no path, so the application folder has to be set before the database is
    // used.
    Arv::setAppDir(m_app);
    QString error;
    QVERIFY2(buildFreshDatabase(m_app + QStringLiteral("DB/ZYDB.dat"), &error), qPrintable(error));
    QVERIFY(makeKey(w, QStringLiteral("vendor"), &m_key));
    QVERIFY(makeKey(w, QStringLiteral("other"), &m_other));
    // The run finds the key under the name given in settings(); without this copy there would be
    // nothing to check signatures with.
    QVERIFY(QFile::copy(m_key.pub, m_app + QStringLiteral("UpdateKey.pub")));

    m_floor = std::make_unique<StandInFloor>(m_app);
    QVERIFY(m_floor->install());
    m_standinBytes = readFile(m_app + m_floor->name());

    // Release 1 is what is installed; release 2 is new.
    QVERIFY(writeFile(w + QStringLiteral("r1/CLIENT/Help/说明.htm"), "<p>说明 1</p>"));
    QVERIFY(writeFile(w + QStringLiteral("r1/SQL/00_base.sql"), "CREATE TABLE TBase(x);\r\n"));
    QVERIFY(makePackage(m_key, kInstalled, w + QStringLiteral("r1"), m_server));
    QVERIFY(writeFile(m_app + QStringLiteral("Help/说明.htm"), "<p>说明 1</p>"));
    QVERIFY(writeFile(m_app + QStringLiteral("Readme.txt"), "unchanged"));
    // Set aside with its signature before release 2 is published under the same name. The "replay"
    // case later puts this older, properly signed pair back.
    QDir().rename(m_server + QStringLiteral("CLIENT/Help/说明.htm"), w + QStringLiteral("r1-说明.htm"));
    QDir().rename(m_server + QStringLiteral("CLIENT/Help/说明.htm.minisig"), w + QStringLiteral("r1-说明.htm.minisig"));

    QVERIFY(writeFile(w + QStringLiteral("r2/CLIENT/Help/说明.htm"), "<p>说明 2</p>"));
    QVERIFY(writeFile(w + QStringLiteral("r2/CLIENT/Tools/新工具.txt"), "新工具"));
    // A new build of the running main program: the same program with a few bytes more.
    QVERIFY(writeFile(w + QStringLiteral("r2/CLIENT/") + m_floor->name(), m_standinBytes + "release 2"));
    // A batch of two statements and then a second batch, in GB18030, so a full install has to
    // leave both rows with readable names.
    QVERIFY(writeFile(w + QStringLiteral("r2/SQL/01_schema.sql"),
                      encodeGb18030(u"CREATE TABLE TUpd(ID INTEGER PRIMARY KEY, Name TEXT);\r\n"
                                    u"INSERT INTO TUpd(Name) VALUES('甲');\r\nGO\r\n"
                                    u"INSERT INTO TUpd(Name) VALUES('乙');\r\n")));
    QVERIFY(makePackage(m_key, kNew, w + QStringLiteral("r2"), m_server));

    QVERIFY(TDM::open());
    QVERIFY(Db::exec(QStringLiteral("UPDATE TPara SET ClientVerExd=?"), {kInstalled}));
    // The run must make its own connection, so the one used for setting the stamp is closed first.
    TDM::close();
    m_http = std::make_unique<HttpServer>();
    QVERIFY(m_http->start(w + QStringLiteral("www")));
    // Started last, so the log begins with a single "start" before the run.
    QVERIFY(m_floor->start());
}

void TestUpdateRun::cleanup()
{
    m_floor.reset(); // ends what is still running
    m_http.reset();
    // An open database file could keep the folder from being deleted, on Windows above all.
    TDM::close();
    m_work.reset();
}

UpdaterSettings TestUpdateRun::settings(const QString& site) const
{
    UpdaterSettings s;
    s.source = {site, QStringLiteral("PMUpdateFiles")};
    s.floorProgram = m_floor->name();
    s.floorMatch = m_floor->name();
    s.endGraceMs = 5000;
    s.publicKeyFile = QStringLiteral("UpdateKey.pub");
    return s;
}

void TestUpdateRun::runUpdate(const QString& site)
{
    UpdateRun run(m_ui, settings(site));
    // Fetching needs the database for the installed stamp, so it is tried only after a successful
    // connection.
    if (run.connectDatabase())
        run.fetchAndInstall();
    m_installed = run.installed();
    // The checks after a run query the database, which the run may have closed.
    if (!TDM::isOpen())
        TDM::open();
}

void TestUpdateRun::resignList()
{
    // The list is signed together with its file name, and an entry's file together with its full
    // list line. That text ties a signature to one release and one path.
    QVERIFY(sign(m_server + QStringLiteral("UpdateCnt.txt"), m_key, QStringLiteral("UpdateCnt.txt")));
}

void TestUpdateRun::addSignedEntry(const QString& line, const QString& file, const QByteArray& bytes)
{
    QVERIFY(writeFile(m_server + file, bytes));
    QVERIFY(sign(m_server + file, m_key, line));
    QString list;
    QVERIFY(readAnsiTextFile(m_server + QStringLiteral("UpdateCnt.txt"), &list));
    // Added at the end of the list, and so the first to be downloaded, since the list is worked
    // through from its last line.
    QVERIFY(writeAnsiTextFile(m_server + QStringLiteral("UpdateCnt.txt"), list + line + QLatin1Char('\n')));
    // The list's bytes have changed, so its old signature no longer fits; this has to come after
    // the write.
    resignList();
}

void TestUpdateRun::goodPackageInstalls()
{
    // Downloaded and checked like the rest, but not run: the install step takes "[SQL]" exactly.
    addSignedEntry(kNew + QStringLiteral("[sql]02_lower.sql\t02_lower.sql"), QStringLiteral("SQL/02_lower.sql"),
                   "CREATE TABLE TLower(x);\r\n");
    runUpdate(m_http->url());
    const QString standin = m_floor->name();
    // Downloads go from the list's last line to its first, and installing goes the other way
    // round, with scripts before program files. Download labels show the server name with slashes,
    // install labels the local path with backslashes. The "[sql]" entry has a download label but
    // no install label.
    const QStringList expected{QStringLiteral("label:数据库连接成功！"),
                               QStringLiteral("label:正在连接到Internet......"),
                               QStringLiteral("label:正在连机获取更新目录！"),
                               QStringLiteral("label:获取更新目录成功！正在校验更新信息……"),
                               QStringLiteral("caption:Arvellin普及版自动升级  2025010101 To 2025020101"),
                               QStringLiteral("label:开始下载文件……"),
                               QStringLiteral("label:开始下载02_lower.sql……"),
                               QStringLiteral("label:开始下载Tools/新工具.txt……"),
                               QStringLiteral("label:开始下载Help/说明.htm……"),
                               QStringLiteral("label:开始下载") + standin + QStringLiteral("……"),
                               QStringLiteral("label:开始下载01_schema.sql……"),
                               QStringLiteral("label:文件下载完成，正在更新数据库结构……"),
                               QStringLiteral("label:正在更新脚本：01_schema.sql"),
                               QStringLiteral("label:更新脚本：01_schema.sql完成"),
                               QStringLiteral("label:正在更新客户端更新文件：") + standin,
                               QStringLiteral("label:正在更新客户端更新文件：Help\\说明.htm"),
                               QStringLiteral("label:正在更新客户端更新文件：Tools\\新工具.txt"),
                               QStringLiteral("message:升级已完成！")};
    QCOMPARE(m_ui.events, expected);
    QVERIFY(m_installed);

    QCOMPARE(installedStamp(), kNew);
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("SELECT group_concat(Name, ',') FROM TUpd")), QStringLiteral("甲,乙"));
    QVERIFY(!tableExists(QStringLiteral("TLower")));
    // Found in the download folder though its table is missing: the file was fetched and then
    // passed over.
    QVERIFY(QFile::exists(m_app + QStringLiteral("NetUpdate/SQL/02_lower.sql")));
    QCOMPARE(readFile(m_app + QStringLiteral("Help/说明.htm")), QByteArray("<p>说明 2</p>"));
    QCOMPARE(readFile(m_app + QStringLiteral("Tools/新工具.txt")), QByteArray("新工具"));
    QCOMPARE(readFile(m_app + standin), m_standinBytes + "release 2");
    // The main program must still be startable after the swap, so the new file needs the execute
    // permission.
    QVERIFY(QFileInfo(m_app + standin).isExecutable());
    // Ended after the downloads and checks, started again from the new file.
    QTRY_COMPARE_WITH_TIMEOUT(m_floor->log(), (QStringList{u"start"_s, u"term"_s, u"start"_s}), 10000);
    // The progress bar: reset before each file, sized from the transfer, never past its maximum.
    QVERIFY(m_ui.progress.contains(0));
    // Negative values are maxima, so one of them shows that the bar's size was set from a
    // transfer.
    QVERIFY(std::any_of(m_ui.progress.cbegin(), m_ui.progress.cend(), [](qint64 v) { return v < 0; }));
}

void TestUpdateRun::refusedOrFailedInstallsNothing_data()
{
    // Selects the one thing that the test changes before the run.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("message"); // the run's last message
    // Whether the run got as far as ending the main program; failures found while fetching and
    // checking come earlier.
    QTest::addColumn<bool>("floorEnded");

    const QString refused = QStringLiteral("，已拒绝安装本次更新！");
    QTest::newRow("tampered file") << "tamper"
                                   << QStringLiteral("更新文件CLIENT\\Help\\说明.htm的数字签名校验失败") + refused
                                   << false;
    QTest::newRow("missing signature") << "nosig" << QStringLiteral("更新文件SQL\\01_schema.sql没有数字签名") + refused
                                       << false;
    QTest::newRow("signed by another key")
        << "otherkey" << QStringLiteral("更新文件CLIENT\\Tools\\新工具.txt的数字签名校验失败") + refused << false;
    QTest::newRow("signed file under another name")
        << "rename" << QStringLiteral("更新文件CLIENT\\Tools\\新工具.txt的数字签名校验失败") + refused << false;
    QTest::newRow("older release replayed")
        << "replay" << QStringLiteral("更新文件CLIENT\\Help\\说明.htm的数字签名校验失败") + refused << false;
    QTest::newRow("list altered") << "list" << QStringLiteral("更新文件UpdateCnt.txt的数字签名校验失败") + refused
                                  << false;
    QTest::newRow("list unsigned") << "listnosig" << QStringLiteral("更新文件UpdateCnt.txt没有数字签名") + refused
                                   << false;
    QTest::newRow("path escaping the folder")
        << "escape" << QStringLiteral("更新目录中的文件路径..\\evil.txt不在软件目录内") + refused << false;
    QTest::newRow("absolute path") << "absolute"
                                   << QStringLiteral("更新目录中的文件路径/tmp/evil.txt不在软件目录内") + refused
                                   << false;
    QTest::newRow("file that cannot be written")
        << "unwritable" << QStringLiteral("更新文件CLIENT\\Tools\\新工具.txt不能写入：不能创建文件夹") << false;
    // The script fails only when it is run, which happens after the main program has ended; it
    // must be started again all the same.
    QTest::newRow("failing script") << "badscript" << QStringLiteral("升级SQL\\02_bad.sql时发生错误：") << true;
}

void TestUpdateRun::refusedOrFailedInstallsNothing()
{
    QFETCH(QString, change);
    QFETCH(QString, message);
    QFETCH(bool, floorEnded);
    const QString w = m_work->path() + QLatin1Char('/');
    if (change == u"tamper") {
        // The signature file stays as it was, so it no longer fits the bytes.
        QVERIFY(writeFile(m_server + QStringLiteral("CLIENT/Help/说明.htm"), "<p>说明 2</p><script>x</script>"));
    } else if (change == u"nosig") {
        QVERIFY(QFile::remove(m_server + QStringLiteral("SQL/01_schema.sql.minisig")));
    } else if (change == u"otherkey") {
        // Bytes and signed text are those of the real entry; only the key differs.
        QVERIFY(sign(m_server + QStringLiteral("CLIENT/Tools/新工具.txt"), m_other,
                     kNew + QStringLiteral("[CLIENT]Tools\\新工具.txt\tTools/新工具.txt")));
    } else if (change == u"rename") {
        // The file and its signature move together, so the signature fits the bytes and the
        // vendor's key. It fails because the text signed with it is the list line of Help\说明.htm.
        for (const char* ext : {"", ".minisig"}) {
            const QString e = QLatin1String(ext);
            QFile::remove(m_server + QStringLiteral("CLIENT/Tools/新工具.txt") + e);
            QVERIFY(QFile::copy(m_server + QStringLiteral("CLIENT/Help/说明.htm") + e,
                                m_server + QStringLiteral("CLIENT/Tools/新工具.txt") + e));
        }
    } else if (change == u"replay") {
        // The same idea over time: the release 1 pair is sound in itself, but its signed line
        // carries stamp 2025010101 and not 2025020101. QFile::copy doesn't overwrite, hence the
        // removal first.
        for (const char* ext : {"", ".minisig"}) {
            const QString e = QLatin1String(ext);
            QFile::remove(m_server + QStringLiteral("CLIENT/Help/说明.htm") + e);
            QVERIFY(QFile::copy(w + QStringLiteral("r1-说明.htm") + e,
                                m_server + QStringLiteral("CLIENT/Help/说明.htm") + e));
        }
    } else if (change == u"list") {
        QString list;
        QVERIFY(readAnsiTextFile(m_server + QStringLiteral("UpdateCnt.txt"), &list));
        // Only the target folder of one entry changes and the list isn't signed again, so the
        // check of the list itself has to stop the run.
        QVERIFY(
            writeAnsiTextFile(m_server + QStringLiteral("UpdateCnt.txt"),
                              list.replace(QStringLiteral("Tools\\新工具.txt"), QStringLiteral("Help\\新工具.txt"))));
    } else if (change == u"listnosig") {
        QVERIFY(QFile::remove(m_server + QStringLiteral("UpdateCnt.txt.minisig")));
    } else if (change == u"escape") {
        // File and list are both properly signed here, which leaves the path as the only ground
        // for refusal.
        addSignedEntry(kNew + QStringLiteral("[CLIENT]..\\evil.txt\tevil.txt"), QStringLiteral("CLIENT/evil.txt"),
                       "evil");
    } else if (change == u"absolute") {
        addSignedEntry(kNew + QStringLiteral("[CLIENT]/tmp/evil.txt\tevil.txt"), QStringLiteral("CLIENT/evil.txt"),
                       "evil");
    } else if (change == u"unwritable") {
        // A plain file named Tools blocks the folder of the new file; it is in place before the
        // snapshot and must still be there afterwards.
        QVERIFY(writeFile(m_app + QStringLiteral("Tools"), "a file where the folder should be"));
    } else if (change == u"badscript") {
        // As the last line of the list it is installed last: 01_schema.sql has already created
        // TUpd and the first batch here creates TBad when the second one fails. Both tables have
        // to be gone afterwards.
        addSignedEntry(kNew + QStringLiteral("[SQL]02_bad.sql\t02_bad.sql"), QStringLiteral("SQL/02_bad.sql"),
                       "CREATE TABLE TBad(x);\r\nGO\r\nINSERT INTO TNowhere VALUES(1);\r\n");
    }
    const QMap<QString, QByteArray> before = snapshot(m_app);

    runUpdate(m_http->url());

    QVERIFY(!m_installed);
    const QStringList messages = m_ui.messages();
    QVERIFY(!messages.isEmpty());
    // Only the beginning is compared, as a message may go on with a reason that depends on the
    // system or the database.
    QVERIFY2(messages.last().startsWith(QStringLiteral("message:") + message), qPrintable(messages.join(u'\n')));
    QCOMPARE(installedStamp(), kInstalled);
    QVERIFY(!tableExists(QStringLiteral("TUpd")) && !tableExists(QStringLiteral("TBad")));
    QCOMPARE(snapshot(m_app), before);
    // "..\evil.txt" seen from the application folder would land in the work folder above it.
    QVERIFY(!QFile::exists(m_work->path() + QStringLiteral("/evil.txt")));
    if (floorEnded) {
        QTRY_COMPARE_WITH_TIMEOUT(m_floor->log(), (QStringList{u"start"_s, u"term"_s, u"start"_s}), 10000);
    } else {
        // Refused before the main program had to go: it kept running.
        QTest::qWait(200);
        QCOMPARE(m_floor->log(), QStringList{u"start"_s});
    }
}

void TestUpdateRun::publishingMarkerStopsTheRun()
{
    // The presence of this file beside the list tells the updater that a release is being
    // uploaded.
    QVERIFY(writeFile(m_server + QStringLiteral("NowUpLoad.txt"), "publishing"));
    const QMap<QString, QByteArray> before = snapshot(m_app);
    runUpdate(m_http->url());
    QCOMPARE(m_ui.messages(), QStringList{u"message:服务器正在发布更新文件，请稍后再更新数据！"_s});
    // The marker is looked at before the list is stored, so no half-published list is left in the
    // download folder.
    QVERIFY(!QFile::exists(m_app + QStringLiteral("NetUpdate/UpdateCnt.txt")));
    QCOMPARE(installedStamp(), kInstalled);
    QCOMPARE(snapshot(m_app), before);
    QCOMPARE(m_floor->log(), QStringList{u"start"_s});
}

void TestUpdateRun::nothingPending()
{
    QVERIFY(TDM::open());
    // With the newest stamp already installed no line is greater, so the run ends with a message
    // and the main program stays.
    QVERIFY(Db::exec(QStringLiteral("UPDATE TPara SET ClientVerExd=?"), {kNew}));
    TDM::close();
    runUpdate(m_http->url());
    QCOMPARE(m_ui.messages(), QStringList{u"message:没有需要更新的内容，您的版本已经是最新！"_s});
    QCOMPARE(m_floor->log(), QStringList{u"start"_s});
}

void TestUpdateRun::unreachableServerOffersOfflinePackage_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("choose");
    QTest::newRow("package chosen") << true << true;
    QTest::newRow("no package wanted") << false << false;
    // Saying yes and then choosing no file has to end as quietly as saying no.
    QTest::newRow("file dialog cancelled") << true << false;
}

void TestUpdateRun::unreachableServerOffersOfflinePackage()
{
    QFETCH(bool, yes);
    QFETCH(bool, choose);
    // The package as it would come on a stick: the server's folder copied elsewhere.
    const QString stick = m_work->path() + QStringLiteral("/stick/");
    QDirIterator it(m_server, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        QVERIFY(writeFile(stick + QDir(m_server).relativeFilePath(f), readFile(f)));
    }
    // With the server gone and a host name that can't resolve, the copied folder is the only
    // possible source.
    m_http.reset();
    m_ui.answers << yes;
    // For the cancelled dialog the queue stays empty, and chooseListFile() then returns an empty
    // string.
    if (choose)
        m_ui.files << stick + QStringLiteral("UpdateCnt.txt");

    runUpdate(QStringLiteral("http://arvellin-update.invalid"));

    QStringList start{
        QStringLiteral("label:数据库连接成功！"), QStringLiteral("label:正在连接到Internet......"),
        QStringLiteral("message:域名解析失败！确认您的电脑已经连接到Internet"),
        QStringLiteral("ask:不能联网的情况下，可以通过其他渠道获得更新包文件！可以直接选择更新包\r是否选择更新包？")};
    // The dialog is recorded even when it is cancelled, because the event is written before the
    // queue is looked at.
    if (yes)
        start << QStringLiteral("choose");
    if (!choose) {
        // Both refusals end here: the events stop after the last question or dialog and the stamp
        // is the old one.
        QCOMPARE(m_ui.events, start);
        QCOMPARE(installedStamp(), kInstalled);
        return;
    }
    // Only the beginning, the step after it and the end are compared; the steps in between are
    // covered by the online test.
    QCOMPARE(m_ui.events.mid(0, start.size()), start);
    QCOMPARE(m_ui.events.at(start.size()), QStringLiteral("label:获取更新目录成功！正在校验更新信息……"));
    QCOMPARE(m_ui.events.last(), QStringLiteral("message:升级已完成！"));
    QVERIFY(m_installed);
    QCOMPARE(installedStamp(), kNew);
    QCOMPARE(readFile(m_app + QStringLiteral("Tools/新工具.txt")), QByteArray("新工具"));
    // An offline package is used from where it lies, so no download folder is created.
    QVERIFY(!QDir(m_app + QStringLiteral("NetUpdate")).exists());
    QTRY_COMPARE_WITH_TIMEOUT(m_floor->log(), (QStringList{u"start"_s, u"term"_s, u"start"_s}), 10000);
}

void TestUpdateRun::missingDatabaseEnds()
{
    QVERIFY(QFile::remove(m_app + QStringLiteral("DB/ZYDB.dat")));
    // Called directly and not through runUpdate(), which would try to open the missing database
    // again and hides the result of connectDatabase().
    UpdateRun run(m_ui, settings(m_http->url()));
    QVERIFY(!run.connectDatabase());
    QCOMPARE(m_ui.events,
             (QStringList{u"label:连接数据库失败."_s, u"message:连接数据库失败，请首先确认软件是否正确安装！"_s}));
    // The main program is left running, since the run ends before there is anything to install.
    QCOMPARE(m_floor->log(), QStringList{u"start"_s});
}

QTEST_GUILESS_MAIN(TestUpdateRun)
#include "tst_updaterun.moc"
