#pragma once

#include <QColor>
#include <QFont>
#include <QMessageBox>
#include <QString>
#include <QStringList>

class QWidget;

// Every message box and file, folder, colour and font dialog goes through here. Tests queue the
// answers the user would give and read back what was shown; with an answer queued no dialog opens.
class Prompt
{
public:
    enum class Kind
    {
        Information,
        Warning,
        Critical,
        Question
    };

    struct Shown
    {
        Kind kind;
        QString title;
        QString text;
    };
    // A file or folder dialog as it was asked for.
    struct FileRequest
    {
        QString title;
        QString dir; // the folder, or the proposed file, it starts at
        QString filter;
    };

    // Message boxes. question() asks Yes/No and returns the button chosen.
    static void information(QWidget* parent, const QString& text, const QString& title = QString());
    static void warning(QWidget* parent, const QString& text, const QString& title = QString());
    static void critical(QWidget* parent, const QString& text, const QString& title = QString());
    static QMessageBox::StandardButton question(QWidget* parent, const QString& text, const QString& title = QString());

    // The width a window's title bar needs for its whole caption, which the platform extends with
    // " — " and the house's name, beside the frame's own buttons. Message boxes open at least this wide.
    static int titleBarWidth(const QWidget* window);

    // File dialogs; an empty result means cancelled. `filter` uses the "Text|*.ext|..." or Qt form.
    static QString openFile(QWidget* parent, const QString& title, const QString& dir = QString(),
                            const QString& filter = QString());
    static QString saveFile(QWidget* parent, const QString& title, const QString& dir = QString(),
                            const QString& filter = QString(), const QString& defaultSuffix = QString());
    static QString folder(QWidget* parent, const QString& title, const QString& dir = QString());
    // Colour and font dialogs; `ok` tells whether the user confirmed.
    static QColor color(QWidget* parent, const QColor& initial, bool* ok = nullptr);
    static QFont font(QWidget* parent, const QFont& initial, bool* ok = nullptr);

    // Converts a "描述|*.A;*.B|描述2|*.C" filter into Qt's "描述 (*.A *.B);;描述2 (*.C)".
    static QString toQtFilter(const QString& filter);

    // --- test hooks ---
    static void queueAnswer(QMessageBox::StandardButton answer);
    static void queueFile(const QString& path);  // also answers folder(); "" answers "cancelled"
    static void queueColor(const QColor& color); // invalid colour answers "cancelled"
    static void queueFont(const QFont& font, bool ok = true);
    static const QList<Shown>& shown();
    static QString lastText();
    static FileRequest lastFileRequest(); // empty fields when none was asked for
    static void clear();                  // forget queued answers and shown messages
    // When set, a prompt with no queued answer does not block: message boxes return the default,
    // file dialogs return "" (cancel). Tests turn this on.
    static void setNonInteractive(bool on);
};
