/*
 * Turns a folder of pictures into full-page images for a slide show: it lists and orders the
 * files, steps through them with wrap-around, and places each picture on a framed black page.
 * Loading shrinks a large picture while decoding and then uses the same composition as a ready
 * image, so both end up inside the frame. The remembered folder is one line of text, written with
 * a trailing separator and trimmed when read back.
 */
#include "projection/AdvertLoop.h"

#include "common/AnsiText.h"
#include "common/AppPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

const QColor kFrameColour(128, 128, 128);

QRect innerRect(QSize page)
{
    // Leaves one pixel on each side for the frame: a 1024 × 768 page gives 1022 × 766 at (1, 1).
    return QRect(QPoint(1, 1), page - QSize(2, 2));
}

} // namespace

QStringList AdvertLoop::listPictures(const QString& folder)
{
    // QDir takes an empty path as the current directory, so without this check unrelated files
    // would be listed.
    if (folder.isEmpty())
        return {};
    const QDir dir(QDir::fromNativeSeparators(folder));
    // Name filters ignore case unless told otherwise, so "*.bmp" also finds "A.BMP".
    QStringList names = dir.entryList({QStringLiteral("*.bmp")}, QDir::Files | QDir::Hidden, QDir::Unsorted);
    names += dir.entryList({QStringLiteral("*.jpg")}, QDir::Files | QDir::Hidden, QDir::Unsorted);
    // As a sorted list on a Chinese Windows orders them: case ignored, Latin names first, Chinese
    // names in GBK code order (common characters by pronunciation).
    std::vector<std::pair<QByteArray, QString>> keyed;
    keyed.reserve(size_t(names.size()));
    // Pairs sort by the lower-cased bytes first and by the original name on a tie, which keeps the
    // order stable between listings.
    for (const QString& n : std::as_const(names))
        keyed.emplace_back(encodeGb18030(n.toLower()), n);
    std::sort(keyed.begin(), keyed.end());
    names.clear();
    for (const auto& k : keyed)
        names << k.second;
    return names;
}

QString AdvertLoop::lastFolderFile()
{
    return Arv::appPath(QStringLiteral("Help/LastGGPath.Txt"));
}

QString AdvertLoop::readLastFolder()
{
    QString text;
    if (!readAnsiTextFile(lastFolderFile(), &text))
        return {};
    return text.section(QLatin1Char('\n'), 0, 0).trimmed();
}

bool AdvertLoop::writeLastFolder(const QString& folder)
{
    const QString path = lastFolderFile();
    QDir().mkpath(QFileInfo(path).absolutePath());
    return writeAnsiTextFile(path, folderText(folder) + QLatin1Char('\n'));
}

QString AdvertLoop::folderText(const QString& folder)
{
    QString text = QDir::toNativeSeparators(folder);
    if (!text.endsWith(QDir::separator()))
        text += QDir::separator();
    return text;
}

int AdvertLoop::nextPosition(int position, int count)
{
    // With three pictures, 0, 1, 2 lead to 1, 2, 0. A position beyond the end of a shortened list
    // also returns to 0.
    if (count <= 0)
        return 0;
    const int next = position + 1;
    return next >= count ? 0 : next;
}

QImage AdvertLoop::emptyPage(QSize page)
{
    QImage image(page, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setPen(kFrameColour);
    // A one-pixel outline covers one pixel more than the rectangle's size, so without the
    // reduction the right and bottom edges would fall off the page.
    p.drawRect(QRect(QPoint(0, 0), page - QSize(1, 1)));
    return image;
}

QImage AdvertLoop::composePage(const QImage& picture, QSize page)
{
    QImage image = emptyPage(page);
    if (picture.isNull())
        return image;
    const QRect inner = innerRect(page);
    const QSize fitted = picture.size().scaled(inner.size(), Qt::KeepAspectRatio);
    // Extreme shapes can lose a dimension: 5000 × 1 scales to 1022 × 0, and the bare page is
    // returned.
    if (fitted.isEmpty())
        return image;
    const QRect target(
        inner.topLeft() + QPoint((inner.width() - fitted.width()) / 2, (inner.height() - fitted.height()) / 2), fitted);
    QPainter p(&image);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, picture);
    return image;
}

QImage AdvertLoop::loadPage(const QString& path, QSize page)
{
    QImageReader reader(path);
    // A renamed file (a JPEG called .bmp) is still shown.
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    if (size.isValid()) {
        const QSize fitted = size.scaled(innerRect(page).size(), Qt::KeepAspectRatio);
        // Only shrinking is left to the decoder: 4000 × 3000 is read at 1021 × 766. Smaller
        // pictures, and those whose size is not known beforehand, are scaled in composePage.
        if (fitted.width() < size.width() && !fitted.isEmpty())
            reader.setScaledSize(fitted);
    }
    const QImage picture = reader.read();
    if (picture.isNull())
        return {};
    return composePage(picture, page);
}
