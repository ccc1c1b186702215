#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>

#include <memory>

// Appends rows to a PostgreSQL table with COPY ... FROM STDIN on an open QPSQL connection: the bulk
// path the server offers, as fast as psql's \copy. Values are sent in COPY's text format, escaped, so
// no value can reach the statement. Runs inside the connection's current transaction.
class PgCopy
{
public:
    // True when `db` is a QPSQL connection whose libpq handle can be used.
    static bool available(const QSqlDatabase& db);
    // Starts the COPY; null (and `error`) when the server refuses it (a missing table, a lost server).
    static std::unique_ptr<PgCopy> start(const QSqlDatabase& db, const QString& table, const QStringList& columns,
                                         QString* error = nullptr);
    ~PgCopy(); // an unfinished COPY is aborted, which fails the transaction

    bool add(const QVariantList& row, QString* error = nullptr);
    // Sends what is left and ends the COPY; false when the server refused any row.
    bool finish(QString* error = nullptr);

private:
    explicit PgCopy(void* conn) : m_conn(conn) {}
    bool send(QString* error);

    void* m_conn;
    QByteArray m_buffer;
    bool m_open = true;
};
