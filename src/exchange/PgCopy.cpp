/*
 * Streams rows into PostgreSQL through libpq, on the connection that Qt already holds. start()
 * puts the connection into COPY mode, add() encodes rows into a buffer that send() passes on in
 * blocks, and finish() ends the stream and collects the server's verdict. Until finish() or the
 * destructor has run, the connection cannot be used for other statements.
 */
#include "exchange/PgCopy.h"

#include <QDateTime>
#include <QSqlDriver>

#include <libpq-fe.h>

namespace {

PGconn* handleOf(const QSqlDatabase& db)
{
    if (db.driverName() != QLatin1String("QPSQL") || !db.isOpen() || !db.driver())
        return nullptr;
    const QVariant h = db.driver()->handle();
    // Qt names the handle's type after libpq's struct.
    if (!h.isValid() || (qstrcmp(h.typeName(), "PGconn*") != 0 && qstrcmp(h.typeName(), "pg_conn*") != 0))
        return nullptr;
    // The variant stores the pointer itself, so constData() points to a PGconn* that has to be
    // read once more.
    return *static_cast<PGconn* const*>(h.constData());
}

QString lastError(PGconn* conn)
{
    return QString::fromUtf8(PQerrorMessage(conn)).trimmed();
}

// Tab and newline separate columns and rows in this format, so a raw tab inside `a<tab>b` would
// split it into two columns. Working on bytes is enough: UTF-8 uses no ASCII byte inside a longer
// character.
void appendText(QByteArray& out, const QByteArray& utf8)
{
    for (const char c : utf8) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += c;
        }
    }
}

// `\N` marks null, which keeps it apart from an empty string; a text that reads `\N` goes out with
// its backslash doubled.
void appendValue(QByteArray& out, const QVariant& v)
{
    if (v.isNull()) {
        out += "\\N";
        return;
    }
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        out += v.toBool() ? 't' : 'f';
        break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        out += QByteArray::number(v.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        out += QByteArray::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
        break;
    case QMetaType::QByteArray:
        // Two backslashes go out because COPY removes one, leaving the `\x` hex form of bytea:
        // bytes 01 FF are sent as `\\x01ff`.
        out += "\\\\x" + v.toByteArray().toHex();
        break;
    case QMetaType::QDateTime:
        out += v.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toLatin1();
        break;
    default:
        appendText(out, v.toString().toUtf8());
    }
}

} // namespace

bool PgCopy::available(const QSqlDatabase& db)
{
    return handleOf(db) != nullptr;
}

std::unique_ptr<PgCopy> PgCopy::start(const QSqlDatabase& db, const QString& table, const QStringList& columns,
                                      QString* error)
{
    PGconn* conn = handleOf(db);
    if (!conn) {
        if (error)
            *error = QStringLiteral("not a PostgreSQL connection");
        return nullptr;
    }
    // Table and column names are the program's own constants, never typed text.
    const QByteArray sql = (QStringLiteral("COPY ") + table + QStringLiteral(" (") + columns.join(QLatin1Char(',')) +
                            QStringLiteral(") FROM STDIN"))
                               .toUtf8();
    // Success here is PGRES_COPY_IN, not the usual command status: the server is now waiting for
    // data.
    PGresult* res = PQexec(conn, sql.constData());
    const bool ok = PQresultStatus(res) == PGRES_COPY_IN;
    if (!ok && error)
        *error = res ? QString::fromUtf8(PQresultErrorMessage(res)).trimmed() : lastError(conn);
    PQclear(res);
    if (!ok)
        return nullptr;
    return std::unique_ptr<PgCopy>(new PgCopy(conn));
}

PgCopy::~PgCopy()
{
    if (!m_open)
        return;
    auto* conn = static_cast<PGconn*>(m_conn);
    // A message instead of null makes the server fail the COPY. The results are then read to the
    // end, as libpq requires before the next command.
    PQputCopyEnd(conn, "cancelled");
    while (PGresult* res = PQgetResult(conn))
        PQclear(res);
}

bool PgCopy::send(QString* error)
{
    if (m_buffer.isEmpty())
        return true;
    auto* conn = static_cast<PGconn*>(m_conn);
    if (PQputCopyData(conn, m_buffer.constData(), int(m_buffer.size())) != 1) {
        if (error)
            *error = lastError(conn);
        return false;
    }
    m_buffer.clear();
    return true;
}

// Sends once the buffer reaches 262144 bytes, so most calls touch only memory. A refused value may
// therefore surface at a later row or in finish().
bool PgCopy::add(const QVariantList& row, QString* error)
{
    for (qsizetype i = 0; i < row.size(); ++i) {
        if (i)
            m_buffer += '\t';
        appendValue(m_buffer, row[i]);
    }
    m_buffer += '\n';
    return m_buffer.size() < 256 * 1024 || send(error);
}

bool PgCopy::finish(QString* error)
{
    auto* conn = static_cast<PGconn*>(m_conn);
    // Cleared before anything can fail, so the destructor does not end the same COPY a second
    // time.
    m_open = false;
    if (!send(error)) {
        PQputCopyEnd(conn, "failed");
        while (PGresult* res = PQgetResult(conn))
            PQclear(res);
        return false;
    }
    bool ok = PQputCopyEnd(conn, nullptr) == 1;
    if (!ok && error)
        *error = lastError(conn);
    // The server reports bad rows here, after the data has ended. Only the first error text is
    // kept, but the results are read until null so that the connection is free again.
    while (PGresult* res = PQgetResult(conn)) {
        if (PQresultStatus(res) != PGRES_COMMAND_OK) {
            if (ok && error)
                *error = QString::fromUtf8(PQresultErrorMessage(res)).trimmed();
            ok = false;
        }
        PQclear(res);
    }
    return ok;
}
