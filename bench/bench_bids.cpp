// Bid confirmation on the floor: 1,000 bids through the page's handler (paddle checks, the insert in
// its own transaction, the bid list, the next price, the display update written) against the bare
// INSERT + COMMIT of the same row, both on the database as TDM opens it (WAL, synchronous=FULL).

#include "common/AppPaths.h"
#include "data/DbBuilder.h"
#include "data/SysParams.h"
#include "data/TDM.h"
#include "display/DisplayUpdate.h"
#include "display/ProjectionLink.h"
#include "floor/FloorDisplay.h"
#include "floor/FloorPage.h"
#include "widgets/Prompt.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// Length of each of the three timed series, so their percentiles rest on equally many samples.
constexpr int kBids = 1000;

// Runs one seeding insert and returns the id handed back by Db::exec, which later rows use as
// their foreign key. A failure is printed and the run goes on; an id left unset comes back as 0.
qint64 insertRow(const QString& sql, const SqlParams& params)
{
    QVariant id;
    QString error;
    if (!Db::exec(sql, params, &error, &id))
        std::fprintf(stderr, "seed failed: %s\n", qPrintable(error));
    return id.toLongLong();
}

// Results of one series in milliseconds, although the samples are taken in nanoseconds.
struct Figures
{
    double p50 = 0, p99 = 0, mean = 0;
};

