#pragma once

// Seeding shared by the tests: rows written straight into the open database and files written
// into a test's folder.

#include "data/RowSet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVariant>

namespace Seed {

// Runs an insert and returns the new row's ID (a failure is logged and gives 0).
inline qint64 insert(const QString& sql, const SqlParams& params = {})
{
    QVariant id;
    QString error;
    if (!Db::exec(sql, params, &error, &id))
        qWarning("seed failed: %s", qPrintable(error));
    return id.toLongLong();
}

// Writes `bytes` to `path`, making its folder first.
inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace Seed
