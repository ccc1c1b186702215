/*
 * Opens one existing SQLite file under a connection name of its own, which db() looks up again and
 * the destructor removes.
 */
#include "admin/SqliteFile.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QUrl>

SqliteFile::SqliteFile(const QString& path)
{
    // addDatabase() replaces a connection whose name is already in use, so the counter gives each
    // object a different one.
    static QAtomicInt counter;
    m_name = QStringLiteral("arv_admin_%1").arg(counter.fetchAndAddRelaxed(1));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    const QFileInfo fi(path);
    if (!fi.isFile()) {
        m_error = QStringLiteral("%1 does not exist").arg(path);
        return;
    }
    // mode=rw keeps SQLite from creating the file if it vanishes after the check above. The
    // encoding stops a '?' or '#' in the path from being read as URI syntax.
    db.setDatabaseName(QUrl::fromLocalFile(fi.absoluteFilePath()).toString(QUrl::FullyEncoded) +
                       QStringLiteral("?mode=rw"));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open())
        m_error = db.lastError().text();
}

SqliteFile::~SqliteFile()
{
    {
        // The handle must be gone before removeDatabase(), or Qt warns that the connection is
        // still in use.
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase SqliteFile::db() const
{
    return QSqlDatabase::database(m_name, false);
}

bool hasSqliteHeader(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // The length of 16 includes the zero byte; a shorter file compares unequal.
    return f.read(16) == QByteArrayView("SQLite format 3\0", 16);
}
