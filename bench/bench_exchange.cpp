// The remote-site exchange against a PostgreSQL server started here on loopback:
//  - upload of 10,000 bids and 1,000 results (one central transaction: delete, insert, lot states,
//    commit) next to `psql \copy` of the same rows into the same tables, in the same run;
//  - download of one announcement with 2,000 lots and 2,000 pictures (clear, copy, commit, files
//    moved in), next to a bare read of the same pictures through the same driver.

#include "../tests/exchange/PgServer.h"
#include "../tests/support/FreshAppFolder.h"
#include "BenchSupport.h"
#include "exchange/CentralDb.h"
#include "exchange/RemoteDownload.h"
#include "exchange/RemoteUpload.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>

namespace {

// Has to be a multiple of kResults: the seeding inserts kBids / kResults bids per lot, here 10.
// With 10,500 the integer division would still give 10, and the check on the uploaded count would
// fail.
constexpr int kBids = 10000;
constexpr int kResults = 1000;
constexpr int kLots = 2000;
// Rounds of the upload comparison; the download further down has its own count of three.
constexpr int kRuns = 5;

// Runs one statement on the given connection, local or central. A failure is printed with the
// first 200 characters of the SQL; the callers below do not look at the result, so the run carries
// on after it.
bool exec(const QSqlDatabase& db, const QString& sql, const SqlParams& params = {})
{
    QString error;
    if (!Db::exec(sql, params, &error, nullptr, nullptr, db)) {
        std::fprintf(stderr, "failed: %s\n%s\n", qPrintable(sql.left(200)), qPrintable(error));
        return false;
    }
    return true;
}

// Returns the bytes of a JPEG whose gradient offset and noise both derive from `seed`, so the same
// seed gives the same picture and different seeds give different ones.
QByteArray picture(int seed)
{
    // A photograph-like picture: gradients and noise, about the size of a lot picture in a catalogue.
    QImage img(480, 360, QImage::Format_RGB32);
    QRandomGenerator rng{quint32(seed)};
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const int n = int(rng.bounded(40));
            // The remainder keeps each channel within 0 to 255 and turns the gradients into
            // repeating bands: x = 479 with seed 49 gives 528, which wraps to 16.
            line[x] = qRgb((x + seed) % 256, (y * 2 + n) % 256, (x + y + n) % 256);
        }
    }
    QByteArray bytes;
    // The buffer writes straight into `bytes`, so the array holds the finished file once save()
    // returns.
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG", 80);
    return bytes;
}

