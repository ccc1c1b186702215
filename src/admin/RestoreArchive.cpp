/*
 * Unpacks a zip archive into a temporary folder beside the database folder, checks it there, and
 * then exchanges the two folders by renaming. stage() first walks all entries without writing
 * anything, then extracts them, then opens the unpacked database; a failure on the way goes
 * through damaged(), which drops the temporary folder. Only a complete pass sets m_ready, and
 * swapIn() refuses to run without it. m_staging owns the unpacked folder until the swap succeeds,
 * after which a new stage() is needed.
 */
#include "admin/RestoreArchive.h"

#include "admin/SqliteFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlQuery>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <zip.h>

namespace {

class ZipReader
{
public:
    // zip_discard() closes the archive without writing anything back. The handle is null when
    // open() failed.
    ~ZipReader()
    {
        if (m_zip)
            zip_discard(m_zip);
    }
    bool open(const QString& path, QString* why)
    {
        int code = 0;
#ifdef Q_OS_WIN
        const QByteArray name = path.toUtf8(); // libzip's encoding for paths on Windows
#else
        const QByteArray name = QFile::encodeName(path);
#endif
        // ZIP_CHECKCONS asks libzip for extra consistency checks of the archive's structure, so
        // some broken archives already fail here.
        m_zip = zip_open(name.constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
        if (!m_zip) {
            zip_error_t ze;
            zip_error_init_with_code(&ze, code);
            *why = QString::fromLocal8Bit(zip_error_strerror(&ze));
            zip_error_fini(&ze);
        }
        return m_zip != nullptr;
    }
    zip_t* get() const
    {
        return m_zip;
    }
    QString error() const
    {
        return QString::fromLocal8Bit(zip_strerror(m_zip));
    }

private:
    zip_t* m_zip = nullptr;
};

bool isAscii(QByteArrayView bytes)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// The entry's name when it is stored as UTF-8: plain ASCII, or marked as UTF-8 in the archive. Names
// in a local code page without the mark cannot be read reliably and are refused.
bool utf8EntryName(zip_t* zip, zip_uint64_t index, QString* name)
{
    const char* raw = zip_get_name(zip, index, ZIP_FL_ENC_RAW);
    const char* strict = zip_get_name(zip, index, ZIP_FL_ENC_STRICT);
    if (!raw || !strict)
        return false;
    const QByteArrayView rawBytes(raw);
    // In strict mode libzip reads an unmarked name as code page 437 and converts it to UTF-8. The
    // raw byte 0x80 would come back as the two bytes C3 87, so a non-ASCII name whose raw and
    // strict forms agree was marked as UTF-8.
    if (!isAscii(rawBytes) && rawBytes != QByteArrayView(strict))
        return false;
    // Stateless makes a character cut off at the end count as an error instead of being kept for a
    // next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    *name = utf8(rawBytes);
    return !utf8.hasError();
}

// The earlier system kept its data in an Access (Jet / ACE) file of the same name.
bool isAccessDatabase(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(32);
    return head.contains("Standard Jet DB") || head.contains("Standard ACE DB");
}

// Writes one entry to `target` and compares the byte count with the size the archive states. A
// partly written file is left behind on failure; stage() then discards the whole staging folder.
bool extractEntry(zip_t* zip, zip_uint64_t index, const zip_stat_t& st, const QString& target, QString* why)
{
    if (!QDir().mkpath(QFileInfo(target).absolutePath())) {
        *why = QStringLiteral("cannot create the folder of %1").arg(target);
        return false;
    }
    QFile out(target);
    // NewOnly fails when the file exists, so two entries that the file system maps to one name
    // cannot overwrite each other.
    if (!out.open(QIODevice::NewOnly)) {
        *why = out.errorString();
        return false;
    }
    zip_file_t* in = zip_fopen_index(zip, index, 0);
    if (!in) {
        *why = QString::fromLocal8Bit(zip_strerror(zip));
        return false;
    }
    QByteArray buffer(256 * 1024, Qt::Uninitialized);
    zip_uint64_t total = 0;
    bool ok = true;
    for (;;) {
        // The last read checks the entry's CRC and fails on a mismatch.
        const zip_int64_t n = zip_fread(in, buffer.data(), zip_uint64_t(buffer.size()));
        if (n < 0) {
            *why = QString::fromLocal8Bit(zip_file_strerror(in));
            ok = false;
            break;
        }
        if (n == 0)
            break;
        total += zip_uint64_t(n);
        if (out.write(buffer.constData(), n) != n) {
            *why = out.errorString();
            ok = false;
            break;
        }
    }
    zip_fclose(in);
    if (ok && (st.valid & ZIP_STAT_SIZE) && total != st.size) {
        *why = QStringLiteral("%1: %2 of %3 bytes").arg(target).arg(total).arg(st.size);
        ok = false;
    }
    // QFile buffers its writes, so a full disk may show only at this flush.
    if (ok && !out.flush()) {
        *why = out.errorString();
        ok = false;
    }
    // The time is set after the flush, because writing buffered data later would change it again.
    if (ok && (st.valid & ZIP_STAT_MTIME))
        out.setFileTime(QDateTime::fromSecsSinceEpoch(st.mtime), QFileDevice::FileModificationTime);
    return ok;
}

} // namespace

bool Restore::isSafeEntryName(const QString& name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')))
        return false;
    // On Windows a backslash separates folders and a colon marks a drive or a stream, which the
    // split at '/' below would not notice.
    for (const QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == QLatin1Char('\\') || c == QLatin1Char(':'))
            return false;
    QStringView path(name);
    if (path.endsWith(u'/'))
        path.chop(1);
    // With the one trailing slash gone, "a/b/" gives the parts "a" and "b" and passes, while
    // "a//b" has an empty part and "a/../b" a "..", so both are refused.
    for (const QStringView part : path.split(u'/'))
        if (part.isEmpty() || part == u"." || part == u"..")
            return false;
    return true;
}

// cleanPath() drops a trailing slash, which the later absolutePath() calls rely on: the parent of
// "/x/DB" is "/x", but "/x/DB/" would give "/x/DB" itself.
Restore::StagedRestore::StagedRestore(const QString& dbFolder, const QString& dbName)
    : m_dbFolder(QDir::cleanPath(QFileInfo(dbFolder).absoluteFilePath())), m_dbName(dbName)
{
}

// Defined here because the header only declares QTemporaryDir, and unique_ptr needs the complete
// type to delete it.
Restore::StagedRestore::~StagedRestore() = default;

// Records the reason and deletes the staging folder by resetting its owner, then hands back the
// verdict so that a check can fail in one return statement.
Restore::Verdict Restore::StagedRestore::damaged(const QString& why)
{
    m_detail = why;
    m_ready = false;
    m_staging.reset();
    return Verdict::Damaged;
}

Restore::Verdict Restore::StagedRestore::stage(const QString& archivePath)
{
    // Cleared first, so that a failing second call cannot leave an earlier result ready for
    // swapIn().
    m_ready = false;
    m_detail.clear();
    ZipReader zip;
    QString why;
    if (!zip.open(archivePath, &why))
        return damaged(why);

    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    if (count < 0)
        return damaged(zip.error());
    struct Item
    {
        zip_uint64_t index;
        QString name;
        zip_stat_t st;
    };
    QList<Item> items;
    QSet<QString> seen;
    bool hasDatabase = false;
    // First pass: names, duplicates, encryption and compression are checked for the whole archive
    // before the staging folder is even created.
    for (zip_uint64_t i = 0; i < zip_uint64_t(count); ++i) {
        QString name;
        if (!utf8EntryName(zip.get(), i, &name))
            return damaged(QStringLiteral("entry %1: name not stored as UTF-8").arg(i));
        if (!isSafeEntryName(name))
            return damaged(QStringLiteral("unsafe entry name: %1").arg(name));
        // Case-insensitively: Windows would write both entries into one file.
        QString key = name.toCaseFolded();
        // A file "a" and a folder "a/" would need the same path, so the slash does not count:
        // "Docs/" and "docs" both give the key "docs".
        if (key.endsWith(QLatin1Char('/')))
            key.chop(1);
        if (seen.contains(key))
            return damaged(QStringLiteral("entry stored twice: %1").arg(name));
        seen.insert(key);
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(zip.get(), i, ZIP_FL_ENC_RAW, &st) < 0)
            return damaged(zip.error());
        // libzip sets a bit in `valid` for each field it filled in; a field without its bit must
        // not be read.
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
            return damaged(QStringLiteral("encrypted entry: %1").arg(name));
        if ((st.valid & ZIP_STAT_COMP_METHOD) && !zip_compression_method_supported(st.comp_method, 0))
            return damaged(QStringLiteral("unsupported compression: %1").arg(name));
        // The match is exact in case and in place: the same file name inside a subfolder does not
        // count as the database.
        if (name == m_dbName)
            hasDatabase = true;
        items.append({i, name, st});
    }
    if (!hasDatabase)
        return damaged(QStringLiteral("no %1 in the archive").arg(m_dbName));

