/*
 * Converts template labels to and from lines of tab-separated fields, and loads and saves that
 * text as a file. For reading, a LineReader looks up each key anywhere in its line, so the order
 * of the fields does not matter, and it remembers the first bad integer for the caller to check.
 * Writing puts the same keys in a fixed order and replaces characters that would break the layout.
 * A new field needs a line in both parseLabelText() and labelFileText().
 */
#include "display/LabelFile.h"

#include "common/AnsiText.h"

#include <QFileInfo>

#include <limits>

namespace {

constexpr QChar kTab = u'\t';

// The value of `key` in one line: the text after "key=" up to the next TAB, "0" when the key does
// not occur. Only a match at the start of a field counts, so a label text such as "Left=3" cannot
// shadow a real field that comes after it.
QString fieldValue(const QString& line, QStringView key)
{
    qsizetype from = 0;
    while (from < line.size()) {
        // Looking for Left in "Text=Left=3<TAB>Left=40", the first match at 5 follows "=" and is
        // passed over; the next, at 12, follows the TAB and gives "40".
        const qsizetype at = line.indexOf(key, from);
        if (at < 0)
            break;
        const qsizetype eq = at + key.size();
        // The "=" must follow the key directly, which keeps WorWarp from matching the field
        // WorWarpWZCount.
        if ((at == 0 || line.at(at - 1) == kTab) && eq < line.size() && line.at(eq) == u'=') {
            const qsizetype end = line.indexOf(kTab, eq + 1);
            // A last field without a TAB runs to the end of the line. A key with nothing after its
            // "=" gives an empty string, not "0", and so fails as an integer.
            return line.mid(eq + 1, end < 0 ? -1 : end - eq - 1);
        }
        from = at + 1;
    }
    return QStringLiteral("0");
}

// Tabs and line breaks would split a field or a label; they cannot be stored.
QString storable(const QString& s)
{
    // Each such character becomes one space, so the length stays the same and a CR LF pair turns
    // into two spaces.
    QString out = s;
    for (QChar& c : out)
        if (c == kTab || c == u'\r' || c == u'\n')
            c = u' ';
    return out;
}

// What a label on the 1024 × 768 page can use. The editors stay well inside (positions −999…9999,
// font sizes up to Qt's 512 points), and the drawing arithmetic far from the int limits.
constexpr int kCoordinateLimit = 32767;
constexpr int kMaxFontSize = 512; // 0: no size stored, drawn at the smallest
constexpr int kMaxWrapCount = 9999;

// Reads typed fields from one line without stopping at an error, so the caller reads them all and
// then checks badKey() once. It keeps a reference to the line, which must outlive it.
class LineReader
{
public:
    explicit LineReader(const QString& line) : m_line(line) {}

    void integer(QStringView key, int& dst, int min = std::numeric_limits<int>::min(),
                 int max = std::numeric_limits<int>::max())
    {
        bool ok = false;
        const int v = fieldValue(m_line, key).toInt(&ok);
        // A missing key reads as 0, which lies inside each range used here, so an absent integer
        // field is not an error.
        if (ok && v >= min && v <= max) {
            dst = v;
        } else if (m_badKey.isEmpty()) {
            // Only the first bad key is kept. FontSize=600 converts but exceeds 512, so it is out
            // of range; FontSize=12pt does not convert, and neither does a number too large for
            // int.
            m_badKey = key.toString();
            m_outOfRange = ok;
        }
    }
    void coordinate(QStringView key, int& dst) { integer(key, dst, -kCoordinateLimit, kCoordinateLimit); }
    void boolean(QStringView key, bool& dst) { dst = fieldValue(m_line, key) == u"1"; }
    void text(QStringView key, QString& dst) { dst = fieldValue(m_line, key); }

    const QString& badKey() const { return m_badKey; }
    bool outOfRange() const { return m_outOfRange; }

private:
    const QString& m_line;
    QString m_badKey;
    bool m_outOfRange = false;
};

} // namespace

