/*
 * Keeps the desk's people fields and the position of the small projection window in an INI file.
 * Each load or save opens its own QSettings on settingsPath(), so no settings object is shared
 * between calls. smallProjectionRect() touches no file: it turns a kept position and the current
 * screens into a window rectangle.
 */
#include "floor/DeskSettings.h"

#include "common/AppPaths.h"

#include <QSettings>

namespace Desk {

namespace {

// Runs parallel to fields(): key i belongs to pointer i, so a new field needs its entry at the
// same place in both.
const char* const kPeopleKeys[] = {"Floor/ZCR", "Floor/PMZC", "Floor/JDR", "Floor/JDJG", "Floor/PMAddress"};
const QString kProjectionPos = QStringLiteral("Projection/SmallWindowPos");

// The pointers lead into `p`, which must outlive the list.
QList<QString*> fields(FloorPeople& p)
{
    return {&p.ZCR, &p.PMZC, &p.JDR, &p.JDJG, &p.PMAddress};
}

} // namespace

QString settingsPath()
{
    return Arv::appPath(QStringLiteral("ArvFloor.ini"));
}

FloorPeople lastPeople()
{
    const QSettings ini(settingsPath(), QSettings::IniFormat);
    FloorPeople p;
    const QList<QString*> out = fields(p);
    for (int i = 0; i < out.size(); ++i)
        *out[i] = ini.value(QLatin1String(kPeopleKeys[i])).toString();
    return p;
}

void rememberPeople(const FloorPeople& people)
{
    QSettings ini(settingsPath(), QSettings::IniFormat);
    // fields() needs a non-const object, hence the copy.
    FloorPeople copy = people;
    const QList<QString*> in = fields(copy);
    for (int i = 0; i < in.size(); ++i)
        ini.setValue(QLatin1String(kPeopleKeys[i]), *in[i]);
}

std::optional<QPoint> smallProjectionPos()
{
    const QSettings ini(settingsPath(), QSettings::IniFormat);
    const QVariant v = ini.value(kProjectionPos);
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
        for (const QRect& s : screens)
            if (s.contains(r))
                return r;
    }
    // QRect::right() is the last column inside, so 1 is added: a primary screen 1920 wide at 0 and
    // a window 480 wide give x = 1919 + 1 - 480 = 1440.
    return QRect(QPoint(primary.right() + 1 - size.width(), primary.top()), size);
}

} // namespace Desk
