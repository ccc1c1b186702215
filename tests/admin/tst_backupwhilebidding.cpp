// A backup taken while the floor keeps confirming bids holds a consistent database with every bid
// confirmed before the backup began. The test binary runs itself as the child that confirms bids
// through the floor page, one line on stdout after each; the parent backs up DB meanwhile.

#include "../support/FloorTestData.h"
#include "admin/BackupArchive.h"
#include "admin/RestoreArchive.h"
#include "common/AppPaths.h"
#include "data/DbBuilder.h"
#include "data/TDM.h"
#include "display/ProjectionLink.h"
#include "floor/FloorPage.h"
#include "widgets/Prompt.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

constexpr int kChildBids = 100000; // more than the test waits for: the child is killed
// Bid number i asks for 10000 + 100 * i, so every price occurs once and identifies its bid: 10000,
// 10100, 10200 and so on.
constexpr double kFirstPrice = 10000;
constexpr double kStep = 100;

// Returns 2 when the database does not open and 3 when a bid is not taken, with the reason on
// stderr, which the parent shows if its wait for bids fails.
int runChild(int argc, char** argv)
{
    // Must come before the QApplication, which picks its platform plugin while it is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Nobody can answer a message box in the child; the text is kept and read back through
    // Prompt::lastText() below.
    Prompt::setNonInteractive(true);
    Arv::setAppDir(QString::fromLocal8Bit(argv[2]));
    QString error;
    if (!TDM::open(&error)) {
        std::fprintf(stderr, "open failed: %s\n", qPrintable(error));
        return 2;
    }
    Para::load();
    ProjectionLink link;
    FloorPage page(link);
    page.resize(1000, 700);
    page.show();
    const qint64 pub = TDM::GetDataBySQL(QStringLiteral("select ID from TPubMain")).toLongLong();
    page.choosePub(pub, QStringLiteral("HZ-01"), QStringLiteral("备份期间竞价"));
    page.cmdStartClick();
    for (int i = 0; i < kChildBids; ++i) {
        const double price = kFirstPrice + i * kStep;
        // Paddles rotate through 1 to 5, so no paddle bids twice running: i = 4 gives 5 and i = 5
        // gives 1 again. The parent has registered exactly these five.
        page.cmbHP->setEditText(QString::number(1 + i % 5));
        page.EditPrice->setText(QString::number(price, 'f', 0));
        page.sbPubClick();
        // The handler returns nothing here, so success is read from the session: its last price
        // must equal the one just entered, expressed in the lot's bid unit.
        if (page.session().lastBidPrice() != Money::from(price, page.session().lot().bidUnit())) {
            std::fprintf(stderr, "bid %d refused: %s\n", i, qPrintable(Prompt::lastText()));
            return 3;
        }
        std::printf("BID %.0f\n", price);
        // Output to a pipe is buffered in blocks; without the flush the parent would learn of a
        // bid long after it was confirmed. The line is printed only after the check above, so a
        // line read means a bid taken.
        std::fflush(stdout);
    }
    return 0;
}

// Reads the child's lines until `total` bids are known to be confirmed.
bool readBids(QProcess& child, QList<double>& confirmed, int total)
{
    while (confirmed.size() < total) {
        // Lines already in the buffer are looked for first, since waiting reports only new data.
        // The wait fails after 30 seconds of silence or when the child has ended.
        if (!child.canReadLine() && !child.waitForReadyRead(30000))
            return false;
        // Takes every complete line at hand, so `confirmed` may end up longer than `total`.
        while (child.canReadLine()) {
            const QByteArray line = child.readLine().trimmed();
            if (line.startsWith("BID "))
                confirmed << line.mid(4).toDouble();
        }
    }
    return true;
}

} // namespace

class TestBackupWhileBidding : public QObject
{
    Q_OBJECT
private slots:
    void backupHoldsEveryBidConfirmedBeforeIt();
};

