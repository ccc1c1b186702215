/*
 * Turns numbers into Chinese financial capitals by formatting them as decimal text with
 * FormatFloat and then walking over the characters, so the rounding is settled before a word is
 * chosen. AmountToUpperWords reads left to right against a fixed row of units and adds 元 and 整.
 * NumberToUpperDigits reads right to left, because a place's word depends on the places below it.
 * WanAmountToUpperWords splits its figure at the decimal point and joins the words
 * NumberToUpperDigits gives for the two halves. Input out of range gives empty text.
 */
#include "common/MoneyWords.h"

#include "common/NumberFormat.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr char16_t kDigitWords[] = u"零壹贰叁肆伍陆柒捌玖";

// The digit indexes the table directly, with no range check, so the caller must pass '0' to '9'.
QChar digitWord(QChar digit)
{
    return QChar(kDigitWords[digit.unicode() - u'0']);
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// In NumberToUpperDigits a zero place is either left empty or written as 零; both mean that it has
// no digit of its own.
bool emptyOrZero(const QString& word)
{
    return word.isEmpty() || word == u"零";
}

} // namespace

QString AmountToUpperWords(double yuan)
{
    if (!std::isfinite(yuan))
        return QString();
    // Integer places right-aligned in a 12-character field: 9 places, the point, two decimals.
    const QString field = FormatFloat(QStringLiteral("0.00"), yuan);
    // The length is tested after rounding: 999999999.99 fills the 12 characters, while
    // 999999999.995 becomes 1000000000.00 with 13 and is refused. -0.001 rounds to 0.00 without a
    // sign and passes.
    if (field.startsWith(u'-') || field.size() > 12)
        return QString();
    const QString text = QString(12 - field.size(), u' ') + field;

    static constexpr char16_t kUnits[] = u"亿仟佰拾万仟佰拾元";
    constexpr int kWanPlace = 4;
    QString out;
    int zeros = 0;
    for (int i = 0; i < 9; ++i) {
        const QChar c = text[i];
        // Leading blanks are skipped without counting as zeros, so they bring no 零 in front of the
        // first digit.
        if (!isDigit(c))
            continue;
        if (c != u'0') {
            out += digitWord(c);
            out += QChar(kUnits[i]);
            zeros = 0;
            continue;
        }
        // A run of zeros gives a single 零: 100500 becomes 壹拾万零伍佰元整.
        if (zeros == 0)
            out += u'零';
        // A 万 group that is all zeros (亿 followed by 0000) gets no 万 of its own: 壹亿元整, not
        // 壹亿万元整.
        if (i == kWanPlace && zeros < 3) {
            if (out.endsWith(u'零'))
                out.insert(out.size() - 1, u'万');
            else
                out += u'万';
        }
        ++zeros;
    }

    bool unitsWasZero = false;
    // A run still open here means the units digit is zero, so no digit has brought 元 along. The
    // pending 零 gives way to it: 120 stands as 壹佰贰拾零 before this and as 壹佰贰拾元 after.
    if (zeros > 0) {
        if (out.endsWith(u'零'))
            out.chop(1);
        out += u'元';
        unitsWasZero = true;
    }

    const QChar jiao = text[10];
    const QChar fen = text[11];
    if (jiao == u'0') {
        if (fen != u'0') {
            out += u'零';
            out += digitWord(fen);
            out += u'分';
        }
    } else {
        if (unitsWasZero)
            out += u'零';
        out += digitWord(jiao);
        out += u'角';
        if (fen != u'0') {
            out += digitWord(fen);
            out += u'分';
        }
    }
    out += u'整';
    // Nothing before "元整" means no yuan at all: a bill writes zero as "零元整".
    if (out == u"元整")
        return QStringLiteral("零元整");
    return out;
}

