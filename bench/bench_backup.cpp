// Backup of a DB folder of about 100 MB (a 50 MB database and 300 JPEG pictures) through the backup
// path (a VACUUM INTO copy of the database, then the archive at deflate level 6, written under a
// temporary name and renamed) against `zip -r -6` of the same folder in the same run; then the restore
// of that archive (every check, the unpacking into a staging folder and the swap) timed on its own.

#include "BenchSupport.h"
#include "admin/BackupArchive.h"
#include "admin/RestoreArchive.h"
#include "common/AppPaths.h"
#include "data/DbBuilder.h"
#include "data/RowSet.h"
#include "data/TDM.h"

#include "BenchSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// fillDatabase compares this with the file size after each committed batch, so the database ends
// at the first batch boundary at or above 52,428,800 bytes, not exactly on it.
constexpr qint64 kDatabaseBytes = 50ll * 1024 * 1024;
constexpr int kPictures = 300;
// Counts the timed rounds only. The loop in main runs one more, round 0, whose times are dropped,
// so each median is the middle of three samples.
constexpr int kRounds = 3;

// Builds a fresh database at `file`, opens it through TDM and appends batches of 5,000 lots with
// six bids each until the file is large enough. Returns false, with the reason on stderr, when the
// build or the opening fails; the opening is tried only after a successful build.
bool fillDatabase(const QString& file)
{
    QString error;
    if (!buildFreshDatabase(file, &error) || !TDM::openFile(file, &error)) {
        std::fprintf(stderr, "database: %s\n", qPrintable(error));
        return false;
    }
    // The fixed seed makes every run insert the same values, so the sizes and times of two runs
    // can be compared.
    QRandomGenerator rng(42);
    const QStringList names = {QStringLiteral("国有建设用地使用权"),
                               QStringLiteral("商业用房"),
                               QStringLiteral("机动车"),
                               QStringLiteral("字画"),
                               QStringLiteral("股权"),
                               QStringLiteral("林权")};
    const QStringList people = {QStringLiteral("张建国"), QStringLiteral("李明"), QStringLiteral("王秀英"),
                                QStringLiteral("赵志强"), QStringLiteral("陈静")};
    int round = 0;
    for (;;) {
        // One transaction spans the whole batch, so its 35,000 inserts (5,000 lots and 30,000
        // bids) share a single commit. Without it SQLite would commit each statement by itself and
        // the preparation would take far longer.
        TransactionGuard tx;
        for (int i = 0; i < 5000; ++i) {
            // Running lot number across batches. Forty lots share a PubID: round 1, i = 0 gives n
            // = 5000, so PubID 125, PMSort 0 and the code L00125-0.
            const int n = round * 5000 + i;
            Db::exec(QStringLiteral("insert into TRes (PubID, PMSort, ResCode, ResName, Qty, Unit, MoneyStart, "
                                    "MoneyStep) values (?, ?, ?, ?, ?, ?, ?, ?)"),
                     {n / 40, n % 40, QStringLiteral("L%1-%2").arg(n / 40, 5, 10, QLatin1Char('0')).arg(n % 40),
                      QString(names[n % names.size()] +
                              QStringLiteral(" 第%1号地块 %2平方米").arg(n).arg(int(rng.bounded(90000)))),
                      int(rng.bounded(1000)), QStringLiteral("宗"), int(rng.bounded(100000)) / 100.0, 0.5});
            // The six bids of a lot differ in OcrOrder, time and prices; the minutes step by
            // seven, from 0 for b = 0 to 35 for b = 5. The names rotate through `people` by n, so
            // neighbouring rows are not identical text that would compress unusually well.
            for (int b = 0; b < 6; ++b)
                Db::exec(QStringLiteral("insert into TSaleDetailed (PubID, PubNo, ResID, OcrOrder, OcrTime, HPCode, "
                                        "ZCR, PMZC, JDR, PMAddress, Price, Total) values (?,?,?,?,?,?,?,?,?,?,?,?)"),
                         {n / 40, QStringLiteral("GG-%1").arg(n / 40), n, b,
                          QStringLiteral("2024-03-%1 10:%2:%3").arg(1 + n % 28).arg(b * 7 % 60).arg(n % 60),
                          int(rng.bounded(300)), people[(n + b) % people.size()], people[(n + 2) % people.size()],
                          people[(n + 3) % people.size()],
                          QStringLiteral("市公共资源交易中心第%1拍卖厅").arg(1 + n % 5),
                          int(rng.bounded(1000000)) / 100.0, int(rng.bounded(10000000)) / 100.0});
        }
        // The commit comes before the size query below, so the figure compared with the target is
        // that of stored rows.
        tx.commit();
        ++round;
        // Page count times page size is the size of the database in bytes. With pages of 4,096
        // bytes, for example, the loop ends once there are 12,800 of them.
        if (TDM::GetDataBySQL(QStringLiteral("select page_count * page_size from pragma_page_count, pragma_page_size"))
                .toLongLong() >= kDatabaseBytes)
            break;
    }
    TDM::close(); // checkpoints: the folder holds the database file alone, as zip sees it
    return true;
}

