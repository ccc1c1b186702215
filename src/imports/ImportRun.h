#pragma once

#include "data/RowSet.h"
#include "imports/Workbook.h"
#include "widgets/GridColumns.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// What every import shares: the outcome of a run, the progress hook, the skip report and the
// row-by-row transaction.
namespace Import {

// A paddle number as a cell holds it: a whole number above 0 (58 or "58"); 0 for anything else.
int paddleNumber(const Sheet::Cell& cell);

// Called after every worksheet row with the rows done and the rows in all; false cancels the run.
using Progress = std::function<bool(int done, int total)>;

struct Outcome
{
    int imported = 0;   // rows whose records are all written and committed
    int skipped = 0;    // rows reported (or, for paddles already in stock, passed over)
    QStringList report; // one line per reported row
    bool cancelled = false;
    bool rejected = false; // a check of the whole sheet failed first; nothing was written
    QString error;         // a write that failed ends the run; the rows committed before it stay

    bool failed() const { return !error.isEmpty(); }
};

// The closing message: `finished` (the import's own words) with how many rows came in and how many
// were skipped; a cancelled or failed run says so and that the rows counted are kept.
QString summary(const Outcome& outcome, const QString& finished);

// tmp.txt in the application folder, written in GB18030 with CR LF.
QString reportPath();
// Writes the report when it has lines and hands it to the shell; false when it could not be written.
bool writeAndOpenReport(const QStringList& lines);

// A worksheet as the preview grid shows it: every cell as text, numbers as numbers.
RowSet previewRows(const Sheet::Table& table);
// Text columns 80 pixels wide, number columns shown "0.0000".
QList<ColumnSpec> previewColumns(const Sheet::Table& table);

// A number typed into a cell: blanks and thousands commas allowed; an empty cell is 0. No value when
// the cell holds something else.
std::optional<double> numberOf(const Sheet::Cell& cell);

// The writes of one worksheet row either all land or none does (a savepoint per row), while the rows
// are committed in batches, so that a large sheet does not wait for the disk after every row. A
// batch is committed after 200 rows or a second, and when the run ends, is cancelled or fails.
// Files made for a row (copied pictures) are removed again when the row or its batch is rolled back.
class RowTransaction
{
public:
    explicit RowTransaction(const QSqlDatabase& db = Db::connection());
    ~RowTransaction(); // rolls back what is not committed

    bool beginRow(QString* error);
    void addFile(const QString& path); // made for the current row
    bool commitRow(QString* error);    // the row is done; may commit the batch
    void rollbackRow();                // the row's writes and files are undone
    bool finish(QString* error);       // commits the last batch

    int committedRows() const { return m_committed; }

private:
    bool begin(QString* error);
    bool commitBatch(QString* error);
    void dropFiles(QStringList& files);

    QSqlDatabase m_db;
    bool m_open = false;
    bool m_inRow = false;
    int m_pending = 0;
    int m_committed = 0;
    QStringList m_rowFiles;
    QStringList m_batchFiles;
    QElapsedTimer m_sinceCommit;
};

// After each row: a failed run stops; otherwise the progress hook is told and may cancel. False
// when the run is to stop.
bool nextRow(Outcome& out, const Progress& progress, int done, int total);

// The end of a run: the last batch is committed and the rows that came in are counted.
void close(Outcome& out, RowTransaction& tx);

} // namespace Import
