/*
 * Resolves each address by reading one key of the ini file and falling back to a built-in default
 * when the value is missing or blank. The update site falls back to the resolved site base, so
 * overriding Site alone moves both. Site values lose all trailing slashes before a page path is
 * joined on.
 */
#include "platform/VendorSettings.h"

#include "common/AppPaths.h"

#include <QSettings>

namespace {

const QString kDefaultSite = QStringLiteral("https://www.arvellin.com");
const QString kDefaultFeedback = QStringLiteral("feedback@arvellin.com");

QString setting(const char* key, const QString& fallback)
{
    // Read on every call: the file is tiny and edits take effect without a restart.
    QSettings ini(Vendor::iniPath(), QSettings::IniFormat);
    const QString v = ini.value(QLatin1String("Vendor/") + QLatin1String(key)).toString().trimmed();
    return v.isEmpty() ? fallback : v;
}

QString withoutTrailingSlash(QString s)
{
    while (s.endsWith(QLatin1Char('/')))
        s.chop(1);
    return s;
}

} // namespace

QString Vendor::iniPath()
{
    return Arv::appPath(QStringLiteral("Arvellin.ini"));
}

QString Vendor::siteBase()
{
    return withoutTrailingSlash(setting("Site", kDefaultSite));
}

QString Vendor::updateSite()
{
    return withoutTrailingSlash(setting("UpdateSite", siteBase()));
}

QString Vendor::feedbackAddress()
{
    return setting("Feedback", kDefaultFeedback);
}

QString Vendor::pageUrl(const QString& relative)
{
    QString rel = relative;
    // Either slash style works: "PMJSfiles\PMXC.htm" is joined as "/PMJSfiles/PMXC.htm".
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!rel.startsWith(QLatin1Char('/')))
        rel.prepend(QLatin1Char('/'));
    return siteBase() + rel;
}
