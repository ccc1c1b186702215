/*
 * Supplies the parts an import loop is built from: reading cells, reporting skipped rows, and
 * writing rows in batches. For each row the loop calls beginRow, does its writes, then calls
 * commitRow or rollbackRow, and asks nextRow whether to go on; close ends the run. RowTransaction
 * nests a savepoint for the row inside a transaction for the batch, so one bad row can be undone
 * without losing its neighbours. Files follow the same two levels, in m_rowFiles and m_batchFiles.
 */
#include "imports/ImportRun.h"

#include "common/AnsiText.h"
#include "common/AppPaths.h"
#include "platform/Shell.h"

#include <QFile>

#include <QSqlError>
#include <QSqlQuery>
#include <cmath>

namespace Import {

QString summary(const Outcome& outcome, const QString& finished)
{
    const QString counts = QStringLiteral("导入 %1 条，跳过 %2 条。").arg(outcome.imported).arg(outcome.skipped);
    if (outcome.failed())
        return QStringLiteral("导入中止：") + outcome.error + u'\r' + QStringLiteral("已完整导入的记录保留，") + counts;
    if (outcome.cancelled)
        return QStringLiteral("导入已取消，已完整导入的记录保留，其余行没有导入。") + u'\r' + counts;
    return finished + u'\r' + counts;
}

QString reportPath()
{
    return Arv::appPath(QStringLiteral("tmp.txt"));
}

bool writeAndOpenReport(const QStringList& lines)
{
    if (lines.isEmpty())
        return true;
    if (!writeAnsiTextFile(reportPath(), lines.join(u'\n') + u'\n'))
        return false;
    ShellOpen(reportPath());
    return true;
}

RowSet previewRows(const Sheet::Table& table)
{
    RowSet rs;
    rs.columns = table.columns;
    rs.rows.reserve(table.rowCount());
    for (const QList<Sheet::Cell>& row : table.rows) {
        QList<QVariant> values;
        values.reserve(row.size());
        for (const Sheet::Cell& c : row)
            values.append(c.kind == Sheet::Kind::Number  ? QVariant(c.number)
                          : c.kind == Sheet::Kind::Empty ? QVariant()
                                                         : QVariant(c.text));
        rs.rows.append(std::move(values));
    }
    return rs;
}

QList<ColumnSpec> previewColumns(const Sheet::Table& table)
{
    QList<ColumnSpec> specs;
    for (int c = 0; c < table.columnCount(); ++c) {
        if (table.kinds[c] == Sheet::Kind::Number)
            specs << ColumnSpec::number(table.columns[c], table.columns[c], QStringLiteral("0.0000"));
        else
            specs << ColumnSpec::text(table.columns[c], table.columns[c], 80);
    }
    return specs;
}

// Commas and spaces are removed wherever they stand, so " 1,234.5 " gives 1234.5. Text holding
// nothing else counts as empty and gives 0.
std::optional<double> numberOf(const Sheet::Cell& cell)
{
    switch (cell.kind) {
    case Sheet::Kind::Empty:
        return 0.0;
    case Sheet::Kind::Number:
        return cell.number;
    case Sheet::Kind::Date:
        return std::nullopt;
    case Sheet::Kind::Text:
        break;
    }
    QString t = cell.text.trimmed();
    t.remove(u',');
    t.remove(u' ');
    if (t.isEmpty())
        return 0.0;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

bool nextRow(Outcome& out, const Progress& progress, int done, int total)
{
    if (out.failed())
        return false;
    if (progress && !progress(done, total)) {
        // A cancel that arrives with the last row does not count, as nothing was left out: at 10
        // of 10 the run is complete, at 9 of 10 it is cancelled.
        out.cancelled = done < total;
        return false;
    }
    return true;
}

void close(Outcome& out, RowTransaction& tx)
{
    QString error;
    // An error the run already recorded is kept, since it came first.
    if (!tx.finish(&error) && out.error.isEmpty())
        out.error = error;
    // Counted from the commits, so rows lost with a failed batch are not reported as imported.
    out.imported = tx.committedRows();
}

int paddleNumber(const Sheet::Cell& cell)
{
    const std::optional<double> v = cell.kind == Sheet::Kind::Empty ? std::nullopt : numberOf(cell);
    // The upper bound is tested before the cast, as converting a double outside int's range is
    // undefined. "1,058" gives 1058, while 58.5 and 2147483648 give 0.
    if (!v || *v < 1 || *v > 2147483647.0 || std::floor(*v) != *v)
        return 0;
    return int(*v);
}

RowTransaction::RowTransaction(const QSqlDatabase& db) : m_db(db) {}

RowTransaction::~RowTransaction()
{
    if (m_open) {
        m_db.rollback();
        dropFiles(m_rowFiles);
        dropFiles(m_batchFiles);
    }
}

bool RowTransaction::begin(QString* error)
{
    if (!m_db.transaction()) {
        if (error)
            *error = m_db.lastError().text();
        return false;
    }
    m_open = true;
    m_pending = 0;
    m_sinceCommit.start();
    return true;
}

bool RowTransaction::beginRow(QString* error)
{
    // The batch transaction opens with its first row, so none is left open after a commit until
    // another row arrives.
    if (!m_open && !begin(error))
        return false;
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("SAVEPOINT import_row"))) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    m_inRow = true;
    m_rowFiles.clear();
    return true;
}

void RowTransaction::addFile(const QString& path)
{
    m_rowFiles << path;
}

bool RowTransaction::commitRow(QString* error)
{
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("RELEASE import_row"))) {
        if (error)
            *error = q.lastError().text();
        rollbackRow();
        return false;
    }
    m_inRow = false;
    // The row's files move to the batch list because they must still be removed if the batch fails
    // to commit.
    m_batchFiles += m_rowFiles;
    m_rowFiles.clear();
    ++m_pending;
    // Tested only when a row ends, so a batch never splits a row. With 450 quick rows the commits
    // come after 200 and 400, and finish writes the last 50.
    if (m_pending >= 200 || m_sinceCommit.elapsed() >= 1000)
        return commitBatch(error);
    return true;
}

void RowTransaction::rollbackRow()
{
    if (m_inRow) {
        QSqlQuery q(m_db);
        q.exec(QStringLiteral("ROLLBACK TO import_row"));
        // ROLLBACK TO undoes the writes but leaves the savepoint in place; RELEASE removes it.
        q.exec(QStringLiteral("RELEASE import_row"));
        m_inRow = false;
    }
    dropFiles(m_rowFiles);
}

bool RowTransaction::finish(QString* error)
{
    // A row still open here was never completed, so it is undone before the rest of the batch is
    // committed.
    if (m_inRow)
        rollbackRow();
    return !m_open || commitBatch(error);
}

bool RowTransaction::commitBatch(QString* error)
{
    if (!m_db.commit()) {
        if (error)
            *error = m_db.lastError().text();
        m_db.rollback();
        m_open = false;
        dropFiles(m_batchFiles);
        m_pending = 0;
        return false;
    }
    m_open = false;
    // Pending rows count as committed only after the commit has succeeded.
    m_committed += m_pending;
    m_pending = 0;
    m_batchFiles.clear();
    return true;
}

void RowTransaction::dropFiles(QStringList& files)
{
    for (const QString& f : files)
        QFile::remove(f);
    files.clear();
}

} // namespace Import
