#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

// One mail of the mass mailing: the address notation of a list line, and the message as it goes
// over SMTP (UTF-8 text, MIME headers), without any network.
namespace Mail {

// The addresses of one list line: several in the usual notation, separated by "," or ";", each a
// bare address or "Name <address>". `error` names the first fault (empty line, a line break, an
// address that is not one); the addresses are then empty.
struct AddressLine
{
    QStringList addresses;
    QString error;
    bool ok() const { return error.isEmpty(); }
};
AddressLine parseAddressLine(const QString& line);

// A single plain address ("user@host"), as the sender box must hold it.
bool isPlainAddress(const QString& address);

// A header value must not carry a line break: it would start a header of its own.
bool hasLineBreak(const QString& text);

struct Message
{
    QString from; // sender and reply-to
    QStringList to;
    QString subject;
    QStringList bodyLines;
    QDateTime date;
};

// The whole message: headers (the subject as RFC 2047 encoded words when it is not plain ASCII),
// then the body as UTF-8 text in base64, CR LF line ends throughout.
QByteArray buildMessage(const Message& m);

// The subject header's value: plain when it is short ASCII, otherwise UTF-8 "B" encoded words of
// at most 75 characters, folded onto continuation lines; a character is never split.
QByteArray encodeHeaderText(const QString& text);

} // namespace Mail
