#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>

// Positional values for the '?' placeholders of a query. Every value a user typed or a file
// supplied goes in here, never into the SQL text.
using SqlParams = QVariantList;

// A list loaded into memory: column names and rows of values. Lists on screen are RowSets shown
// through the shared grid model; nothing keeps a live cursor open.
struct RowSet
{
    QStringList columns;
    QList<QList<QVariant>> rows;

    int rowCount() const { return int(rows.size()); }
    int columnCount() const { return int(columns.size()); }
    bool isEmpty() const { return rows.isEmpty(); }
    int columnIndex(const QString& name) const; // case-insensitive; -1 when absent
    QVariant value(int row, int column) const;
    QVariant value(int row, const QString& column) const;
};

namespace Db {

// The program's one connection (owned by TDM); tests may pass another.
QSqlDatabase connection();

// Runs a query into `out`. On failure returns false, leaves `out` untouched and, when given,
// puts the driver's text into `error`.
bool load(RowSet& out, const QString& sql, const SqlParams& params = {}, QString* error = nullptr,
          const QSqlDatabase& db = connection());

// Runs one statement. `lastInsertId` receives the new row's ID after an INSERT.
bool exec(const QString& sql, const SqlParams& params = {}, QString* error = nullptr,
          QVariant* lastInsertId = nullptr, int* rowsAffected = nullptr, const QSqlDatabase& db = connection());

// A contains-search pattern for LIKE ... ESCAPE '\': the text's own %, _ and \ match themselves.
QString likeContains(const QString& text);

} // namespace Db

// Rolls back on destruction unless commit() succeeded: writes that belong together either all land
// or none does.
class TransactionGuard
{
public:
    explicit TransactionGuard(const QSqlDatabase& db = Db::connection());
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;

    bool isActive() const { return m_active; }
    bool commit();

private:
    QSqlDatabase m_db;
    bool m_active = false;
};
