/*
 * Moves the focus on when Enter is pressed in a field of a dialog, through an application-wide
 * event filter that finds the next usable widget in the focus chain.
 */
#include "widgets/EnterToNextControl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QWidget>

namespace {
// Key presses go to the focused child, not to the dialog, so the filter sits on the application
// and acts only for children of its dialog.
class EnterFilter : public QObject
{
public:
    explicit EnterFilter(QWidget* root) : QObject(root), m_root(root) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !m_root)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        auto* focused = qobject_cast<QWidget*>(watched);
        // A key press the field ignores is delivered again to its parents, so only the delivery to
        // the focus widget itself counts.
        if (!focused || focused != QApplication::focusWidget() || !m_root->isAncestorOf(focused))
            return false;
        if (qobject_cast<QAbstractButton*>(focused))
            return false;
        const bool multiLine = qobject_cast<QTextEdit*>(focused) || qobject_cast<QPlainTextEdit*>(focused);
        if (multiLine && !(key->modifiers() & Qt::ControlModifier))
            return false;
        QWidget* w = focused->nextInFocusChain();
        // The chain is a ring: with no other usable field the walk ends at the starting widget,
        // which keeps the focus.
        while (w != focused && !((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible()))
            w = w->nextInFocusChain();
        w->setFocus(Qt::TabFocusReason);
        return true;
    }

private:
    QPointer<QWidget> m_root;
};
} // namespace

void EnterToNextControl(QWidget* dialog)
{
    // The dialog is the filter's parent, so both are destroyed together.
    qApp->installEventFilter(new EnterFilter(dialog));
}