    // Next to DB, so that the swap is a rename on the same file system.
    const QString parent = QFileInfo(m_dbFolder).absolutePath();
    m_staging = std::make_unique<QTemporaryDir>(parent + QStringLiteral("/DB.restore-XXXXXX"));
    if (!m_staging->isValid())
        return damaged(m_staging->errorString());
    const QDir staging(m_staging->path());
    // Second pass. extractEntry() creates parent folders itself, so a file may come before its
    // folder's entry or have none.
    for (const Item& item : items) {
        const QString target = staging.filePath(item.name);
        if (item.name.endsWith(QLatin1Char('/'))) {
            if (!QDir().mkpath(target))
                return damaged(QStringLiteral("cannot create %1").arg(target));
        } else if (!extractEntry(zip.get(), item.index, item.st, target, &why)) {
            return damaged(why);
        }
    }

    const QString db = staging.filePath(m_dbName);
    if (!hasSqliteHeader(db)) {
        if (isAccessDatabase(db)) {
            // Called for its cleanup only; its verdict is dropped in favour of the more precise
            // one below.
            damaged(QStringLiteral("the database is an Access file of an earlier installation"));
            return Verdict::OlderDatabase;
        }
        return damaged(QStringLiteral("the database is not an SQLite file"));
    }
    {
        // The block closes the query and then the connection before Ready is returned. An open
        // database file would keep Windows from renaming the folder in swapIn().
        SqliteFile conn(db);
        if (!conn.isOpen())
            return damaged(conn.error());
        QSqlQuery q(conn.db());
        if (!q.exec(QStringLiteral("PRAGMA integrity_check")) || !q.next())
            return damaged(QStringLiteral("integrity_check could not run"));
        const QString verdict = q.value(0).toString();
        // integrity_check answers with the single row "ok", or with one row for each problem, so a
        // further row also means failure.
        if (verdict != QLatin1String("ok") || q.next())
            return damaged(QStringLiteral("integrity_check: %1").arg(verdict));
        // One of this system's databases has its parameter table.
        if (!q.exec(QStringLiteral("SELECT count(*) FROM TPara")))
            return damaged(QStringLiteral("no parameter table"));
    }
    m_ready = true;
    return Verdict::Ready;
}