QString NumberToUpperDigits(const QString& number)
{
    bool ok = false;
    const double value = number.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return QString();
    const QString text = FormatFloat(QStringLiteral("####0.00"), std::fabs(value));
    constexpr int kHighestPlace = 15; // 10^12
    // Thirteen integer digits, the point and two decimals make 16 characters, which is also the
    // size of words.
    if (text.size() > kHighestPlace + 1)
        return QString();

    // words[k]: the word of position k counted from the right (0 hundredths, 2 the point, 3 units).
    QString words[kHighestPlace + 1];
    const int len = int(text.size());
    for (int k = 0; k < len; ++k) {
        const QChar c = text[len - 1 - k];
        if (k == 2)
            continue;
        if (c == u'0') {
            // 零 is written only directly above a place that has a digit, so a run of zeros yields
            // one and trailing zeros none. In 1005000 the zero next to 伍仟 gives 零 and the one
            // above it stays empty.
            if (k != 0 && k != 3 && !emptyOrZero(words[k - 1]))
                words[k] = QStringLiteral("零");
            continue;
        }
        // These tell whether the next one, two or three lower places lack a digit. If so, this
        // place must carry 万 or 亿 itself: 100000 gives 壹拾万, while in 110000 the lower digit brings
        // the 万 and the result is 壹拾壹万.
        const bool low1 = k >= 1 && emptyOrZero(words[k - 1]);
        const bool low2 = low1 && k >= 2 && emptyOrZero(words[k - 2]);
        const bool low3 = low2 && k >= 3 && emptyOrZero(words[k - 3]);
        QString w(digitWord(c));
        switch (k) {
        case 0:
            w += u'分';
            break;
        case 1:
            w += u'角';
            break;
        case 3:
            break;
        case 4:
            w += u'拾';
            break;
        case 5:
            w += u'佰';
            break;
        case 6:
            w += u'仟';
            break;
        case 7:
            w += u'万';
            break;
        case 8:
            w += low1 ? u"拾万"_s : u"拾"_s;
            break;
        case 9:
            w += low2 ? u"佰万"_s : u"佰"_s;
            break;
        case 10:
            w += low3 ? u"仟万"_s : u"仟"_s;
            break;
        case 11:
            w += u'亿';
            break;
        case 12:
            w += low1 ? u"拾亿"_s : u"拾"_s;
            break;
        case 13:
            w += low2 ? u"佰亿"_s : u"佰"_s;
            break;
        case 14:
            w += low3 ? u"仟亿"_s : u"仟"_s;
            break;
        case 15:
            w += low3 ? u"万亿"_s : u"万"_s;
            break;
        }
        words[k] = w;
    }

    QString out;
    for (int k = len - 1; k >= 0; --k)
        out += words[k];
    // 0.05 has been built as 零伍分 and becomes 伍分.
    if (out.startsWith(u'零'))
        out.remove(0, 1);
    // The digits were made from the absolute value, so the sign is added here; a negative number
    // that rounds to zero stays empty.
    if (value < 0 && !out.isEmpty())
        out.prepend(u'欠');
    return out;
}

// One reading for every caller: the whole yuan amount in capitals, without "元" (placeholders add it).
QString WanAmountToUpperWords(double wan)
{
    const QString text = FormatFloat(QStringLiteral("0.0000"), wan);
    if (text.startsWith(u'-') || !std::isfinite(wan))
        return QString();
    const qsizetype point = text.indexOf(u'.');
    const QString whole = text.left(point);
    const QString fraction = text.mid(point + 1); // always four digits
    if (whole.size() > 8)
        return QString();

    const bool hasFraction = fraction != u"0000";
    // Below one 万 the four decimals are the yuan themselves: 0.05 has the fraction 0500, which
    // reads as 500, 伍佰.
    if (whole == u"0")
        return hasFraction ? NumberToUpperDigits(fraction) : QString();

    // The 万 of the count of 万元 is the yuan amount's 亿.
    QString head = NumberToUpperDigits(whole);
    // whole has at most eight digits, so head holds at most one 万 to replace.
    const qsizetype wan10k = head.indexOf(u'万');
    if (wan10k >= 0)
        head[wan10k] = u'亿';
    // A count ending in 0000 leaves the yuan amount's 万 group empty: 壹亿, 壹亿零伍仟.
    const bool emptyWanGroup = whole.size() > 4 && whole.endsWith(u"0000");

    if (!hasFraction)
        return emptyWanGroup ? head : head + u'万';
    const QString tail = NumberToUpperDigits(fraction);
    if (emptyWanGroup)
        return head + u'零' + tail;
    head += u'万';
    // The leading zero of the fraction is lost when tail is read as a number, so it is written
    // here: 500.05 gives 伍佰万零伍佰.
    if (fraction.startsWith(u'0'))
        head += u'零';
    return head + tail;
}
