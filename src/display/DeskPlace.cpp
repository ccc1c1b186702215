/*
 * Keeps the last position of the small projection window in an ini file, and works out from it and
 * the current screens where the window opens.
 */
#include "display/DeskPlace.h"

#include "common/AppPaths.h"

#include <QSettings>

namespace Desk {

namespace {
const QString kProjectionPos = QStringLiteral("Projection/SmallWindowPos");
} // namespace

QString settingsPath()
{
    return Arv::appPath(QStringLiteral("ArvFloor.ini"));
}

std::optional<QPoint> smallProjectionPos()
{
    const QSettings ini(settingsPath(), QSettings::IniFormat);
    const QVariant v = ini.value(kProjectionPos);
    // Tells a missing entry from a stored position of (0, 0), which toPoint alone would not.
    if (!v.isValid())
        return std::nullopt;
    return v.toPoint();
}

void rememberSmallProjectionPos(const QPoint& topLeft)
{
    QSettings ini(settingsPath(), QSettings::IniFormat);
    ini.setValue(kProjectionPos, topLeft);
}

QRect smallProjectionRect(const QRect& primary, const QList<QRect>& screens, const QSize& size,
                          const std::optional<QPoint>& kept)
{
    if (kept) {
        const QRect r(*kept, size);
        // A window lying across two screens fits neither and goes to the default place.
        for (const QRect& s : screens)
            if (s.contains(r))
                return r;
    }
    // QRect::right() is one less than left plus width, hence the + 1: a primary screen 1920 wide
    // at 0 and a window of 480 give x = 1440.
    return QRect(QPoint(primary.right() + 1 - size.width(), primary.top()), size);
}

} // namespace Desk
