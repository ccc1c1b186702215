#include "MainWindowFixture.h"

#include <QDialog>
#include <QGuiApplication>
#include <QTest>

#include <xcb/xcb.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// What the title bars say: the window system adds the application's display name (the house's
// title) to each window's title. Title bars exist only under a real window system, so this test runs
// on its own X server (Xvfb) instead of the offscreen platform.
class TestWindowTitles : public QObject
{
    Q_OBJECT
private slots:
    void openWindowsFollowARenamedHouse();
};

namespace {

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(r);
    return a;
}

// The title the window system was given for `w` (_NET_WM_NAME).
QString shownTitle(const QWidget* w)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !w->windowHandle())
        return QStringLiteral("<no X11 window>");
    xcb_connection_t* c = x11->connection();
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(c, 0, xcb_window_t(w->winId()), atom(c, "_NET_WM_NAME"), atom(c, "UTF8_STRING"), 0, 1024);
    xcb_get_property_reply_t* r = xcb_get_property_reply(c, cookie, nullptr);
    QString title;
    if (r)
        title =
            QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(r)), xcb_get_property_value_length(r));
    free(r);
    return title;
}

// Xvfb on the first free display; stopped when the test ends.
class XServer
{
public:
    bool start()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        m_pid = fork();
        if (m_pid == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x800x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        if (m_pid < 0) {
            close(fds[0]);
            return false;
        }
        std::string number;
        char ch = 0;
        while (read(fds[0], &ch, 1) == 1 && ch != '\n')
            number += ch;
        close(fds[0]);
        if (number.empty())
            return false;
        m_display = ":" + number;
        return true;
    }
    ~XServer()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    const std::string& display() const { return m_display; }

private:
    pid_t m_pid = -1;
    std::string m_display;
};

} // namespace

// A dialog opened under the old name shows the new one once the house is renamed, as does the
// main window itself.
void TestWindowTitles::openWindowsFollowARenamedHouse()
{
    MainWindowFixture f;
    QVERIFY(f.prepare());
    QVERIFY(TestAppFolder::setPara(QStringLiteral("EntName"), QStringLiteral("某某拍卖有限公司")));
    f.create();
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("新增/修改公告（批次）信息"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(shownTitle(&dialog), QStringLiteral("新增/修改公告（批次）信息 — 某某拍卖有限公司拍卖管理系统"));

    QVERIFY(TestAppFolder::setPara(QStringLiteral("EntName"), QStringLiteral("西湖拍卖有限公司")));
    f.window->ReadyPara();
    QCOMPARE(shownTitle(&dialog), QStringLiteral("新增/修改公告（批次）信息 — 西湖拍卖有限公司拍卖管理系统"));
    QCOMPARE(shownTitle(f.window.get()), QStringLiteral("西湖拍卖有限公司拍卖管理系统"));
    dialog.close();
    f.reset();
}

int main(int argc, char* argv[])
{
    XServer x;
    if (!x.start()) {
        std::fprintf(stderr, "cannot start Xvfb (package xvfb)\n");
        return 1;
    }
    qputenv("DISPLAY", QByteArray::fromStdString(x.display()));
    qputenv("QT_QPA_PLATFORM", "xcb");
    TestWindowTitles t;
    return runGuiTest(&t, argc, argv);
}

#include "tst_windowtitles.moc"
