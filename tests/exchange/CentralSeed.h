#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

// The head office's data the exchange tests start from: announcements 100 (old), 101 and 102 with
// lots, lot parameters, attachments (a JPEG and a document), registrations, bidders, fee bands with
// half-way bounds, paddles, a display template whose picture and label file (GB18030) are blobs, a
// document template and the house parameters.
namespace CentralSeed {

QByteArray jpeg(int seed);
// The display template's label file as the designer writes it (GB18030, CR LF).
QByteArray labelFile();
QByteArray document();

bool seed(const QSqlDatabase& db, QString* error);

// Appends `count` announcements after the seeded ones (IDs 200, 201, ...).
bool addAnnouncements(const QSqlDatabase& db, int count, QString* error);

} // namespace CentralSeed
