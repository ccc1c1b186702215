/*
 * Finds and ends processes by reading /proc, and lets this program shut down through its event
 * loop on SIGTERM. endByName works on the list that findByName took at the start: it signals,
 * waits, then forces what remains. For its own shut-down, the signal handler and the event loop
 * share g_termPipe.
 */
#include "platform/Processes.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QThread>

#include <csignal>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The name of the file a process runs. A replaced executable reads "<path> (deleted)".
QString exeName(const QString& procDir)
{
    QString target = QFileInfo(procDir + QStringLiteral("/exe")).symLinkTarget();
    // An unreadable link gives an empty name, which findByName never matches.
    if (target.isEmpty())
        return {};
    const QString deleted = QStringLiteral(" (deleted)");
    if (target.endsWith(deleted))
        target.chop(deleted.size());
    return QFileInfo(target).fileName();
}

bool ownedByUs(const QString& procDir)
{
    struct stat st;
    return ::stat(QFile::encodeName(procDir).constData(), &st) == 0 && st.st_uid == ::getuid();
}

// A zombie has ended; only its parent has not collected its exit status yet.
bool isRunning(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    // In "42 (a) b) S 1" the last bracket closes the name, and the state S stands two characters
    // further on.
    const qsizetype close = line.lastIndexOf(')'); // the name may hold blanks and brackets
    return close >= 0 && close + 2 < line.size() && line.at(close + 2) != 'Z' && line.at(close + 2) != 'X';
}

bool waitGone(const QList<qint64>& pids, int ms)
{
    QElapsedTimer t;
    t.start();
    for (;;) {
        bool any = false;
        for (qint64 pid : pids)
            any = any || isRunning(pid);
        if (!any)
            return true;
        // Checked after the processes, so even a wait of 0 ms looks at them once.
        if (t.elapsed() >= ms)
            return false;
        // Children of the caller (tests) are collected by its event loop.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(20);
    }
}

int g_termPipe[2] = {-1, -1};

void onTerminate(int)
{
    // A signal handler may call only async-signal-safe functions; write is one, Qt's functions are
    // not.
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_termPipe[1], &c, 1);
}

} // namespace

QString Processes::executableFileName(const QString& baseName)
{
    return baseName;
}

QList<qint64> Processes::findByName(const QString& nameContains)
{
    QList<qint64> found;
    // Every name contains the empty string, so without this endByName would signal all of the
    // user's other processes.
    if (nameContains.isEmpty())
        return found;
    const qint64 self = QCoreApplication::applicationPid();
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& e : entries) {
        bool isPid = false;
        const qint64 pid = e.toLongLong(&isPid);
        if (!isPid || pid == self)
            continue;
        const QString dir = QStringLiteral("/proc/") + e;
        if (!ownedByUs(dir) || !isRunning(pid))
            continue;
        if (exeName(dir).contains(nameContains, Qt::CaseInsensitive))
            found << pid;
    }
    return found;
}

bool Processes::endByName(const QString& nameContains, int graceMs)
{
    const QList<qint64> pids = findByName(nameContains);
    if (pids.isEmpty())
        return true;
    for (qint64 pid : pids)
        ::kill(pid_t(pid), SIGTERM);
    if (waitGone(pids, graceMs))
        return true;
    // Only those still running get SIGKILL, which a process cannot catch; the last wait gives the
    // system time to remove them.
    for (qint64 pid : pids) {
        if (isRunning(pid))
            ::kill(pid_t(pid), SIGKILL);
    }
    return waitGone(pids, 3000);
}

void Processes::quitApplicationOnTerminate()
{
    // A second call changes nothing, and the notifier needs an application object as its parent.
    if (g_termPipe[0] >= 0 || !QCoreApplication::instance())
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_termPipe) != 0)
        return;
    // The handler only writes a byte; the quit happens on the event loop.
    auto* notifier = new QSocketNotifier(g_termPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, QCoreApplication::instance(), [] {
        char c;
        [[maybe_unused]] const ssize_t n = ::read(g_termPipe[0], &c, 1);
        // exit() leaves every running event loop, modal dialogs included, without asking windows.
        QCoreApplication::exit(0);
    });
    // Installed last, when the socket pair and its listener already exist, so the handler has
    // somewhere to write.
    struct sigaction sa = {};
    sa.sa_handler = onTerminate;
    sigemptyset(&sa.sa_mask);
    // System calls that the signal interrupts are restarted where possible instead of failing with
    // EINTR.
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &sa, nullptr);
}