bool Restore::StagedRestore::swapIn()
{
    // A successful swap clears both members, so a second call without a new stage() ends here.
    if (!m_ready || !m_staging) {
        m_detail = QStringLiteral("nothing staged");
        return false;
    }
    const QString parent = QFileInfo(m_dbFolder).absolutePath();
    QDir dir;
    // The old folder moves aside first and goes only once the new one is in place.
    QTemporaryDir aside(parent + QStringLiteral("/DB.replaced-XXXXXX"));
    if (!aside.isValid()) {
        m_detail = aside.errorString();
        return false;
    }
    // The old folder becomes a child of `aside`, because the temporary folder itself already
    // exists and cannot serve as the new name.
    const QString oldDb = QDir(aside.path()).filePath(QStringLiteral("DB"));
    // Without an existing folder there is nothing to move aside, no permissions to copy and
    // nothing to put back.
    const bool hadDb = QFileInfo::exists(m_dbFolder);
    if (hadDb && !dir.rename(m_dbFolder, oldDb)) {
        m_detail = QStringLiteral("cannot move %1 aside").arg(m_dbFolder);
        return false;
    }
    // The restored folder keeps the access rights DB had, not the private ones of a temporary folder.
    if (hadDb)
        QFile::setPermissions(m_staging->path(), QFileInfo(oldDb).permissions());
    if (!dir.rename(m_staging->path(), m_dbFolder)) {
        m_detail = QStringLiteral("cannot move the restored folder into place");
        // Undoes the first rename, before `aside` goes out of scope and deletes what it holds.
        if (hadDb)
            dir.rename(oldDb, m_dbFolder);
        return false;
    }
    // The folder now has its final name, so the temporary object must stop trying to delete it
    // under the old one.
    m_staging->setAutoRemove(false);
    m_staging.reset();
    m_ready = false;
    return true; // `aside` takes the old folder with it
}
