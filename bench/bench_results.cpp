// The results page's query for one month over 100,000 results of 20,000 lots: the real loading path
// (Results::loadList into the page grid's model with its columns, pick lists, exact money footers and
// row colours) against the plainest read of the same statement, in the same run. Goal: within 2x the
// bare loop. It also prints the plan SQLite chooses, to show which index serves the date range.

#include "BenchSupport.h"
#include "common/AppPaths.h"
#include "data/DbBuilder.h"
#include "data/TDM.h"
#include "results/ResultsRegister.h"
#include "widgets/RowSetModel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {
// Five results a lot on average, and kLots / kPubs = 100 lots for each PubID. Keep that division
// exact, because fill() uses it to place lots.
constexpr int kResults = 100000;
constexpr int kLots = 20000;
constexpr int kBidders = 3000;
constexpr int kPubs = 200;
constexpr int kRuns = 9;

// Fills TPubMain, TBuy, TRes and TSaleSuccess in one transaction. Results refer to ids the earlier
// loops hand out as 1, 2, 3 and so on, so changing a range there means changing the draws below.
bool fill()
{
    QSqlDatabase db = Db::connection();
    if (!db.transaction())
        return false;
    QSqlQuery q(db);
    QRandomGenerator rng(20240518);
    static const QString hanzi = QStringLiteral("华东西南北中新金银宏泰隆盛丰达信诚和安恒通远景明光青花瓷玉");
    // Captures the generator by reference, so names and numbers come from one sequence and the
    // order of the calls decides the data.
    const auto name = [&](int n) { return Bench::randomName(rng, hanzi, n); };
    q.prepare(QStringLiteral("INSERT INTO TPubMain (ID, PubCode, PubTitle) VALUES (?, ?, ?)"));
    for (int i = 1; i <= kPubs; ++i) {
        q.addBindValue(i);
        q.addBindValue(QStringLiteral("2020-%1").arg(i, 3, 10, QLatin1Char('0')));
        q.addBindValue(name(6));
        if (!q.exec())
            return false;
    }
    q.prepare(QStringLiteral("INSERT INTO TBuy (ID, UserType, Name, Code) VALUES (?, 0, ?, ?)"));
    for (int i = 1; i <= kBidders; ++i) {
        q.addBindValue(i);
        // The cast turns the concatenation into a plain QString before it is bound, even where +
        // yields a builder expression.
        q.addBindValue(QString(name(4) + QStringLiteral("有限公司")));
        q.addBindValue(QStringLiteral("B%1").arg(i));
        if (!q.exec())
            return false;
    }
    q.prepare(QStringLiteral("INSERT INTO TRes (ID, PubID, PMSort, ResCode, ResName, ResType, Qty, Unit, SaleStu) "
                             "VALUES (?, ?, ?, ?, ?, ?, 1, '件', 1)"));
    for (int i = 1; i <= kLots; ++i) {
        q.addBindValue(i);
        // Lots go in blocks of 100, numbered from 1 within each block: lot 250 gets PubID 1 + 249
        // / 100 = 3 and PMSort 1 + 249 % 100 = 50.
        q.addBindValue(1 + (i - 1) / (kLots / kPubs));
        q.addBindValue(1 + (i - 1) % (kLots / kPubs));
        q.addBindValue(QStringLiteral("R%1").arg(i, 6, 10, QLatin1Char('0')));
        q.addBindValue(name(8));
        q.addBindValue(int(rng.bounded(14)));
        if (!q.exec())
            return false;
    }
    // Five endings per lot on average, spread over four years in time order.
    q.prepare(QStringLiteral("INSERT INTO TSaleSuccess (BillID, PubID, ResID, PMSort, ResTYpe, ResCode, SaleType, "
                             "DvpID, HpCode, Qty, Price, Total, OcrTime, DVPCustTotal, PRVCustTotal) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?)"));
    const QDateTime start(QDate(2020, 1, 1), QTime(9, 0));
    // 126,144,000 seconds. It has to be 64-bit because it is multiplied by i below, which reaches
    // about 1.26e13.
    const qint64 span = qint64(4) * 365 * 24 * 3600;
    for (int i = 0; i < kResults; ++i) {
        // Multiplying before dividing keeps the rounding from adding up. Results lie about 1,261
        // seconds apart, so i = 1 falls at 09:21:01 on the first day.
        const QDateTime at = start.addSecs(span * i / kResults);
        const int lot = 1 + int(rng.bounded(kLots));
        // The first draw gives type 3 to one result in ten. Only the rest reach the second draw,
        // which gives type 2 to one in eight of them, so about 79% are type 1, 11% type 2 and 10%
        // type 3.
        const int type = 1 + int(rng.bounded(10) == 0 ? 2 : rng.bounded(8) == 0 ? 1 : 0);
        // Only type 1 carries money, 0 to 499.9999 in steps of a ten-thousandth; the other types
        // store zero in each amount.
        const double total = type == 1 ? double(rng.bounded(5000000)) / 10000.0 : 0.0;
        // About 25,000 results fall in a year but the number wraps after 9,999, so the table has
        // to accept repeated BillIDs.
        q.addBindValue(QStringLiteral("%1-%2").arg(at.date().year()).arg(i % 9999 + 1, 4, 10, QLatin1Char('0')));
        // Works out the lot's PubID and PMSort again with the formulas of the TRes loop instead of
        // reading them back, so the two places must change together.
        q.addBindValue(1 + (lot - 1) / (kLots / kPubs));
        q.addBindValue(lot);
        q.addBindValue(1 + (lot - 1) % (kLots / kPubs));
        q.addBindValue(int(rng.bounded(14)));
        q.addBindValue(QStringLiteral("R%1").arg(lot, 6, 10, QLatin1Char('0')));
        q.addBindValue(type);
        // Type 2 has no buyer and stores -1. The other types draw an id that exists in TBuy.
        q.addBindValue(type == 2 ? -1 : 1 + int(rng.bounded(kBidders)));
        q.addBindValue(1 + int(rng.bounded(500)));
        q.addBindValue(total);
        q.addBindValue(total);
        // Text in this form sorts in time order, which a date range over the column relies on.
        q.addBindValue(at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        q.addBindValue(total * 300);
        q.addBindValue(total * 100);
        if (!q.exec())
            return false;
    }
    return db.commit();
}

// Alternates the two bodies run by run (after one warm-up of each); returns both medians in ms.
std::pair<double, double> timePair(const std::function<double()>& a, const std::function<double()>& b)
{
    a();
    b();
    QList<double> ta, tb;
    for (int i = 0; i < kRuns; ++i) {
        ta << a();
        tb << b();
    }
    return {Bench::median(ta), Bench::median(tb)};
}

// Returns the steps SQLite would take for the statement, joined by semicolons, without running it.
// Column 3 of each EXPLAIN QUERY PLAN row holds the readable text.
QString plan(const QString& sql, const SqlParams& params)
{
    QSqlQuery q(Db::connection());
    q.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params[i]);
    q.exec();
    QStringList lines;
    while (q.next())
        lines << q.value(3).toString();
    return lines.join(QStringLiteral("; "));
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    QString error;
    if (!dir.isValid())
        return 1;
    Arv::setAppDir(dir.path());
    const QString dbFile = Arv::appPath(TDM::databaseRelativePath());
    if (!buildFreshDatabase(dbFile, &error) || !TDM::open(&error) || !fill()) {
        std::fprintf(stderr, "bench_results: cannot build the test database: %s %s\n", qPrintable(error),
                     qPrintable(Db::connection().lastError().text()));
        return 1;
    }

    // The page as it opens for one month: every type, every result, no text.
    Results::Filter filter;
    // With a result about every 21 minutes, March 2022 holds some 2,100 of the 100,000, so an
    // index on the time has much to skip.
    filter.from = QDate(2022, 3, 1);
    filter.to = QDate(2022, 3, 31);
    SqlParams params;
    const QString sql = Results::listSql(filter, params);

    qint64 sink = 0;
    int bareRows = 0;
    const auto bare = [&] {
        // The clock starts before the query object exists, so each run pays for preparing, binding
        // and executing as well as for reading.
        QElapsedTimer t;
        t.start();
        QSqlQuery q(Db::connection());
        q.setForwardOnly(true);
        q.prepare(sql);
        for (int i = 0; i < params.size(); ++i)
            q.bindValue(i, params[i]);
        q.exec();
        const int n = q.record().count();
        int rows = 0;
        while (q.next()) {
            ++rows;
            for (int i = 0; i < n; ++i)
                sink += q.value(i).isNull() ? 0 : 1;
        }
        bareRows = rows;
        return t.nsecsElapsed() / 1e6;
    };

    RowSetModel model;
    model.setColumns(Results::listColumns());
    // Finds the type by column name, so the colour doesn't depend on column order but does need
    // SaleType among the loaded columns.
    model.setRowColor([](const RowSetModel& m, int row) {
        return Results::rowColor(m.value(row, QStringLiteral("SaleType")).toInt());
    });
    const auto page = [&] {
        QElapsedTimer t;
        t.start();
        RowSet rs;
        Results::loadList(rs, filter);
        model.setRowSet(std::move(rs));
        return t.nsecsElapsed() / 1e6;
    };

    const auto [bareMs, pageMs] = timePair(bare, page);
    // Both sides must end with the same non-zero number of rows; otherwise the times compare
    // different work and the program ends with 1.
    if (model.rowCount() != bareRows || bareRows == 0) {
        std::fprintf(stderr, "bench_results: the model holds %d rows, the bare loop read %d\n", model.rowCount(),
                     bareRows);
        return 1;
    }
    const double ratio = pageMs / bareMs;
    std::printf("bench_results: %d results over %d lots, filter 2022-03-01 .. 2022-03-31 "
                "(%d rows, %d columns), median of %d runs\n",
                kResults, kLots, bareRows, model.rowSet().columnCount(), kRuns);
    // Must come before the index is dropped below, or it would print a different plan from the one
    // just timed.
    std::printf("  plan: %s\n", qPrintable(plan(sql, params)));
    std::printf("  %-58s %8.2f ms\n", "(a) bare loop: QSqlQuery forward-only, every value", bareMs);
    std::printf("  %-58s %8.2f ms  (%.2f x bare loop)  goal <= 2 x: %s\n",
                "(b) Results::loadList + page grid model (ReadySaleSuccess)", pageMs, ratio,
                ratio <= 2.0 ? "met" : "NOT MET");
    // For scale: the same bare query once the date index is gone (a full scan of the table).
    QSqlQuery drop(Db::connection());
    // Comes after the timings and the plan, which need the index. It isn't restored, as the
    // database lives in the temporary folder and goes with it.
    drop.exec(QStringLiteral("DROP INDEX IX_TSaleSuccess_OcrTime"));
    QList<double> scans;
    // Each call prepares the statement afresh, so SQLite plans it against the schema as it now
    // stands.
    for (int i = 0; i < kRuns; ++i)
        scans << bare();
    std::printf("  %-58s %8.2f ms  (for scale)\n", "(c) the bare loop without IX_TSaleSuccess_OcrTime",
                Bench::median(scans));
    // These come from the rows of the last page run, which the dropped index doesn't touch.
    std::printf("  footers \"%s\" \"%s\" \"%s\"\n",
                qPrintable(model.footerText(model.columnOf(QStringLiteral("ResCode")))),
                qPrintable(model.footerText(model.columnOf(QStringLiteral("Total")))),
                qPrintable(model.footerText(model.columnOf(QStringLiteral("DVPCustTotal")))));
    TDM::close();
    return sink < 0 ? 1 : 0;
}
