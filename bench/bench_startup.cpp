// ArvFloor's start up to the main window shown: the program's own start (application object, data
// module, main window with its four pages, shown and painted, offscreen on a 1280 × 800 screen with the
// room's screen beside it), each run in a fresh process as the clerk starts it. Two houses: the demo house, and a large
// one of 50,000 lots and 200,000 results made here. Goal: 1 s for both. The splash window keeps its fixed two seconds
// on screen by design; the runs give it 1 ms so that the figure is the work the start does.
//
//   bench_startup                 both houses, 5 starts each, the median against the goal
//   bench_startup --start <dir>   one start on the application folder <dir>; prints "START_MS <ms>"

#include "BenchSupport.h"
#include "app/Startup.h"
#include "app/TfrmMainPM.h"
#include "common/AppPaths.h"
#include "data/DbBuilder.h"
#include "data/TDM.h"
#include "demo/DemoHouse.h"
#include "display/ShippedTemplates.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QEvent>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QStyleFactory>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// The program has two roles, chosen in main. As the parent it lays out the demo folder, lays out
// and fills the large one, then lets medianStart launch this same executable with --start for each
// house. As the child, startOnce does one start and prints the figure that medianStart reads back.
// The large database must be filled and closed before a child opens it. kResults has to stay a
// multiple of kLots: 200,000 / 50,000 gives the four rounds that fillLargeHouse counts on.
constexpr int kLots = 50000;
constexpr int kResults = 200000;
constexpr int kPubs = 500;
constexpr int kBidders = 5000;
// An odd count gives a true middle value: 5 / 2 = 2 is the third of five sorted times.
constexpr int kStarts = 5;
constexpr double kGoalSeconds = 1.0;

// Notes a paint event that reaches the object it is installed on; paints of child widgets do not
// count. It only observes: the base filter returns false, so the window still receives the event
// and paints.
class PaintWatch : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