// Takes the list by value, so sorting leaves the caller's samples in the order they were measured.
// `ns` must not be empty, as at() needs a valid index and the mean divides by the size.
Figures figures(QList<qint64> ns)
{
    std::sort(ns.begin(), ns.end());
    Figures f;
    f.p50 = ns.at(ns.size() / 2) / 1e6;
    // Integer arithmetic picks the rank: 1,000 samples give index 990, which leaves nine slower
    // ones above the reported p99.
    f.p99 = ns.at(std::min<qsizetype>(ns.size() - 1, ns.size() * 99 / 100)) / 1e6;
    double sum = 0;
    for (qint64 v : ns)
        sum += double(v);
    f.mean = sum / double(ns.size()) / 1e6;
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // There is nobody to answer a dialog during the run; the text of a refusal is read back
    // through Prompt::lastText() instead.
    Prompt::setNonInteractive(true);

    QTemporaryDir dir;
    Arv::setAppDir(dir.path());
    QString error;
    if (!buildFreshDatabase(Arv::appPath(TDM::databaseRelativePath()), &error) || !TDM::open(&error)) {
        std::fprintf(stderr, "database: %s\n", qPrintable(error));
        return 1;
    }
    Para::load();
    const qint64 pub = insertRow(QStringLiteral("insert into TPubMain (PubCode, PubTitle) values ('B-1', '基准')"), {});
    // A low start price and a step of 0.01 leave the prices bid below, 10,000 and up, well above
    // both.
    const qint64 lot = insertRow(
        QStringLiteral("insert into TRes (PubID, PMSort, ResCode, ResName, MoneyUnit, MoneyStart, MoneyStep, Qty, "
                       "JJModelID) values (?, 1, 'L1', '拍品', 1, 1, 0.01, 1, 1)"),
        {pub});
    // Paddles 1 to 20, each registered for this auction; the bid loop takes its paddle numbers
    // from the same range, so the two have to change together.
    for (int p = 1; p <= 20; ++p) {
        insertRow(QStringLiteral("insert into THP (HPCode) values (?)"), {p});
        insertRow(QStringLiteral("insert into TRegisterMain (PubID, HPCode, AllPP) values (?, ?, 1)"), {pub, p});
    }

    // Declared before the page that is built on it, so it is destroyed after the page.
    ProjectionLink link;
    FloorPage page(link);
    page.resize(1200, 720);
    page.show();
    // The auction is chosen first, then bidding is started on it; the loop below relies on that
    // running session.
    page.choosePub(pub, QStringLiteral("B-1"), QStringLiteral("基准"));
    page.cmdStartClick();

    QList<qint64> handler;
    handler.reserve(kBids);
    QElapsedTimer t;
    for (int i = 0; i < kBids; ++i) {
        // Each bid is 100 above the last, from 10,000 up to 109,900 for i = 999, so no bid repeats
        // or undercuts the standing price.
        const double price = 10000 + i * 100.0;
        // Changes the paddle with every bid: i = 19 gives paddle 20 and i = 20 gives paddle 1
        // again.
        page.cmbHP->setEditText(QString::number(1 + i % 20));
        page.EditPrice->setText(QString::number(price, 'f', 0));
        // Started after the fields are filled, so typing is not part of the measured time.
        t.start();
        page.sbPubClick();
        handler << t.nsecsElapsed();
        // The click handler's outcome is read from the session: a confirmed bid has become the
        // last price. The expected amount is converted with the lot's own bid unit so that both
        // sides compare alike.
        if (page.session().lastBidPrice() != Money::from(price, page.session().lot().bidUnit())) {
            std::fprintf(stderr, "bid %d refused: %s\n", i, qPrintable(Prompt::lastText()));
            return 1;
        }
    }

    // The same row, bare: one INSERT and COMMIT each, same connection and durability.
    QList<qint64> bare;
    bare.reserve(kBids);
    for (int i = 0; i < kBids; ++i) {
        // Started before the guard, so opening the transaction is timed along with the insert and
        // the commit.
        t.start();
        TransactionGuard tx;
        // The rows go to ResID lot + 1, which keeps them apart from the bids the page has just
        // entered for its own lot.
        Db::exec(QStringLiteral("Insert into TSaleDetailed (PubID, PubNo, ResID, PMSort, OcrOrder, JPTimes, OcrTime, "
                                "HPCode, DvpID, ZCR, PMZC, JDR, JDJG, PMAddress, Price, Total) values "
                                "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {pub, QStringLiteral("B-1"), lot + 1, 1, i + 1, 1, QStringLiteral("2024-03-15 10:00:00"), 1, -1,
                  QString(), QString(), QString(), QString(), QString(), 1.0, 1.0});
        tx.commit();
        bare << t.nsecsElapsed();
    }

    // Part of the handler: the price update alone (Paras.txt and ModelID.txt, each written whole and renamed).
    QList<qint64> display;
    display.reserve(kBids);
    // Built once, outside the clock, from the session as the last bid left it. The loop therefore
    // times the writing alone, not the building of the update.
    const DisplayUpdate update = buildPriceUpdate(page.session().displayContext(page.options()));
    for (int i = 0; i < kBids; ++i) {
        t.start();
        writeDisplayUpdate(update);
        display << t.nsecsElapsed();
    }

    const Figures h = figures(handler), b = figures(bare), d = figures(display);
    std::printf("bench_bids: %d bids on one lot, WAL + synchronous=FULL, display update written each time\n", kBids);
    std::printf("  confirmed bid (sbPubClick)  p50 %7.3f ms  p99 %7.3f ms  mean %7.3f ms\n", h.p50, h.p99, h.mean);
    std::printf("  bare INSERT + COMMIT        p50 %7.3f ms  p99 %7.3f ms  mean %7.3f ms\n", b.p50, b.p99, b.mean);
    std::printf("  of which: display update    p50 %7.3f ms  p99 %7.3f ms  mean %7.3f ms\n", d.p50, d.p99, d.mean);
    // Percentile is divided by the same percentile: a handler p99 of 6 ms over a bare p99 of 2 ms
    // prints 3.00, the limit of the goal.
    std::printf("  ratio handler / bare        p50 %7.2f     p99 %7.2f\n", h.p50 / b.p50, h.p99 / b.p99);
    std::printf("  goal: p99 <= 10 ms and <= 3x the bare insert\n");
    TDM::close();
    return 0;
}
