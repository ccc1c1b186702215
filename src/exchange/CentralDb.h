#pragma once

#include "data/RowSet.h"
#include "exchange/ServerConfig.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

enum class CentralDialect
{
    PostgreSQL,
    SqlServer,
};

// The connection to the head office's central database, alive as long as the exchange window that
// owns it. Each object has a connection of its own name; the local connection is never touched.
class CentralDb
{
public:
    CentralDb();
    ~CentralDb();
    CentralDb(const CentralDb&) = delete;
    CentralDb& operator=(const CentralDb&) = delete;

    // Closes any previous connection, then connects with the settings' own fields (no login prompt).
    // On failure `error` holds the driver's text.
    bool open(const CentralSettings& settings, QString* error = nullptr);
    void close();
    bool isOpen() const;

    QSqlDatabase db() const;
    CentralDialect dialect() const { return m_dialect; }
    // Bound values one statement may carry on this server (SQL Server allows 2100).
    int maxParameters() const;

    // The ODBC connection string of the settings, every value braced so that no typed character can
    // add an attribute.
    static QString odbcConnectionString(const CentralSettings& settings);
    // The shipped script that creates the central tables.
    static QString schemaScript(CentralDialect dialect);

private:
    QString m_name;
    CentralDialect m_dialect = CentralDialect::PostgreSQL;
};

class PgCopy;

// Appends rows to one central table with as few statements as the server's parameter limit allows
// (multi-row VALUES lists). Rows are buffered and sent as each statement fills. On PostgreSQL through
// QPSQL the rows go by COPY instead, the server's bulk path.
class CentralInserter
{
public:
    CentralInserter(const CentralDb& central, const QString& table, const QStringList& columns);
    ~CentralInserter();

    // Prepares the full statement; false means the table cannot be opened for appending.
    bool prepare(QString* error = nullptr);
    bool add(const QVariantList& row, QString* error = nullptr);
    bool flush(QString* error = nullptr);
    qint64 written() const { return m_written; }

private:
    QString statement(int rows) const;
    bool send(QSqlQuery& q, int rows, QString* error);

    QSqlDatabase m_db;
    QString m_table;
    QStringList m_columns;
    int m_rowsPerStatement = 1;
    QSqlQuery m_full;
    QVariantList m_pending;
    qint64 m_written = 0;
    std::unique_ptr<PgCopy> m_copy;
    bool m_useCopy = false;
};

namespace Exchange {

// A local date text ("yyyy-MM-dd HH:mm:ss") as the central database takes it: ISO text, which both
// servers read the same way whatever their language; null stays null.
QVariant centralDate(const QVariant& local);
// A central value as the local database stores it: dates as "yyyy-MM-dd HH:mm:ss", booleans 0/1.
QVariant localValue(const QVariant& central);
// A central flag read through any driver ("t", "1", true, 1).
bool flagValue(const QVariant& v);

// "?,?,?" for `count` values.
QString marks(qsizetype count);
// "IN (?,?,?)" for `count` values.
QString inList(int count);

// The rows of `select` + " IN (...)" over `ids`, in as many queries as the server's parameter limit
// needs, appended to `out`.
bool loadIn(const CentralDb& central, const QString& select, const QList<qint64>& ids, RowSet& out,
            QString* error = nullptr);

} // namespace Exchange
