#pragma once

// Helpers of the backup, restore and rebuild tests: folder fingerprints and archives made by Python.

#include "Seed.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace AdminTest {

// Every file (with a hash of its bytes) and every folder under `root`, by relative path.
inline QMap<QString, QByteArray> fingerprint(const QString& root)
{
    QMap<QString, QByteArray> out;
    const QDir base(root);
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = base.relativeFilePath(path);
        if (it.fileInfo().isDir()) {
            out.insert(rel + QLatin1Char('/'), QByteArray());
            continue;
        }
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            out.insert(rel, QByteArrayLiteral("<unreadable>"));
            continue;
        }
        out.insert(rel, QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256));
    }
    return out;
}

using Seed::readFile;
using Seed::writeFile;

inline QString python()
{
    return QStandardPaths::findExecutable(QStringLiteral("python3"));
}

// Runs a Python snippet that writes the archive `path`. The snippet sees `path`, `db` (the bytes of
// `dbFile`, a sound database), `archive(entries)` writing (name, bytes) pairs deflated, and `Gbk(name)`,
// an entry whose name is stored in GBK without the UTF-8 mark.
inline bool makeArchive(const QString& path, const QString& dbFile, const QString& snippet, QString* error)
{
    static const char* const prelude = R"PY(
import sys, zipfile
path, db = sys.argv[1], open(sys.argv[2], 'rb').read()
class Gbk(zipfile.ZipInfo):
    def _encodeFilenameFlags(self):
        return self.filename.encode('gbk'), self.flag_bits & ~0x800
def archive(entries, method=zipfile.ZIP_DEFLATED):
    with zipfile.ZipFile(path, 'w', method) as z:
        for name, data in entries:
            if isinstance(name, zipfile.ZipInfo):
                name.compress_type = method
            z.writestr(name, data)
)PY";
    QProcess p;
    p.start(python(), {QStringLiteral("-W"), QStringLiteral("ignore"), QStringLiteral("-c"),
                       QString::fromUtf8(prelude) + snippet, path, dbFile});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *error = QString::fromUtf8(p.readAllStandardError());
        return false;
    }
    return true;
}

} // namespace AdminTest
