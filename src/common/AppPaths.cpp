/*
 * Keeps the base folder in one process-wide string. The first appDir call fills it from the
 * executable's folder unless setAppDir has already set it; both ensure the trailing slash that
 * appPath relies on when joining.
 */
#include "common/AppPaths.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString& storedAppDir()
{
    static QString dir;
    return dir;
}
} // namespace

QString Arv::appDir()
{
    QString& dir = storedAppDir();
    if (dir.isEmpty()) {
        dir = QCoreApplication::applicationDirPath();
        if (!dir.endsWith(QLatin1Char('/')))
            dir += QLatin1Char('/');
    }
    return dir;
}

void Arv::setAppDir(const QString& dir)
{
    QString d = QDir::fromNativeSeparators(dir);
    if (!d.endsWith(QLatin1Char('/')))
        d += QLatin1Char('/');
    storedAppDir() = d;
}

QString Arv::appPath(const QString& relative)
{
    QString rel = relative;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return appDir() + rel;
}
