/*
 * Shows the program's messages and its file, colour and font dialogs, and lets a caller answer
 * them in advance. Each request looks at one shared State: a queued reply is used first, then a
 * fixed reply if non-interactive mode is on, and a real Qt dialog opens if neither applies.
 * Messages and file requests are recorded before that choice, so they can be read back however
 * they were answered. Replies leave their queue in the order they entered, so they must be queued
 * before the call that needs them.
 */
#include "widgets/Prompt.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QPushButton>
#include <QQueue>

namespace {
// Each sort of dialog has its own queue, and the bool beside a font says whether it counts as
// accepted. `shown` grows with each message until clear() empties it.
struct State
{
    QQueue<QMessageBox::StandardButton> answers;
    QQueue<QString> files;
    QQueue<QColor> colors;
    QQueue<QPair<QFont, bool>> fonts;
    QList<Prompt::Shown> shown;
    Prompt::FileRequest lastFile;
    bool nonInteractive = false;
};

State& state()
{
    // Built on first use, so it doesn't depend on the initialisation order of other static
    // objects.
    static State s;
    return s;
}

QString titleOr(const QString& title)
{
    return title.isEmpty() ? QStringLiteral("提示") : title;
}

} // namespace

// Estimates the width in pixels from the window's own font: a caption of 200 pixels needs 290. The
// application's display name is included because Qt appends it to window titles on some platforms.
// `window` must not be null.
int Prompt::titleBarWidth(const QWidget* window)
{
    QString caption = window->windowTitle();
    const QString house = QGuiApplication::applicationDisplayName();
    if (!house.isEmpty())
        caption += QStringLiteral(" \u2014 ") + house;
    constexpr int frameButtons = 90; // icon, minimise, maximise, close
    return window->fontMetrics().horizontalAdvance(caption) + frameButtons;
}

namespace {
QMessageBox::StandardButton showBox(Prompt::Kind kind, QWidget* parent, const QString& text, const QString& title)
{
    State& s = state();
    // Records the title as passed, so an empty one stays empty here although the box would show a
    // default.
    s.shown.append({kind, title, text});
    const bool isQuestion = kind == Prompt::Kind::Question;
    // All four kinds share this queue, so a plain message uses up an answer too. If a warning
    // comes before a question, queue Ok for the warning and then Yes for the question.
    if (!s.answers.isEmpty())
        return s.answers.dequeue();
    // A question gets No, so an unattended run confirms nothing unless Yes was queued.
    if (s.nonInteractive)
        return isQuestion ? QMessageBox::No : QMessageBox::Ok;
    QMessageBox box(parent);
    box.setText(text);
    switch (kind) {
    case Prompt::Kind::Information:
        box.setIcon(QMessageBox::Information);
        box.setWindowTitle(titleOr(title));
        break;
    case Prompt::Kind::Warning:
        box.setIcon(QMessageBox::Warning);
        box.setWindowTitle(title.isEmpty() ? QStringLiteral("警告") : title);
        break;
    case Prompt::Kind::Critical:
        box.setIcon(QMessageBox::Critical);
        box.setWindowTitle(title.isEmpty() ? QStringLiteral("错误") : title);
        break;
    case Prompt::Kind::Question:
        box.setIcon(QMessageBox::Warning);
        box.setWindowTitle(titleOr(title));
        break;
    }
    if (isQuestion) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // Pressing Enter straight away gives No, so confirming takes a deliberate choice.
        box.setDefaultButton(QMessageBox::No);
        box.button(QMessageBox::Yes)->setText(QStringLiteral("是(&Y)"));
        box.button(QMessageBox::No)->setText(QStringLiteral("否(&N)"));
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    }
    // A message box sizes itself to its text, and a short one cut its caption in the title bar; a
    // spacer row keeps it as wide as the whole caption (QMessageBox overrides a minimum width).
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(Prompt::titleBarWidth(&box), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    return QMessageBox::StandardButton(box.exec());
}

// Returns true when the request is settled without a dialog. In non-interactive mode that means
// true with an empty `out`, which callers pass on as a cancelled dialog; false tells them to open
// the real one.
bool takeFile(QString& out, const Prompt::FileRequest& request)
{
    State& s = state();
    s.lastFile = request;
    if (!s.files.isEmpty()) {
        out = s.files.dequeue();
        return true;
    }
    if (s.nonInteractive) {
        out.clear();
        return true;
    }
    return false;
}
} // namespace

void Prompt::information(QWidget* parent, const QString& text, const QString& title)
{
    showBox(Kind::Information, parent, text, title);
}

