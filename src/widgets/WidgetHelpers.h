#pragma once

#include <QString>

class QTableWidget;
class QWidget;

// The system folder picker limited to file-system folders. Returns whether a folder was chosen.
bool BrowseForFolder(QWidget* owner, const QString& title, const QString& root, QString& chosen);

// Saves what `box` shows, at its own size, as a bitmap file.
bool SavePaintBoxToBmp(QWidget* box, const QString& path);

// Empties every cell below the header rows of a string grid; with `resetColour` each such row also
// gets the plain window colour back.
void ClearGridRows(QTableWidget* grid, bool resetColour);
