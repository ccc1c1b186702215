#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QSqlDatabase;
struct RowSet;

namespace DbBuilder {

// Splits an SQL script into statements: semicolons inside quotes, comments and trigger bodies do not
// end a statement; comments are dropped.
QStringList splitSqlStatements(const QString& script);

// Runs every statement of a script on `db`, stopping at the first failure.
bool runSqlScript(const QSqlDatabase& db, const QString& script, QString* error = nullptr);

// Runs a query on an existing database file through a connection of its own (TDM's is left alone).
bool loadFromFile(const QString& dbFile, RowSet& out, const QString& sql, QString* error = nullptr);

// The shipped letter templates (TWordModel): one enabled template of type 13 for each letter kind that
// has none yet; kinds the house already has a template of are left alone.
bool insertMissingLetterTemplates(const QSqlDatabase& db, QString* error = nullptr);

} // namespace DbBuilder

// Creates a new database file: every table, index and view, the provinces and cities, the first
// TPara row, the exchange-rate row, the default display templates' rows and the letter templates. Fails when the file
// already exists. The file is built under a temporary name and renamed when complete, so a failed
// build never leaves a half-built database behind.
bool buildFreshDatabase(const QString& dbFile, QString* error = nullptr);

// Writes the files that belong to the database's shipped rows (the default display templates' pictures
// and labels) into the application folder `appDir` whose database is `dbFile`.
using ShippedFilesStep = std::function<bool(const QString& appDir, const QString& dbFile, QString* error)>;

// Lays out an application folder: creates every folder the program uses, builds the database
// (DB/ZYDB.dat, or DB/YDZYDB.dat for the remote site) only when it is missing, runs `shippedFiles`
// once the database is there, and copies every file of `distDir` whose target does not exist yet (so
// a shipped file is never replaced by a copy). Nothing that exists is ever overwritten.
bool layoutAppFolder(const QString& appDir, const QString& distDir, bool remoteSite, QString* error = nullptr,
                     const ShippedFilesStep& shippedFiles = {});
