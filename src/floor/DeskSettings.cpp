#include "floor/DeskSettings.h"

#include <QSettings>

namespace Desk {

namespace {

const char* const kPeopleKeys[] = {"Floor/ZCR", "Floor/PMZC", "Floor/JDR", "Floor/JDJG", "Floor/PMAddress"};

// The pointers lead into `p`, which must outlive the list.
QList<QString*> fields(FloorPeople& p)
{
    return {&p.ZCR, &p.PMZC, &p.JDR, &p.JDJG, &p.PMAddress};
}

} // namespace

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

} // namespace Desk
