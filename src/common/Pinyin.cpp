/*
 * Derives a letter for each hanzi by comparing its two-byte code with a table of code blocks. Both
 * public functions share the byte walk in initials and differ in the lookup they pass to it;
 * HanziInitialsUpper also raises the result to upper case.
 */
#include "common/Pinyin.h"

#include "common/AnsiText.h"

namespace {

// Walks GB18030 bytes character by character and lets `letterFor` name each two-byte code. Four-byte
// characters (outside GBK) and stray bytes have no code and become a blank.
template <typename LetterFor> QString initials(const QString& text, LetterFor letterFor)
{
    const QByteArray bytes = encodeGb18030(text);
    QString out;
    out.reserve(text.size());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            out += QLatin1Char(char(lead));
            ++i;
            continue;
        }
        // 0x80 and 0xFF cannot start a two-byte character, and a lead byte at the very end has no
        // partner. One byte is consumed so that the walk goes on with the next.
        if (lead == 0x80 || lead == 0xFF || i + 1 >= n) {
            out += u' ';
            ++i;
            continue;
        }
        const auto trail = static_cast<unsigned char>(bytes[i + 1]);
        // Second bytes of two-byte codes start at 0x40, so a digit byte here marks a four-byte
        // sequence.
        if (trail >= 0x30 && trail <= 0x39) { // four-byte sequence
            out += u' ';
            i += 4;
            continue;
        }
        // 张 is the bytes D5 C5, so its code is 213 * 256 + 197 = 54725, which falls in the Z
        // block.
        out += letterFor(int(lead) * 256 + trail);
        i += 2;
    }
    return out;
}

struct CodeRange
{
    int first;
    int last;
    char16_t letter;
};

// The blocks join without gaps from 45217 to 55289, so only codes outside that span find no
// letter. I, U and V are absent because no pinyin syllable starts with them.
constexpr CodeRange kInitialRanges[] = {
    {45217, 45252, u'A'}, {45253, 45760, u'B'}, {45761, 46317, u'C'}, {46318, 46825, u'D'}, {46826, 47009, u'E'},
    {47010, 47296, u'F'}, {47297, 47613, u'G'}, {47614, 48118, u'H'}, {48119, 49061, u'J'}, {49062, 49323, u'K'},
    {49324, 49895, u'L'}, {49896, 50370, u'M'}, {50371, 50613, u'N'}, {50614, 50621, u'O'}, {50622, 50905, u'P'},
    {50906, 51386, u'Q'}, {51387, 51445, u'R'}, {51446, 52217, u'S'}, {52218, 52697, u'T'}, {52698, 52979, u'W'},
    {52980, 53640, u'X'}, {53641, 54480, u'Y'}, {54481, 55289, u'Z'},
};

// The bidder-code table: the letter of the first block whose last code is at or above the code.
struct UpperBound
{
    int last;
    char16_t letter;
};

// The search takes the first match, so the entries must stay in ascending order. The J and X
// blocks end later than in kInitialRanges: code 49062 gives J here and K there.
constexpr UpperBound kUpperBounds[] = {
    {45252, u'A'}, {45760, u'B'}, {46317, u'C'}, {46825, u'D'}, {47009, u'E'}, {47296, u'F'},
    {47613, u'G'}, {48118, u'H'}, {49063, u'J'}, {49323, u'K'}, {49895, u'L'}, {50370, u'M'},
    {50613, u'N'}, {50621, u'O'}, {50905, u'P'}, {51386, u'Q'}, {51445, u'R'}, {52217, u'S'},
    {52697, u'T'}, {52979, u'W'}, {53688, u'X'}, {54480, u'Y'}, {65534, u'Z'},
};

} // namespace

QString HanziInitials(const QString& text)
{
    return initials(text, [](int code) {
        for (const CodeRange& r : kInitialRanges) {
            if (code >= r.first && code <= r.last)
                return QChar(r.letter);
        }
        return QChar(u' ');
    });
}

QString HanziInitialsUpper(const QString& text)
{
    return initials(text,
                    [](int code) {
                        for (const UpperBound& b : kUpperBounds) {
                            if (code <= b.last)
                                return QChar(b.letter);
                        }
                        return QChar(u' ');
                    })
        .toUpper();
}
