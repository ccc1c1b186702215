/*
 * Writes numbers as text by picture patterns and holds small checks and clean-ups for number text.
 * FormatFloat and FormatDecimal share one path: parsePicture measures the pattern, the value is
 * turned into decimal digits rounded to the picture's decimals, and formatDigits lays those digits
 * out. The two differ only in where the digits come from, the shortest text of a double or an
 * exact scaled integer. The picture has to be parsed first because its maxDec decides the
 * rounding. The remaining functions pad, clean or test text, round to whole numbers, and turn an
 * input mask into a regular expression.
 */
#include "common/NumberFormat.h"

#include <QVarLengthArray>

#include <charconv>
#include <cmath>

namespace {

// A parsed picture: where the number goes in the pattern and how its digits are laid out.
struct Picture
{
    qsizetype start = -1; // first picture character
    qsizetype end = -1;   // one past the last picture character
    int minInt = 0;       // integer digits always written (from the first '0' to the point)
    int minDec = 0;       // decimals always written (up to the last '0' after the point)
    int maxDec = 0;       // decimals written at most
    bool thousands = false;
};

bool isPictureChar(QChar c)
{
    return c == u'0' || c == u'#' || c == u'.' || c == u',';
}

// Everything from the first to the last picture character belongs to the picture; other characters
// in between are skipped and do not reach the output. A start of -1 tells the caller that the
// pattern has no picture at all.
Picture parsePicture(const QString& pattern)
{
    Picture p;
    const qsizetype len = pattern.size();
    for (qsizetype i = 0; i < len; ++i) {
        if (isPictureChar(pattern[i])) {
            p.start = i;
            break;
        }
    }
    if (p.start < 0)
        return p;
    for (qsizetype i = len; i > p.start; --i) {
        if (isPictureChar(pattern[i - 1])) {
            p.end = i;
            break;
        }
    }
    bool inFraction = false;
    int intPlaces = 0;
    int firstIntZero = -1;
    for (qsizetype i = p.start; i < p.end; ++i) {
        const QChar c = pattern[i];
        if (c == u'.') {
            inFraction = true;
        } else if (c == u'0' || c == u'#') {
            if (inFraction) {
                ++p.maxDec;
                // A '#' before a later '0' is forced too: "0.#0#" gives minDec 2 and maxDec 3.
                if (c == u'0')
                    p.minDec = p.maxDec;
            } else {
                if (c == u'0' && firstIntZero < 0)
                    firstIntZero = intPlaces;
                ++intPlaces;
            }
        } else if (c == u',' && !inFraction) {
            p.thousands = true;
        }
    }
    // Places from the first '0' to the point are forced: "#,##0" has four places with the first
    // '0' at index 3, so minInt is 1.
    p.minInt = firstIntZero < 0 ? 0 : intPlaces - firstIntZero;
    return p;
}

// The magnitude of a double as decimal significant digits d0.d1d2... x 10^exp, rounded half away
// from zero to `decimals` places after the point. No digits means zero.
struct DecimalDigits
{
    // Characters '0' to '9' without a terminator; digits[0] is worth 10^exp, so 123.45 is held as
    // 12345 with exp 2.
    char digits[32];
    int count = 0;
    int exp = 0;
};

// Rounds d half away from zero to `decimals` places after the point; trailing zeros dropped.
void roundDigits(DecimalDigits& d, int decimals)
{
    // The number of leading digits that survive. 2.675 to two decimals has exp 0 and keeps 3 of
    // its digits 2675; the 5 behind them rounds the 7 up to 8. A negative count means the value is
    // less than a tenth of the last place and becomes zero.
    const long long keep = static_cast<long long>(d.exp) + decimals + 1;
    if (keep < d.count) {
        if (keep < 0) {
            d.count = 0;
        } else {
            const bool up = d.digits[keep] >= '5';
            d.count = int(keep);
            if (up) {
                int i = d.count - 1;
                while (i >= 0 && d.digits[i] == '9')
                    --i;
                if (i < 0) {
                    // Only nines were kept, or nothing at all, so the carry makes a new leading
                    // digit: 9.996 to two decimals becomes 1 with exp 1, and 0.5 to none becomes 1
                    // with exp 0.
                    d.digits[0] = '1';
                    d.count = 1;
                    ++d.exp;
                } else {
                    ++d.digits[i];
                    // The nines behind the raised digit have turned into zeros and are dropped:
                    // 1.996 to two decimals is left as the single digit 2.
                    d.count = i + 1;
                }
            }
        }
    }
    while (d.count > 0 && d.digits[d.count - 1] == '0')
        --d.count;
}

DecimalDigits roundedDigits(double value, int decimals)
{
    DecimalDigits d;
    if (value == 0.0)
        return d;
    char text[64];
    // Shortest text that reads back as the same double: rounding works on what the user sees.
    const auto res = std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::scientific);
    const char* p = text;
    for (; p < res.ptr && *p != 'e'; ++p) {
        if (*p != '.' && d.count < int(sizeof d.digits))
            d.digits[d.count++] = *p;
    }
    int exp = 0;
    if (p < res.ptr) {
        ++p;
        // std::from_chars accepts a minus sign but not a plus sign, so the '+' of "e+05" has to be
        // stepped over.
        if (*p == '+')
            ++p;
        std::from_chars(p, res.ptr, exp);
    }
    d.exp = exp;
    roundDigits(d, decimals);
    return d;
}

