#pragma once

#include <QStringList>

class QWidget;

// The list sources of both sending windows with their dialogs and messages. Each returns true and
// fills `out` only when the user chose something and it could be read; a read error says so.
namespace SourcePrompts {

bool read(QWidget* parent, bool (*source)(QStringList&), QStringList& out);
// Asks for an announcement first.
bool readRegistered(QWidget* parent, bool (*source)(qint64, QStringList&), QStringList& out);
// The lines of a text file the user chooses.
bool readFile(QWidget* parent, QStringList& out);

} // namespace SourcePrompts
