// Reloading page 0's lot list with a name filter: the real loading path (Lots::loadList into the
// lot grid's model with its columns and footer) against the plainest read of the same query.
// Goal: within 2x the bare loop.

#include "BenchSupport.h"
#include "catalogue/LotData.h"
#include "common/AppPaths.h"
#include "data/DbBuilder.h"
#include "data/TDM.h"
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
// Lots in the one announcement. The name filter matches about a third of them, so some 1,700 rows
// are read per run.
constexpr int kLots = 5000;
constexpr int kConsignors = 6;
// An odd count, so the median is the true middle run, the fifth of nine.
constexpr int kRuns = 9;
// fill() writes this id as a literal 1 in its SQL for TPubMain and TRes, so both have to change
// together or the list comes back empty.
constexpr qint64 kPubId = 1;

// Seeds one announcement, its consignors and kLots lots in a single transaction, which spares a
// commit per row. Returns false at the first statement that fails, and main then ends the run.
bool fill()
{
    QSqlDatabase db = Db::connection();
    if (!db.transaction())
        return false;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("INSERT INTO TPubMain (ID, PubCode, PubTitle) VALUES (1, '2024-01', '春季拍卖')")))
        return false;
    for (int i = 1; i <= kConsignors; ++i) {
        q.prepare(QStringLiteral("INSERT INTO TBuy (ID, UserType, Name, Code) VALUES (?, 1, ?, ?)"));
        // Ids 101 to 106; the ProvID of the lots below is drawn from the same range so that it
        // finds its consignor.
        q.addBindValue(100 + i);
        q.addBindValue(QStringLiteral("委托单位%1").arg(i));
        q.addBindValue(QStringLiteral("WT-%1").arg(i));
        if (!q.exec())
            return false;
    }
    // The text holds 房 but not 产, so a random name cannot contain the filter word 房产 by chance.
    // Only the suffix added below makes a lot match.
    static const QString hanzi = QStringLiteral("东西南北中郊城河湖山林田园新老金银铜铁玉石字画古玩珠宝"
                                                "商铺地块厂房车辆设备机器土地矿权股权专利商标仓库码头");
    QRandomGenerator rng(20240520);
    // Prepared once and run for every lot. The 11 values are bound by position, so the
    // addBindValue calls have to keep the order of the placeholders; PubID is the literal 1 in
    // front of them.
    q.prepare(QStringLiteral("INSERT INTO TRes (PubID, PMSort, ResCode, ResName, ResType, Qty, Unit, MoneyStart, "
                             "MoneyStep, ErnMoney, ProvID, SaleStu) VALUES (1,?,?,?,?,?,?,?,?,?,?,?)"));
    for (int i = 0; i < kLots; ++i) {
        // Three to eight characters, since bounded(6) yields 0 to 5.
        QString name = Bench::randomText(rng, 3 + int(rng.bounded(6)), hanzi);
        // About one lot in three is a house: the filter below finds those.
        if (rng.bounded(3) == 0)
            name += QStringLiteral("房产");
        name += QString::number(rng.bounded(1000)) + QStringLiteral("号");
        q.addBindValue(i + 1);
        q.addBindValue(QStringLiteral("2024-01-%1").arg(i + 1, 5, 10, QLatin1Char('0')));
        q.addBindValue(name);
        q.addBindValue(int(rng.bounded(14)));
        q.addBindValue(double(rng.bounded(100000)) / 100.0);
        q.addBindValue(QStringLiteral("件"));
        q.addBindValue(double(rng.bounded(10000000)) / 10000.0);
        q.addBindValue(0.5);
        q.addBindValue(double(rng.bounded(1000000)) / 100.0);
        // About one lot in four gets -1, an id no consignor has; the others get 101 to 106. The
        // list query thus meets lots both with and without a consignor.
        q.addBindValue(rng.bounded(4) == 0 ? -1 : 101 + int(rng.bounded(kConsignors)));
        q.addBindValue(int(rng.bounded(4)));
        if (!q.exec())
            return false;
    }
    return db.commit();
}

// Alternates the two bodies run by run (after one warm-up of each) so that neither gets a warmer
// cache; returns both medians in ms.
std::pair<double, double> timePair(const std::function<double()>& a, const std::function<double()>& b)
{
    // The first call of each body is discarded; it only fills the caches.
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
    // Each step needs the one before it, and || stops at the first failure: the file is built,
    // then opened, then filled through the open connection.
    if (!buildFreshDatabase(dbFile, &error) || !TDM::open(&error) || !fill()) {
        std::fprintf(stderr, "bench_catalogue: cannot build the test database: %s %s\n", qPrintable(error),
                     qPrintable(Db::connection().lastError().text()));
        return 1;
    }

    Lots::Filter filter;
    filter.codeOrName = QStringLiteral("房产");
    SqlParams params;
    // listSql returns the statement and hands back the values for its placeholders in `params`.
    // The bare loop binds these, while the page path gets the same filter object, so both search
    // for the same lots.
    const QString sql = Lots::listSql(filter, params, kPubId);

    // Counts the values that are not null. It gives the bare loop a use for every value it reads,
    // and the return statement at the end uses the sum in turn.
    qint64 sink = 0;
    int bareRows = 0;
    const auto bare = [&] {
        QElapsedTimer t;
        t.start();
        QSqlQuery q(Db::connection());
        // Set before the query is prepared and run, so that Qt need not keep rows already passed;
        // this makes it the cheapest way to read the result once.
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
        // Kept for the comparison with the model's row count after the timing.
        bareRows = rows;
        return t.nsecsElapsed() / 1e6;
    };

    RowSetModel model;
    // The columns are set once, outside the clock; each timed run replaces only the rows.
    model.setColumns(Lots::listColumns());
    const auto page = [&] {
        QElapsedTimer t;
        t.start();
        RowSet rs;
        Lots::loadList(rs, kPubId, filter);
        // Moved rather than copied, so the figure holds the loading and the model's own work but
        // no second copy of the rows.
        model.setRowSet(std::move(rs));
        return t.nsecsElapsed() / 1e6;
    };

    const auto [bareMs, pageMs] = timePair(bare, page);
    // The times are comparable only if both paths delivered the same rows. An empty result is
    // rejected too, as it would measure nothing but overhead.
    if (model.rowCount() != bareRows || bareRows == 0) {
        std::fprintf(stderr, "bench_catalogue: the model holds %d rows, the bare loop read %d\n", model.rowCount(),
                     bareRows);
        return 1;
    }
    const double ratio = pageMs / bareMs;
    std::printf(
        "bench_catalogue: one announcement of %d lots, %d consignors, name filter \"房产\" (%d rows, %d columns), "
        "median of %d runs\n",
        kLots, kConsignors, bareRows, model.rowSet().columnCount(), kRuns);
    std::printf("  %-58s %8.2f ms\n", "(a) bare loop: QSqlQuery forward-only, every value", bareMs);
    // The verdict uses the unrounded ratio: 12 ms over 8 ms is 1.50 and met, while 2.004 prints as
    // 2.00 and is still NOT MET.
    std::printf("  %-58s %8.2f ms  (%.2f x bare loop)  goal <= 2 x: %s\n",
                "(b) Lots::loadList + lot grid model (RreadyPubResList)", pageMs, ratio,
                ratio <= 2.0 ? "met" : "NOT MET");
    std::printf("  footer \"%s\"\n", qPrintable(model.footerText(model.columnOf(QStringLiteral("ResName")))));
    TDM::close();
    // `sink` only ever grows by 0 or 1, so a run that gets this far ends with 0, whether or not
    // the goal was met.
    return sink < 0 ? 1 : 0;
}
