/*
 * Holds the named Qt connection to the central server and the helpers that carry rows and values
 * across it. CentralDb::open() fixes the dialect, and that choice sets maxParameters(), which
 * sizes both the inserter's statements and the chunks of loadIn(). A CentralInserter is used in
 * the order prepare(), add() per row, flush(): rows go either into a flat buffer sent as multi-row
 * INSERTs or straight to a PgCopy. The Exchange functions translate dates and flags between the
 * two databases and build placeholder lists.
 */
#include "exchange/CentralDb.h"

#include "exchange/PgCopy.h"

#include <QAtomicInteger>
#include <QDateTime>
#include <QFile>
#include <QSqlDriver>
#include <QSqlError>

namespace {

// The counter starts at zero and the old value is returned, so the first name is ArvCentral1, the
// next ArvCentral2. Only uniqueness matters, hence the relaxed increment.
QString nextConnectionName()
{
    static QAtomicInteger<int> counter;
    return QStringLiteral("ArvCentral%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

// An ODBC attribute value that could end the attribute or start another goes between braces, a
// closing brace inside doubled. Plain values stay bare: some drivers keep the braces of any value.
QString braced(const QString& value)
{
    // For example `a;b}c` becomes `{a;b}}c}`, while `sales01` is returned as it is. Outer blanks
    // and control characters also force braces, and an empty value becomes `{}`.
    static const QString delimiters = QStringLiteral(";{}=");
    bool plain = !value.isEmpty() && value.trimmed() == value;
    for (const QChar c : value)
        plain = plain && !delimiters.contains(c) && c.unicode() >= 0x20;
    if (plain)
        return value;
    QString v = value;
    v.replace(QLatin1Char('}'), QStringLiteral("}}"));
    return QLatin1Char('{') + v + QLatin1Char('}');
}

} // namespace

CentralDb::CentralDb() : m_name(nextConnectionName()) {}

CentralDb::~CentralDb()
{
    close();
}

// For SQL Server, host db1 with port 1433 gives SERVER=db1,1433; and for PostgreSQL
// SERVER=db1;PORT=1433;. The comma is no delimiter for braced(), so the first form stays bare. A
// port of zero or less is left out, leaving the choice to the driver.
QString CentralDb::odbcConnectionString(const CentralSettings& s)
{
    const bool postgres = s.odbcDriver.contains(QLatin1String("PostgreSQL"), Qt::CaseInsensitive);
    QString server = s.server;
    // The driver's name is braced always, as every driver manager expects.
    QString driver = s.odbcDriver;
    driver.replace(QLatin1Char('}'), QStringLiteral("}}"));
    QString text = QStringLiteral("DRIVER={") + driver + QStringLiteral("};");
    if (postgres) {
        text += QStringLiteral("SERVER=") + braced(server) + QLatin1Char(';');
        if (s.port > 0)
            text += QStringLiteral("PORT=") + QString::number(s.port) + QLatin1Char(';');
    } else {
        // SQL Server takes the port after a comma in the server attribute.
        if (s.port > 0)
            server += QLatin1Char(',') + QString::number(s.port);
        text += QStringLiteral("SERVER=") + braced(server) + QLatin1Char(';');
    }
    text += QStringLiteral("DATABASE=") + braced(s.database) + QLatin1Char(';');
    text += QStringLiteral("UID=") + braced(s.user) + QLatin1Char(';');
    if (!s.password.isEmpty())
        text += QStringLiteral("PWD=") + braced(s.password) + QLatin1Char(';');
    return text;
}

bool CentralDb::open(const CentralSettings& s, QString* error)
{
    // The connection name is reused for the object's whole life, so the old connection has to be
    // unregistered before addDatabase() takes the name again.
    close();
    QString why;
    {
        // This handle lives in its own block because close() below calls removeDatabase(), which
        // expects no QSqlDatabase copy of the connection to be in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(s.driver, m_name);
        if (!db.isValid()) {
            why = QStringLiteral("database driver %1 is not available").arg(s.driver);
        } else if (s.driver == QLatin1String("QODBC")) {
            // The same driver name test as in odbcConnectionString(); the two must agree, or the
            // dialect would not match the string. An ODBC driver without "PostgreSQL" in its name
            // counts as SQL Server.
            m_dialect = s.odbcDriver.contains(QLatin1String("PostgreSQL"), Qt::CaseInsensitive)
                            ? CentralDialect::PostgreSQL
                            : CentralDialect::SqlServer;
            db.setDatabaseName(odbcConnectionString(s));
            db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=10"));
        } else {
            m_dialect = CentralDialect::PostgreSQL;
            db.setHostName(s.server);
            if (s.port > 0)
                db.setPort(s.port);
            db.setDatabaseName(s.database);
            db.setUserName(s.user);
            db.setPassword(s.password);
            db.setConnectOptions(QStringLiteral("connect_timeout=10"));
        }
        if (why.isEmpty() && !db.open())
            why = db.lastError().text();
    }
    if (!why.isEmpty()) {
        // Unregisters the failed connection too, so isOpen() answers false by name alone. The
        // reason was copied into `why` beforehand, since the handle is gone by now.
        close();
        if (error)
            *error = why;
        return false;
    }
    return true;
}

// Does nothing when the name is not registered, so open() and the destructor call it without
// checking.
void CentralDb::close()
{
    if (!QSqlDatabase::contains(m_name))
        return;
    {
        // The false keeps database() from opening a closed connection just to close it. The block
        // ends the handle's life before removeDatabase().
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

// The name is checked first because asking Qt for an unregistered connection logs a warning.
bool CentralDb::isOpen() const
{
    return QSqlDatabase::contains(m_name) && db().isOpen();
}

QSqlDatabase CentralDb::db() const
{
    return QSqlDatabase::database(m_name, false);
}

// A margin below the servers' own limits. CentralInserter divides this by its column count, and
// loadIn() uses it as the number of IDs per query.
int CentralDb::maxParameters() const
{
    return m_dialect == CentralDialect::SqlServer ? 2000 : 30000;
}

// Gives a null string when the resource cannot be opened, so callers have to check for an empty
// script.
QString CentralDb::schemaScript(CentralDialect dialect)
{
    QFile f(dialect == CentralDialect::SqlServer ? QStringLiteral(":/arv/exchange/sqlserver.sql")
                                                 : QStringLiteral(":/arv/exchange/postgresql.sql"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// With 7 columns SQL Server gets 2000 / 7 = 285 rows per statement; PostgreSQL would get 4285 and
// is capped at 1000. The outer max keeps at least one row for a very wide table.
CentralInserter::CentralInserter(const CentralDb& central, const QString& table, const QStringList& columns)
    : m_db(central.db()), m_table(table), m_columns(columns)
{
    // Both servers take at most 1000 rows in one VALUES list.
    m_rowsPerStatement =
        std::max(1, std::min(1000, central.maxParameters() / int(std::max<qsizetype>(1, columns.size()))));
    // A default-constructed QSqlQuery belongs to the default connection, so it is replaced here by
    // one on the central connection.
    m_full = QSqlQuery(m_db);
    m_useCopy = PgCopy::available(m_db);
}

// Defined here, where PgCopy is a complete type, as the unique_ptr needs to delete it.
CentralInserter::~CentralInserter() = default;

// Two rows of columns a and b give `INSERT INTO T (a,b) VALUES (?,?),(?,?)`. Names are pasted in
// as text; only values are bound.
QString CentralInserter::statement(int rows) const
{
    const QString one = QLatin1Char('(') + Exchange::marks(m_columns.size()) + QLatin1Char(')');
    QString sql = QStringLiteral("INSERT INTO ") + m_table + QStringLiteral(" (") + m_columns.join(QLatin1Char(',')) +
                  QStringLiteral(") VALUES ");
    sql.reserve(sql.size() + rows * (one.size() + 1));
    for (int r = 0; r < rows; ++r) {
        if (r)
            sql += QLatin1Char(',');
        sql += one;
    }
    return sql;
}

// Must succeed before the first add(): that method picks its path by whether m_copy exists. A
// refused COPY is reported as a failure, without falling back to INSERT.
bool CentralInserter::prepare(QString* error)
{
    if (m_useCopy) {
        m_copy = PgCopy::start(m_db, m_table, m_columns, error);
        return m_copy != nullptr;
    }
    if (!m_full.prepare(statement(m_rowsPerStatement))) {
        if (error)
            *error = m_full.lastError().text();
        return false;
    }
    return true;
}

// Binds the buffer from its start, row after row, so `q` must be prepared for exactly `rows` rows.
// The buffer is emptied and the rows counted only after the server has taken them.
bool CentralInserter::send(QSqlQuery& q, int rows, QString* error)
{
    const int n = rows * int(m_columns.size());
    for (int i = 0; i < n; ++i)
        q.bindValue(i, m_pending.at(i));
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    m_written += rows;
    m_pending.clear();
    return true;
}

// The buffer is flat, so `row` needs one value per column in column order, or later rows shift.
// With 3 columns on SQL Server a statement holds 666 rows and goes out at 1998 values.
bool CentralInserter::add(const QVariantList& row, QString* error)
{
    if (m_copy) {
        if (!m_copy->add(row, error))
            return false;
        // Counts a row handed to the COPY; the server's verdict on it may come only with flush().
        ++m_written;
        return true;
    }
    m_pending += row;
    if (m_pending.size() < qsizetype(m_rowsPerStatement) * m_columns.size())
        return true;
    return send(m_full, m_rowsPerStatement, error);
}

// Must follow the last add(), otherwise a part-filled statement or an open COPY is left behind.
// After a COPY, prepare() is needed again before more rows.
bool CentralInserter::flush(QString* error)
{
    if (m_copy) {
        const bool ok = m_copy->finish(error);
        m_copy.reset();
        return ok;
    }
    if (m_pending.isEmpty())
        return true;
    const int rows = int(m_pending.size() / m_columns.size());
    // m_full has a fixed number of placeholders, so the rest gets its own statement: of 700 rows
    // with 666 per statement, 34 go here.
    QSqlQuery tail(m_db);
    if (!tail.prepare(statement(rows))) {
        if (error)
            *error = tail.lastError().text();
        return false;
    }
    return send(tail, rows, error);
}

// "2024-05-01 09:30:00" becomes "2024-05-01T09:30:00". Blank text is turned into a null of string
// type, and a QDateTime loses its milliseconds.
QVariant Exchange::centralDate(const QVariant& local)
{
    if (local.isNull())
        return QVariant(QMetaType::fromType<QString>());
    if (local.metaType() == QMetaType::fromType<QDateTime>())
        return local.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    QString text = local.toString().trimmed();
    if (text.isEmpty())
        return QVariant(QMetaType::fromType<QString>());
    text.replace(QLatin1Char(' '), QLatin1Char('T'));
    return text;
}

// A plain date gets midnight as literal zeros, so it has the same length as a full time stamp and
// sorts with it as text.
QVariant Exchange::localValue(const QVariant& v)
{
    if (v.isNull())
        return v;
    switch (v.metaType().id()) {
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    default:
        return v;
    }
}

// Text is compared by hand because QVariant::toBool() takes any string other than empty, "0" and
// "false" as true, so PostgreSQL's "f" would read as set.
bool Exchange::flagValue(const QVariant& v)
{
    if (v.isNull())
        return false;
    if (v.metaType().id() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toLower();
        return s == QLatin1String("1") || s == QLatin1String("t") || s == QLatin1String("true") ||
               s == QLatin1String("-1");
    }
    return v.toBool();
}

QString Exchange::marks(qsizetype count)
{
    QString s;
    s.reserve(2 * count);
    for (qsizetype i = 0; i < count; ++i)
        s += i ? QStringLiteral(",?") : QStringLiteral("?");
    return s;
}

// A count of zero gives `IN ()`, which the servers reject; callers have to rule out an empty list
// first.
QString Exchange::inList(int count)
{
    return QStringLiteral("IN (") + marks(count) + QLatin1Char(')');
}

// `select` must end with the column to test, such as `WHERE PubID`. On SQL Server 4500 IDs run as
// 2000, 2000 and 500. No IDs means no query and an untouched `out`. An ID repeated in two chunks
// brings its rows twice, and after a failure `out` keeps the chunks already read.
bool Exchange::loadIn(const CentralDb& central, const QString& select, const QList<qint64>& ids, RowSet& out,
                      QString* error)
{
    const int chunk = central.maxParameters();
    for (qsizetype from = 0; from < ids.size(); from += chunk) {
        const QList<qint64> part = ids.mid(from, chunk);
        SqlParams params;
        for (qint64 id : part)
            params << id;
        RowSet rs;
        if (!Db::load(rs, select + QLatin1Char(' ') + inList(int(part.size())), params, error, central.db()))
            return false;
        if (out.columns.isEmpty())
            out.columns = rs.columns;
        out.rows += rs.rows;
    }
    return true;
}