// Prepares an auction, starts the child on it, takes four backups while bids come in, then
// restores each archive to a folder of its own and looks for the bids known before that backup.
void TestBackupWhileBidding::backupHoldsEveryBidConfirmedBeforeIt()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Arv::setAppDir(dir.path());
    QString error;
    QVERIFY2(buildFreshDatabase(Arv::appPath(TDM::databaseRelativePath()), &error), qPrintable(error));
    QVERIFY2(TDM::open(&error), qPrintable(error));
    const qint64 pub = FloorData::addPub(QStringLiteral("HZ-01"), QStringLiteral("备份期间竞价"));
    FloorData::addLot(pub, {1, QStringLiteral("L1"), QStringLiteral("拍品"), 1, 0, 1, 1.0, 0.01});
    FloorData::addPaddles({1, 2, 3, 4, 5});
    for (int p = 1; p <= 5; ++p)
        FloorData::registerPaddle(pub, p, -1, true);
    // The parent gives up its connection before the child opens its own, and opens none until the
    // archives are checked.
    TDM::close();

    QProcess child;
    // Error text on stderr must not mix with the BID lines that are parsed.
    child.setProcessChannelMode(QProcess::SeparateChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--bid-child"), dir.path()});
    QVERIFY(child.waitForStarted());

    // Several backups while the child keeps bidding; each remembers the bids confirmed before it began.
    struct Taken
    {
        QString archive;
        QList<double> before;
    };
    QList<Taken> taken;
    QList<double> confirmed;
    const QString db = Arv::appPath(QStringLiteral("DB"));
    QDir().mkpath(Arv::appPath(QStringLiteral("Bak")));
    for (int round = 1; round <= 4; ++round) {
        // Rounds wait for at least 15, 30, 45 and 60 bids, so the backups are spread over the
        // bidding.
        QVERIFY2(readBids(child, confirmed, round * 15), child.readAllStandardError().constData());
        while (child.canReadLine()) // every line already written counts as confirmed before the backup
            readBids(child, confirmed, confirmed.size() + 1);
        const QString archive = Arv::appPath(QStringLiteral("Bak/round%1.PMBK").arg(round));
        // Copied before the backup starts: bids confirmed while it runs may or may not be in the
        // archive and are not demanded.
        const QList<double> before = confirmed;
        QVERIFY2(Backup::writeArchive(db, QStringLiteral("ZYDB.dat"), archive, &error), qPrintable(error));
        taken.append({archive, before});
    }
    // The child was still bidding after the last backup.
    QVERIFY(readBids(child, confirmed, confirmed.size() + 5));
    // The child would otherwise go on to its 100000th bid.
    child.kill();
    child.waitForFinished();

    for (const Taken& t : taken) {
        // The DB folder does not exist in this new directory, so the restore also has to work with
        // nothing to replace.
        QTemporaryDir target;
        QVERIFY(target.isValid());
        const QString restoredDb = target.filePath(QStringLiteral("DB"));
        Restore::StagedRestore restore(restoredDb, QStringLiteral("ZYDB.dat"));
        QCOMPARE(restore.stage(t.archive), Restore::Verdict::Ready);
        QVERIFY(restore.swapIn());
        QVERIFY2(TDM::openFile(restoredDb + QStringLiteral("/ZYDB.dat"), &error), qPrintable(error));
        QCOMPARE(TDM::GetDataBySQL(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
        // Total holds the price divided by 10000, so the bid of 10100 is looked up as 1.01.
        // Exactly one row must match: none means a lost bid, two a doubled one.
        for (double price : t.before)
            QVERIFY2(FloorData::count(QStringLiteral("select count(*) from TSaleDetailed where Total=?"),
                                      {price / 10000.0}) == 1,
                     qPrintable(QString::number(price)));
        // Whatever else landed is whole and in sequence.
        const qint64 rows = FloorData::count(QStringLiteral("select count(*) from TSaleDetailed"));
        // More rows than expected are fine, since bids may land between the last line read and the
        // moment the backup captures.
        QVERIFY(rows >= t.before.size());
        // A missing row would leave the highest order number above the count: 60 rows must end at
        // 60.
        QCOMPARE(FloorData::count(QStringLiteral("select max(OcrOrder) from TSaleDetailed")), rows);
        // Closed before the temporary folder is deleted and before the next archive is opened.
        TDM::close();
    }
}

int main(int argc, char** argv)
{
    // Decided before any application object exists, because runChild creates a QApplication and a
    // process can have only one. The folder in argv[2] is required, hence at least three
    // arguments.
    if (argc >= 3 && qstrcmp(argv[1], "--bid-child") == 0)
        return runChild(argc, argv);
    QCoreApplication app(argc, argv);
    TestBackupWhileBidding tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_backupwhilebidding.moc"
