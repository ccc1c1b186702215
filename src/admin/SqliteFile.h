#pragma once

#include <QSqlDatabase>
#include <QString>

// A connection of its own to one SQLite file, so that copying or checking a database never disturbs
// TDM's connection. Removed again on destruction.
class SqliteFile
{
public:
    // Opens an existing file read-write, never creating one; waits up to 5 s for another writer.
    explicit SqliteFile(const QString& path);
    ~SqliteFile();
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    bool isOpen() const { return m_error.isEmpty(); }
    const QString& error() const { return m_error; }
    QSqlDatabase db() const;

private:
    QString m_name;
    QString m_error;
};

// Whether the first 16 bytes of the file are SQLite's header.
bool hasSqliteHeader(const QString& path);
