// The updater's window: its look, and one whole run through it with the message boxes answered as
// the clerk would. With ARV_SHOTS_DIR set the run also leaves pictures of the window there.
#include "../support/AppTestSupport.h"
#include "UpdateTestSupport.h"
#include "common/AppPaths.h"
#include "data/DbBuilder.h"
#include "data/TDM.h"
#include "update/TfrmServerUpdate.h"
#include "widgets/Prompt.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QScreen>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

using namespace Qt::StringLiterals;
using namespace UpdateTest;

class TestServerUpdate : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void layout();
    void wholeRun();

private:
    UpdaterSettings settings(const QString& site) const;
    void shoot(QWidget* window, const QString& name);

    // Owns everything on disk: the application folder, and in wholeRun() also the keys, the
    // release and the served folder.
    std::unique_ptr<QTemporaryDir> m_work;
    // Ends with a slash, so file names are simply appended.
    QString m_app;
    // Held by pointer so that cleanup() can end the program before its folder is removed.
    std::unique_ptr<StandInFloor> m_floor;
};

void TestServerUpdate::init()
{
    Prompt::clear();
    // wholeRun() looks for real message boxes, so prompts must be shown rather than answered
    // silently.
    Prompt::setNonInteractive(false);
    m_work = std::make_unique<QTemporaryDir>();
    m_app = m_work->path() + u"/app/"_s;
    QVERIFY(QDir().mkpath(m_app + u"DB"_s));
    Arv::setAppDir(m_app);
    QVERIFY(buildFreshDatabase(m_app + u"DB/ZYDB.dat"_s));
    m_floor = std::make_unique<StandInFloor>(m_app);
    QVERIFY(m_floor->install());
}

void TestServerUpdate::cleanup()
{
    m_floor.reset();
    TDM::close();
    m_work.reset();
    Prompt::clear();
}

UpdaterSettings TestServerUpdate::settings(const QString& site) const
{
    UpdaterSettings s;
    s.source = {site, u"PMUpdateFiles"_s};
    s.floorProgram = m_floor->name();
    s.floorMatch = m_floor->name();
    s.publicKeyFile = u"UpdateKey.pub"_s;
    return s;
}

