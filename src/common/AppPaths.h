#pragma once

#include <QString>

namespace Arv {

// The application folder: every path of the system is relative to it. It is the folder of the
// running executable unless a test or tool has set another one.
QString appDir();                       // always ends with '/'
void setAppDir(const QString& dir);     // tests and the layout tool point it at their own folder
QString appPath(const QString& relative); // appDir() + relative, '\' turned into '/'

} // namespace Arv
