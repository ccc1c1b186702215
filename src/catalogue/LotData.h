#pragma once

#include "data/RowSet.h"
#include "widgets/GridColumns.h"

#include <QString>
#include <QStringList>

// The lot list of page 0 (TRes of one announcement) and what its buttons do to it: the filters,
// withdraw/restore, delete with renumbering, move up/down and move to another announcement.
namespace Lots {

// SaleStu 0..3: "待交易", "已成交", "流拍", "已撤消".
QStringList statusNames();
// The columns of DBGridEh2.
QList<ColumnSpec> listColumns();

struct Filter
{
    QString consignor;  // Name or Code of the consignor contains it
    QString codeOrName; // ResCode or ResName contains it
    int resType = -1;   // -1: every type
    int saleStu = -1;   // -1: every status
};

// The SQL and parameters of the list, shared by the page and the benchmark.
QString listSql(const Filter& filter, SqlParams& params, qint64 pubId);
// Every TRes column plus ProvName (the consignor's Name), ordered by PMSort.
bool loadList(RowSet& out, qint64 pubId, const Filter& filter, QString* error = nullptr);

// Withdraw (0 -> 3) or restore (3 -> 0). Other statuses are written back unchanged. `newStatus`
// receives the status the lot has afterwards.
bool toggleWithdraw(qint64 lotId, int status, int* newStatus, QString* error = nullptr);

// Deletes the lot with its indicator and attachment rows and closes the gap in PMSort, in one
// transaction; the attachment files in DB/FJImage/ are removed once it has committed.
enum class DeleteResult { Deleted, Traded, Failed };
DeleteResult remove(qint64 lotId, QString* error = nullptr);

// Swaps the lot with its neighbour in sale order inside the announcement, in one transaction.
// Up: nothing to do for PMSort 1. Down: nothing to do when PMSort equals `shownRows` (the number of
// rows the list shows). Returns false only on a database error; `moved` tells whether it did.
bool moveUp(qint64 lotId, bool* moved, QString* error = nullptr);
bool moveDown(qint64 lotId, int shownRows, bool* moved, QString* error = nullptr);

// Whether a lot may go to another announcement, in the order the clerk is told.
enum class MoveCheck { Ok, Traded, HasRegistrations, Error };
MoveCheck checkMoveToPub(qint64 lotId);
// Sets the lot's announcement; PMSort stays.
bool moveToPub(qint64 lotId, qint64 pubId, QString* error = nullptr);

// DB/FJImage/ + a stored attachment name; empty for anything that is not a plain file name.
QString attachmentPath(const QString& fileName);

} // namespace Lots
