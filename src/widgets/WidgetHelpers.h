#pragma once

#include <QSize>
#include <QString>

class QPushButton;
class QScreen;

class QTableWidget;
class QWidget;

// The system folder picker limited to file-system folders. Returns whether a folder was chosen.
bool BrowseForFolder(QWidget* owner, const QString& title, const QString& root, QString& chosen);

// Saves what `box` shows, at its own size, as a bitmap file.
bool SavePaintBoxToBmp(QWidget* box, const QString& path);

// Puts the top-level `window` at the top left of `screen` (the primary screen when null) with the
// fixed size `size`: the room's windows open on the projector's own geometry.
void PlaceOnScreen(QWidget* window, QScreen* screen, QSize size);

// Empties every cell below the header rows of a string grid; with `resetColour` each such row also
// gets the plain window colour back.
void ClearGridRows(QTableWidget* grid, bool resetColour);

// Widens a small dialog so that the window manager's title bar shows its whole caption, which the
// platform extends with " — " and the house's name, beside the frame's own buttons.
void FitTitle(QWidget* window);

// Enables or greys `w`; while greyed its tooltip says what would enable it, so that a control that
// does nothing says why.
void SetEnabledWithHint(QWidget* w, bool enabled, const QString& whatEnablesIt);

// Gives a component its name (tests and the style sheet find it by objectName) and hands it back.
template <typename T> T* named(T* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

// A named dialog button that does not take Enter for itself (Enter moves between fields).
QPushButton* namedButton(QWidget* parent, const QString& caption, const char* name);
