#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

struct SmsSettings;

// The rules of the mass text messages that need no network: the number list's check, batch sizes,
// the length line, the keyword check, the service's addresses and its replies.
namespace Sms {

struct Validation
{
    QStringList kept;     // valid numbers, trimmed, in list order
    QStringList rejected; // the other lines as they stood, in list order
};
Validation validateNumbers(const QStringList& lines);

// Numbers per call for a list of `count` valid numbers.
int batchSizeFor(int count);
// The size of the next call: no more than 2 while 50 or fewer numbers remain, 1 while 10 or fewer.
int nextBatchSize(int current, int remaining);
// A balance below 100 messages sends one number per call.
constexpr int kLowBalance = 100;

// " 信息长度：n字 按m条短信计费（70字计一条）", n counting characters.
QString lengthLine(const QString& message);

// "Help/FFKey1.txt": one keyword per line; false when the file is missing (no check then).
bool loadKeywords(const QString& path, QStringList* keywords);
// The keywords that occur in `message`; empty lines of the file match nothing.
QStringList suspectKeywords(const QString& message, const QStringList& keywords);
QString keywordWarning(const QStringList& found);

// Writes "tmp.Txt": the heading line, then the rejected lines.
bool writeRejectedReport(const QString& path, const QStringList& rejected);
QString rejectedHeading();

// Each parameter percent-encoded: the message text (and the account values) in GB18030, or UTF-8
// when the settings say so. The address holds the password: never log or show it.
QUrl sendUrl(const SmsSettings& s, const QStringList& numbers, const QString& text);
QUrl balanceUrl(const SmsSettings& s);
QUrl accountPageUrl(const SmsSettings& s);
QByteArray encodeParameter(const QString& value, bool utf8);

struct Reply
{
    enum class Kind
    {
        NoBody,    // no opening body tag
        NotNumber, // the result is some other text
        Number
    };
    Kind kind = Kind::NoBody;
    qint64 value = 0;
    QString result;
};
// The result is the text after the opening body tag up to the next "<", cut before its first ":".
Reply parseReply(const QByteArray& page);
// The status text of a negative result; empty for codes the service does not document.
QString errorText(qint64 code);

} // namespace Sms