// Draws and saves kPictures JPEG files into `folder`, creating it first. The random generator has
// a fixed seed, so each run draws the same pictures. Stops and returns false at the first file
// that cannot be saved.
bool writePictures(const QString& folder)
{
    QDir().mkpath(folder);
    QRandomGenerator rng(7);
    for (int i = 0; i < kPictures; ++i) {
        // Photographs of lots: gradients, shapes and grain, about 170 KB each.
        QImage img(800, 600, QImage::Format_RGB32);
        QPainter p(&img);
        QLinearGradient g(0, 0, 800, 600);
        g.setColorAt(0, QColor::fromHsv(int(rng.bounded(360)), 120, 200));
        g.setColorAt(1, QColor::fromHsv(int(rng.bounded(360)), 160, 90));
        p.fillRect(img.rect(), g);
        for (int s = 0; s < 30; ++s) {
            p.setBrush(QColor::fromHsv(int(rng.bounded(360)), 140, 180, 160));
            p.setPen(Qt::NoPen);
            p.drawEllipse(QPointF(rng.bounded(800), rng.bounded(600)), rng.bounded(120), rng.bounded(90));
        }
        // The painter has to let go of the image before the loop below changes its pixels directly
        // through scanLine().
        p.end();
        for (int y = 0; y < img.height(); ++y) {
            // Format_RGB32 keeps each pixel in four bytes, which is what makes reading a scan line
            // as QRgb values valid.
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x) {
                // bounded(48) yields 0 to 47, so d runs from -24 to 23. The same d goes to all
                // three channels, which gives brightness grain rather than coloured specks and
                // keeps the JPEG files from shrinking to almost nothing.
                const int d = int(rng.bounded(48)) - 24;
                const QRgb c = line[x];
                // qRgb keeps only the low eight bits of a channel, so the clamp is needed: 250 +
                // 23 = 273 would otherwise wrap to 17 instead of stopping at 255.
                line[x] = qRgb(std::clamp(qRed(c) + d, 0, 255), std::clamp(qGreen(c) + d, 0, 255),
                               std::clamp(qBlue(c) + d, 0, 255));
            }
        }
        // The index is padded to four digits, so each picture has its own name of equal length: i
        // = 7 gives 20240315090007.JPG.
        if (!img.save(QDir(folder).filePath(QStringLiteral("2024031509%1.JPG").arg(i, 4, 10, QLatin1Char('0'))), "JPEG",
                      88))
            return false;
    }
    return true;
}

