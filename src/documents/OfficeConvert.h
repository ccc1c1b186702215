#pragma once

#include <QString>

class QTextDocument;

// Word-processor formats the program cannot write or read itself (RTF, DOC), converted by LibreOffice
// when it is installed. LibreOffice runs headless from its argument list (never through a shell) with a
// profile of its own in a temporary folder, so a desktop session of it is neither needed nor disturbed.
namespace OfficeConvert {

// The LibreOffice program found on the path, or "" when none is installed.
QString program();
inline bool available()
{
    return !program().isEmpty();
}

// Writes `doc` as `path`: ".odt" by the program itself, ".rtf" and ".doc" through LibreOffice. False (with
// the reason) when the file could not be written or LibreOffice is missing or fails.
bool exportDocument(const QTextDocument& doc, const QString& path, QString* error = nullptr);

// Reads an ".rtf", ".doc", ".docx" or ".odt" file into `doc` through LibreOffice, pictures embedded.
// False (and `doc` unchanged) when it cannot be read.
bool importDocument(QTextDocument& doc, const QString& path, QString* error = nullptr);

} // namespace OfficeConvert
