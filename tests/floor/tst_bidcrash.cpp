// A confirmed bid survives the program being killed. The test binary runs itself as a child that
// confirms bids through the floor page and prints a line once each confirmation has returned; the
// parent kills it (SIGKILL) right after reading such a line, then checks the database.

#include "../support/FloorTestData.h"
#include "common/AppPaths.h"
#include "data/DbBuilder.h"
#include "data/TDM.h"
#include "display/ProjectionLink.h"
#include "floor/FloorPage.h"
#include "widgets/Prompt.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

// Plays two roles from one binary, chosen in main(). The parent builds a database with one lot and
// five paddles, closes it, and starts itself again on the same folder; runChild() then bids
// through a real FloorPage and reports over stdout. Both roles work out prices from the constants
// below, so the parent can tell which amount belongs to each OcrOrder without further messages.
// The parent reopens the database only after the child has ended.
constexpr int kChildBids = 400;
constexpr double kFirstPrice = 10000;
constexpr double kStep = 100;

// The child: confirms bids until killed, one line on stdout after each.
int runChild(int argc, char** argv)
{
    // Keeps a platform that is already set; the parent passes offscreen itself, so this serves a
    // child started by hand.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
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
    page.choosePub(pub, QStringLiteral("HZ-01"), QStringLiteral("耐久性"));
    page.cmdStartClick();
    for (int i = 0; i < kChildBids; ++i) {
        const double price = kFirstPrice + i * kStep;
        // Cycles through paddles 1 to 5, the ones the parent registered: i = 7 gives paddle 3. No
        // paddle bids twice in a row.
        page.cmbHP->setEditText(QString::number(1 + i % 5));
        page.EditPrice->setText(QString::number(price, 'f', 0));
        page.sbPubClick();
        // A refused bid is noticed by the session's last price not having moved to the new one.
        if (page.session().lastBidPrice() != Money::from(price, page.session().lot().bidUnit())) {
            std::fprintf(stderr, "bid %d refused: %s\n", i, qPrintable(Prompt::lastText()));
            return 3;
        }
        std::printf("BID %.0f\n", price);
        // Stdout to a pipe is block buffered; without the flush the lines would sit in the child
        // and be lost with it.
        std::fflush(stdout);
    }
    return 0;
}

} // namespace

class TestBidCrash : public QObject
{
    Q_OBJECT
private slots:
    void confirmedBidsSurviveKill_data();
    void confirmedBidsSurviveKill();
};

void TestBidCrash::confirmedBidsSurviveKill_data()
{
    QTest::addColumn<int>("killAfter");
    QTest::newRow("after the first bid") << 1;
    QTest::newRow("after 13 bids") << 13;
    QTest::newRow("after 60 bids") << 60;
}

void TestBidCrash::confirmedBidsSurviveKill()
{
    QFETCH(int, killAfter);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Arv::setAppDir(dir.path());
    QString error;
    QVERIFY2(buildFreshDatabase(Arv::appPath(TDM::databaseRelativePath()), &error), qPrintable(error));
    QVERIFY2(TDM::open(&error), qPrintable(error));
    const qint64 pub = FloorData::addPub(QStringLiteral("HZ-01"), QStringLiteral("耐久性"));
    FloorData::addLot(pub, {1, QStringLiteral("L1"), QStringLiteral("拍品"), 1, 0, 1, 1.0, 0.01});
    FloorData::addPaddles({1, 2, 3, 4, 5});
    for (int p = 1; p <= 5; ++p)
        FloorData::registerPaddle(pub, p, -1, true);
    // Closed before the child starts, so the child alone has the database open while it bids.
    TDM::close();

    QProcess child;
    // Keeps error text out of the lines parsed below and available for the failure message.
    child.setProcessChannelMode(QProcess::SeparateChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--bid-child"), dir.path()});
    QVERIFY(child.waitForStarted());

    QList<double> confirmed;
    while (confirmed.size() < killAfter) {
        // Gives up after 30 seconds of silence or when the child exits; the count check after the
        // kill then shows the child's stderr. New data may hold only part of a line, in which case
        // the outer loop waits again.
        if (!child.canReadLine() && !child.waitForReadyRead(30000))
            break;
        while (child.canReadLine() && confirmed.size() < killAfter) {
            const QByteArray line = child.readLine().trimmed();
            if (line.startsWith("BID "))
                confirmed << line.mid(4).toDouble();
        }
    }
    child.kill(); // SIGKILL: no clean-up of any kind
    child.waitForFinished();
    QVERIFY2(confirmed.size() == killAfter, child.readAllStandardError().constData());

    QVERIFY2(TDM::open(&error), qPrintable(error));
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    // Prices are printed in yuan but stored in units of 10,000: the line BID 10100 must match one
    // row with Total 1.01.
    for (double price : confirmed)
        QVERIFY2(FloorData::count(QStringLiteral("select count(*) from TSaleDetailed where Total=?"),
                                  {price / 10000.0}) == 1,
                 qPrintable(QString::number(price)));
    // Nothing half-written: whatever landed after the last line read is whole and in sequence. How
    // many bids the child stored before the kill reached it depends on the machine, not on the floor.
    const qint64 rows = FloorData::count(QStringLiteral("select count(*) from TSaleDetailed"));
    QVERIFY(rows >= killAfter && rows <= kChildBids);
    QCOMPARE(FloorData::count(QStringLiteral("select max(OcrOrder) from TSaleDetailed")), rows);
    QCOMPARE(FloorData::count(QStringLiteral("select count(distinct OcrOrder) from TSaleDetailed")), rows);
    // Rebuilds each bid from its position: order 13 is 10000 + 12 * 100 = 11200, stored as 1.12.
    for (qint64 order = 1; order <= rows; ++order)
        QVERIFY2(FloorData::count(QStringLiteral("select count(*) from TSaleDetailed where OcrOrder=? and Total=? "
                                                 "and JPTimes>0 and DvpID is not null"),
                                  {order, (kFirstPrice + double(order - 1) * kStep) / 10000.0}) == 1,
                 qPrintable(QString::number(order)));
    TDM::close();
}

int main(int argc, char** argv)
{
    // Must come before the QCoreApplication below, since runChild() creates its own QApplication
    // and a process may hold one. Qt Test would not know the option either.
    if (argc >= 3 && qstrcmp(argv[1], "--bid-child") == 0)
        return runChild(argc, argv);
    QCoreApplication app(argc, argv);
    TestBidCrash tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_bidcrash.moc"
