// The registration page's query with a bidder-name filter over 20,000 registrations: the real
// loading path (Registration::loadList into the page grid's model with its columns, pick lists and
// footers) against the plainest read of the same statement. Goal: within 2x the bare loop.

#include "BenchSupport.h"
#include "common/AppPaths.h"
#include "data/DbBuilder.h"
#include "data/TDM.h"
#include "registration/RegistrationData.h"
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
// Twenty thousand registrations over 2,000 bidders give ten a bidder on average, and over 40
// values of PubID about 500 each.
constexpr int kRegistrations = 20000;
constexpr int kBidders = 2000;
constexpr int kPubs = 40;
constexpr int kRuns = 9;

// Fills TBuy and then TRegisterMain in one transaction, which spares a commit for each of the
// 22,000 rows. The first statement that fails ends it with false, and main then stops before
// timing.
bool fill()
{
    QSqlDatabase db = Db::connection();
    if (!db.transaction())
        return false;
    QSqlQuery q(db);
    static const QString hanzi = QStringLiteral("华东西南北中新金银宏泰隆盛丰达信诚和安恒通远景明光");
    // The fixed seed repeats the same draws in every run, so figures from two runs come from equal
    // data. Adding or moving a draw changes the rows after it.
    QRandomGenerator rng(20240601);
    q.prepare(QStringLiteral("INSERT INTO TBuy (ID, UserType, Name, Code) VALUES (?, 0, ?, ?)"));
    for (int i = 1; i <= kBidders; ++i) {
        QString name = Bench::randomText(rng, 4, hanzi);
        // About one bidder in four is a "置业" company: the filter below finds those.
        name += rng.bounded(4) == 0 ? QStringLiteral("置业有限公司") : QStringLiteral("投资有限公司");
        // Values bind by position, so these calls must keep the order of the placeholders. The ids
        // run from 1 to kBidders without gaps, so DvpID below can be drawn without a lookup.
        q.addBindValue(i);
        q.addBindValue(name);
        q.addBindValue(QStringLiteral("B%1").arg(i));
        if (!q.exec())
            return false;
    }
    q.prepare(QStringLiteral("INSERT INTO TRegisterMain (BillID, DvpID, PubID, PubNo, RegTime, HPCode, Earnestmoney, "
                             "AllPP, BZJStu, ZGQRPrinted, CanBuy) VALUES (?,?,?,?,?,?,?,?,?,?,?)"));
    const QDateTime start(QDate(2020, 1, 1), QTime(8, 0));
    for (int i = 0; i < kRegistrations; ++i) {
        // One hour per row plus at most 2,999 seconds keeps the times strictly rising. Row 1 falls
        // between 09:00:00 and 09:49:59 on the first day, and the last row in April 2022.
        const QDateTime at = start.addSecs(qint64(i) * 3600 + rng.bounded(3000));
        const int pub = 1 + int(rng.bounded(kPubs));
        // The number runs from 0001 to 9999 and then wraps: i = 9998 gives 9999 and i = 9999 gives
        // 0001 again. That is over a year later, so the month in front keeps the two apart.
        q.addBindValue(QStringLiteral("BM%1-%2")
                           .arg(at.toString(QStringLiteral("yyyyMM")))
                           .arg(i % 9999 + 1, 4, 10, QLatin1Char('0')));
        q.addBindValue(1 + int(rng.bounded(kBidders)));
        q.addBindValue(pub);
        q.addBindValue(QStringLiteral("2020-%1").arg(pub, 2, 10, QLatin1Char('0')));
        q.addBindValue(at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        q.addBindValue(1 + int(rng.bounded(500)));
        // Drawn as whole ten-thousandths, so the amount has at most four decimals: 0 to 99.9999.
        q.addBindValue(double(rng.bounded(1000000)) / 10000.0);
        q.addBindValue(int(rng.bounded(2)));
        q.addBindValue(rng.bounded(10) == 0 ? 1 : 0);
        q.addBindValue(int(rng.bounded(2)));
        q.addBindValue(rng.bounded(20) == 0 ? 0 : 1);
        if (!q.exec())
            return false;
    }
    return db.commit();
}

// Alternates the two bodies run by run (after one warm-up of each) so that neither gets a warmer
// cache; returns both medians in ms.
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
    // The order matters, as each step needs the one before it and || stops at the first failure.
    // Only the first two report through error; a failed fill shows in the connection's last error.
    if (!buildFreshDatabase(dbFile, &error) || !TDM::open(&error) || !fill()) {
        std::fprintf(stderr, "bench_registrations: cannot build the test database: %s %s\n", qPrintable(error),
                     qPrintable(Db::connection().lastError().text()));
        return 1;
    }

    // The page as it opens (deposit "未退", notice "全部") with a bidder name typed.
    Registration::Filter filter;
    filter.bidder = QStringLiteral("置业");
    SqlParams params;
    // listSql writes the statement's values into params in the order the bare loop binds them. The
    // same filter goes to loadList, so both sides ask for the same rows.
    const QString sql = Registration::listSql(filter, params);

    // Counts the non-null values read. The exit code depends on it, so the reads have a visible
    // use; it can't go below zero.
    qint64 sink = 0;
    int bareRows = 0;
    const auto bare = [&] {
        QElapsedTimer t;
        t.start();
        QSqlQuery q(Db::connection());
        // Must be set before the query runs. It lets the result drop rows already passed instead
        // of caching them.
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
        // The time is taken before q is destroyed, so cleaning up the query isn't counted.
        return t.nsecsElapsed() / 1e6;
    };

    RowSetModel model;
    // Columns are set once, outside the clock, so a page run times only the query and the handover
    // of its rows.
    model.setColumns(Registration::listColumns());
    const auto page = [&] {
        QElapsedTimer t;
        t.start();
        RowSet rs;
        Registration::loadList(rs, filter);
        model.setRowSet(std::move(rs));
        return t.nsecsElapsed() / 1e6;
    };

    const auto [bareMs, pageMs] = timePair(bare, page);
    // A ratio means something only if both sides read the same rows and there were some. This
    // compares the last run of each.
    if (model.rowCount() != bareRows || bareRows == 0) {
        std::fprintf(stderr, "bench_registrations: the model holds %d rows, the bare loop read %d\n", model.rowCount(),
                     bareRows);
        return 1;
    }
    const double ratio = pageMs / bareMs;
    std::printf("bench_registrations: %d registrations, %d bidders, filter bidder \"置业\" + deposit \"未退\" "
                "(%d rows, %d columns), median of %d runs\n",
                kRegistrations, kBidders, bareRows, model.rowSet().columnCount(), kRuns);
    std::printf("  %-58s %8.2f ms\n", "(a) bare loop: QSqlQuery forward-only, every value", bareMs);
    std::printf("  %-58s %8.2f ms  (%.2f x bare loop)  goal <= 2 x: %s\n",
                "(b) Registration::loadList + page grid model (ReadyRegData)", pageMs, ratio,
                ratio <= 2.0 ? "met" : "NOT MET");
    std::printf("  footers \"%s\" \"%s\"\n", qPrintable(model.footerText(model.columnOf(QStringLiteral("DvpName")))),
                qPrintable(model.footerText(model.columnOf(QStringLiteral("Earnestmoney")))));
    TDM::close();
    return sink < 0 ? 1 : 0;
}
