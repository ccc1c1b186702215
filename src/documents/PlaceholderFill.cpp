#include "documents/PlaceholderFill.h"

#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

struct Match
{
    int position; // document position of "[<"
    int length;
    QTextCharFormat format;
    QString value;
};

// A value stays inside the paragraph it fills; a line break in it becomes a line break, not a new
// paragraph with the template's paragraph format.
QString plainValue(const QString& value)
{
    QString out = value;
    out.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    out.replace(QLatin1Char('\n'), QChar::LineSeparator);
    out.replace(QLatin1Char('\r'), QChar::LineSeparator);
    return out;
}

} // namespace

namespace PlaceholderFill {

QString placeholder(const QString& name)
{
    return QStringLiteral("[<") + name + QStringLiteral(">]");
}

int fill(QTextDocument& doc, const Values& values, const PlaceholderFill::Rules& rules)
{
    QHash<QString, QString> byName;
    byName.reserve(values.size());
    for (const auto& [name, value] : values) {
        const QString key = name.toCaseFolded();
        if (!byName.contains(key))
            byName.insert(key, value.isEmpty() ? rules.emptyValue : plainValue(value));
    }
    if (byName.isEmpty())
        return 0;

    // Every match is taken from the document as it stands before anything is replaced.
    QList<Match> matches;
    QHash<QString, int> counts;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || fragment.charFormat().isImageFormat())
                continue;
            const QString text = fragment.text();
            qsizetype from = 0;
            while (true) {
                const qsizetype open = text.indexOf(QStringLiteral("[<"), from);
                if (open < 0)
                    break;
                const qsizetype close = text.indexOf(QStringLiteral(">]"), open + 2);
                if (close < 0)
                    break;
                const QString key = text.mid(open + 2, close - open - 2).toCaseFolded();
                const auto found = byName.constFind(key);
                if (found == byName.constEnd()) {
                    // Not a name of ours: "[<" inside it may still open one ("[<x[<拍品名称>]").
                    from = open + 2;
                    continue;
                }
                int& count = counts[key];
                if (count < rules.maxOccurrences) {
                    ++count;
                    matches.append(
                        {fragment.position() + int(open), int(close + 2 - open), fragment.charFormat(), found.value()});
                }
                from = close + 2;
            }
        }
    }
    if (matches.isEmpty())
        return 0;

    // From the end, so that earlier positions stay valid.
    QTextCursor cursor(&doc);
    cursor.beginEditBlock();
    for (auto m = matches.crbegin(); m != matches.crend(); ++m) {
        cursor.setPosition(m->position);
        cursor.setPosition(m->position + m->length, QTextCursor::KeepAnchor);
        cursor.insertText(m->value, m->format);
    }
    cursor.endEditBlock();
    return int(matches.size());
}

} // namespace PlaceholderFill
