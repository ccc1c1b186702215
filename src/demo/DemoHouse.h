#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

// The demo house: an application folder holding a believable auction house, made from a readable
// house file (src/demo/house.json) through the same stores the windows use.
namespace Demo {

// Reads and parses a house file; false with the reason (and the place of a syntax error).
bool readHouseFile(const QString& file, QJsonObject& out, QString* error = nullptr);

// Writes the house of the house file into the open database of the current application folder (which must
// be fresh): parameters, fee bands, ladders, exchange rates, indicators and calculated parameters,
// display templates, consignors, bidders with contacts, paddles, announcements with their lots,
// pictures, documents and registrations, the announcements whose sale already ran on the floor and
// the letters of that sale.
// Days in the house file count from `today`; the floor's clock is set for every step and reset after.
bool writeHouse(const QJsonObject& house, const QDate& today, QString* error = nullptr);

enum class FolderResult
{
    Built,  // a new demo folder
    Kept,   // the folder already holds a database; nothing was touched
    Failed, // nothing was left behind; `error` says why
};

// Lays out a demo application folder `demoDir` like the build lays out its own one (folders, fresh
// database, shipped templates, the files of `distDir`) and writes the house of `houseFile` into
// it. Everything is made in a temporary folder beside `demoDir` and renamed into place once the
// database passed its integrity check, so an interrupted run never leaves half a house. A folder that
// already holds a database is kept as it is: the newcomer's own changes stay. The house is written
// through the program's connection, so no database may be open yet.
FolderResult layoutDemoFolder(const QString& demoDir, const QString& distDir, const QString& houseFile,
                              const QDate& today, QString* error = nullptr);

} // namespace Demo
