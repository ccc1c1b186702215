/*
 * Hands requests to open something over to the desktop. The three public calls each build a
 * Request and pass it to perform(), which gives it to the installed hook or, without one, to
 * desktop(). There it either starts a program directly or becomes a URL for QDesktopServices. The
 * hook is one shared value without a lock.
 */
#include "platform/Shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

// A function-local static is constructed on first use, so setting a hook does not depend on
// initialisation order between source files.
Shell::Hook& installedHook()
{
    static Shell::Hook hook;
    return hook;
}

bool startProgram(const QString& program, const QString& params)
{
    // A program given by absolute path runs in its own folder; otherwise the empty string keeps
    // the caller's working directory.
    const QFileInfo fi(program);
    const QString workDir = fi.isAbsolute() ? fi.absolutePath() : QString();
    return QProcess::startDetached(program, QProcess::splitCommand(params), workDir);
}

bool desktop(const Shell::Request& r)
{
    switch (r.action) {
    case Shell::Action::Open: {
        QString path = r.target;
        path.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QFileInfo fi(path);
        // Without parameters, only an executable file with no suffix is started: "tool" runs,
        // while "report.pdf" goes to its associated program even if its execute bit is set.
        if (!r.params.isEmpty() || (fi.isFile() && fi.isExecutable() && fi.suffix().isEmpty()))
            return startProgram(path, r.params);
        return QDesktopServices::openUrl(Shell::toUrl(r.target));
    }
    case Shell::Action::Browser:
        return QDesktopServices::openUrl(Shell::toUrl(r.target));
    case Shell::Action::Mail:
        return QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + r.target.trimmed()));
    }
    return false;
}

bool perform(const Shell::Request& r)
{
    const Shell::Hook& hook = installedHook();
    return hook ? hook(r) : desktop(r);
}

} // namespace

Shell::Hook Shell::setHook(Hook hook)
{
    // The old hook is returned so that the caller can put it back later.
    Hook previous = std::move(installedHook());
    installedHook() = std::move(hook);
    return previous;
}

QUrl Shell::toUrl(const QString& target)
{
    const QString t = target.trimmed();
    const QUrl url(t, QUrl::StrictMode);
    // A one-letter scheme is a Windows drive ("C:\..."), not an address.
    if (url.isValid() && url.scheme().size() > 1)
        return url;
    QString path = t;
    path.replace(QLatin1Char('\\'), QLatin1Char('/')); // stored paths use Windows separators
    return QUrl::fromLocalFile(path);
}

QString Shell::calculatorProgram()
{
#ifdef Q_OS_WIN
    const char* const names[] = {"calc"};
#else
    const char* const names[] = {"gnome-calculator", "kcalc", "mate-calc", "galculator", "qalculate-gtk", "xcalc"};
#endif
    // The order is the preference: the first name found on the search path wins.
    for (const char* name : names) {
        const QString path = QStandardPaths::findExecutable(QLatin1String(name));
        if (!path.isEmpty())
            return path;
    }
    return {};
}

bool ShellOpen(const QString& target, const QString& params)
{
    return perform({Shell::Action::Open, target, params});
}

bool OpenInBrowser(const QString& urlOrFile)
{
    return perform({Shell::Action::Browser, urlOrFile, {}});
}

bool OpenMailTo(const QString& address)
{
    return perform({Shell::Action::Mail, address, {}});
}
