/*
 * Changes the active skin or the start-up picture by copying chosen files over fixed names in the
 * picture folder. switchTo() and setStartupPicture() only build a list of source and target pairs;
 * copyAllOrNothing() does the work in two passes, so a source that cannot be copied is found
 * before a target is touched.
 */
#include "admin/Skins.h"

#include "admin/FileReplace.h"
#include "common/AppPaths.h"
#include "common/FileUtil.h"
#include "platform/PathCase.h"

#include <QDir>
#include <QFile>

namespace {

// One file to replace. Callers leave `temp` empty; copyAllOrNothing() fills it in.
struct Copy
{
    QString source;
    QString target;
    QString temp;
};

// Copies every source under a temporary name next to its target, then renames them all into place.
bool copyAllOrNothing(QList<Copy> copies, QString* error)
{
    // Safe to run at any stage: removing a name that is not there, or was already renamed, merely
    // returns false.
    const auto dropTemps = [&copies] {
        for (const Copy& c : copies)
            QFile::remove(c.temp);
    };
    for (Copy& c : copies) {
        // Staying in the target's folder keeps the later rename within one file system.
        c.temp = c.target + QStringLiteral(".new");
        if (!CopyFileByStream(c.source, c.temp, error)) {
            dropTemps();
            return false;
        }
    }
    for (const Copy& c : copies) {
        if (!replaceFileDurably(c.temp, c.target, error)) {
            dropTemps();
            return false;
        }
    }
    return true;
}

QString appFile(const QString& relative)
{
    // Earlier installations spell the folder "Img" and "IMG" and the files in any case.
    return FindPathNoCase(Arv::appPath(relative));
}

} // namespace

QString Skins::caption(int n)
{
    static const char* const names[kCount] = {"沙漠", "夜色", "蓝天", "绿草"};
    // Numbers start at 1 and the array at 0: caption(1) reads names[0], and caption(5) is empty.
    return n >= 1 && n <= kCount ? QString::fromUtf8(names[n - 1]) : QString();
}

bool Skins::switchTo(int n, QString* error)
{
    if (n < 1 || n > kCount) {
        if (error)
            *error = QStringLiteral("no skin %1").arg(n);
        return false;
    }
    const QString num = QString::number(n);
    return copyAllOrNothing({{appFile(QStringLiteral("Img/Skin") + num + QStringLiteral(".skn")),
                              appFile(QStringLiteral("Img/Skin.Skn")),
                              {}},
                             {appFile(QStringLiteral("Img/MainBack") + num + QStringLiteral(".BMP")),
                              appFile(QStringLiteral("Img/MainBack.bmp")),
                              {}}},
                            error);
}

bool Skins::setStartupPicture(const QString& source, QString* error)
{
    QDir().mkpath(Arv::appPath(QStringLiteral("Img")));
    return copyAllOrNothing({{source, appFile(QStringLiteral("Img/Spash.BMP")), {}}}, error);
}
