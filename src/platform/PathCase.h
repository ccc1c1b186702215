#pragma once

#include <QString>

// Windows ignores the case of file names, and stored paths spell folders both "Img" and "IMG".
// Returns the existing path whose components match `path` ignoring case (the exact spelling when it
// exists), or `path` unchanged when nothing matches.
QString FindPathNoCase(const QString& path);