void TestServerUpdate::shoot(QWidget* window, const QString& name)
{
    // Unset and empty are treated alike: no pictures.
    const QString dir = qEnvironmentVariable("ARV_SHOTS_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    window->grab().save(dir + u"/"_s + name + u".png"_s);
    // On a real display the screen shows the frame with its caption and any message box.
    if (QGuiApplication::platformName() == u"xcb")
        window->screen()->grabWindow(0).save(dir + u"/"_s + name + u"-screen.png"_s);
}

void TestServerUpdate::layout()
{
    TfrmServerUpdate w(settings(u"http://127.0.0.1:1"_s));
    QCOMPARE(w.windowTitle(), u"Arvellin自动升级"_s);
    QCOMPARE(w.size(), QSize(466, 113));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(w.minimumSize(), w.maximumSize());
    QCOMPARE(w.pos(), QPoint(200, 200));
    QVERIFY(!(w.windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(w.windowFlags() & Qt::WindowMinMaxButtonsHint));
    auto* pages = w.findChild<QStackedWidget*>(u"PageControl1"_s);
    QVERIFY(pages);
    QCOMPARE(pages->count(), 2);
    QCOMPARE(pages->currentWidget()->objectName(), u"TabSheet1"_s);
    QCOMPARE(pages->widget(0)->windowTitle(), u"连接数据库"_s);
    QCOMPARE(pages->widget(1)->windowTitle(), u"下载更新文件"_s);
    auto* label1 = w.findChild<QLabel*>(u"Label1"_s);
    auto* label2 = w.findChild<QLabel*>(u"Label2"_s);
    QVERIFY(label1 && label2 && w.findChild<QProgressBar*>(u"ProgressBar1"_s));
    QCOMPARE(label1->text(), u"正在连接数据库……"_s);
    QCOMPARE(label2->text(), u"正在下载更新目录文件……"_s);
    QVERIFY(label1->alignment() & Qt::AlignHCenter && label2->alignment() & Qt::AlignHCenter);
    for (const char* name : {"TimerUpdateCheck", "TimerGetList"}) {
        auto* t = w.findChild<QTimer*>(QLatin1String(name));
        // The pointer is tested first, so a missing timer fails the check under its name instead
        // of being dereferenced. Neither timer may run yet, since the window has not been shown.
        QVERIFY2(t && t->isSingleShot() && t->interval() == 500 && !t->isActive(), name);
    }
}

// Builds a release under r/, packs and signs it into www/PMUpdateFiles, serves www and lets the
// window update an older installation. The checks at the end cover the messages, the files on disk
// and the restart of the main program.
void TestServerUpdate::wholeRun()
{
    const QString w = m_work->path() + u"/"_s;
    Key key;
    QVERIFY(makeKey(w, u"vendor"_s, &key));
    QVERIFY(QFile::copy(key.pub, m_app + u"UpdateKey.pub"_s));
    QVERIFY(writeFile(m_app + u"Help/说明.htm"_s, "<p>旧</p>"));
    QVERIFY(writeFile(w + u"r/CLIENT/Help/说明.htm"_s, "<p>新</p>"));
    // Large enough for the progress bar to move.
    QVERIFY(writeFile(w + u"r/CLIENT/Img/MainBack.bmp"_s, QByteArray(24 << 20, '\x5a')));
    // Two batches divided by GO, with the CRLF line ends of a Windows script.
    QVERIFY(writeFile(w + u"r/SQL/01_a.sql"_s, "CREATE TABLE TUpdA(x);\r\nGO\r\nINSERT INTO TUpdA VALUES(1);\r\n"));
    QVERIFY(makePackage(key, u"2025020101"_s, w + u"r"_s, w + u"www/PMUpdateFiles"_s));
    QVERIFY(TDM::open());
    // Makes the installation older than the package: 2025010101 against 2025020101. Both stamps
    // return in the window title checked below.
    QVERIFY(Db::exec(u"UPDATE TPara SET ClientVerExd='2025010101'"_s));
    // Closed again so that the window starts without an open connection.
    TDM::close();
    HttpServer http;
    QVERIFY(http.start(w + u"www"_s));
    // Gives the updater a running program to end; this is the first "start" in the log checked
    // last.
    QVERIFY(m_floor->start());

    TfrmServerUpdate window(settings(http.url()));
    auto* label2 = window.findChild<QLabel*>(u"Label2"_s);
    auto* bar = window.findChild<QProgressBar*>(u"ProgressBar1"_s);
    QStringList labels;
    QStringList boxes;
    bool shotDuring = false;
    int largestMaximum = 0;
    // Boxes already seen on the screen in an earlier tick.
    QList<QMessageBox*> exposedOnce;
    // Watches the window the way the clerk does, and answers each message box with OK.
    QTimer watch;
    // Short, so that label texts which stand for just a moment are still caught.
    watch.setInterval(5);
    connect(&watch, &QTimer::timeout, this, [&] {
        if (labels.isEmpty() || labels.last() != label2->text())
            labels << label2->text();
        // The maximum changes with the file being transferred, so the largest is kept. For the
        // bitmap of 24 << 20 = 25165824 bytes it is 251658.
        largestMaximum = std::max(largestMaximum, bar->maximum());
        if (!shotDuring && label2->text().startsWith(u"开始下载Img"_s) && bar->value() > bar->maximum() / 3) {
            shotDuring = true;
            shoot(&window, u"arvupdate-downloading"_s);
        }
        // The timer goes on firing while a modal box runs its own event loop, which is what lets
        // this code answer it.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            // Answered once it is on the screen, as the clerk would.
            if (!box->windowHandle() || !box->windowHandle()->isExposed() || !exposedOnce.contains(box)) {
                // The first tick that finds the box exposed just notes it; a later one answers,
                // which leaves the box time to be painted for the picture.
                if (box->windowHandle() && box->windowHandle()->isExposed())
                    exposedOnce << box;
                return;
            }
            // Text and picture are taken before accept(), after which the box may no longer exist.
            // Adding the text first makes the picture numbers begin at 1.
            boxes << box->text();
            shoot(&window, u"arvupdate-message-"_s + QString::number(boxes.size()));
            box->accept();
        }
    });
    // Started before the window is shown, so the first label text is recorded too.
    watch.start();
    QSignalSpy finished(&window, &TfrmServerUpdate::finished);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(finished.wait(120000));

    // A single box is expected. An error message along the way would appear in this comparison
    // with its text.
    QCOMPARE(boxes, QStringList{u"升级已完成！"_s});
    QCOMPARE(window.windowTitle(), u"Arvellin普及版自动升级  2025010101 To 2025020101"_s);
    QVERIFY(labels.contains(u"开始下载Img/MainBack.bmp……"_s));
    // Installing comes after downloading and names files with a backslash, whereas the download
    // labels use a slash.
    QCOMPARE(labels.last(), u"正在更新客户端更新文件：Img\\MainBack.bmp"_s);
    QVERIFY(shotDuring);
    // Sized from the largest transfer: bytes divided by 100.
    QCOMPARE(largestMaximum, (24 << 20) / 100);
    QVERIFY(!window.isVisible());
    QVERIFY(!TDM::isOpen());
    QCOMPARE(readFile(m_app + u"Help/说明.htm"_s), QByteArray("<p>新</p>"));
    QCOMPARE(QFileInfo(m_app + u"Img/MainBack.bmp"_s).size(), qint64(24 << 20));
    // The test's own start, the updater's SIGTERM, then the start after the update. The last line
    // is written by a new process in its own time, hence the retries.
    QTRY_COMPARE_WITH_TIMEOUT(m_floor->log(), (QStringList{u"start"_s, u"term"_s, u"start"_s}), 10000);
}

ARV_GUI_TEST_MAIN(TestServerUpdate)
#include "tst_serverupdate.moc"