// Sums the sizes of the files in `folder` and its subfolders. Directories themselves add nothing,
// and a missing or empty folder gives 0.
qint64 folderBytes(const QString& folder)
{
    qint64 total = 0;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // QImage's JPEG writer for the pictures
    // Looked up before the costly preparation, so a machine without zip stops at once.
    const QString zip = QStandardPaths::findExecutable(QStringLiteral("zip"));
    if (zip.isEmpty()) {
        std::fprintf(stderr, "zip is missing (scripts/install-deps installs it)\n");
        return 1;
    }
    // On disk next to the build, like an application folder, not in a memory file system.
    QTemporaryDir work(QDir::currentPath() + QStringLiteral("/bench_backup-XXXXXX"));
    const QString db = work.filePath(QStringLiteral("DB"));
    Arv::setAppDir(work.path());
    std::printf("preparing %s ...\n", qPrintable(db));
    std::fflush(stdout);
    if (!fillDatabase(db + QStringLiteral("/ZYDB.dat")) || !writePictures(db + QStringLiteral("/FJImage")))
        return 1;
    // Empty folders that both archivers have to walk and the restore has to handle; they add no
    // bytes to `input`, which counts files only.
    for (const char* sub : {"HighPriceDoc", "SaleEnDoc", "RegisterEnDoc", "ServerCustDoc", "PubFJ", "ModelFile"})
        QDir(db).mkpath(QLatin1String(sub));
    const qint64 input = folderBytes(db);
    std::printf("DB folder: %.1f MB (database %.1f MB, %d pictures %.1f MB)\n", input / 1048576.0,
                QFileInfo(db + QStringLiteral("/ZYDB.dat")).size() / 1048576.0, kPictures,
                folderBytes(db + QStringLiteral("/FJImage")) / 1048576.0);

    // Both archives lie beside the DB folder, not inside it, so neither becomes part of the
    // other's input.
    const QString ours = work.filePath(QStringLiteral("ours.PMBK"));
    const QString theirs = work.filePath(QStringLiteral("zip.zip"));
    QList<double> oursMs, zipMs, restoreMs;
    // A warm-up round of each, then alternating timed rounds, so both read from the same warm cache.
    for (int round = 0; round <= kRounds; ++round) {
        // zip updates an archive that already exists, so the last one has to go for each round to
        // be a full write. The archive of the final round stays and gives the size printed below.
        QFile::remove(theirs);
        QElapsedTimer t;
        t.start();
        QProcess z;
        // Running inside the DB folder with "." as the source stores the entries relative to it.
        z.setWorkingDirectory(db);
        z.start(zip, {QStringLiteral("-r"), QStringLiteral("-6"), QStringLiteral("-q"), theirs, QStringLiteral(".")});
        // -1 waits without a time limit. A process that could not start also makes the wait return
        // false, so it ends in this branch.
        if (!z.waitForFinished(-1) || z.exitCode() != 0) {
            std::fprintf(stderr, "zip failed: %s\n", z.readAllStandardError().constData());
            return 1;
        }
        const double zMs = double(t.nsecsElapsed()) / 1e6;

        QString error;
        t.restart();
        if (!Backup::writeArchive(db, QStringLiteral("ZYDB.dat"), ours, &error)) {
            std::fprintf(stderr, "backup failed: %s\n", qPrintable(error));
            return 1;
        }
        const double oMs = double(t.nsecsElapsed()) / 1e6;

        // Each round restores into a path of its own, restored0/DB to restored3/DB. Only the
        // parent folder is created here, so the swap meets no earlier DB folder.
        const QString target = work.filePath(QStringLiteral("restored%1/DB").arg(round));
        QDir().mkpath(QFileInfo(target).absolutePath());
        t.restart();
        Restore::StagedRestore restore(target, QStringLiteral("ZYDB.dat"));
        // swapIn() runs only after stage() has returned Ready; the clock covers both, and the
        // construction before them.
        if (restore.stage(ours) != Restore::Verdict::Ready || !restore.swapIn()) {
            std::fprintf(stderr, "restore failed: %s\n", qPrintable(restore.detail()));
            return 1;
        }
        const double rMs = double(t.nsecsElapsed()) / 1e6;
        // Outside the timed span; it keeps the disk from collecting another full copy of the
        // folder every round.
        QDir(work.filePath(QStringLiteral("restored%1").arg(round))).removeRecursively();
        if (round == 0)
            continue;
        zipMs << zMs;
        oursMs << oMs;
        restoreMs << rMs;
    }

    // The sizes come from the archives of the last round, while the times are medians over the
    // timed rounds.
    const double oursSize = double(QFileInfo(ours).size());
    const double zipSize = double(QFileInfo(theirs).size());
    const double oursTime = Bench::median(oursMs);
    const double zipTime = Bench::median(zipMs);
    std::printf("backup (snapshot + deflate 6 + rename): %8.0f ms  %8.2f MB   (median of %d)\n", oursTime,
                oursSize / 1048576.0, kRounds);
    std::printf("zip -r -6 of the same folder:           %8.0f ms  %8.2f MB\n", zipTime, zipSize / 1048576.0);
    // With 1,200 ms against 1,000 ms the time ratio prints as 1.20, just at the goal. The goals
    // are printed for the reader only; missing them does not change the exit code.
    std::printf("time ratio %.2f (goal <= 1.20), size ratio %.4f (goal within 2 %%)\n", oursTime / zipTime,
                oursSize / zipSize);
    std::printf("restore of the archive (checks, staging, swap): %8.0f ms\n", Bench::median(restoreMs));
    return 0;
}
