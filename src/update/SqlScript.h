#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Database scripts of an update: SQL statements in batches separated by lines that hold only "GO"
// (any case, blanks around ignored).

// The batches of a script's lines, each line followed by "\r\n". A "GO" line ends a batch; the text
// after the last "GO" is a batch of its own. Batches with nothing but blanks are dropped: two "GO"
// lines in a row or a closing "GO" send no empty command.
QStringList SplitGoBatches(const QStringList& lines);

// Runs a script on `db`: every batch, and inside a batch every statement (SQLite through QtSql would
// run only the first statement of a multi-statement command). Stops at the first failure and returns
// false with the driver's text in `error`; a file that cannot be read fails as well. The caller owns
// the transaction.
bool ExeASQLFile(const QString& file, const QSqlDatabase& db, QString* error = nullptr);