// The child: one start as main.cpp does it, timed from before the application object.
int startOnce(int argc, char* argv[], const QString& appDir)
{
    // Started before QApplication is built, so that construction counts; loading the process
    // itself does not.
    QElapsedTimer clock;
    clock.start();
    QApplication::setApplicationName(QStringLiteral("Arvellin"));
    QApplication app(argc, argv);
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    Arv::setAppDir(appDir);
    std::unique_ptr<TfrmMainPM> window;
    StartOptions options;
    options.splash = {1, 1};
    // RunArvFloor then returns with the window instead of staying in an event loop, and the loop
    // below delivers the events.
    options.runEventLoop = false;
    if (RunArvFloor(options, &window) != 0 || !window)
        return 1;
    PaintWatch watch;
    window->installEventFilter(&watch);
    // Each call handles pending events for up to 5 ms and does not wait when there are none. The
    // 30 s limit, counted from the clock's start, ends the wait for a window that does not paint.
    while (!watch.painted && clock.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // Read before the teardown, which is no part of a start. The window then goes while the data
    // module is still open.
    const qint64 ms = clock.elapsed();
    window.reset();
    TDM::close();
    std::printf("START_MS %lld\n", static_cast<long long>(ms));
    // Without a paint the exit code is 1, so medianStart drops the figure although it has been
    // printed.
    return watch.painted ? 0 : 1;
}

bool fillLargeHouse()
{
    QSqlDatabase db = Db::connection();
    // One transaction holds all 255,500 inserts; otherwise SQLite would commit each row on its
    // own, which is far slower. An early return leaves it uncommitted.
    if (!db.transaction())
        return false;
    QSqlQuery q(db);
    // The fixed seed repeats the same draws in every run, so timings compare on the same data.
    // Adding or moving a draw changes the values after it.
    QRandomGenerator rng(20250601);
    static const QString hanzi = QStringLiteral("华东西南北中新金银宏泰隆盛丰达信诚和安恒通远景明光青花瓷玉");
    const auto name = [&](int n) { return Bench::randomText(rng, n, hanzi); };
    // Executing resets the positional binding, so the next row's addBindValue calls start again at
    // the first placeholder. They must keep the column order of the prepared statement.
    const auto run = [&q] { return q.exec(); };
    const QDate first(2015, 1, 10);
    q.prepare(QStringLiteral("INSERT INTO TPubMain (ID, PubCode, PubTitle, PubDate, SaleDate, PMHName) VALUES "
                             "(?, ?, ?, ?, ?, ?)"));
    for (int i = 1; i <= kPubs; ++i) {
        // One announcement a week: the first falls on 2015-01-17, the 500th on 2024-08-10. The
        // digits of the time are no format letters and pass through as written.
        const QString day = first.addDays(i * 7).toString(QStringLiteral("yyyy-MM-dd 09:30:00"));
        q.addBindValue(i);
        q.addBindValue(QStringLiteral("PM-%1").arg(i, 4, 10, QLatin1Char('0')));
        q.addBindValue(QString(name(8) + QStringLiteral("拍卖会公告")));
        q.addBindValue(day);
        q.addBindValue(day);
        q.addBindValue(QString(name(6) + QStringLiteral("拍卖会")));
        if (!run())
            return false;
    }
    q.prepare(QStringLiteral("INSERT INTO TBuy (ID, UserType, Name, Code) VALUES (?, ?, ?, ?)"));
    for (int i = 1; i <= kBidders; ++i) {
        q.addBindValue(i);
        // Every tenth row gets UserType 1; the lots below take their ProvID from these rows.
        q.addBindValue(i % 10 == 0 ? 1 : 0);
        q.addBindValue(QString(name(4) + QStringLiteral("有限公司")));
        q.addBindValue(QStringLiteral("B%1").arg(i));
        if (!run())
            return false;
    }
    q.prepare(QStringLiteral("INSERT INTO TRes (ID, PubID, PMSort, ResCode, ResName, ResType, Qty, Unit, MoneyUnit, "
                             "MoneyStart, MoneyStep, ProvID, JJModelID, CJModelID, LPModelID, SaleStu) VALUES "
                             "(?, ?, ?, ?, ?, ?, 1, '件', ?, ?, ?, ?, 5, 4, 3, ?)"));
    const int perPub = kLots / kPubs;
    for (int i = 1; i <= kLots; ++i) {
        // With 100 lots per announcement, lots 1 to 100 belong to 1 and lot 101 to (101 - 1) / 100
        // + 1 = 2, where PMSort starts again at 1.
        const int pub = (i - 1) / perPub + 1;
        q.addBindValue(i);
        q.addBindValue(pub);
        q.addBindValue((i - 1) % perPub + 1);
        q.addBindValue(QStringLiteral("L%1").arg(i, 6, 10, QLatin1Char('0')));
        q.addBindValue(name(6));
        q.addBindValue(int(rng.bounded(14)));
        q.addBindValue(int(rng.bounded(2)));
        q.addBindValue(1 + rng.bounded(500));
        q.addBindValue(0.1);
        // Gives a multiple of 10 from 10 to 5000, so it matches a TBuy row with UserType 1.
        // Changing the bidder numbering means changing this too.
        q.addBindValue(10 * int(rng.bounded(kBidders / 10)) + 10);
        // Lots of the last announcement keep status 0; the earlier ones get 1 or 2.
        q.addBindValue(pub == kPubs ? 0 : 1 + int(rng.bounded(2)));
        if (!run())
            return false;
    }
    // Four endings a lot: passes, a re-auction, an abandoned sale and the final sale.
    q.prepare(QStringLiteral("INSERT INTO TSaleSuccess (BillID, PubID, ResID, PMSort, ResTYpe, SaleType, DvpID, "
                             "DvpName, HpCode, ResCode, Qty, Price, Total, OcrTime, SaleYear, SaleMonth, SaleQuarter, "
                             "DVPCustRate, DVPCustTotal, PRVCustTotal) VALUES "
                             "(?, ?, ?, ?, 5, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, 0.05, ?, ?)"));
    for (int r = 0; r < kResults; ++r) {
        const int lot = r % kLots + 1;
        const int pub = (lot - 1) / perPub + 1;
        // The day is that of the lot's announcement. Each round adds ten minutes and each lot one:
        // r = 150,000 is lot 1 in round 3, so 09:30 + 1800 s + 60 s = 10:01. The latest time is
        // 11:39, so it does not wrap past midnight.
        const QDateTime when(first.addDays(pub * 7), QTime(9, 30).addSecs(r / kLots * 600 + lot % perPub * 60));
        // The last round is fixed at type 1, so each lot has at least one such result; earlier
        // rounds draw 1 to 3. Type 2 has no buyer, hence the -1, the blank name and the zero
        // amounts below.
        const int type = r / kLots == 3 ? 1 : 1 + int(rng.bounded(3));
        const double total = 1 + rng.bounded(900);
        // The four results of a lot share one number, since 50,000 is a multiple of 10,000 and the
        // year is the same: r = 0 and r = 50,000 both give 2015-0000.
        q.addBindValue(QStringLiteral("%1-%2").arg(when.date().year()).arg(r % 10000, 4, 10, QLatin1Char('0')));
        q.addBindValue(pub);
        q.addBindValue(lot);
        q.addBindValue((lot - 1) % perPub + 1);
        q.addBindValue(type);
        q.addBindValue(type == 2 ? -1 : 1 + int(rng.bounded(kBidders)));
        q.addBindValue(type == 2 ? QStringLiteral(" ") : name(4));
        q.addBindValue(type == 2 ? 0 : 1 + int(rng.bounded(200)));
        q.addBindValue(QStringLiteral("L%1").arg(lot, 6, 10, QLatin1Char('0')));
        q.addBindValue(type == 2 ? 0.0 : total);
        q.addBindValue(type == 2 ? 0.0 : total);
        q.addBindValue(when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        q.addBindValue(when.toString(QStringLiteral("yyyy")));
        q.addBindValue(when.toString(QStringLiteral("MM")));
        // Integer division maps months to quarters: March gives 5 / 3 = 1, April 6 / 3 = 2,
        // December 14 / 3 = 4.
        q.addBindValue(QString(QString::number((when.date().month() + 2) / 3) + QStringLiteral("季")));
        q.addBindValue(type == 2 ? 0.0 : total * 500);
        q.addBindValue(type == 2 ? 0.0 : total * 300);
        if (!run())
            return false;
    }
    return db.commit();
}

// The median of kStarts fresh starts on `appDir`, in seconds; negative when a start failed.
double medianStart(const QString& self, const QString& appDir, QString& detail)
{
    QList<double> seconds;
    for (int i = 0; i < kStarts; ++i) {
        QProcess child;
        // The child's errors go straight to this console; only its standard output is kept for
        // parsing.
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The sale-day desk: a 1280 × 800 screen with the room's screen beside it.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Replaces the value inherited from this process; the child's main finds it set and leaves
        // it alone.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=" ARV_SCREENS));
        child.setProcessEnvironment(env);
        child.start(self, {QStringLiteral("--start"), appDir});
        if (!child.waitForFinished(120000) || child.exitCode() != 0)
            return -1;
        const QByteArray out = child.readAllStandardOutput();
        const qsizetype at = out.indexOf("START_MS ");
        if (at < 0)
            return -1;
        // Skips the nine characters of the marker: "START_MS 412" becomes 0.412. The rest of the
        // output is converted whole, so the figure must be the last thing the child prints.
        seconds << out.mid(at + 9).trimmed().toDouble() / 1000.0;
    }
    std::sort(seconds.begin(), seconds.end());
    QStringList each;
    for (double s : seconds)
        each << QString::number(s, 'f', 3);
    detail = each.join(QStringLiteral(", "));
    return seconds.at(kStarts / 2);
}

void report(const char* house, double seconds, const QString& detail)
{
    // After a failed start `detail` may still hold the times of the previous house, so it is not
    // printed.
    if (seconds < 0) {
        std::printf("%-44s  start failed\n", house);
        return;
    }
    std::printf("%-44s  %.3f s   (goal <= %.1f s: %s)   starts: %s\n", house, seconds, kGoalSeconds,
                seconds <= kGoalSeconds ? "met" : "NOT met", qPrintable(detail));
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Must come before the QApplication below, because startOnce builds its own and a process may
    // have only one. A --start with no folder after it is ignored.
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], "--start") == 0)
            return startOnce(argc, argv, QString::fromLocal8Bit(argv[i + 1]));

    QApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    QTemporaryDir dir;
    QString error;

    const QString demo = dir.filePath(QStringLiteral("demo"));
    if (Demo::layoutDemoFolder(demo, QStringLiteral(ARV_DIST_DIR), QStringLiteral(ARV_DEMO_HOUSE), QDate::currentDate(),
                               &error) != Demo::FolderResult::Built) {
        std::fprintf(stderr, "demo house: %s\n", qPrintable(error));
        return 1;
    }
    const QString large = dir.filePath(QStringLiteral("large"));
    QElapsedTimer fillTime;
    fillTime.start();
    if (!layoutAppFolder(large, QStringLiteral(ARV_DIST_DIR), false, &error, writeShippedDisplayFiles)) {
        std::fprintf(stderr, "large house: %s\n", qPrintable(error));
        return 1;
    }
    // TDM::open takes no path, so the application folder has to be set first.
    Arv::setAppDir(large);
    if (!TDM::open(&error) || !fillLargeHouse()) {
        std::fprintf(stderr, "large house: cannot fill the database %s\n", qPrintable(error));
        return 1;
    }
    TDM::close();
    std::printf("large house made in %.1f s: %d announcements, %d lots, %d results, %d bidders\n",
                fillTime.elapsed() / 1000.0, kPubs, kLots, kResults, kBidders);

    std::printf("ArvFloor start to main window shown (median of %d fresh processes, offscreen, splash 1 ms)\n",
                kStarts);
    QString detail;
    double s = medianStart(self, demo, detail);
    report("demo house (40 lots)", s, detail);
    // Kept aside because `s` is reused for the large house. The exit code reflects failed starts,
    // not a missed goal.
    const bool demoOk = s >= 0;
    s = medianStart(self, large, detail);
    report("large house (50,000 lots, 200,000 results)", s, detail);
    return demoOk && s >= 0 ? 0 : 1;
}
