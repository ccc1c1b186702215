#include "admin/FileReplace.h"

#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

bool syncPath(const QString& path, bool folder)
{
#ifdef Q_OS_WIN
    // NTFS keeps the folder entry with the rename; only the file's data needs flushing.
    if (folder)
        return true;
    QFile f(path);
    return f.open(QIODevice::ReadWrite) && ::_commit(f.handle()) == 0;
#else
    const int fd = ::open(QFile::encodeName(path).constData(), folder ? O_RDONLY | O_DIRECTORY : O_RDONLY);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
#endif
}

std::filesystem::path fsPath(const QString& path)
{
    return std::filesystem::path(path.toStdU16String());
}

} // namespace

bool replaceFileDurably(const QString& finished, const QString& target, QString* error)
{
    if (!syncPath(finished, false)) {
        if (error)
            *error = QStringLiteral("cannot flush %1 to disk").arg(finished);
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(fsPath(finished), fsPath(target), ec);
    if (ec) {
        if (error)
            *error = QString::fromLocal8Bit(ec.message());
        return false;
    }
    // The rename itself is durable once the folder is flushed; a failure here changes nothing.
    syncPath(QFileInfo(target).absolutePath(), true);
    return true;
}