// |mantissa| × 10^-scale, exactly.
DecimalDigits exactDigits(qint64 mantissa, int scale, int decimals)
{
    DecimalDigits d;
    if (mantissa == 0)
        return d;
    // Negating after the conversion to unsigned also works for the lowest qint64, whose magnitude
    // does not fit in qint64.
    const quint64 magnitude = mantissa < 0 ? 0 - quint64(mantissa) : quint64(mantissa);
    const auto res = std::to_chars(d.digits, d.digits + sizeof d.digits, magnitude);
    d.count = int(res.ptr - d.digits);
    // Mantissa 12345 with scale 2 has five digits and gets exp 2, which is 123.45.
    d.exp = d.count - 1 - scale;
    roundDigits(d, decimals);
    return d;
}

QString formatDigits(const QString& pattern, const Picture& pic, const DecimalDigits& d, bool negativeValue)
{
    // No sign on a value that has rounded to zero: -0.001 with "0.00" gives "0.00".
    const bool negative = negativeValue && d.count > 0;
    // Places outside the stored digits read as '0', which supplies the dropped trailing zeros and
    // the zeros between the point and the first digit of 0.05.
    const auto digitAt = [&d](long long index) { return index >= 0 && index < d.count ? d.digits[index] : '0'; };

    const long long intDigits = d.count > 0 && d.exp >= 0 ? static_cast<long long>(d.exp) + 1 : 0;
    const long long intWidth = std::max<long long>(intDigits, pic.minInt);

    int decimals = pic.maxDec;
    // Drops optional decimals from the right while they are zero: 0.5 with "0.0##" keeps one
    // decimal.
    while (decimals > pic.minDec && digitAt(static_cast<long long>(d.exp) + decimals) == '0')
        --decimals;

    QVarLengthArray<char, 64> out;
    if (negative)
        out.append('-');
    for (long long i = 0; i < intWidth; ++i) {
        const long long place = intWidth - 1 - i; // power of ten of this digit
        out.append(place > d.exp ? '0' : digitAt(d.exp - place));
        // Forced leading zeros are grouped as well: 5 with "0,000" gives "0,005".
        if (pic.thousands && place > 0 && place % 3 == 0)
            out.append(',');
    }
    // The point appears only with a decimal behind it, so 3 with "0.##" is "3".
    if (decimals > 0) {
        out.append('.');
        for (int k = 1; k <= decimals; ++k)
            out.append(digitAt(static_cast<long long>(d.exp) + k));
    }

    if (pic.start == 0 && pic.end == pattern.size())
        return QString::fromLatin1(out.constData(), out.size());

    // Literal text around the picture; the sign still leads.
    const qsizetype signLen = negative ? 1 : 0;
    QString result;
    result.reserve(pattern.size() + out.size());
    if (negative)
        result += u'-';
    // The sign has already been written, so it is left out of the digits here: -5 with "¥0.00"
    // gives "-¥5.00".
    result += QStringView(pattern).left(pic.start);
    result += QLatin1StringView(out.constData() + signLen, out.size() - signLen);
    result += QStringView(pattern).mid(pic.end);
    return result;
}

} // namespace

