// Checking the signatures of a 50 MB update package: the updater's verifier (libsodium, in process)
// against `minisign -V` of the same files, in the same run, warm file cache for both. Goal: <= 1.5 x.
#include "BenchSupport.h"
#include "update/Minisign.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// Makes a throwaway key pair, signs two packages of equal total size with minisign, then times
// both verifiers on them in turn. makePackage records each path with its trusted comment, and
// compare feeds these to Minisign::verifyFile and starts one minisign process per file through
// this helper. A program that cannot start, crashes, exceeds 120 s or exits non-zero counts as a
// failure.
bool run(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("minisign"), args);
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The lists run in parallel: comments[i] is the trusted comment signed with files[i].
struct Package
{
    QStringList files;
    QStringList comments;
};

bool makePackage(const QString& dir, const QString& secretKey, int count, qint64 bytesEach, Package* pkg)
{
    QByteArray data(bytesEach, Qt::Uninitialized);
    for (int i = 0; i < count; ++i) {
        // Fills whole 32-bit words, so bytesEach must be a multiple of 4 or the last bytes stay
        // uninitialized.
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(data.data()), data.size() / 4);
        const QString name = QStringLiteral("CLIENT/file%1.bin").arg(i);
        const QString path = QDir(dir).filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
            return false;
        // Closing flushes the buffered data before minisign reads the file.
        f.close();
        const QString comment = QStringLiteral("2025020101[CLIENT]file%1.bin\tfile%1.bin").arg(i);
        // -W uses the key without a password, so no prompt blocks the run; -t signs the comment
        // along with the file.
        if (!run({QStringLiteral("-S"), QStringLiteral("-W"), QStringLiteral("-s"), secretKey, QStringLiteral("-t"),
                  comment, QStringLiteral("-m"), path}))
            return false;
        pkg->files << path;
        pkg->comments << comment;
    }
    return true;
}

void compare(const char* what, const Package& pkg, const QString& publicKey)
{
    Minisign::PublicKey key;
    if (!Minisign::loadPublicKey(publicKey, &key)) {
        std::printf("cannot read the public key\n");
        return;
    }
    QList<double> ours;
    QList<double> theirs;
    // Both verifiers run in every round, so a change in machine load tends to touch both. Process
    // starts count for minisign: ten per round for the ten-file package.
    for (int round = 0; round < 7; ++round) {
        QElapsedTimer t;
        t.start();
        for (qsizetype i = 0; i < pkg.files.size(); ++i) {
            if (Minisign::verifyFile(pkg.files[i], key, pkg.comments[i]) != Minisign::Check::Ok) {
                std::printf("verification failed\n");
                return;
            }
        }
        ours << t.nsecsElapsed() / 1e6;
        // Restarting leaves the in-process time out of the second figure.
        t.restart();
        for (const QString& f : pkg.files) {
            if (!run({QStringLiteral("-V"), QStringLiteral("-q"), QStringLiteral("-p"), publicKey, QStringLiteral("-m"),
                      f})) {
                std::printf("minisign -V failed\n");
                return;
            }
        }
        theirs << t.nsecsElapsed() / 1e6;
    }
    const double a = Bench::median(ours);
    const double b = Bench::median(theirs);
    // A ratio above 1 means the in-process verifier is slower: 60 ms against 50 ms prints 1.20.
    std::printf("%-34s ArvUpdate verifier %8.1f ms   minisign -V %8.1f ms   ratio %.2f x (goal <= 1.5 x)\n", what, a, b,
                a / b);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString pub = dir.filePath(QStringLiteral("k.pub"));
    const QString sec = dir.filePath(QStringLiteral("k.key"));
    // The first use of minisign, so a missing program shows here.
    if (!run({QStringLiteral("-G"), QStringLiteral("-W"), QStringLiteral("-p"), pub, QStringLiteral("-s"), sec})) {
        std::printf("minisign is missing (scripts/install-deps)\n");
        return 1;
    }
    Package ten;
    Package one;
    // Both hold 52,428,800 bytes (10 × 5 MiB and 1 × 50 MiB), so the results differ by file count,
    // not volume.
    if (!makePackage(dir.filePath(QStringLiteral("ten")), sec, 10, 5 << 20, &ten) ||
        !makePackage(dir.filePath(QStringLiteral("one")), sec, 1, 50 << 20, &one)) {
        std::printf("cannot build the package\n");
        return 1;
    }
    std::printf("median of 7 rounds, each verifying every file with its signature and trusted comment\n");
    compare("50 MB package, 10 files of 5 MB:", ten, pub);
    compare("50 MB package, 1 file of 50 MB:", one, pub);
    return 0;
}