void Prompt::warning(QWidget* parent, const QString& text, const QString& title)
{
    showBox(Kind::Warning, parent, text, title);
}

void Prompt::critical(QWidget* parent, const QString& text, const QString& title)
{
    showBox(Kind::Critical, parent, text, title);
}

QMessageBox::StandardButton Prompt::question(QWidget* parent, const QString& text, const QString& title)
{
    return showBox(Kind::Question, parent, text, title);
}

// Converts caption and pattern pairs separated by bars into Qt's form: "图片|*.bmp;*.jpg|全部|*.*"
// becomes "图片 (*.bmp *.jpg);;全部 (*.*)". A filter without a bar is returned unchanged.
QString Prompt::toQtFilter(const QString& filter)
{
    if (!filter.contains(QLatin1Char('|')))
        return filter;
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // Steps through whole pairs, so a last caption without a pattern is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        QString caption = parts[i];
        // "位图(*.BMP)" already names its patterns; Qt reads the last parenthesised group.
        if (caption.contains(QLatin1Char('(')))
            caption = caption.left(caption.indexOf(QLatin1Char('('))).trimmed();
        out << caption + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return out.join(QStringLiteral(";;"));
}

QString Prompt::openFile(QWidget* parent, const QString& title, const QString& dir, const QString& filter)
{
    QString f;
    if (takeFile(f, {title, dir, filter}))
        return f;
    return QFileDialog::getOpenFileName(parent, title, dir, toQtFilter(filter));
}

QString Prompt::saveFile(QWidget* parent, const QString& title, const QString& dir, const QString& filter,
                         const QString& defaultSuffix)
{
    QString f;
    if (takeFile(f, {title, dir, filter}))
        return f;
    // Uses a dialog object because the static getSaveFileName has no default suffix, which is
    // needed when a name is typed without one.
    QFileDialog dlg(parent, title, dir, toQtFilter(filter));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setDefaultSuffix(defaultSuffix);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    return dlg.selectedFiles().constFirst();
}

QString Prompt::folder(QWidget* parent, const QString& title, const QString& dir)
{
    QString f;
    if (takeFile(f, {title, dir, {}}))
        return f;
    return QFileDialog::getExistingDirectory(parent, title, dir);
}

// An invalid colour stands for cancelled, whether it was queued, left by non-interactive mode or
// returned by the dialog. The caller then gets `initial` back and `ok`, if given, is false.
QColor Prompt::color(QWidget* parent, const QColor& initial, bool* ok)
{
    State& s = state();
    QColor c;
    if (!s.colors.isEmpty())
        c = s.colors.dequeue();
    else if (!s.nonInteractive)
        c = QColorDialog::getColor(initial, parent);
    if (ok)
        *ok = c.isValid();
    return c.isValid() ? c : initial;
}

// Acceptance travels as a separate flag, since a QFont has no invalid state to mark a cancelled
// choice. Whenever the flag is false the result is `initial`.
QFont Prompt::font(QWidget* parent, const QFont& initial, bool* ok)
{
    State& s = state();
    if (!s.fonts.isEmpty()) {
        const auto f = s.fonts.dequeue();
        if (ok)
            *ok = f.second;
        return f.second ? f.first : initial;
    }
    if (s.nonInteractive) {
        if (ok)
            *ok = false;
        return initial;
    }
    bool accepted = false;
    const QFont f = QFontDialog::getFont(&accepted, initial, parent);
    if (ok)
        *ok = accepted;
    return accepted ? f : initial;
}

void Prompt::queueAnswer(QMessageBox::StandardButton answer)
{
    state().answers.enqueue(answer);
}

void Prompt::queueFile(const QString& path)
{
    state().files.enqueue(path);
}

void Prompt::queueColor(const QColor& color)
{
    state().colors.enqueue(color);
}

void Prompt::queueFont(const QFont& font, bool ok)
{
    state().fonts.enqueue({font, ok});
}

// Returns the live list, not a copy: later messages extend it and clear() empties it.
const QList<Prompt::Shown>& Prompt::shown()
{
    return state().shown;
}

QString Prompt::lastText()
{
    return state().shown.isEmpty() ? QString() : state().shown.constLast().text;
}

Prompt::FileRequest Prompt::lastFileRequest()
{
    return state().lastFile;
}

// Drops unused replies and all records, so leftovers can't answer a later dialog. Non-interactive
// mode is saved first and put back, because the assignment resets it as well.
void Prompt::clear()
{
    State& s = state();
    const bool ni = s.nonInteractive;
    s = State();
    s.nonInteractive = ni;
}

void Prompt::setNonInteractive(bool on)
{
    state().nonInteractive = on;
}
