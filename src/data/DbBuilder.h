#pragma once

#include <QString>
#include <QStringList>

class QSqlDatabase;

namespace DbBuilder {

// Splits an SQL script into statements: semicolons inside quotes, comments and trigger bodies do not
// end a statement; comments are dropped.
QStringList splitSqlStatements(const QString& script);

// Runs every statement of a script on `db`, stopping at the first failure.
bool runSqlScript(const QSqlDatabase& db, const QString& script, QString* error = nullptr);

// The shipped letter templates (TWordModel): one enabled template of type 13 for each letter kind that
// has none yet; kinds the house already has a template of are left alone.
bool insertMissingLetterTemplates(const QSqlDatabase& db, QString* error = nullptr);

} // namespace DbBuilder

// Creates a new database file: every table, index and view, the provinces and cities, the first
// TPara row, the exchange-rate row, the default display templates' rows and the letter templates. Fails when the file
// already exists. The file is built under a temporary name and renamed when complete, so a failed
// build never leaves a half-built database behind.
bool buildFreshDatabase(const QString& dbFile, QString* error = nullptr);

// Lays out an application folder: creates every folder the program uses, builds the database
// (DB/ZYDB.dat, or DB/YDZYDB.dat for the remote site) only when it is missing, writes the default
// display templates' files when both files of such a template are missing, and copies every file of
// `distDir` whose target does not exist yet. Nothing that exists is ever overwritten.
bool layoutAppFolder(const QString& appDir, const QString& distDir, bool remoteSite, QString* error = nullptr);
