#pragma once

#include <QString>

namespace Backup {

// Writes the backup archive of a database folder: a ZIP (deflate level 6, UTF-8 names) of every file
// and folder under `dbFolder`, each under its path relative to `dbFolder`, the database first.
//
// The live database `dbName` (a file directly in `dbFolder`, open in WAL mode by the floor and perhaps
// the updater) is never read as a file: SQLite copies a consistent state of it (VACUUM INTO), which is
// stored under its name; its -wal, -shm and -journal files are left out.
//
// The archive is built under a temporary name in the target's folder and renamed over `archivePath`
// only once it is complete and on disk, so a failed backup leaves an earlier archive of that name as it
// was and no partial file. `error` receives the reason of a failure.
bool writeArchive(const QString& dbFolder, const QString& dbName, const QString& archivePath, QString* error = nullptr);

} // namespace Backup
