#include "messaging/MailMessage.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace Mail {

namespace {

// Local part and domain of the dot-atom form; quoted local parts and address literals are not
// used by a house's mailing lists.
const QRegularExpression& addressPattern()
{
    static const QRegularExpression re(
        QStringLiteral("^[A-Za-z0-9!#$%&'*+/=?^_`{|}~.-]+@[A-Za-z0-9](?:[A-Za-z0-9.-]*[A-Za-z0-9])?$"));
    return re;
}

bool isAscii(const QString& s)
{
    for (QChar c : s)
        if (c.unicode() > 0x7E || c.unicode() < 0x20)
            return false;
    return true;
}

QByteArray wrapBase64(const QByteArray& data)
{
    const QByteArray b64 = data.toBase64();
    QByteArray out;
    out.reserve(b64.size() + b64.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < b64.size(); i += 76) {
        out += b64.mid(i, 76);
        out += "\r\n";
    }
    return out;
}

QByteArray rfc2822Date(const QDateTime& when)
{
    const QDateTime t = when.isValid() ? when : QDateTime::currentDateTime();
    const int offset = t.offsetFromUtc() / 60;
    const QString zone = QStringLiteral("%1%2%3")
                             .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                             .arg(qAbs(offset) / 60, 2, 10, QLatin1Char('0'))
                             .arg(qAbs(offset) % 60, 2, 10, QLatin1Char('0'));
    return (QLocale::c().toString(t, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")) + zone).toLatin1();
}

} // namespace

bool hasLineBreak(const QString& text)
{
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

bool isPlainAddress(const QString& address)
{
    return address.size() <= 254 && addressPattern().match(address).hasMatch();
}

AddressLine parseAddressLine(const QString& line)
{
    AddressLine out;
    if (hasLineBreak(line)) {
        out.error = QStringLiteral("地址中含有换行符");
        return out;
    }
    static const QRegularExpression separators(QStringLiteral("[,;]"));
    static const QRegularExpression named(QStringLiteral("^[^<>]*<([^<>]*)>$"));
    QStringList found;
    for (const QString& part : line.split(separators, Qt::SkipEmptyParts)) {
        QString a = part.trimmed();
        if (a.isEmpty())
            continue;
        const QRegularExpressionMatch m = named.match(a);
        if (m.hasMatch())
            a = m.captured(1).trimmed();
        if (!isPlainAddress(a)) {
            out.error = QStringLiteral("地址不正确：") + part.trimmed();
            return out;
        }
        found << a;
    }
    if (found.isEmpty()) {
        out.error = QStringLiteral("地址为空");
        return out;
    }
    out.addresses = found;
    return out;
}

QByteArray encodeHeaderText(const QString& text)
{
    if (isAscii(text) && text.size() <= 70)
        return text.toLatin1();
    // 45 bytes make 60 base64 characters: with "=?UTF-8?B?" and "?=" the word stays within 75.
    constexpr qsizetype kMaxBytes = 45;
    QList<QByteArray> words;
    QByteArray chunk;
    const QList<uint> codePoints = text.toUcs4();
    for (uint cp : codePoints) {
        const char32_t c = char32_t(cp);
        const QByteArray bytes = QString::fromUcs4(&c, 1).toUtf8();
        if (chunk.size() + bytes.size() > kMaxBytes) {
            words << chunk;
            chunk.clear();
        }
        chunk += bytes;
    }
    if (!chunk.isEmpty())
        words << chunk;
    QByteArray out;
    for (const QByteArray& w : words) {
        if (!out.isEmpty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + w.toBase64() + "?=";
    }
    return out;
}

QByteArray buildMessage(const Message& m)
{
    const QByteArray from = m.from.toLatin1();
    const qsizetype at = m.from.indexOf(QLatin1Char('@'));
    const QByteArray domain = at >= 0 ? m.from.mid(at + 1).toLatin1() : QByteArrayLiteral("localhost");
    const QByteArray id = QByteArray::number(m.date.toMSecsSinceEpoch()) + '.' +
                          QByteArray::number(QRandomGenerator::global()->generate64(), 36);

    QByteArray out;
    out.reserve(512 + m.bodyLines.size() * 64);
    out += "Date: " + rfc2822Date(m.date) + "\r\n";
    out += "From: " + from + "\r\n";
    out += "Reply-To: " + from + "\r\n";
    out += "To: " + m.to.join(QStringLiteral(", ")).toLatin1() + "\r\n";
    out += "Subject: " + encodeHeaderText(m.subject) + "\r\n";
    out += "Message-ID: <" + id + '@' + domain + ">\r\n";
    out += "MIME-Version: 1.0\r\n";
    out += "Content-Type: text/plain; charset=UTF-8\r\n";
    out += "Content-Transfer-Encoding: base64\r\n";
    out += "\r\n";
    out += wrapBase64(m.bodyLines.join(QStringLiteral("\r\n")).toUtf8());
    return out;
}

} // namespace Mail
