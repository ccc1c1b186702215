/*
 * Holds the reversible text scrambling along with helpers for hexadecimal text, lists and
 * counting. Both scrambling directions run through substituteAndSwap and differ only in the table,
 * one being the inverse of the other.
 */
#include "common/TextUtil.h"

#include <array>

namespace {

// Both strings hold the same 36 characters once each, which is what makes the two tables inverse
// to each other.
constexpr char16_t kPlain[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr char16_t kCipher[] = u"M3Q2I9NYLUVTDRCGWB8O4AJ0EKXF6ZSPH571";
constexpr int kAlphabet = 36;

constexpr int alphabetIndex(char16_t c)
{
    if (c >= u'A' && c <= u'Z')
        return c - u'A';
    if (c >= u'0' && c <= u'9')
        return 26 + (c - u'0');
    // Lower-case letters, hanzi and punctuation have no index and pass through unsubstituted.
    return -1;
}

// Maps each of the 36 characters through `from` -> `to`.
constexpr std::array<char16_t, kAlphabet> makeTable(const char16_t* from, const char16_t* to)
{
    std::array<char16_t, kAlphabet> table{};
    for (int i = 0; i < kAlphabet; ++i)
        table[alphabetIndex(from[i])] = to[i];
    return table;
}

constexpr auto kScramble = makeTable(kPlain, kCipher);
constexpr auto kUnscramble = makeTable(kCipher, kPlain);

// Length in UTF-16 units of the character at `i`: a surrogate pair stays one character, so the swap
// never splits it (a split pair would not survive the trip through UTF-8 into the database).
qsizetype charLength(const QString& s, qsizetype i)
{
    return i + 1 < s.size() && s[i].isHighSurrogate() && s[i + 1].isLowSurrogate() ? 2 : 1;
}

// One routine serves both directions because swapping twice restores the order and the
// substitution does not depend on position. "AB1" becomes "BA1" and then "3MF"; unscrambling swaps
// that to "M3F" and maps it back to "AB1".
QString substituteAndSwap(const QString& text, const std::array<char16_t, kAlphabet>& table)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype firstLen = charLength(text, i);
        // A last character without a partner keeps its place but is still substituted below.
        if (i + firstLen >= text.size()) {
            out += QStringView(text).mid(i, firstLen);
            break;
        }
        const qsizetype secondLen = charLength(text, i + firstLen);
        out += QStringView(text).mid(i + firstLen, secondLen);
        out += QStringView(text).mid(i, firstLen);
        i += firstLen + secondLen;
    }
    for (QChar& c : out) {
        const int i = alphabetIndex(c.unicode());
        if (i >= 0)
            c = QChar(table[i]);
    }
    return out;
}

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

} // namespace

QString ScrambleText(const QString& text)
{
    return substituteAndSwap(text, kScramble);
}

QString UnscrambleText(const QString& text)
{
    return substituteAndSwap(text, kUnscramble);
}

QString BytesToHex(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex().toUpper());
}

QByteArray HexToBytes(const QString& hex)
{
    if (hex.size() < 2)
        return QByteArray();
    QByteArray out;
    out.reserve(hex.size() / 2);
    for (qsizetype i = 0; i + 1 < hex.size(); i += 2) {
        const int hi = hexValue(hex[i]);
        const int lo = hexValue(hex[i + 1]);
        // One bad digit discards the whole result, so callers never get a partly converted value.
        if (hi < 0 || lo < 0)
            return QByteArray();
        out.append(char(hi * 16 + lo));
    }
    return out;
}

int IndexOfText(const QStringList& list, const QString& text, bool prefix)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (prefix ? list[i].startsWith(text) : list[i] == text)
            return int(i);
    }
    return -1;
}

int CountOccurrences(const QString& sought, const QString& text)
{
    // An empty search text would match at the same position forever, because the loop advances by
    // its length.
    if (sought.isEmpty())
        return 0;
    int count = 0;
    // The search resumes behind the match, so "aa" occurs once in "aaa".
    for (qsizetype at = text.indexOf(sought); at >= 0; at = text.indexOf(sought, at + sought.size()))
        ++count;
    return count;
}
