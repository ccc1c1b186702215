// Settlement and statistics over 100,000 results of 20,000 lots.
//  (1) The statistics window's year-by-quarter count: SaleStatistics::load into the table's model (its
//      columns and exact footers) against the same GROUP BY run bare through QSqlQuery, in the same run.
//      Goal: within 2x the bare query.
//  (2) One buyer with 2,000 sold lots from the query to the statement PDF (lots, totals, template fill,
//      layout, PDF writing) through DocumentPages, next to the same document laid out and painted by Qt
//      as it stands. Goal: under 2 s. ARV_BENCH_KEEP=<folder> keeps both PDFs there.

#include "../tests/support/QtDocumentPrint.h"
#include "BenchSupport.h"
#include "common/AppPaths.h"
#include "data/DbBuilder.h"
#include "data/TDM.h"
#include "documents/DocumentPages.h"
#include "results/SaleStatistics.h"
#include "results/Statement.h"
#include "widgets/RowSetModel.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {
constexpr int kResults = 100000;
constexpr int kLots = 20000;
constexpr int kPubs = 200;
constexpr int kBuyerLots = 2000;
// The big buyer's lots get a PubID of their own, 201, above the 200 that the random lots share, so
// the statement finds exactly kBuyerLots rows under it.
constexpr int kBuyerPub = kPubs + 1;
constexpr int kRuns = 9;