bool parseLabelText(const QString& text, QList<TDisplayText>& out, QString* error)
{
    QList<TDisplayText> labels;
    const QStringList lines = text.split(u'\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QString line = lines[n];
        // Without this, a last field that has no TAB after it would carry the CR in its value.
        if (line.endsWith(u'\r'))
            line.chop(1);
        // Blank lines give no label, and neither does the empty piece after the final line break.
        // They still count in n, so the line number in an error matches the file.
        if (line.trimmed().isEmpty())
            continue;

        TDisplayText t;
        LineReader r(line);
        r.integer(u"ID", t.ID);
        r.coordinate(u"Left", t.Left);
        r.coordinate(u"Top", t.Top);
        r.coordinate(u"Right", t.Right);
        r.coordinate(u"Bottom", t.Bottom);
        r.boolean(u"WorWarp", t.WorWarp);
        r.integer(u"WorWarpWZCount", t.WorWarpWZCount, 0, kMaxWrapCount);
        r.text(u"Text", t.Text);
        r.text(u"FontName", t.FontName);
        r.integer(u"FontSize", t.FontSize, 0, kMaxFontSize);
        r.integer(u"FontColor", t.FontColor);
        r.boolean(u"FontBold", t.FontBold);
        r.boolean(u"FontItalic", t.FontItalic);
        r.boolean(u"FontUnderline", t.FontUnderline);
        r.boolean(u"UseShadow", t.UseShadow);
        r.integer(u"ShadowColor", t.ShadowColor);
        r.integer(u"LabelType", t.LabelType);
        r.text(u"FieldName", t.FieldName);
        r.integer(u"DataType", t.DataType);
        r.boolean(u"HShowCenter", t.HShowCenter);
        r.boolean(u"HAlign", t.HAlign);
        if (!r.badKey().isEmpty()) {
            if (error)
                *error = QStringLiteral("line %1: %2 %3")
                             .arg(n + 1)
                             .arg(r.badKey(), r.outOfRange() ? QStringLiteral("is out of range")
                                                             : QStringLiteral("is not an integer"));
            return false;
        }
        labels << t;
    }
    // Reached only when every line has parsed; one bad line discards the labels read before it.
    out = std::move(labels);
    return true;
}

QString labelFileText(const QList<TDisplayText>& labels)
{
    QString s;
    // Every field gets a closing TAB, the last one included, which is where fieldValue() ends a
    // value.
    auto add = [&s](QStringView key, const QString& value) {
        s += key;
        s += u'=';
        s += value;
        s += kTab;
    };
    auto num = [&add](QStringView key, int v) { add(key, QString::number(v)); };
    auto flag = [&add](QStringView key, bool v) { add(key, v ? QStringLiteral("1") : QStringLiteral("0")); };

    for (const TDisplayText& t : labels) {
        num(u"ID", t.ID);
        num(u"Left", t.Left);
        num(u"Top", t.Top);
        num(u"Right", t.Right);
        num(u"Bottom", t.Bottom);
        flag(u"WorWarp", t.WorWarp);
        num(u"WorWarpWZCount", t.WorWarpWZCount);
        // Free text has to pass through storable(): a TAB inside it would end the field early, and
        // a line break would start a new label.
        add(u"Text", storable(t.Text));
        add(u"FontName", storable(t.FontName));
        num(u"FontSize", t.FontSize);
        num(u"FontColor", t.FontColor);
        flag(u"FontBold", t.FontBold);
        flag(u"FontItalic", t.FontItalic);
        flag(u"FontUnderline", t.FontUnderline);
        flag(u"UseShadow", t.UseShadow);
        num(u"ShadowColor", t.ShadowColor);
        num(u"LabelType", t.LabelType);
        add(u"FieldName", storable(t.FieldName));
        num(u"DataType", t.DataType);
        flag(u"HShowCenter", t.HShowCenter);
        flag(u"HAlign", t.HAlign);
        s += u"\r\n";
    }
    return s;
}

bool loadLabelFile(const QString& path, QList<TDisplayText>& out, QString* error)
{
    // Checked before reading, so that a missing file counts as no labels while an existing file
    // that cannot be read is an error.
    if (!QFileInfo::exists(path)) {
        out.clear();
        return true;
    }
    QString text;
    if (!readAnsiTextFile(path, &text)) {
        if (error)
            *error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    return parseLabelText(text, out, error);
}

bool saveLabelFile(const QString& path, const QList<TDisplayText>& labels)
{
    return writeAnsiTextFile(path, labelFileText(labels));
}
