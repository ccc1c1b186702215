/*
 * Lists the bitmaps of a folder, derives a JPEG name for each and converts them one at a time;
 * nothing is kept between calls.
 */
#include "tools/BmpBatch.h"

#include <QDir>
#include <QImage>
#include <QSaveFile>

QStringList BmpBatch::listBitmaps(const QString& folder)
{
    // Name filters match without regard to case unless told otherwise.
    return QDir(folder).entryList({QStringLiteral("*.bmp")}, QDir::Files | QDir::Hidden, QDir::Unsorted);
}

QString BmpBatch::jpegNameFor(const QString& bitmapName)
{
    // The dot stays because only three characters are cut.
    return bitmapName.left(bitmapName.size() - 3) + QStringLiteral("JPG");
}

bool BmpBatch::convert(const QString& bitmapPath, const QString& jpegPath)
{
    QImage image;
    if (!image.load(bitmapPath))
        return false;
    QSaveFile out(jpegPath);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    // The format must be named, since a device has no file suffix to derive it from.
    if (!image.save(&out, "JPEG")) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}