QString FormatFloat(const QString& pattern, double value)
{
    // NaN and infinities must leave before the digits are made, since roundedDigits would take the
    // letters of their text for digits.
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (pattern.isEmpty())
        return QString::number(value, 'g', 15);

    const Picture pic = parsePicture(pattern);
    if (pic.start < 0)
        return pattern;
    return formatDigits(pattern, pic, roundedDigits(value, pic.maxDec), std::signbit(value));
}

QString FormatDecimal(const QString& pattern, qint64 mantissa, int scale)
{
    // The recursion ends after one step, because the picture passed on is not empty.
    if (pattern.isEmpty())
        return FormatDecimal(QStringLiteral("0.##################"), mantissa, scale);
    const Picture pic = parsePicture(pattern);
    if (pic.start < 0)
        return pattern;
    return formatDigits(pattern, pic, exactDigits(mantissa, scale, pic.maxDec), mantissa < 0);
}

QString PadLeftZeros(const QString& text, int width)
{
    if (text.size() >= width)
        return text;
    return QString(width - text.size(), u'0') + text;
}

QString PadRightZeros(const QString& text, int width)
{
    if (text.size() >= width)
        return text;
    return text + QString(width - text.size(), u'0');
}

QString CleanNumberText(const QString& text)
{
    QString s = text;
    s.remove(u' ');
    // This has to come before the trailing point is dropped; otherwise "." would end as "0"
    // instead of "0.0".
    if (s == u"." || s == u".0")
        return QStringLiteral("0.0");
    if (s.endsWith(u'.'))
        s.chop(1);
    if (s.isEmpty())
        return QStringLiteral("0");
    return s;
}

bool IsSignedDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    qsizetype i = (text[0] == u'+' || text[0] == u'-') ? 1 : 0;
    for (; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return false;
    }
    return true;
}

bool IsMobileNumber(const QString& text)
{
    const QString s = text.trimmed();
    // Since the first character is '1', the sign that IsSignedDigits would allow cannot occur, and
    // eleven digits always fit in qlonglong.
    if (s.size() != 11 || !s.startsWith(u'1') || !IsSignedDigits(s))
        return false;
    const qlonglong n = s.toLongLong();
    return n >= 13000000000LL && n <= 18999999999LL;
}

qint64 WholeNumber(double v)
{
    // A little below 2^63, about 9.22e18, so both bounds convert to qint64. NaN is tested apart
    // because it fails both comparisons.
    constexpr double limit = 9e18;
    if (std::isnan(v))
        return 0;
    if (v >= limit)
        return qint64(limit);
    if (v <= -limit)
        return -qint64(limit);
    return std::llround(v);
}

NumberMask parseNumberMask(const QString& mask)
{
    const QString picture = mask.section(QLatin1Char(';'), 0, 0);
    const int point = int(picture.indexOf(QLatin1Char('.')));
    NumberMask m;
    // Characters are counted, whatever they are: "999999999.9999;1;_" gives 9 integer digits and 4
    // decimals.
    m.intDigits = point < 0 ? int(picture.size()) : point;
    m.decimals = point < 0 ? 0 : int(picture.size()) - point - 1;
    return m;
}

QRegularExpression maskPattern(const NumberMask& mask, int decimals)
{
    // An override of 0 is a real value and removes the point from the pattern; only a negative one
    // falls back to the mask.
    const int dec = decimals >= 0 ? decimals : mask.decimals;
    QString re = QStringLiteral(" *[0-9]{0,%1}").arg(mask.intDigits);
    if (dec > 0)
        re += QStringLiteral("(\\.[0-9]{0,%1})?").arg(dec);
    re += QStringLiteral(" *");
    // The anchors make the whole text count. Every part is optional, so empty text and a lone "."
    // match too.
    return QRegularExpression(QStringLiteral("^") + re + QStringLiteral("$"));
}
