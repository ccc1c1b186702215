// The main window's update check against a loopback server: once, three seconds after the window
// shows; the question only when something is pending; "在线升级" starts the updater.
#include "../app/MainWindowFixture.h"
#include "UpdateTestSupport.h"
#include "common/AnsiText.h"
#include "common/AppPaths.h"
#include "update/UpdateCheck.h"
#include "widgets/Prompt.h"

#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>

using namespace UpdateTest;

// Drives the main window's update check from the window's show event to its visible results: a
// prompt, a started updater and a list file in the application folder. For each row init() builds
// a new folder and a loopback server with a two-line list. The test then writes the site and the
// installed stamp, creates the window, and waits for the finished signal of UpdateCheck. Prompts
// and program starts are captured, so the answer must be queued before the check runs.
class TestUpdateCheck : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void checkAfterShow_data();
    void checkAfterShow();
    void buttonStartsUpdater();

private:
    MainWindowFixture f;
    std::unique_ptr<QTemporaryDir> m_www;
    std::unique_ptr<HttpServer> m_http;
};

void TestUpdateCheck::init()
{
    QVERIFY(f.prepare());
    m_www = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir().mkpath(m_www->filePath(QStringLiteral("PMUpdateFiles"))));
    // Installed stamp 2025010101 leaves one line pending, and 2025020101 leaves none; the rows
    // below rest on these two stamps.
    QVERIFY(writeAnsiTextFile(m_www->filePath(QStringLiteral("PMUpdateFiles/UpdateCnt.txt")),
                              QStringLiteral("2025010101[CLIENT]Help\\说明.htm\tHelp/说明.htm\n"
                                             "2025020101[SQL]01.sql\t01.sql\n")));
    m_http = std::make_unique<HttpServer>();
    QVERIFY(m_http->start(m_www->path()));
}

void TestUpdateCheck::cleanup()
{
    // The window goes first, while its server still exists, and the folder goes after the server
    // that reads from it.
    f.reset();
    m_http.reset();
    m_www.reset();
    // Rows that ask nothing leave their queued answer behind; without this it would answer a
    // prompt of the next row.
    Prompt::clear();
}

void TestUpdateCheck::checkAfterShow_data()
{
    QTest::addColumn<QString>("site"); // "" = the loopback server
    QTest::addColumn<QString>("installed");
    QTest::addColumn<int>("answer");    // queued answer to the question
    QTest::addColumn<QString>("shown"); // the one message shown, "" = none
    QTest::addColumn<bool>("updaterStarted");
    QTest::addColumn<bool>("listWritten");

    const QString ask = QStringLiteral("系统检测到拍卖管理软件存在新版本，是否立即升级更新？");
    QTest::newRow("newer release, yes") << ""
                                        << "2025010101" << int(QMessageBox::Yes) << ask << true << true;
    QTest::newRow("newer release, no") << ""
                                       << "2025010101" << int(QMessageBox::No) << ask << false << true;
    QTest::newRow("up to date") << ""
                                << "2025020101" << int(QMessageBox::Yes) << "" << false << true;
    // Names under ".invalid" never resolve. The empty installed stamp would make both lines
    // pending, so silence here comes from the failed fetch alone.
    QTest::newRow("offline") << "http://arvellin-update.invalid"
                             << "" << int(QMessageBox::Yes) << "" << false << false;
    // The path is added to the loopback address, so the server is reached but has no list there.
    QTest::newRow("no list on the server") << "/nothing-here"
                                           << "" << int(QMessageBox::Yes) << "" << false << false;
    QTest::newRow("list cannot be written")
        << "unwritable"
        << "" << int(QMessageBox::Yes) << QStringLiteral("创建本地文件失败，请以管理员身份登陆操作系统！") << false
        << false;
}

void TestUpdateCheck::checkAfterShow()
{
    QFETCH(QString, site);
    QFETCH(QString, installed);
    QFETCH(int, answer);
    QFETCH(QString, shown);
    QFETCH(bool, updaterStarted);
    QFETCH(bool, listWritten);

    QString url = m_http->url();
    // Three forms of site: a full address replaces the loopback one, a path extends it, and
    // "unwritable" keeps it but puts a folder where the list file should be created.
    if (site.startsWith(QLatin1String("http")))
        url = site;
    else if (site.startsWith(QLatin1Char('/')))
        url += site;
    else if (site == u"unwritable")
        QVERIFY(QDir().mkpath(Arv::appPath(QStringLiteral("UpdateCnt.txt"))));
    // Site and stamp are stored before the window is created, so nothing it reads at start can be
    // an older value.
    QVERIFY(writeFile(Arv::appPath(QStringLiteral("Arvellin.ini")), "[Vendor]\nUpdateSite=" + url.toUtf8() + "\n"));
    QVERIFY(TestAppFolder::setPara(QStringLiteral("ClientVerExd"), installed));
    f.create();
    ShellCapture shell;
    Prompt::queueAnswer(QMessageBox::StandardButton(answer));
    auto* check = f.window->findChild<UpdateCheck*>();
    QVERIFY(check);
    // The spy is connected before the window shows, so even a check that ends quickly is recorded.
    QSignalSpy done(check, &UpdateCheck::finished);

    QTimer* timer = f.window->timerUpdate();
    QVERIFY(!timer->isActive());
    f.window->show();
    QVERIFY(timer->isActive() && timer->isSingleShot());
    QCOMPARE(timer->interval(), 3000);
    // Starting again with 0 replaces the interval but leaves the timer single-shot, so the other
    // rows skip the wait after the interval has been checked.
    if (qstrcmp(QTest::currentDataTag(), "newer release, yes") != 0)
        timer->start(0); // the three seconds pass once, in the first row
    QVERIFY(done.wait(20000));

    QCOMPARE(Prompt::shown().size(), shown.isEmpty() ? 0 : 1);
    if (!shown.isEmpty())
        QCOMPARE(Prompt::lastText(), shown);
    QCOMPARE(shell.requests.size(), updaterStarted ? 1 : 0);
    if (updaterStarted)
        QCOMPARE(shell.requests.first().target, Arv::appPath(QStringLiteral("ArvUpdate")));
    // isFile() and not exists(), because in the "unwritable" row a folder of that name is there.
    QCOMPARE(QFileInfo(Arv::appPath(QStringLiteral("UpdateCnt.txt"))).isFile(), listWritten);
    // Once per run: showing the window again does not check again.
    f.window->hide();
    f.window->show();
    QVERIFY(!timer->isActive());
}

void TestUpdateCheck::buttonStartsUpdater()
{
    // The window isn't shown here, so no check is under way and the one request can only come from
    // the click.
    f.create();
    ShellCapture shell;
    auto* b = f.find<QToolButton>(QStringLiteral("SpeedButton8"));
    QVERIFY(b && b->isEnabled());
    b->click();
    QCOMPARE(shell.requests.size(), 1);
    QCOMPARE(shell.requests.first().target, Arv::appPath(QStringLiteral("ArvUpdate")));
    QVERIFY(shell.requests.first().params.isEmpty());
}

ARV_GUI_TEST_MAIN(TestUpdateCheck)
#include "tst_updatecheck.moc"
