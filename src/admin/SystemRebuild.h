#pragma once

#include <QString>
#include <QStringList>

// Wiping an installation's data to start afresh.
namespace SystemRebuild {

// Tables emptied when the basic data goes too (paddles, bidders and consignors, contact persons).
QStringList basicTables();
// Tables emptied by every rebuild (announcements, lots and everything hanging on them, bids, results,
// registrations, display contents).
QStringList businessTables();
// Folders under the application folder emptied with the business tables: the letters named by the
// IDs of deleted rows and the lots' attachment pictures. Their subfolders stay.
QStringList fileFolders();

struct Result
{
    enum class Outcome
    {
        Done,
        DatabaseFailed, // rolled back: nothing was deleted
        FilesLeft,      // the rows are gone but some files could not be deleted
    };
    Outcome outcome = Outcome::Done;
    QString detail;
    QStringList foldersLeft; // FilesLeft: the folders still holding files
};

// Empties the tables in one transaction (a table that does not exist is skipped; any other error rolls
// everything back), then, once committed, deletes the files of fileFolders().
Result run(bool basicData);

} // namespace SystemRebuild
