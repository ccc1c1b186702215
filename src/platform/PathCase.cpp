/*
 * Resolves a path one component at a time, preferring the exact spelling and searching the
 * directory only where that fails. If "IMG/a.jpg" exists, "Img\A.JPG" gives "IMG/a.jpg".
 */
#include "platform/PathCase.h"

#include <QDir>
#include <QFileInfo>

QString FindPathNoCase(const QString& path)
{
    QString slashes = path;
    slashes.replace(QLatin1Char('\\'), QLatin1Char('/')); // stored paths use Windows separators
    const QString clean = QDir::cleanPath(slashes);
    if (clean.isEmpty() || QFileInfo::exists(clean))
        return clean.isEmpty() ? path : clean;

    const bool absolute = clean.startsWith(QLatin1Char('/'));
    const QStringList parts = clean.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // An empty found stands for the current directory, so a relative path stays relative.
    QString found = absolute ? QStringLiteral("/") : QString();
    for (const QString& part : parts) {
        const QString candidate = found.isEmpty() ? part : QDir(found).filePath(part);
        if (QFileInfo::exists(candidate)) {
            found = candidate;
            continue;
        }
        const QDir dir(found.isEmpty() ? QStringLiteral(".") : found);
        const QStringList entries =
            dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        QString match;
        // If several entries differ only in case, the first one listed wins.
        for (const QString& e : entries) {
            if (e.compare(part, Qt::CaseInsensitive) == 0) {
                match = e;
                break;
            }
        }
        // One unmatched component gives back the caller's original text, backslashes included, not
        // a partly resolved path.
        if (match.isEmpty())
            return path;
        found = found.isEmpty() ? match : QDir(found).filePath(match);
    }
    return found;
}
