#pragma once

#include <QList>
#include <QString>

// The updater ends the running main program before it touches its files and database, and the main
// program closes its database cleanly when it is asked to end.
namespace Processes {

// A program's file name on this system: "ArvFloor" here, "ArvFloor.exe" on Windows.
QString executableFileName(const QString& baseName);

// Processes of the current user, other than this one, whose executable file name contains
// `nameContains` (compared without regard to case).
QList<qint64> findByName(const QString& nameContains);

// Asks every such process to end (SIGTERM; on Windows TerminateProcess), waits up to `graceMs` for
// it to go, then forces what is left. True when none is running any more.
bool endByName(const QString& nameContains, int graceMs = 10000);

// From now on a polite request to end (SIGTERM) quits the application's event loop, so that the
// program runs its normal shut-down (closing the database) instead of dying mid-write.
void quitApplicationOnTerminate();

} // namespace Processes