// Builds two sets of data in one transaction: random results for the statistics, and one buyer's
// sales for the statement. Returns false at the first statement that fails.
bool fill()
{
    QSqlDatabase db = Db::connection();
    if (!db.transaction())
        return false;
    QSqlQuery q(db);
    QRandomGenerator rng(20240518);
    q.prepare(QStringLiteral("INSERT INTO TPubMain (ID, PubCode, PubTitle) VALUES (?, ?, ?)"));
    // Runs to kBuyerPub rather than kPubs, so the buyer's own PubID has a row as well.
    for (int i = 1; i <= kBuyerPub; ++i) {
        q.addBindValue(i);
        q.addBindValue(QStringLiteral("GP-%1").arg(i, 3, 10, QLatin1Char('0')));
        q.addBindValue(QStringLiteral("第%1期艺术品拍卖会").arg(i));
        if (!q.exec())
            return false;
    }
    q.prepare(QStringLiteral("INSERT INTO TBuy (ID, UserType, Name) VALUES (?, ?, ?)"));
    for (int i = 1; i <= 600; ++i) {
        q.addBindValue(i);
        // Ids 1 to 500 get UserType 0 and 501 to 600 get 1. The draws below follow this split:
        // ProvID comes from the upper range, buyers from the lower.
        q.addBindValue(i <= 500 ? 0 : 1);
        q.addBindValue(QStringLiteral("%1号客户").arg(i));
        if (!q.exec())
            return false;
    }
    q.prepare(
        QStringLiteral("INSERT INTO TRes (ID, PubID, PMSort, ResCode, ResName, ResType, Qty, Unit, SaleStu, ProvID) "
                       "VALUES (?, ?, ?, ?, ?, ?, 1, '件', 1, ?)"));
    for (int i = 1; i <= kLots + kBuyerLots; ++i) {
        // Ids above kLots belong to the buyer. Lot 20000 goes to PubID 200 as number 100, lot
        // 20001 to PubID 201 as number 1.
        const bool buyerLot = i > kLots;
        q.addBindValue(i);
        q.addBindValue(buyerLot ? kBuyerPub : 1 + (i - 1) / (kLots / kPubs));
        q.addBindValue(buyerLot ? i - kLots : 1 + (i - 1) % (kLots / kPubs));
        q.addBindValue(QStringLiteral("R%1").arg(i, 6, 10, QLatin1Char('0')));
        q.addBindValue(QStringLiteral("清代瓷器第%1号").arg(i));
        q.addBindValue(int(rng.bounded(14)));
        q.addBindValue(501 + int(rng.bounded(100)));
        if (!q.exec())
            return false;
    }
    q.prepare(QStringLiteral("INSERT INTO TSaleSuccess (BillID, PubID, ResID, ResTYpe, ResCode, SaleType, DvpID, "
                             "DvpName, HpCode, Qty, Price, Total, OcrTime, SaleYear, SaleQuarter, DVPCustTotal, "
                             "PRVCustTotal, BXCust, TLCust, OtherCust) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, 0, 100, 0)"));
    const QDateTime start(QDate(2020, 1, 1), QTime(9, 0));
    const qint64 span = qint64(4) * 365 * 24 * 3600;
    // Binds and runs one result row on the shared query q, so q must not be prepared for anything
    // else until the last call. The binding order has to match the placeholders above.
    const auto add = [&](int pub, int lot, int type, int buyer, int hp, double total, const QDateTime& at) {
        // The number comes from the lot, so results of one lot in the same year share a BillID.
        // Lot 20001 gives 20001 % 9999 + 1 = 4, written 0004.
        q.addBindValue(QStringLiteral("%1-%2").arg(at.date().year()).arg(lot % 9999 + 1, 4, 10, QLatin1Char('0')));
        q.addBindValue(pub);
        q.addBindValue(lot);
        q.addBindValue(int(rng.bounded(14)));
        q.addBindValue(QStringLiteral("R%1").arg(lot, 6, 10, QLatin1Char('0')));
        q.addBindValue(type);
        q.addBindValue(buyer);
        q.addBindValue(QStringLiteral("%1号客户").arg(buyer));
        q.addBindValue(hp);
        q.addBindValue(total);
        q.addBindValue(total);
        q.addBindValue(at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        q.addBindValue(QString::number(at.date().year()));
        // Whole-number division maps months to quarters: January gives 3 / 3 = 1, March 5 / 3 = 1,
        // April 6 / 3 = 2 and December 14 / 3 = 4.
        q.addBindValue(QStringLiteral("%1季").arg((at.date().month() + 2) / 3));
        q.addBindValue(total * 300);
        q.addBindValue(total * 100);
        return q.exec();
    };
    // Five endings per lot on average: mostly sales, some no-sales and abandoned sales.
    for (int i = 0; i < kResults; ++i) {
        const int lot = 1 + int(rng.bounded(kLots));
        // One in ten is type 3, one in eight of the rest type 2, and the others type 1, the only
        // type with a total.
        const int type = 1 + int(rng.bounded(10) == 0 ? 2 : rng.bounded(8) == 0 ? 1 : 0);
        const double total = type == 1 ? double(rng.bounded(5000000)) / 10000.0 : 0.0;
        // Used both as the buyer's id and as HpCode, so random results stay within 1 to 500 and
        // never carry the 777 that marks the big buyer's rows.
        const int buyer = 1 + int(rng.bounded(500));
        if (!add(1 + (lot - 1) / (kLots / kPubs), lot, type, buyer, buyer, total, start.addSecs(span * i / kResults)))
            return false;
    }
    // Each lot is sold once, a second apart, after the random results: 09:00:01 to 09:33:20 on 31
    // December 2023. They join that year's fourth quarter and add no group to the statistics.
    for (int i = 1; i <= kBuyerLots; ++i)
        if (!add(kBuyerPub, kLots + i, 1, 7, 777, double(rng.bounded(5000000)) / 10000.0, start.addSecs(span + i)))
            return false;
    return db.commit();
}

// Wall time of one call in milliseconds. The body returns nothing, so results it must keep go out
// through captured variables.
double timed(const std::function<void()>& body)
{
    QElapsedTimer t;
    t.start();
    body();
    return double(t.nsecsElapsed()) / 1e6;
}
} // namespace

