#pragma once

#include <QString>

#include <memory>

class QTemporaryDir;

namespace Restore {

enum class Verdict
{
    Ready,         // checked and unpacked; swapIn() may follow
    Damaged,       // not an archive of this system, or not complete, or unsafe
    OlderDatabase, // an archive of an earlier installation whose database is not SQLite
};

// Restores a backup archive in two steps, so that a bad archive never touches the DB folder:
// stage() checks the archive completely and unpacks it into a folder next to DB; only when everything
// holds does swapIn() put that folder in place of DB. Checked: every entry is a plain relative path
// inside DB (no "..", no absolute path, drive letter or backslash, UTF-8 names only), no entry is
// encrypted or stored twice, every entry reads back whole with its checksum, and the database is
// SQLite, passes integrity_check and is this system's.
class StagedRestore
{
public:
    // `dbName`: the database file directly in `dbFolder` ("ZYDB.dat").
    StagedRestore(const QString& dbFolder, const QString& dbName);
    ~StagedRestore(); // a staged folder that was not swapped in is removed
    StagedRestore(const StagedRestore&) = delete;
    StagedRestore& operator=(const StagedRestore&) = delete;

    Verdict stage(const QString& archivePath);
    // Replaces the DB folder by the staged one. Every connection to the old database must be closed.
    // On failure DB stays as it was.
    bool swapIn();

    // Why the last step failed (not shown to users).
    const QString& detail() const { return m_detail; }

private:
    Verdict damaged(const QString& why);

    QString m_dbFolder;
    QString m_dbName;
    std::unique_ptr<QTemporaryDir> m_staging;
    bool m_ready = false;
    QString m_detail;
};

// Whether an archive entry's name is a plain relative path: '/'-separated parts, none empty, "." or
// "..", no backslash, colon or control character, not starting with '/'. A trailing '/' marks a folder.
bool isSafeEntryName(const QString& name);

} // namespace Restore
