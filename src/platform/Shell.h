#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// Hand-offs to the desktop: open a document, folder or address with its associated program, show a
// page in the web browser, start a mail to an address. Everything goes through one hook so that
// tests capture the request instead of starting programs.
namespace Shell {

enum class Action
{
    Open,
    Browser,
    Mail
};

struct Request
{
    Action action = Action::Open;
    QString target; // file, folder, address or mail address as the caller gave it
    QString params; // ShellOpen only: command-line parameters
};

using Hook = std::function<bool(const Request&)>;

// Installs `hook` (an empty one restores the desktop) and returns the previous one.
Hook setHook(Hook hook);

// What the desktop would be asked to open: an address with a scheme stays as it is; anything else
// is a local path (Windows separators accepted).
QUrl toUrl(const QString& target);

// The path of the desktop's calculator program (calc.exe on Windows, the first of the usual
// calculators elsewhere); empty when none is installed.
QString calculatorProgram();

} // namespace Shell

// The shell's default action on a file, folder or address. With parameters, or when the target is
// a program, the program is started with them. The desktop reports its own failures; the result
// only tells whether the request was handed over.
bool ShellOpen(const QString& target, const QString& params = {});
// Shows an address or a local file in the web browser.
bool OpenInBrowser(const QString& urlOrFile);
// Opens the default mail program with a new message to `address`.
bool OpenMailTo(const QString& address);
