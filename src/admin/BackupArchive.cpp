#include "admin/BackupArchive.h"

#include "admin/FileReplace.h"
#include "admin/SqliteFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <zip.h>

#include <algorithm>

namespace {

// libzip takes paths in UTF-8 on Windows and in the local encoding elsewhere.
QByteArray zipPath(const QString& path)
{
#ifdef Q_OS_WIN
    return path.toUtf8();
#else
    return QFile::encodeName(path);
#endif
}

bool fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

// The files SQLite keeps next to a database while it is open.
bool isLiveDatabaseFile(const QString& relative, const QString& dbName)
{
    if (relative == dbName)
        return true;
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        if (relative == dbName + QLatin1String(suffix))
            return true;
    return false;
}

// A consistent copy of the live database, taken inside one read transaction.
bool snapshotDatabase(const QString& live, const QString& copy, QString* error)
{
    SqliteFile conn(live);
    if (!conn.isOpen())
        return fail(error, conn.error());
    QSqlQuery q(conn.db());
    if (!q.prepare(QStringLiteral("VACUUM INTO ?")))
        return fail(error, q.lastError().text());
    q.addBindValue(copy);
    if (!q.exec())
        return fail(error, q.lastError().text());
    return true;
}

struct Entry
{
    QString name; // relative to the DB folder, '/' separated; folders end with '/'
    QString path; // on disk; empty for folders
};

class Archive
{
public:
    bool create(const QString& path, QString* error)
    {
        int code = 0;
        m_zip = zip_open(zipPath(path).constData(), ZIP_CREATE | ZIP_EXCL, &code);
        if (!m_zip) {
            zip_error_t ze;
            zip_error_init_with_code(&ze, code);
            const QString why = QString::fromLocal8Bit(zip_error_strerror(&ze));
            zip_error_fini(&ze);
            return fail(error, why);
        }
        return true;
    }
    ~Archive()
    {
        if (m_zip)
            zip_discard(m_zip);
    }

    bool add(const Entry& e, QString* error)
    {
        const QByteArray name = e.name.toUtf8();
        if (e.path.isEmpty()) {
            if (zip_dir_add(m_zip, name.constData(), ZIP_FL_ENC_UTF_8) < 0)
                return zipFail(error);
            return true;
        }
        zip_source_t* src = zip_source_file(m_zip, zipPath(e.path).constData(), 0, -1);
        if (!src)
            return zipFail(error);
        const zip_int64_t index = zip_file_add(m_zip, name.constData(), src, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(src);
            return zipFail(error);
        }
        if (zip_set_file_compression(m_zip, zip_uint64_t(index), ZIP_CM_DEFLATE, 6) < 0)
            return zipFail(error);
        return true;
    }

    // Compresses and writes everything; the archive is complete on success.
    bool close(QString* error)
    {
        if (zip_close(m_zip) < 0)
            return zipFail(error);
        m_zip = nullptr;
        return true;
    }

private:
    bool zipFail(QString* error) { return fail(error, QString::fromLocal8Bit(zip_strerror(m_zip))); }

    zip_t* m_zip = nullptr;
};

} // namespace

bool Backup::writeArchive(const QString& dbFolder, const QString& dbName, const QString& archivePath, QString* error)
{
    const QDir db(dbFolder);
    const QString liveDb = db.filePath(dbName);
    if (!QFileInfo(liveDb).isFile())
        return fail(error, QStringLiteral("%1 does not exist").arg(liveDb));
    const QFileInfo target(archivePath);
    if (target.isDir())
        return fail(error, QStringLiteral("%1 is a folder").arg(archivePath));

    // Work files live next to the target: a failure anywhere leaves only this folder, which goes.
    QTemporaryDir work(target.absoluteFilePath() + QStringLiteral(".partial-XXXXXX"));
    if (!work.isValid())
        return fail(error, work.errorString());
    const QString workPath = QFileInfo(work.path()).absoluteFilePath();
    const QString snapshot = work.filePath(QStringLiteral("database"));
    const QString partial = work.filePath(QStringLiteral("archive"));

    if (!snapshotDatabase(liveDb, snapshot, error))
        return false;

    // Everything else under DB as it stands, in a stable order. A target chosen inside DB does not
    // archive itself or its work files.
    QList<Entry> entries;
    QDirIterator it(dbFolder, QDir::Dirs | QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo fi = it.fileInfo();
        const QString abs = fi.absoluteFilePath();
        if (abs == workPath || abs.startsWith(workPath + QLatin1Char('/')) || abs == target.absoluteFilePath())
            continue;
        const QString rel = db.relativeFilePath(abs);
        if (fi.isDir())
            entries.append({rel + QLatin1Char('/'), QString()});
        else if (fi.isFile() && !isLiveDatabaseFile(rel, dbName))
            entries.append({rel, abs});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    entries.prepend({dbName, snapshot});

    {
        Archive zip;
        if (!zip.create(partial, error))
            return false;
        for (const Entry& e : entries)
            if (!zip.add(e, error))
                return false;
        if (!zip.close(error))
            return false;
    }
    return replaceFileDurably(partial, target.absoluteFilePath(), error);
}
