#pragma once

#include "data/RowSet.h"

#include <QString>
#include <QStringList>

// The data module: owns the program's one database connection and the three query helpers that
// every screen uses for single values and pick lists.
class TDM
{
public:
    static constexpr const char* kConnectionName = "ADOLocal";

    // "DB/ZYDB.dat", or "DB/YDZYDB.dat" in the remote-site edition.
    static QString databaseRelativePath();

    // Opens the edition's database file in the application folder. A missing file, one that is not
    // a database of this system, or one that cannot be opened for writing fails; `error` tells why.
    static bool open(QString* error = nullptr);
    // Opens a given file (tests, tools, the updater).
    static bool openFile(const QString& path, QString* error = nullptr);
    static void close();
    static bool isOpen();

    // The first column of the first row as text; empty when there is no row, the value is null or
    // the query fails. Never shows a message.
    static QString GetDataBySQL(const QString& sql, const SqlParams& params = {});
    // The value of "Select " + expression as a number; 0 when the query fails.
    static double GetFltDataBySQL(const QString& expression, const SqlParams& params = {});
    // Clears `items`, then appends the first column of every row whose value is not empty.
    // On failure the list keeps what was added before it.
    static void GetDataBySQLToItems(const QString& sql, QStringList& items, const SqlParams& params = {});
};
