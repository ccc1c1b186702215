/*
 * Prepares, binds by position and executes SQL through one shared helper, then either copies the
 * whole result into a RowSet or hands back the insert ID and affected row count. A failure in that
 * helper puts the driver's text into the caller's error string. Lookups by name on a loaded RowSet
 * become a column index and then one bounds-checked read. A transaction guard works beside this:
 * statements run on its connection belong to its transaction until it commits or is destroyed.
 */
#include "data/RowSet.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

int RowSet::columnIndex(const QString& name) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// An index out of range, including the -1 columnIndex gives for an unknown name, yields an invalid
// QVariant, which reads as an empty string or 0.
QVariant RowSet::value(int row, int column) const
{
    if (row < 0 || row >= rows.size() || column < 0 || column >= rows[row].size())
        return {};
    return rows[row][column];
}

QVariant RowSet::value(int row, const QString& column) const
{
    return value(row, columnIndex(column));
}

namespace {
bool prepareAndRun(QSqlQuery& q, const QString& sql, const SqlParams& params, QString* error)
{
    if (!q.prepare(sql)) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params[i]);
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    return true;
}
} // namespace

bool Db::load(RowSet& out, const QString& sql, const SqlParams& params, QString* error, const QSqlDatabase& db)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!prepareAndRun(q, sql, params, error))
        return false;
    // Rows gather in a local set, so an error halfway through fetching leaves the caller's old
    // list intact.
    RowSet result;
    const QSqlRecord rec = q.record();
    const int n = rec.count();
    result.columns.reserve(n);
    for (int i = 0; i < n; ++i)
        result.columns << rec.fieldName(i);
    while (q.next()) {
        QList<QVariant> row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row << q.value(i);
        result.rows << std::move(row);
    }
    // next() returns false both at the end and on an error; only lastError tells a complete result
    // from a truncated one.
    if (q.lastError().isValid()) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    out = std::move(result);
    return true;
}

bool Db::exec(const QString& sql, const SqlParams& params, QString* error, QVariant* lastInsertId, int* rowsAffected,
              const QSqlDatabase& db)
{
    QSqlQuery q(db);
    if (!prepareAndRun(q, sql, params, error))
        return false;
    if (lastInsertId)
        *lastInsertId = q.lastInsertId();
    if (rowsAffected)
        *rowsAffected = q.numRowsAffected();
    return true;
}

QString Db::likeContains(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size() + 2);
    // For example, 50%_a becomes %50\%\_a%: only the outer two percent signs act as wildcards.
    for (QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

TransactionGuard::TransactionGuard(const QSqlDatabase& db) : m_db(db)
{
    // When no transaction could be started, m_active stays false, so commit() reports failure and
    // the destructor has nothing to roll back.
    m_active = m_db.transaction();
}

TransactionGuard::~TransactionGuard()
{
    if (m_active)
        m_db.rollback();
}

bool TransactionGuard::commit()
{
    if (!m_active)
        return false;
    if (!m_db.commit()) {
        // A failed commit can leave the transaction open, so it is ended here; clearing the flag
        // keeps the destructor from rolling back a second time.
        m_db.rollback();
        m_active = false;
        return false;
    }
    m_active = false;
    return true;
}
