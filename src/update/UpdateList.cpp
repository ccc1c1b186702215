/*
 * Turns the text of the update list into entries that can be acted on. read() supplies the lines,
 * BuildPendingList() picks those newer than the installed stamp, and SplitEntry() takes an entry's
 * text apart. packageRelativePath() maps an entry to its file without judging the path, so a
 * caller has to ask IsSafeLocalPath() as well.
 */
#include "update/UpdateList.h"

#include "common/AnsiText.h"
#include "common/TextUtil.h"

#include <QDir>

QStringList UpdateList::PendingList::texts() const
{
    QStringList out;
    out.reserve(entries.size());
    for (const Pending& p : entries)
        out << p.text;
    return out;
}

bool UpdateList::read(const QString& path, QStringList* lines)
{
    QString text;
    if (!readAnsiTextFile(path, &text))
        return false;
    QStringList l = text.split(QLatin1Char('\n'));
    // A final line break ends the last line; it does not start an empty one.
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    for (QString& s : l) {
        if (s.endsWith(QLatin1Char('\r'))) // a lone CR before LF from a hand-edited list
            s.chop(1);
    }
    *lines = l;
    return true;
}

UpdateList::PendingList UpdateList::BuildPendingList(const QStringList& lines, const QString& installedStamp)
{
    PendingList out;
    out.highestStamp = installedStamp;
    QStringList seen;
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        const QString& line = lines[i];
        const QString stamp = line.left(kStampLength);
        // With "0000000012" installed, a line stamped "0000000012" is skipped and "0000000013" is
        // pending. An empty line has an empty stamp, which is never greater, and is skipped too.
        if (QString::compare(stamp, installedStamp, Qt::CaseSensitive) <= 0)
            continue;
        // Taken before duplicates are dropped, and as a maximum, so the lines need not be sorted
        // by stamp.
        if (QString::compare(stamp, out.highestStamp, Qt::CaseSensitive) > 0)
            out.highestStamp = stamp;
        const QString text = line.mid(kStampLength);
        if (IndexOfText(seen, text, false) >= 0)
            continue;
        seen << text;
        out.entries.append({text, stamp});
    }
    return out;
}

UpdateList::Entry UpdateList::SplitEntry(const QString& text)
{
    Entry e;
    // "[CLIENT]Help\a.htm", a tab and "a.bin" give the kind "CLIENT", the local path "Help\a.htm"
    // and the server name "a.bin". Without a "]" all parts stay empty.
    const qsizetype close = text.indexOf(QLatin1Char(']'));
    if (close < 0)
        return e;
    e.kind = text.left(close);
    if (e.kind.startsWith(QLatin1Char('[')))
        e.kind.remove(0, 1);
    const QString rest = text.mid(close + 1);
    const qsizetype tab = rest.indexOf(QLatin1Char('\t'));
    e.localPath = tab < 0 ? rest : rest.left(tab);
    e.serverName = tab < 0 ? QString() : rest.mid(tab + 1);
    return e;
}

QString UpdateList::packageRelativePath(const Entry& e)
{
    const QString kind = e.kind.toUpper();
    if (kind != u"CLIENT" && kind != u"SQL")
        return {};
    QString rel = e.localPath;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The kind "sql" with the path "a\b.sql" gives "SQL/a/b.sql".
    return kind + QLatin1Char('/') + rel;
}

bool UpdateList::IsSafeLocalPath(const QString& path)
{
    if (path.trimmed().isEmpty())
        return false;
    for (const QChar c : path) {
        if (c.unicode() < 0x20 || c == QLatin1Char(':'))
            return false;
    }
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (p.startsWith(QLatin1Char('/')))
        return false;
    const QStringList parts = p.split(QLatin1Char('/'));
    for (const QString& part : parts) {
        // Windows drops trailing dots and blanks, so "..." and ".. " also climb a level there.
        const QString t = part.trimmed();
        // A single "." passes because it stays in the same folder, and "..a" passes because it is
        // not made of dots alone.
        if (t.size() >= 2 && t.count(QLatin1Char('.')) == t.size())
            return false;
    }
    // Whatever the spelling, the cleaned path must name something below the folder.
    const QString base = QStringLiteral("/app");
    // "Help/a.htm" becomes "/app/Help/a.htm" and passes; "." becomes "/app", which lacks the "/"
    // after the base and fails.
    const QString joined = QDir::cleanPath(base + QLatin1Char('/') + p);
    return joined.startsWith(base + QLatin1Char('/')) && joined.size() > base.size() + 1;
}
