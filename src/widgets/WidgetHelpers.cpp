/*
 * Stateless helpers that act on the widget passed in: folder choice and title width are delegated
 * to Prompt, and the rest goes straight to Qt.
 */
#include "widgets/WidgetHelpers.h"

#include "widgets/Prompt.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QWindow>

#include <algorithm>

bool BrowseForFolder(QWidget* owner, const QString& title, const QString& root, QString& chosen)
{
    const QString dir = Prompt::folder(owner, title, root);
    // An empty path counts as no choice, and `chosen` then keeps what the caller had in it.
    if (dir.isEmpty())
        return false;
    chosen = dir;
    return true;
}

bool SavePaintBoxToBmp(QWidget* box, const QString& path)
{
    if (!box)
        return false;
    // The format is named, so the file is a BMP whatever extension `path` has.
    return box->grab().toImage().save(path, "BMP");
}

void ClearGridRows(QTableWidget* grid, bool resetColour)
{
    if (!grid)
        return;
    // A QTableWidget keeps its header outside the cell rows, so every row counts.
    for (int r = 0; r < grid->rowCount(); ++r) {
        for (int c = 0; c < grid->columnCount(); ++c) {
            QTableWidgetItem* item = grid->item(r, c);
            // A cell that was never given an item is null and already shows nothing.
            if (!item)
                continue;
            item->setText(QString());
            // A default brush paints nothing, so the view's own background shows again.
            if (resetColour)
                item->setBackground(QBrush());
        }
    }
}

void FitTitle(QWidget* window)
{
    // The larger of the two widths wins, so an existing minimum is never reduced.
    window->setMinimumWidth(std::max(window->minimumWidth(), Prompt::titleBarWidth(window)));
}

void SetEnabledWithHint(QWidget* w, bool enabled, const QString& whatEnablesIt)
{
    w->setEnabled(enabled);
    w->setToolTip(enabled ? QString() : whatEnablesIt);
}

QPushButton* namedButton(QWidget* parent, const QString& caption, const char* name)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

void PlaceOnScreen(QWidget* window, QScreen* screen, QSize size)
{
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    QRect r(QPoint(0, 0), size);
    if (screen) {
        // The native window first belongs to the screen, so that it is not moved back to the primary.
        (void)window->winId();
        if (QWindow* handle = window->windowHandle())
            handle->setScreen(screen);
        // With no screen at all this is skipped and the window stays at 0,0.
        r.moveTopLeft(screen->geometry().topLeft());
    }
    window->setFixedSize(size);
    window->setGeometry(r);
}
