/*
 * Copies files, empties folder trees and converts bitmaps, each reporting failure through its
 * result. The functions are independent and share no state.
 */
#include "common/FileUtil.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>

bool CopyFileByStream(const QString& source, const QString& target, QString* error)
{
    const auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };

    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return fail(in.errorString());
    // Opening the target would truncate the source when both are the same file.
    const QFileInfo targetInfo(target);
    // Canonical paths resolve links and relative parts, so two spellings of one file are
    // recognised.
    if (targetInfo.exists() && QFileInfo(source).canonicalFilePath() == targetInfo.canonicalFilePath())
        return fail(QStringLiteral("源文件与目标文件相同"));

    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(out.errorString());

    constexpr qint64 kChunk = 256 * 1024;
    QByteArray buffer(kChunk, Qt::Uninitialized);
    for (;;) {
        // A 600 KB file is read as 256, 256 and 88 KB, and then 0 ends the loop.
        const qint64 n = in.read(buffer.data(), kChunk);
        if (n < 0) {
            const QString reason = in.errorString();
            out.remove();
            return fail(reason);
        }
        if (n == 0)
            break;
        if (out.write(buffer.constData(), n) != n) {
            // Taken before remove, which can reset the error kept in the same QFile.
            const QString reason = out.errorString();
            out.remove();
            return fail(reason);
        }
    }
    // Writes are buffered, so a full disk may show up only here or on closing; success is reported
    // after both.
    if (!out.flush()) {
        const QString reason = out.errorString();
        out.remove();
        return fail(reason);
    }
    out.close();
    if (out.error() != QFileDevice::NoError) {
        const QString reason = out.errorString();
        out.remove();
        return fail(reason);
    }
    return true;
}

bool DeleteFolderFiles(const QString& folder)
{
    // Stays true when nothing is found, so an empty or missing folder counts as success.
    bool all = true;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        if (!QFile::remove(it.next()))
            all = false;
    }
    return all;
}

bool BmpToJpeg(const QString& bmpPath, const QString& jpegPath)
{
    QImage image;
    if (!image.load(bmpPath))
        return false;
    return image.save(jpegPath, "JPEG");
}