// Quotes one value for PostgreSQL's CSV format, doubling the quotes inside it: a"b becomes "a""b".
QString csvField(const QVariant& v)
{
    // PostgreSQL reads an unquoted empty field as NULL and a quoted one as an empty string, so
    // null has to leave without quotes for the two to stay distinct.
    if (v.isNull())
        return {};
    QString s = v.toString();
    s.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// The local rows of `sql` as a CSV file for psql.
bool writeCsv(const QString& sql, const QString& path)
{
    RowSet rs;
    if (!Db::load(rs, sql))
        return false;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // The cells keep the column order of the SELECT, which has to be the order of the column list
    // given to \copy, as the file carries no header line.
    for (const auto& row : rs.rows) {
        QStringList cells;
        for (const QVariant& v : row)
            cells << csvField(v);
        f.write(cells.join(QLatin1Char(',')).toUtf8() + '\n');
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // An empty reason means a server can be run here; otherwise the reason is printed and nothing
    // is started.
    const QString why = PgServer::unavailableReason();
    if (!why.isEmpty()) {
        std::fprintf(stderr, "bench_exchange: %s\n", qPrintable(why));
        return 1;
    }
    PgServer server;
    QString error;
    // The central database is created on the running server, so start() has to succeed first.
    if (!server.start(&error) || !server.createCentral(QStringLiteral("ARVL"), &error)) {
        std::fprintf(stderr, "bench_exchange: %s\n", qPrintable(error));
        return 1;
    }
    FreshAppFolder local;
    if (!local.ok)
        return 1;
    CentralDb central;
    if (!central.open(server.settings(), &error)) {
        std::fprintf(stderr, "bench_exchange: %s\n", qPrintable(error));
        return 1;
    }
    // QSqlDatabase is a handle: this copy shares the connection held by `central`, so what is done
    // through `hq` happens in the session that the upload and download use.
    QSqlDatabase hq = central.db();

    // ---- Upload -------------------------------------------------------------------------------
    {
        // One transaction around all 12,000 local rows (1,000 lots, 1,000 results and 10,000
        // bids), which spares a commit for every insert.
        TransactionGuard guard;
        exec(Db::connection(), QStringLiteral("INSERT INTO TPubMain (ID, PubCode) VALUES (1, 'GG-1')"));
        QSqlQuery lot(Db::connection());
        lot.prepare(QStringLiteral("INSERT INTO TRes (ID, PubID, PMSort, ResCode, SaleStu) VALUES (?, 1, ?, ?, ?)"));
        QSqlQuery bid(Db::connection());
        bid.prepare(
            QStringLiteral("INSERT INTO TSaleDetailed (PubID, PubNo, ResID, PMSort, OcrOrder, JPTimes, OcrTime, "
                           "HPCode, DvpID, ZCR, PMZC, JDR, JDJG, PMAddress, Price, Total) VALUES (1, 'GG-1', ?, ?, "
                           "?, ?, ?, ?, ?, '王拍卖师', '主持人', '监督人', '市监局', '市民中心', ?, ?)"));
        QSqlQuery result(Db::connection());
        result.prepare(QStringLiteral(
            "INSERT INTO TSaleSuccess (BillID, PubID, ResID, PMSort, ResTYpe, SaleType, DvpID, DvpName, HpCode, "
            "ResCode, "
            "Qty, Price, Total, OcrTime, SaleYear, SaleMonth, SaleQuarter, DVPCustRate, PRVCustRate, DVPCustTotal, "
            "PRVCustTotal, BXCust, TLCust, OtherCust) VALUES (?, 1, ?, ?, 0, ?, 901, '张三', 8, ?, 1, ?, ?, ?, '2025', "
            "'03', '1季', 0.05, 0.03, ?, ?, 10, 5, 2)"));
        // Each pass writes one lot, its one result and its bids, tied together by using i as the
        // lot's ID, as ResID and as PMSort.
        for (int i = 1; i <= kResults; ++i) {
            lot.addBindValue(i);
            lot.addBindValue(i);
            lot.addBindValue(QStringLiteral("L-%1").arg(i));
            // Every seventh lot gets state 2 instead of 1, and the result's SaleType below follows
            // the same rule, so the two tables agree and the upload has more than one state to
            // carry over.
            lot.addBindValue(i % 7 == 0 ? 2 : 1);
            lot.exec();
            // The minute is i % 60 and the hour moves on after 600 lots, so i = 1000 gives
            // 10:40:00.
            const QString when =
                QStringLiteral("2025-03-20 %1:%2:00").arg(9 + i / 600).arg(i % 60, 2, 10, QLatin1Char('0'));
            result.addBindValue(QStringLiteral("2025-%1").arg(i, 4, 10, QLatin1Char('0')));
            result.addBindValue(i);
            result.addBindValue(i);
            result.addBindValue(i % 7 == 0 ? 2 : 1);
            result.addBindValue(QStringLiteral("L-%1").arg(i));
            result.addBindValue(100.0 + i);
            result.addBindValue(100.0 + i);
            result.addBindValue(when);
            result.addBindValue(5000.0 + i);
            result.addBindValue(3000.0 + i);
            result.exec();
            // Ten bids per lot. Paddle and bidder id move in step through three pairs: b = 10
            // gives paddle 9 and bidder 902.
            for (int b = 1; b <= kBids / kResults; ++b) {
                bid.addBindValue(i);
                bid.addBindValue(i);
                bid.addBindValue(b);
                bid.addBindValue(b);
                bid.addBindValue(when);
                bid.addBindValue(8 + b % 3);
                bid.addBindValue(901 + b % 3);
                bid.addBindValue(90.0 + b);
                bid.addBindValue(90.0 + b);
                bid.exec();
            }
        }
        // Committed before the CSV files are written and the upload runs, so both start from the
        // same stored rows.
        guard.commit();
    }
    // The centre needs the same lots under the same ids, as the upload also sets lot states there.
    // SaleStu is left out here, since it comes from the local side.
    for (int i = 1; i <= kResults; ++i)
        exec(hq, QStringLiteral("INSERT INTO TRes (ID, PubID, PMSort, ResCode) VALUES (?, 1, ?, ?)"),
             {i, i, QStringLiteral("L-%1").arg(i)});

    QTemporaryDir work;
    // Taken from the upload itself, so the CSV files and the \copy commands carry the columns it
    // sends and follow when those lists change.
    const QStringList& bidCols = RemoteUpload::bidColumns();
    const QStringList& resultCols = RemoteUpload::resultColumns();
    const QString bidsCsv = work.filePath(QStringLiteral("bids.csv"));
    const QString resultsCsv = work.filePath(QStringLiteral("results.csv"));
    writeCsv(QStringLiteral("SELECT ") + bidCols.join(QLatin1Char(',')) +
                 QStringLiteral(" FROM TSaleDetailed ORDER BY ID"),
             bidsCsv);
    // The extra 0 is the value for EnsureStu, which the \copy command for this table names as its
    // last column.
    writeCsv(QStringLiteral("SELECT ") + resultCols.join(QLatin1Char(',')) +
                 QStringLiteral(", 0 FROM TSaleSuccess ORDER BY ID"),
             resultsCsv);

    // Runs psql once with the given commands and returns the milliseconds from before its start to
    // its end, so process start-up and login are included. A failure is printed, but the time is
    // returned all the same.
    const auto runPsql = [&](const QStringList& commands) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // psql takes the password from this variable and so does not stop to ask for it.
        env.insert(QStringLiteral("PGPASSWORD"), server.password());
        p.setProcessEnvironment(env);
        // -X skips a personal psqlrc file that could change the behaviour, and ON_ERROR_STOP makes
        // a failed command show in the exit code, which is checked below.
        QStringList args = {QStringLiteral("-X"), QStringLiteral("-q"),
                            QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                            QStringLiteral("-h"), QStringLiteral("127.0.0.1"),
                            QStringLiteral("-p"), QString::number(server.port()),
                            QStringLiteral("-U"), server.user(),
                            QStringLiteral("-d"), QStringLiteral("ARVL")};
        // Each command gets its own -c, as a backslash command such as \copy cannot share one with
        // other SQL. psql runs them in order over one connection.
        for (const QString& c : commands)
            args << QStringLiteral("-c") << c;
        QElapsedTimer t;
        t.start();
        p.start(server.binDir() + QStringLiteral("/psql"), args);
        // Waits at most two minutes for psql to finish.
        p.waitForFinished(120000);
        const double ms = double(t.nsecsElapsed()) / 1e6;
        if (p.exitCode() != 0)
            std::fprintf(stderr, "psql: %s\n", p.readAllStandardError().constData());
        return ms;
    };

    QList<double> ours, copies, connects;
    const QList<qint64> pubs = {1};
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer t;
        t.start();
        const RemoteUpload::Result r = RemoteUpload::run(central, pubs, {});
        ours << double(t.nsecsElapsed()) / 1e6;
        // The counts are checked as well as the outcome: the ratio means something only if the
        // upload moved exactly the rows that psql copies.
        if (!r.ok || r.bids != kBids || r.results != kResults) {
            std::fprintf(stderr, "upload failed: %s %s\n", qPrintable(r.error.message), qPrintable(r.error.detail));
            return 1;
        }
        // \copy only appends, so the rows just uploaded have to go first or the copy would add
        // them a second time.
        exec(hq, QStringLiteral("DELETE FROM TSaleDetailed"));
        exec(hq, QStringLiteral("DELETE FROM TSaleSuccess"));
        copies << runPsql({QStringLiteral("\\copy TSaleDetailed (") + bidCols.join(QLatin1Char(',')) +
                               QStringLiteral(") FROM '") + bidsCsv + QStringLiteral("' WITH (FORMAT csv)"),
                           QStringLiteral("\\copy TSaleSuccess (") + resultCols.join(QLatin1Char(',')) +
                               QStringLiteral(",EnsureStu) FROM '") + resultsCsv +
                               QStringLiteral("' WITH (FORMAT csv)")});
        // A run that does next to nothing, which gives the cost of starting psql and logging in.
        // It is subtracted from the copy below.
        connects << runPsql({QStringLiteral("SELECT 1")});
        // Empties the tables again, so that every upload starts from the same state as the first.
        exec(hq, QStringLiteral("DELETE FROM TSaleDetailed"));
        exec(hq, QStringLiteral("DELETE FROM TSaleSuccess"));
    }
    const double o = Bench::median(ours), c = Bench::median(copies), s = Bench::median(connects);
    // Prints the next to last part of the path: for a folder ending in /16/bin that is 16.
    std::printf("upload of %d bids + %d results (median of %d runs, PostgreSQL %s on loopback):\n", kBids, kResults,
                kRuns, qPrintable(server.binDir().section(QLatin1Char('/'), -2, -2)));
    std::printf("  RemoteUpload::run (delete, insert, %d lot states, commit): %8.1f ms\n", kResults, o);
    std::printf("  psql \\copy of the same rows (whole psql run):              %8.1f ms  -> ratio %.2f x (goal <= 2)\n",
                c, o / c);
    // With 120 ms for the upload, 90 ms for psql and 30 ms for its start-up, the copy alone is 60
    // ms and the ratio 2.00. The floor of 0.1 keeps the division valid when the two psql medians
    // are nearly equal or even reversed.
    std::printf(
        "  of which psql start-up and connection (psql -c 'SELECT 1'): %7.1f ms; copy alone %.1f ms -> %.2f x\n", s,
        c - s, o / std::max(0.1, c - s));

    // ---- Download -----------------------------------------------------------------------------
    exec(hq, QStringLiteral("DELETE FROM TRes"));
    exec(hq, QStringLiteral("INSERT INTO TPubMain (ID, PubCode, PMHName) VALUES (7, 'GG-7', '大型专场')"));
    qint64 pictureBytes = 0;
    {
        QSqlQuery lot(hq);
        lot.prepare(QStringLiteral("INSERT INTO TRes (ID, PubID, PMSort, ResCode, ResName, MoneyStart, MoneyStep) "
                                   "VALUES (?, 7, ?, ?, ?, 10, 1)"));
        QSqlQuery fj(hq);
        fj.prepare(
            QStringLiteral("INSERT INTO TResFJ (ID, MainID, FJName, FJType, AsMainMap, ResFJ) VALUES (?, ?, ?, 0, "
                           "true, ?)"));
        QSqlQuery para(hq);
        para.prepare(QStringLiteral(
            "INSERT INTO TResPara (ResID, ParaName, ParaType, ParaValue) VALUES (?, '面积', '数值', ?)"));
        // All 6,000 rows (a lot, a picture and a parameter for each of the 2,000 lots) go in with
        // one commit.
        hq.transaction();
        // Fifty different pictures are encoded once and reused in turn, so each is stored 40
        // times. The centre still holds 2,000 full pictures without 2,000 encodings.
        QList<QByteArray> pics;
        for (int i = 0; i < 50; ++i)
            pics << picture(i);
        for (int i = 1; i <= kLots; ++i) {
            // Lots take the ids 10001 to 12000 and pictures 50001 to 52000; a picture's MainID has
            // to repeat its lot's id, as that is how the bare read below finds it.
            lot.addBindValue(10000 + i);
            lot.addBindValue(i);
            lot.addBindValue(QStringLiteral("D-%1").arg(i));
            lot.addBindValue(QStringLiteral("拍品%1").arg(i));
            lot.exec();
            const QByteArray& pic = pics.at(i % pics.size());
            // The total stored, which the bare read is checked against and the MB/s figure is
            // worked out from.
            pictureBytes += pic.size();
            fj.addBindValue(50000 + i);
            fj.addBindValue(10000 + i);
            fj.addBindValue(QStringLiteral("照片%1").arg(i));
            fj.addBindValue(pic);
            fj.exec();
            para.addBindValue(10000 + i);
            para.addBindValue(QString::number(100 + i));
            para.exec();
        }
        hq.commit();
    }
    QElapsedTimer t;
    t.start();
    {
        // Reads the pictures over the same connection as the download but keeps nothing, so it
        // shows what the transfer alone costs.
        QSqlQuery q(hq);
        q.setForwardOnly(true);
        q.exec(QStringLiteral("SELECT ID, ResFJ FROM TResFJ WHERE MainID IN (SELECT ID FROM TRes WHERE PubID = 7)"));
        qint64 n = 0;
        while (q.next())
            n += q.value(1).toByteArray().size();
        // A difference is reported, but the run goes on.
        if (n != pictureBytes)
            std::fprintf(stderr, "read %lld of %lld picture bytes\n", n, pictureBytes);
    }
    const double bare = double(t.nsecsElapsed()) / 1e6;

    QList<double> downs;
    for (int run = 0; run < 3; ++run) {
        // A new object for every run, so no state of an earlier download carries over.
        RemoteDownload dl(central);
        ExchangeError e;
        t.restart();
        // clear() comes first and is timed too: from the second run on it has to remove what the
        // previous download left. The download is not tried if clearing fails.
        if (!dl.clear({}, &e) || dl.download({7}, {}, &e) != RemoteDownload::Outcome::Done) {
            std::fprintf(stderr, "download failed: %s %s\n", qPrintable(e.message), qPrintable(e.detail));
            return 1;
        }
        downs << double(t.nsecsElapsed()) / 1e6;
    }
    // Counted on disk after the last run, so the line printed shows how many picture files really
    // arrived rather than how many were seeded.
    const int files = int(QDir(Arv::appPath(QStringLiteral("DB/FJImage"))).entryList(QDir::Files).size());
    std::printf("download of one announcement with %d lots and %d pictures (%.1f MB), median of 3 runs:\n", kLots,
                files, double(pictureBytes) / 1048576.0);
    // The rate uses the median time: 100 MB in 2,000 ms prints as 50.0 MB/s.
    std::printf("  RemoteDownload clear + download + commit + files moved in: %8.1f ms (%.1f MB/s)\n",
                Bench::median(downs), double(pictureBytes) / 1048576.0 / (Bench::median(downs) / 1000.0));
    // Measured once and before the downloads, unlike the median above it.
    std::printf("  bare read of the same pictures through QPSQL:              %8.1f ms\n", bare);
    return 0;
}
