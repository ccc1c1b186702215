// Loading and sorting a large list: the grid model against the plainest possible read of the same
// query. Goals: RowSet + model load within 2x the bare loop; a sort of 100,000 rows within 100 ms.

#include "BenchSupport.h"
#include "data/RowSet.h"
#include "widgets/RowSetModel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {
// Both the number of rows fill() inserts and the number main() demands back from Db::load, so a
// short load ends the run before any sort is timed.
constexpr int kRows = 100000;
constexpr int kRuns = 5;
const char* const kConnection = "bench_grid";
const QString kQuery = QStringLiteral("SELECT ID, PMSort, ResName, MoneyStart, Qty, RegTime, ResCode FROM TRes");

// Fetches the connection by name at each use instead of keeping a handle, so main() must have
// registered it under kConnection first.
QSqlDatabase db()
{
    return QSqlDatabase::database(QLatin1String(kConnection));
}

// Returns false at the first statement that fails; otherwise the result is that of the final
// commit.
bool fill()
{
    QSqlQuery q(db());
    if (!q.exec(QStringLiteral("CREATE TABLE TRes (ID INTEGER PRIMARY KEY AUTOINCREMENT, PMSort INTEGER, "
                               "ResName TEXT, MoneyStart REAL, Qty REAL, RegTime TEXT, ResCode TEXT)")))
        return false;
    static const QString hanzi = QStringLiteral("东西南北中郊城河湖山林田园新老金银铜铁玉石字画古玩珠宝"
                                                "房产商铺地块厂房车辆设备机器土地矿权股权专利商标仓库码头");
    // A fixed seed gives the same sequence of numbers in each run, so timings from different runs
    // stay comparable.
    QRandomGenerator rng(20240506);
    // One transaction spans all the inserts. Without it SQLite would commit after every row, and
    // building the table would take far longer.
    db().transaction();
    q.prepare(QStringLiteral("INSERT INTO TRes (PMSort, ResName, MoneyStart, Qty, RegTime, ResCode) "
                             "VALUES (?,?,?,?,?,?)"));
    const QDateTime start(QDate(2020, 1, 1), QTime(8, 0));
    for (int i = 0; i < kRows; ++i) {
        // bounded(6) yields 0 to 5, so the last argument runs from 3 to 8.
        QString name = Bench::randomName(rng, hanzi, 3 + int(rng.bounded(6)));
        name += QString::number(rng.bounded(1000)) + QStringLiteral("号");
        q.bindValue(0, i + 1);
        q.bindValue(1, name);
        // Gives 0 to 999.9999 in steps of 0.0001, which fits the four decimals of the MoneyStart
        // column's format in columns().
        q.bindValue(2, double(rng.bounded(10000000)) / 10000.0);
        q.bindValue(3, double(rng.bounded(100000)) / 100.0);
        // The offset stays below 100,000,000 seconds, a little over three years. The text has
        // fixed width with the year first, so plain text order is also time order.
        q.bindValue(4, start.addSecs(qint64(rng.bounded(100000000))).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        // Zero-padded to six digits: i = 42 gives P000042, and the last row gives P099999.
        q.bindValue(5, QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0')));
        if (!q.exec())
            return false;
    }
    return db().commit();
}

// Runs `body` kRuns times (after one warm-up) and returns the median in ms.
double timeIt(const std::function<double()>& body)
{
    // The warm-up result is dropped. Each body returns its own measurement rather than being timed
    // here, which lets it keep preparation such as copying rows outside the timed span.
    body();
    QList<double> ms;
    for (int i = 0; i < kRuns; ++i)
        ms << body();
    return Bench::median(ms);
}

// Six specs for the seven columns of kQuery: ID is selected and loaded but has no spec here. The
// field names must match those in the query, as sortTime() looks its column up by them.
QList<ColumnSpec> columns()
{
    return {
        ColumnSpec::number(QStringLiteral("PMSort"), QStringLiteral("交易序号"), QStringLiteral("0"))
            .textFooter(QStringLiteral("合计")),
        ColumnSpec::text(QStringLiteral("ResName"), QStringLiteral("拍品名称")).countFooter(QStringLiteral("0条")),
        ColumnSpec::number(QStringLiteral("MoneyStart"), QStringLiteral("起始价(万)"), QStringLiteral("0.0000"))
            .sumFooter(),
        ColumnSpec::number(QStringLiteral("Qty"), QStringLiteral("数量"), QStringLiteral("0.00")),
        ColumnSpec::text(QStringLiteral("RegTime"), QStringLiteral("时间")),
        ColumnSpec::text(QStringLiteral("ResCode"), QStringLiteral("拍品编码")),
    };
}

void line(const char* what, double ms, const QString& note)
{
    std::printf("  %-52s %9.1f ms  %s\n", what, ms, qPrintable(note));
}

// For example, 150 ms against a base of 100 ms gives "(1.50 x bare loop)".
QString ratio(double ms, double base)
{
    return QStringLiteral("(%1 x bare loop)").arg(ms / base, 0, 'f', 2);
}

QString goal(bool met, const QString& text)
{
    return QStringLiteral("goal %1: %2").arg(text, met ? QStringLiteral("met") : QStringLiteral("NOT MET"));
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    {
        // The handle d lives only in this block; later code reaches the same open connection
        // through db().
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(kConnection));
        d.setDatabaseName(dir.filePath(QStringLiteral("bench.db")));
        // The order matters: the directory must exist before the file can be opened, and fill()
        // needs the open connection.
        if (!dir.isValid() || !d.open() || !fill()) {
            std::fprintf(stderr, "bench_grid: cannot build the test database: %s\n", qPrintable(d.lastError().text()));
            return 1;
        }
    }

    // Collects the count of non-null values from the bare loop, so that the values read there have
    // a use.
    qint64 sink = 0;
    const double bare = timeIt([&] {
        QElapsedTimer t;
        t.start();
        QSqlQuery q(db());
        // Forward-only spares Qt from caching rows already passed. Without it the baseline would
        // be slower and the ratios would look better than they are.
        q.setForwardOnly(true);
        q.exec(kQuery);
        const int n = q.record().count();
        qint64 seen = 0;
        while (q.next())
            for (int i = 0; i < n; ++i)
                seen += q.value(i).isNull() ? 0 : 1;
        sink += seen;
        return t.nsecsElapsed() / 1e6;
    });

    // Keeps the rows of the last run. They serve the row count check below and are the source of
    // the copies handed to the model in the later timings.
    RowSet loaded;
    const double load = timeIt([&] {
        QElapsedTimer t;
        t.start();
        RowSet rs;
        Db::load(rs, kQuery, {}, nullptr, db());
        // Read before the move, so handing the rows to loaded is not part of the load time.
        const double ms = t.nsecsElapsed() / 1e6;
        loaded = std::move(rs);
        return ms;
    });
    if (loaded.rowCount() != kRows) {
        std::fprintf(stderr, "bench_grid: loaded %d rows, expected %d\n", loaded.rowCount(), kRows);
        return 1;
    }

    RowSetModel model;
    model.setColumns(columns());
    const double loadAndModel = timeIt([&] {
        QElapsedTimer t;
        t.start();
        RowSet rs;
        Db::load(rs, kQuery, {}, nullptr, db());
        model.setRowSet(std::move(rs));
        return t.nsecsElapsed() / 1e6;
    });
    const double modelOnly = timeIt([&] {
        RowSet copy = loaded;
        // Copying a RowSet shares its rows until one side writes. Detaching here makes the deep
        // copy before the timer starts; otherwise the model's first write to them would pay for it
        // inside the measurement.
        copy.rows.detach();
        QElapsedTimer t;
        t.start();
        model.setRowSet(std::move(copy));
        return t.nsecsElapsed() / 1e6;
    });

    // Each sort starts from query order with rows the model owns alone, as after a reload.
    const auto sortTime = [&](const QString& field, Qt::SortOrder order) {
        return timeIt([&] {
            RowSet copy = loaded;
            copy.rows.detach();
            // Handing over fresh rows in each run matters because a second sort would otherwise
            // meet data the first had already ordered.
            model.setRowSet(std::move(copy));
            QElapsedTimer t;
            t.start();
            model.sort(model.columnOf(field), order);
            return t.nsecsElapsed() / 1e6;
        });
    };
    const double sortText = sortTime(QStringLiteral("ResName"), Qt::AscendingOrder);
    const double sortTextDesc = sortTime(QStringLiteral("ResName"), Qt::DescendingOrder);
    const double sortNumber = sortTime(QStringLiteral("MoneyStart"), Qt::AscendingOrder);
    const double sortDate = sortTime(QStringLiteral("RegTime"), Qt::AscendingOrder);

    std::printf("bench_grid: %d rows x %d columns (SQLite temp file), median of %d runs\n", kRows,
                int(loaded.columns.size()), kRuns);
    line("(a) bare loop: QSqlQuery forward-only, every value", bare, QString());
    line("(b) Db::load into a RowSet", load, ratio(load, bare));
    line("    RowSetModel::setRowSet (footers computed)", modelOnly, QString());
    // The goal is tested on load and model together: with a bare loop of 60 ms, anything up to 120
    // ms is met. A missed goal is only printed; the exit code stays 0.
    line("    Db::load + RowSetModel::setRowSet", loadAndModel,
         ratio(loadAndModel, bare) + QLatin1String("  ") +
             goal(loadAndModel <= 2 * bare, QStringLiteral("<= 2 x bare loop")));
    line("(c) sort by ResName (Chinese text), ascending", sortText, goal(sortText <= 100, QStringLiteral("<= 100 ms")));
    line("    sort by ResName (Chinese text), descending", sortTextDesc,
         goal(sortTextDesc <= 100, QStringLiteral("<= 100 ms")));
    line("    sort by MoneyStart (number)", sortNumber, goal(sortNumber <= 100, QStringLiteral("<= 100 ms")));
    line("    sort by RegTime (date text)", sortDate, goal(sortDate <= 100, QStringLiteral("<= 100 ms")));
    Q_UNUSED(sink);
    return 0;
}
