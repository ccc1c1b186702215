#pragma once

#include <QString>
#include <QStringList>

// Where the mass mail and text messages find their addresses and numbers. Each fills `out` only
// when the query succeeds; on a read error `out` stays as it was.
namespace Contacts {

// E-mail: the contacts of an announcement's registered bidders (empty ones too), every contact,
// every bidder and consignor row, every staff member.
bool registeredMails(qint64 pubId, QStringList& out);
bool contactMails(QStringList& out);
bool bidderAndConsignorMails(QStringList& out);
bool staffMails(QStringList& out);

// Mobile numbers: every contact, every bidder and consignor row, the contacts of an announcement's
// registered bidders.
bool contactMobiles(QStringList& out);
bool bidderAndConsignorMobiles(QStringList& out);
bool registeredMobiles(qint64 pubId, QStringList& out);

// The lines of a text file (GB18030, or UTF-8 with a byte-order mark), without the empty last line.
bool fileLines(const QString& path, QStringList& out);

} // namespace Contacts