int main(int argc, char** argv)
{
    // Qt reads the platform when the application object is built, so the default has to be set
    // before that. A value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A QGuiApplication rather than a QCoreApplication, because laying out and painting text needs
    // Qt's fonts.
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    QString error;
    if (!dir.isValid())
        return 1;
    Arv::setAppDir(dir.path());
    const QString dbFile = Arv::appPath(TDM::databaseRelativePath());
    // QFile::copy doesn't create folders, so the target folder has to exist before the template is
    // copied in.
    QDir().mkpath(Arv::appPath(QStringLiteral("BasicExcel")));
    QFile::copy(QStringLiteral(ARV_DIST_DIR "/BasicExcel/JS_A.html"), Statement::templatePath(Settlement::Side::Buyer));
    if (!buildFreshDatabase(dbFile, &error) || !TDM::open(&error) || !fill()) {
        std::fprintf(stderr, "bench_settlement: cannot build the test database: %s %s\n", qPrintable(error),
                     qPrintable(Db::connection().lastError().text()));
        return 1;
    }

    // (1) The statistics count.
    using SaleStatistics::Key;
    const QString sql = SaleStatistics::sql(Key::Year, Key::Quarter);
    int groups = 0;
    QString footer;
    const auto bare = [&] {
        QSqlQuery q(Db::connection());
        q.setForwardOnly(true);
        q.exec(sql);
        int n = 0;
        // Reading and counting five values a row forces each to be fetched. Sixteen rows give 80,
        // and 80 / 5 = 16 groups; the division holds only while the statement has at least five
        // columns.
        while (q.next())
            for (int c = 0; c < 5; ++c)
                n += q.value(c).isValid() ? 1 : 0;
        groups = n / 5;
    };
    // Builds the model anew in each run, so setting its columns is timed too. The footers are
    // asked for inside the body so that their cost counts.
    const auto window = [&] {
        RowSet rs;
        SaleStatistics::load(Key::Year, Key::Quarter, rs);
        RowSetModel model;
        model.setColumns(SaleStatistics::columns(Key::Year, Key::Quarter));
        model.setRowSet(std::move(rs));
        footer = model.footerText(2) + QStringLiteral(" / ") + model.footerText(3);
    };
    const auto plain = [&] {
        QSqlQuery q(Db::connection());
        q.setForwardOnly(true);
        q.exec(QStringLiteral("Select SaleYear, SaleQuarter, Count(*), Sum(Total), Sum(DVPCustTotal+PRVCustTotal) "
                              "from V_Sale where SaleType=1 group by SaleYear, SaleQuarter order by 1, 2"));
        // Reads no values: stepping through the rows is enough to make SQLite do the grouping, the
        // sums and the sorting.
        while (q.next()) {
        }
    };
    // One untimed run of each fills the caches, so the first timed run isn't a cold one.
    bare();
    window();
    plain();
    QList<double> tb, tw, tp;
    // The three take turns, so a slow spell of the machine falls on all of them rather than on
    // one.
    for (int i = 0; i < kRuns; ++i) {
        tb << timed(bare);
        tw << timed(window);
        tp << timed(plain);
    }
    const double mb = Bench::median(tb), mw = Bench::median(tw), mp = Bench::median(tp);
    // The count covers every row of TSaleSuccess, 102,000, including those that are not type 1.
    std::printf("statistics, year by quarter over %d results (%d groups, footers %s), median of %d:\n",
                kResults + kBuyerLots, groups, qPrintable(footer), kRuns);
    std::printf("  (a) bare QSqlQuery loop of the same GROUP BY      %8.2f ms\n", mb);
    std::printf("  (b) SaleStatistics::load + table model, footers  %8.2f ms   %.2fx of (a)  goal <= 2x: %s\n", mw,
                mw / mb, mw / mb <= 2 ? "met" : "MISSED");
    std::printf("  (c) for scale: every sold row, no current-result check, double sums  %8.2f ms\n", mp);

    // (2) One buyer's statement, printed two ways from the same filled document: through DocumentPages
    // (collapsed grids drawn as plain lines), and laid out and painted by Qt as the document stands
    // (the collapsed table resolved edge by edge).
    struct Stages
    {
        // Milliseconds of each stage. The stages follow one another without a gap, so their sum is
        // the whole time from the query to the PDF.
        double fill = 0, layout = 0, paint = 0;
        int pages = 0;
        double total() const { return fill + layout + paint; }
    };
    int lots = 0;
    // Makes the whole statement from the query on, whichever way it is printed, so no run gains
    // from a document another has laid out. The PDF at the given path is overwritten each time.
    const auto statement = [&](bool asWritten, const QString& pdf) {
        Stages st;
        QElapsedTimer t;
        t.start();
        RowSet rows;
        Settlement::loadBuyerLots(kBuyerPub, 777, rows);
        lots = rows.rowCount();
        Statement::Header h;
        h.pubTitle = QStringLiteral("第201期艺术品拍卖会");
        // Has to match the number passed to loadBuyerLots, or the heading would name another
        // paddle than the lots.
        h.hpCode = 777;
        const Statement::Values values = Statement::valuesFor(Settlement::Side::Buyer, h, rows,
                                                              Settlement::blankRowsFor(Settlement::Side::Buyer, lots));
        QTextDocument doc;
        Statement::build(doc, Settlement::Side::Buyer, values);
        st.fill = double(t.nsecsElapsed()) / 1e6;
        t.restart();
        QPdfWriter writer(pdf);
        writer.setPageLayout(DocumentPages::defaultPageLayout());
        // Set before either way lays out the pages, because the layout measures in the writer's
        // dots. Both ways share this setup, so their times compare.
        writer.setResolution(600);
        // Stores the time since the last restart and starts the next stage at once.
        const auto lap = [&t](double& into) {
            into = double(t.nsecsElapsed()) / 1e6;
            t.restart();
        };
        if (asWritten) {
            // Layout and painting happen inside this one call, so the callback is what splits
            // their times.
            st.pages = printAsQtLaysItOut(doc, &writer, [&] { lap(st.layout); });
        } else {
            DocumentPages pages;
            st.pages = pages.layout(doc, &writer);
            lap(st.layout);
            QPainter painter(&writer);
            for (int i = 0; i < st.pages; ++i) {
                // The writer already stands on its first page when painting begins. A newPage
                // before page 0 would put an empty page in front.
                if (i > 0)
                    writer.newPage();
                pages.drawPage(&painter, i);
            }
        }
        // The painter of the branch above is gone by now. Its end finishes the PDF, so that work
        // counts as painting.
        st.paint = double(t.nsecsElapsed()) / 1e6;
        return st;
    };
    const QString pdfNew = dir.filePath(QStringLiteral("statement.pdf"));
    const QString pdfOld = dir.filePath(QStringLiteral("statement-as-written.pdf"));
    statement(false, pdfNew); // warm-up
    statement(true, pdfOld);
    QList<Stages> runsNew, runsOld;
    for (int i = 0; i < 3; ++i) {
        runsNew << statement(false, pdfNew);
        runsOld << statement(true, pdfOld);
    }
    // Takes the copy it sorts by value and returns one whole run, index 3 / 2 = 1. The three
    // stages printed therefore belong together and add up to the printed total, which separate
    // medians might not.
    const auto byTotal = [](QList<Stages> v) {
        std::sort(v.begin(), v.end(), [](const Stages& a, const Stages& b) { return a.total() < b.total(); });
        return v[v.size() / 2];
    };
    const Stages n = byTotal(runsNew), o = byTotal(runsOld);
    std::printf("buyer statement, %d lots from the query to the PDF, median of 3 "
                "(query + totals + fill / layout / painting the pages):\n",
                lots);
    std::printf("  (d) Qt lays out and paints the collapsed table as written  %6.0f ms  (%.0f / %.0f / %.0f)  "
                "%d pages, %lld bytes\n",
                o.total(), o.fill, o.layout, o.paint, o.pages, QFileInfo(pdfOld).size());
    std::printf("  (e) DocumentPages, the grid drawn as plain lines           %6.0f ms  (%.0f / %.0f / %.0f)  "
                "%d pages, %lld bytes   goal <= 2000 ms: %s\n",
                n.total(), n.fill, n.layout, n.paint, n.pages, QFileInfo(pdfNew).size(),
                n.total() <= 2000 ? "met" : "MISSED");
    // QFile::copy refuses to overwrite, so older copies go first. The named folder has to exist
    // already, and the copying must happen before dir goes out of scope and takes the PDFs with
    // it.
    if (const QString keep = qEnvironmentVariable("ARV_BENCH_KEEP"); !keep.isEmpty()) {
        QFile::remove(keep + QStringLiteral("/statement.pdf"));
        QFile::remove(keep + QStringLiteral("/statement-as-written.pdf"));
        QFile::copy(pdfNew, keep + QStringLiteral("/statement.pdf"));
        QFile::copy(pdfOld, keep + QStringLiteral("/statement-as-written.pdf"));
    }
    // A missed goal is only printed; the exit code stays 0 once the data is built.
    return 0;
}
