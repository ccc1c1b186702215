#pragma once

#include <QString>

// The vendor's addresses: web site (tutorial pages, update site) and feedback mail. Built-in
// defaults, each overridable in the [Vendor] group of "Arvellin.ini" in the application folder
// (keys Site, UpdateSite, Feedback), so that a reseller can point an installation at its own site.
namespace Vendor {

QString iniPath();    // <application folder>/Arvellin.ini
QString siteBase();   // without a trailing '/'
QString updateSite(); // defaults to siteBase()
QString feedbackAddress();
// siteBase() + relative, e.g. pageUrl("/PMJSfiles/PMXC.htm").
QString pageUrl(const QString& relative);

} // namespace Vendor
