#pragma once

#include <QString>
#include <QStringList>

// Turning the bitmaps of a folder into JPEG files.
namespace BmpBatch {

// Names of the files in `folder` that match "*.bmp" in any case, in the order the file system gives them.
QStringList listBitmaps(const QString& folder);
// The JPEG name for a bitmap name: the name without its last three characters, then "JPG" (a.bmp → a.JPG).
QString jpegNameFor(const QString& bitmapName);
// Converts one bitmap with default JPEG settings. The JPEG is written whole under a temporary name and
// renamed over `jpegPath`, so an older JPEG is replaced only by a complete one. False on any error.
bool convert(const QString& bitmapPath, const QString& jpegPath);

} // namespace BmpBatch
