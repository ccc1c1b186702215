#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The update list "UpdateCnt.txt" that the main program's check and the updater both read: one
// entry per line, characters 1 to 10 the release stamp, then "[" + kind + "]" + local path + tab +
// the file's name in the server's "CLIENT" or "SQL" folder. Stamps compare as text.
namespace UpdateList {

constexpr int kStampLength = 10;

// One pending entry: the line's text after the stamp, and the stamp of the line it was taken from
// (the newest line that carries this text).
struct Pending
{
    QString text;
    QString stamp;
    QString line() const { return stamp + text; }
};

struct PendingList
{
    QList<Pending> entries; // newest line first
    QString highestStamp;   // the installed stamp when nothing is newer
    bool isEmpty() const { return entries.isEmpty(); }
    QStringList texts() const;
};

// An entry text split into its parts. `kind` keeps its spelling ("CLIENT", "SQL", "sql" …).
struct Entry
{
    QString kind;
    QString localPath;  // relative to the application folder, as written ("Help\Help.htm")
    QString serverName; // below the server's "CLIENT/" or "SQL/" folder
};

// The file's lines (GB18030, or UTF-8 with a byte-order mark). False when it cannot be read.
bool read(const QString& path, QStringList* lines);

// The pending list: lines are taken from the last to the first; a line is pending when its stamp is
// greater than the installed one; each text is listed once.
PendingList BuildPendingList(const QStringList& lines, const QString& installedStamp);

Entry SplitEntry(const QString& text);

// Where an entry's file lives below a package folder: "CLIENT/" or "SQL/" + the local path with
// '/' separators. Empty for kinds that carry no file (compared in upper case, as the download does).
QString packageRelativePath(const Entry& e);

// A local path from the list is outside input. Safe means: not empty, relative, no drive letter or
// other ':' , no ".." component, no control characters, and it stays inside the application folder.
bool IsSafeLocalPath(const QString& path);

} // namespace UpdateList
