// The remote-site exchange against a real PostgreSQL server started by the test: download, upload,
// a server lost in the middle of an upload, a cancelled or failing download.
#include "ExchangeTestSupport.h"

#include "exchange/RemoteDownload.h"
#include "exchange/RemoteUpload.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QSqlError>

#include <ctime>

using namespace ExchangeTest;

// Each test starts from the same two sides: init recreates the central database and seeds it, then
// sets up a local folder holding an older sale. The tests drive RemoteDownload and RemoteUpload
// through a CentralDb and check the outcome over separate connections, the local one through Db
// and the central one through seedDb. The server itself is shared by the whole run.
class TestExchange : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void schemaScriptsDeclareTheSameColumns();
    void roundTrip_data();
    void roundTrip();
    void listShowsTheTwentyNewest();
    void everyAnnouncementIsCheckedForCentralResults();
    void serverLostMidUpload_data();
    void serverLostMidUpload();
    void stoppedDownloadKeepsLocalData_data();
    void stoppedDownloadKeepsLocalData();

private:
    // Connects as the exchange windows would, with the settings of the test server.
    bool openCentral(CentralDb& central, const QString& driver = QStringLiteral("QPSQL"));
    QSqlDatabase seedDb();
    void putOldLocalData();
    bool download(CentralDb& central, const QList<qint64>& pubs = {101, 102});
    void recordSale();

    // One server for all tests, since initdb is slow. Only the database inside it is made anew for
    // each test.
    PgServer m_server;
    // The local site of the current test, replaced in init and released in cleanup.
    std::unique_ptr<FreshAppFolder> m_local;
};

// A skip or failure here keeps the other tests from running, so they may rely on a running server.
void TestExchange::initTestCase()
{
    ARV_START_CENTRAL_SERVER(m_server);
}

// Runs before every data row too. A table renamed by one row is therefore back for the next,
// because createCentral drops the whole database. The old local data comes last, as it needs the
// new local folder.
void TestExchange::init()
{
    QString error;
    QVERIFY2(m_server.createCentral(QStringLiteral("ARVL"), &error), qPrintable(error));
    QVERIFY2(CentralSeed::seed(seedDb(), &error), qPrintable(error));
    m_local = std::make_unique<FreshAppFolder>();
    QVERIFY(m_local->ok);
    QVERIFY(m_local->dbFile.endsWith(QStringLiteral("DB/YDZYDB.dat")));
    putOldLocalData();
}

// The seed connection has to go as well: the next createCentral ends its session on the server,
// and seedDb could otherwise hand out a handle that still calls itself open.
void TestExchange::cleanup()
{
    m_local.reset();
    if (QSqlDatabase::contains(QStringLiteral("seed"))) {
        QSqlDatabase::database(QStringLiteral("seed"), false).close();
        QSqlDatabase::removeDatabase(QStringLiteral("seed"));
    }
}

// Returns the open connection if there is one and connects otherwise. A test that stops the server
// closes the connection first, and the next call then reaches the restarted server.
QSqlDatabase TestExchange::seedDb()
{
    if (QSqlDatabase::contains(QStringLiteral("seed")) &&
        QSqlDatabase::database(QStringLiteral("seed"), false).isOpen())
        return QSqlDatabase::database(QStringLiteral("seed"), false);
    return m_server.connect(QStringLiteral("ARVL"), QStringLiteral("seed"));
}

// The reason is printed here, since the caller's QVERIFY only shows that the call returned false.
bool TestExchange::openCentral(CentralDb& central, const QString& driver)
{
    QString error;
    if (!central.open(m_server.settings(driver), &error)) {
        qWarning("central connection failed: %s", qPrintable(error));
        return false;
    }
    return true;
}

// What a remote site holds before a new download: its previous sale, with a result never uploaded,
// and files of the same names as the central ones.
void TestExchange::putOldLocalData()
{
    // Announcement 55 does not exist centrally, so any row of it left after a download shows that
    // clearing missed a table.
    QVERIFY(Db::exec(QStringLiteral("INSERT INTO TPubMain (ID, PubCode) VALUES (55, 'OLD-55')")));
    QVERIFY(Db::exec(QStringLiteral("INSERT INTO TRes (ID, PubID, PMSort, ResCode) VALUES (5501, 55, 1, 'O-1')")));
    QVERIFY(Db::exec(QStringLiteral("INSERT INTO TSaleSuccess (PubID, ResID, BillID, SaleType, Total) "
                                    "VALUES (55, 5501, '2024-0001', 1, 12.5)")));
    // TBuyLinker and TResHP get rows to be cleared. The download puts nothing back into them, so
    // roundTrip expects both to be empty.
    QVERIFY(Db::exec(QStringLiteral("INSERT INTO TBuyLinker (MainID, Name) VALUES (1, '旧联系人')")));
    QVERIFY(Db::exec(QStringLiteral("INSERT INTO TResHP (ResID, HPCode) VALUES (5501, 3)")));
    QDir().mkpath(Arv::appPath(QStringLiteral("DB/FJImage")));
    QDir().mkpath(Arv::appPath(QStringLiteral("DB/ModelFile")));
    // The old sale's letter (a result of that ID comes down again, but it is another sale).
    QDir().mkpath(Arv::appPath(QStringLiteral("DB/SaleEnDoc")));
    // The three files meet different fates in roundTrip: 501.JPG is overwritten with the central
    // picture, 8.JPG goes because template 8 has no picture centrally, and 1.RVF goes with the
    // result it belonged to.
    for (const QString& f : {QStringLiteral("DB/FJImage/501.JPG"), QStringLiteral("DB/ModelFile/8.JPG"),
                             QStringLiteral("DB/SaleEnDoc/1.RVF")}) {
        QFile file(Arv::appPath(f));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("stale");
    }
}

// clear comes before download, as in the real sequence. The empty progress object neither reports
// nor cancels.
bool TestExchange::download(CentralDb& central, const QList<qint64>& pubs)
{
    RemoteDownload dl(central);
    ExchangeError error;
    if (!dl.clear({}, &error) || dl.download(pubs, {}, &error) != RemoteDownload::Outcome::Done) {
        qWarning("download failed: %s %s", qPrintable(error.message), qPrintable(error.detail));
        return false;
    }
    return true;
}

// The floor's work at the remote site: bids on three lots; 1001 sold, 1002 not sold, 2001 sold and
// then abandoned (the lot waits again).
void TestExchange::recordSale()
{
    const QString bid =
        QStringLiteral("INSERT INTO TSaleDetailed (PubID, PubNo, ResID, PMSort, OcrOrder, JPTimes, OcrTime, "
                       "HPCode, DvpID, ZCR, PMZC, JDR, JDJG, PMAddress, Price, Total) "
                       "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    // One order number fills both OcrOrder and JPTimes, and one amount both Price and Total.
    // Paddle 8 belongs to bidder 901; the other paddle used here, 9, belongs to 902.
    const auto addBid = [&](qint64 pub, const QString& code, qint64 res, int order, int hp, double total,
                            const QString& when) {
        QVERIFY(Db::exec(bid, {pub, code, res, 1, order, order, when, hp, hp == 8 ? 901 : 902,
                               QStringLiteral("王拍卖师"), QStringLiteral("主持人"), QStringLiteral("监督人"),
                               QStringLiteral("市监局"), QStringLiteral("市民中心"), total, total}));
    };
    // Three bids on lot 1001 and one on 2001 make the 4 bids that roundTrip expects to be
    // uploaded. Lot 1002 gets none.
    addBid(101, QStringLiteral("GG-2025-01"), 1001, 1, 8, 500, QStringLiteral("2025-03-20 09:31:05"));
    addBid(101, QStringLiteral("GG-2025-01"), 1001, 2, 9, 510, QStringLiteral("2025-03-20 09:31:40"));
    addBid(101, QStringLiteral("GG-2025-01"), 1001, 3, 8, 520, QStringLiteral("2025-03-20 09:32:10"));
    addBid(102, QStringLiteral("GG-2025-02"), 2001, 1, 9, 3.6, QStringLiteral("2025-03-21 14:05:00"));

    // SaleType is 1 for sold, 2 for not sold and 3 for abandoned, as the three inserts below use
    // it.
    const QString result =
        QStringLiteral("INSERT INTO TSaleSuccess (BillID, PubID, ResID, PMSort, ResTYpe, SaleType, DvpID, DvpName, "
                       "HpCode, ResCode, Qty, "
                       "Price, Total, OcrTime, SaleYear, SaleMonth, SaleQuarter, DVPCustRate, PRVCustRate, "
                       "DVPCustTotal, PRVCustTotal, "
                       "BXCust, TLCust, OtherCust) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    // The fee totals are in a unit 10000 times smaller than Total: 520 × 10000 × 0.05 = 260000 for
    // DVPCustTotal and 520 × 10000 × 0.03 = 156000 for PRVCustTotal.
    QVERIFY(Db::exec(result, {QStringLiteral("2025-0001"),
                              101,
                              1001,
                              1,
                              0,
                              1,
                              901,
                              QStringLiteral("张三"),
                              8,
                              QStringLiteral("L-1001"),
                              1200.5,
                              520,
                              520,
                              QStringLiteral("2025-03-20 09:32:30"),
                              QStringLiteral("2025"),
                              QStringLiteral("03"),
                              QStringLiteral("1季"),
                              0.05,
                              0.03,
                              260000.0,
                              156000.0,
                              1040.0,
                              50.0,
                              20.0}));
    // An unsold lot has bidder -1, paddle 0 and a single space as the name. roundTrip expects that
    // space to arrive centrally unchanged, neither trimmed nor turned into null.
    QVERIFY(Db::exec(result, {QStringLiteral("2025-0002"),
                              101,
                              1002,
                              2,
                              0,
                              2,
                              -1,
                              QStringLiteral(" "),
                              0,
                              QStringLiteral("L-1002"),
                              800.0,
                              0,
                              0,
                              QStringLiteral("2025-03-20 09:40:00"),
                              QStringLiteral("2025"),
                              QStringLiteral("03"),
                              QStringLiteral("1季"),
                              0,
                              0,
                              0,
                              0,
                              0,
                              0,
                              0}));
    // The abandoned sale keeps its buyer, price and fees in the result row, although the lot
    // itself goes back to waiting. The fees follow the same unit: 3.6 × 10000 × 0.05 = 1800.
    QVERIFY(Db::exec(result, {QStringLiteral("2025-0003"),
                              102,
                              2001,
                              1,
                              10,
                              3,
                              902,
                              QStringLiteral("李四汽车贸易有限公司"),
                              9,
                              QStringLiteral("C-2001"),
                              1.0,
                              3.6,
                              3.6,
                              QStringLiteral("2025-03-21 14:06:00"),
                              QStringLiteral("2025"),
                              QStringLiteral("03"),
                              QStringLiteral("1季"),
                              0.05,
                              0.03,
                              1800.0,
                              1080.0,
                              7.2,
                              0,
                              5.0}));
    // Every lot other than 1001 and 1002 becomes 0, which includes 2001 and also 1003. Lot 1003
    // has no result, so its local 0 must not replace the 3 it has centrally.
    QVERIFY(Db::exec(QStringLiteral("UPDATE TRes SET SaleStu = CASE ID WHEN 1001 THEN 1 WHEN 1002 THEN 2 ELSE 0 END")));
}

// Compares table names, column names and column order of the two scripts. Types are left out,
// because the dialects name them differently. No database is used.
void TestExchange::schemaScriptsDeclareTheSameColumns()
{
    // Table name -> column names, from each dialect's CREATE TABLE statements.
    const auto layout = [](const QString& script) {
        QMap<QString, QStringList> tables;
        // The body runs up to the first ");", so a type such as numeric(18,2) does not end it
        // early. A semicolon anywhere inside a table's body, even in a comment, would keep that
        // table from matching.
        const QRegularExpression create(QStringLiteral(R"(CREATE TABLE (\w+) \(([^;]*)\);)"));
        for (auto it = create.globalMatch(script); it.hasNext();) {
            const auto m = it.next();
            QStringList columns;
            for (const QString& line : m.captured(2).split(QLatin1Char('\n'))) {
                const QString t = line.trimmed();
                // The first word of a line is taken as the column name, which requires one column
                // per line. Lower case makes the comparison independent of how each script writes
                // its names.
                if (!t.isEmpty() && !t.startsWith(QLatin1String("--")))
                    columns << t.section(QLatin1Char(' '), 0, 0).toLower();
            }
            tables.insert(m.captured(1).toLower(), columns);
        }
        return tables;
    };
    const auto pg = layout(CentralDb::schemaScript(CentralDialect::PostgreSQL));
    const auto ms = layout(CentralDb::schemaScript(CentralDialect::SqlServer));
    // The fixed count keeps the comparison below meaningful: if the pattern matched nothing, two
    // empty maps would be equal. It has to be raised when a table is added to the scripts.
    QCOMPARE(pg.size(), 18);
    QCOMPARE(ms, pg);
    QVERIFY(pg.value(QStringLiteral("tresfj")).contains(QStringLiteral("resfj")));
    QVERIFY(pg.value(QStringLiteral("tfacemodel")).contains(QStringLiteral("modeltxt")));
    QVERIFY(pg.value(QStringLiteral("tpubmain")).contains(QStringLiteral("tmpselstu")));
    QVERIFY(pg.value(QStringLiteral("tsalesuccess")).contains(QStringLiteral("ensurestu")));
}

// Both rows run the same test and expect the same values, so a difference between the drivers in
// dates, numbers or blobs shows up as a failure.
void TestExchange::roundTrip_data()
{
    QTest::addColumn<QString>("driver");
    QTest::newRow("QPSQL") << QStringLiteral("QPSQL");
    // The path a SQL Server takes, here through the PostgreSQL ODBC driver against the same server.
    QTest::newRow("QODBC") << QStringLiteral("QODBC");
}

// Follows one sale through its whole life: the old local data is cleared, announcements 101 and
// 102 come down, the sale is recorded, and the results go up twice. The parts build on each other,
// as recordSale needs the downloaded lots and the second upload needs the first one's rows.
void TestExchange::roundTrip()
{
    QFETCH(QString, driver);
    // A missing driver is a failure and not a skip, so the ODBC path cannot drop out of the test
    // run unnoticed.
    if (driver == QLatin1String("QODBC") && !QSqlDatabase::isDriverAvailable(driver))
        QFAIL("the QODBC driver is missing (libqt6sql6-odbc, installed by scripts/install-deps)");
    CentralDb central;
    QVERIFY(openCentral(central, driver));

    // Download.
    RemoteDownload dl(central);
    QCOMPARE(dl.unsentResults(), 1); // the old sale's result never went up
    QStringList lines;
    ExchangeProgress progress;
    progress.report = [&lines](const QString& l) { lines << l; };
    ExchangeError error;
    QVERIFY(dl.clear(progress, &error));
    // One line is reported per table, in clearing order. stoppedDownloadKeepsLocalData relies on
    // these exact texts to cancel at a chosen table.
    QCOMPARE(lines.first(), QStringLiteral("正在清除客户端数据表：TBuy"));
    QCOMPARE(lines.last(), QStringLiteral("正在清除客户端数据表：TSaleSuccess"));
    RowSet list;
    QVERIFY(dl.readAnnouncements(list, &error));
    // All three seeded announcements are listed, newest first: index 0 is 102 and index 2 is the
    // old 100.
    QCOMPARE(list.rowCount(), 3);
    QCOMPARE(list.value(0, QStringLiteral("ID")).toLongLong(), 102);
    QCOMPARE(list.value(2, QStringLiteral("PubCode")).toString(), QStringLiteral("GG-2024-09"));
    lines.clear();
    // Announcement 100 is left out on purpose. The ID lists below must hold nothing of it.
    QCOMPARE(dl.download({101, 102}, progress, &error), RemoteDownload::Outcome::Done);
    QCOMPARE(lines.first(), QStringLiteral("开始处理公告数据"));
    QVERIFY(lines.contains(QStringLiteral("基本信息\\竞价显示模板下载完毕")));
    QCOMPARE(lines.last(), QStringLiteral("开始下载基本信息\\基本参数"));
    // A note does not stop the download: the outcome above is still Done.
    QCOMPARE(dl.notes().size(), 1);
    QVERIFY(dl.notes().first().contains(QStringLiteral("..\\..\\ArvFloor")));
    QVERIFY(!QFile::exists(Arv::appPath(QStringLiteral("DB/SaleEnDoc/1.RVF")))); // no letter outlives its row

    // Sorted by ID, so the lists can be compared whole; an extra row fails the test just as a
    // missing one does.
    const auto ids = [](const QString& table) {
        RowSet rs;
        Db::load(rs, QStringLiteral("SELECT ID FROM ") + table + QStringLiteral(" ORDER BY ID"));
        QList<qint64> out;
        for (const auto& r : rs.rows)
            out << r[0].toLongLong();
        return out;
    };
    const auto value = [](const QString& sql) { return TDM::GetDataBySQL(sql); };
    QCOMPARE(ids(QStringLiteral("TPubMain")), (QList<qint64>{101, 102}));
    QCOMPARE(value(QStringLiteral("SELECT FJFileName FROM TPubMain WHERE ID=101")),
             QStringLiteral("20250301093000.rvf"));
    QCOMPARE(value(QStringLiteral("SELECT FJFileName FROM TPubMain WHERE ID=102")), QString());
    QCOMPARE(value(QStringLiteral("SELECT SaleDate FROM TPubMain WHERE ID=101")),
             QStringLiteral("2025-03-20 09:30:00"));
    QCOMPARE(ids(QStringLiteral("TPubModel")), (QList<qint64>{11}));
    QCOMPARE(ids(QStringLiteral("TRes")), (QList<qint64>{1001, 1002, 1003, 2001}));
    // A small fraction has to come down without being rounded to fewer decimals.
    QCOMPARE(value(QStringLiteral("SELECT MoneyStart FROM TRes WHERE ID=1002")).toDouble(), 0.0125);
    // Joining the columns lets one comparison cover four values. SQLite writes a real number with
    // its decimal point, hence 3000.0 next to the plain integers.
    QCOMPARE(
        value(QStringLiteral("SELECT ServerCust || '/' || MoneyUnit || '/' || FaceStyle || '/' || ProvID FROM TRes "
                             "WHERE ID=1002")),
        QStringLiteral("3000.0/1/0/-1"));
    QCOMPARE(ids(QStringLiteral("TResPara")), (QList<qint64>{3101, 3201}));
    QCOMPARE(ids(QStringLiteral("TResFJ")), (QList<qint64>{501, 502, 503}));
    // The inner SELECT sorts the rows before group_concat joins them. The file name is the
    // attachment's ID plus an extension that depends on its kind: JPG for pictures, rvf for the
    // document.
    QCOMPARE(value(QStringLiteral("SELECT group_concat(FileName || ':' || AsMainMap, ',') FROM (SELECT * FROM TResFJ "
                                  "ORDER BY ID)")),
             QStringLiteral("501.JPG:1,502.rvf:0,503.JPG:1"));
    // A file that cannot be opened yields the word "missing", so it is not mistaken for an empty
    // one.
    const auto file = [](const QString& relative) {
        QFile f(Arv::appPath(relative));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing");
    };
    // This file held "stale" before the download, so equality also proves that an existing file is
    // replaced.
    QCOMPARE(file(QStringLiteral("DB/FJImage/501.JPG")), CentralSeed::jpeg(501));
    QCOMPARE(file(QStringLiteral("DB/FJImage/502.rvf")), CentralSeed::document());
    QCOMPARE(file(QStringLiteral("DB/FJImage/503.JPG")), CentralSeed::jpeg(503));
    QCOMPARE(file(QStringLiteral("DB/ModelFile/7.JPG")), CentralSeed::jpeg(7));
    // The label file is compared byte for byte: its GB18030 text and CR LF line ends must not be
    // converted on the way.
    QCOMPARE(file(QStringLiteral("DB/ModelFile/7.TXT")), CentralSeed::labelFile());
    QVERIFY(!QFile::exists(Arv::appPath(QStringLiteral("DB/ModelFile/8.JPG")))); // no picture centrally
    QVERIFY(!QFile::exists(Arv::appPath(QStringLiteral("DB/FJImage/599.JPG"))));
    // Files are first written under a .download name. None may remain once the download is done.
    QCOMPARE(QDir(Arv::appPath(QStringLiteral("DB/FJImage"))).entryList({QStringLiteral("*.download")}, QDir::Files),
             QStringList());
    QCOMPARE(ids(QStringLiteral("TRegisterMain")), (QList<qint64>{301, 302}));
    QCOMPARE(value(QStringLiteral("SELECT RegTime FROM TRegisterMain WHERE ID=301")),
             QStringLiteral("2025-03-10 10:15:30"));
    QCOMPARE(ids(QStringLiteral("TRegisterResDetail")), (QList<qint64>{3011}));
    QCOMPARE(ids(QStringLiteral("TRegisterUnionDetail")), (QList<qint64>{3012}));
    QCOMPARE(ids(QStringLiteral("TBuy")), (QList<qint64>{901, 902, 903, 904}));
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM TBuyLinker")), QStringLiteral("0"));
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM TResHP")), QStringLiteral("0"));
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM TSaleSuccess")), QStringLiteral("0"));
    RowSet words;
    // The document template stays a blob in its table and is not written to a file as the
    // attachments are.
    QVERIFY(Db::load(words, QStringLiteral("SELECT ModelContent FROM TWordModel WHERE ID=41")));
    QCOMPARE(words.value(0, 0).toByteArray(), CentralSeed::document());
    QCOMPARE(ids(QStringLiteral("TFaceModel")), (QList<qint64>{7, 8}));
    // The seed's half-way bounds have to arrive as whole numbers, with the two bands meeting at 2
    // and leaving no gap between them.
    QCOMPARE(value(QStringLiteral(
                 "SELECT group_concat(MinMoney || '-' || MaxMoney || ':' || Rate || '/' || RateZR || '/' || "
                 "BXCust || '/' || TLCust || '/' || OtherCust, ',') FROM (SELECT * FROM TCastRate ORDER "
                 "BY ID)")),
             QStringLiteral("0-2:5.0/3.0/0.2/0.1/0.05,2-1000000000:4.0/2.0/0.3/0.0/0.15"));
    QCOMPARE(ids(QStringLiteral("THP")), (QList<qint64>{1, 2, 3}));
    QCOMPARE(value(QStringLiteral("SELECT EntName || '/' || SetHPOnlyReg || '/' || SaleBillFormat || '/' || "
                                  "HPSelectGridColor || '/' || ServerCustStyle || '/' || CheckZCRInfo || '/' || BankNo "
                                  "FROM TPara")),
             QStringLiteral("华东拍卖行/1/YYYY-####/255/1/1/6222-0001"));
    QVERIFY(value(QStringLiteral("SELECT DefaultTLCust FROM TPara")).toDouble() != 88); // not a downloaded column

    // The sale, then the upload.
    recordSale();
    QSqlDatabase hq = seedDb();
    // The central lot is set to sold first, so the 0 expected after the upload can only come from
    // the upload and not from the seed.
    QVERIFY(Db::exec(QStringLiteral("UPDATE TRes SET SaleStu = 1 WHERE ID = 2001"), {}, nullptr, nullptr, nullptr, hq));
    // A confirmed result of an announcement outside the upload. It has to stay as it is through
    // both uploads.
    QVERIFY(Db::exec(QStringLiteral("INSERT INTO TSaleSuccess (PubID, ResID, BillID, SaleType, EnsureStu) "
                                    "VALUES (100, 9001, '2024-0100', 1, 1)"),
                     {}, nullptr, nullptr, nullptr, hq));
    QList<qint64> pubs;
    QVERIFY(RemoteUpload::announcements(pubs));
    QCOMPARE(pubs, (QList<qint64>{101, 102}));
    // 0 although announcement 100 has a central result, because only the announcements passed in
    // are looked at.
    QCOMPARE(RemoteUpload::centralResultsExist(central, pubs), 0);
    // The counts are those of recordSale: 4 bids and 3 results.
    RemoteUpload::Result r = RemoteUpload::run(central, pubs, {});
    QVERIFY2(r.ok, qPrintable(r.error.message + r.error.detail));
    QCOMPARE(r.bids, 4);
    QCOMPARE(r.results, 3);

    // Values pass through Exchange::localValue, so central dates can be compared in the text form
    // the local database uses.
    const auto central1 = [&hq](const QString& sql) {
        RowSet rs;
        Db::load(rs, sql, {}, nullptr, hq);
        QStringList rows;
        for (const auto& row : rs.rows) {
            QStringList cells;
            for (const QVariant& v : row)
                cells << Exchange::localValue(v).toString();
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    };
    QCOMPARE(central1(QStringLiteral("SELECT PubID, ResID, OcrOrder, HPCode, DvpID, Total, OcrTime, ZCR, JDJG FROM "
                                     "TSaleDetailed WHERE ResID = 1001 ORDER BY OcrOrder")),
             (QStringList{QStringLiteral("101|1001|1|8|901|500|2025-03-20 09:31:05|王拍卖师|市监局"),
                          QStringLiteral("101|1001|2|9|902|510|2025-03-20 09:31:40|王拍卖师|市监局"),
                          QStringLiteral("101|1001|3|8|901|520|2025-03-20 09:32:10|王拍卖师|市监局")}));
    QCOMPARE(
        central1(QStringLiteral("SELECT BillID, SaleType, HpCode, DvpName, Total, DVPCustTotal, PRVCustTotal, BXCust, "
                                "TLCust, OtherCust, OcrTime, SaleQuarter, EnsureStu FROM TSaleSuccess WHERE PubID IN "
                                "(101, 102) ORDER BY BillID")),
        (QStringList{
            QStringLiteral("2025-0001|1|8|张三|520|260000|156000|1040|50|20|2025-03-20 09:32:30|1季|0"),
            QStringLiteral("2025-0002|2|0| |0|0|0|0|0|0|2025-03-20 09:40:00|1季|0"),
            QStringLiteral("2025-0003|3|9|李四汽车贸易有限公司|3.6|1800|1080|7.2|0|5|2025-03-21 14:06:00|1季|0")}));
    // Sold, not sold, abandoned (waits again); a lot without a local result keeps its central state.
    QCOMPARE(central1(QStringLiteral("SELECT ID, SaleStu FROM TRes ORDER BY ID")),
             (QStringList{QStringLiteral("1001|1"), QStringLiteral("1002|2"), QStringLiteral("1003|3"),
                          QStringLiteral("2001|0"), QStringLiteral("9001|1")}));

    // The head office confirms; a second upload replaces, never doubles, and resets the confirmation.
    QVERIFY(Db::exec(QStringLiteral("UPDATE TSaleSuccess SET EnsureStu = 1"), {}, nullptr, nullptr, nullptr, hq));
    // Both announcements have central results by now and the answer is still 1, so it means yes
    // and is not a count.
    QCOMPARE(RemoteUpload::centralResultsExist(central, pubs), 1);
    r = RemoteUpload::run(central, pubs, {});
    QVERIFY2(r.ok, qPrintable(r.error.message + r.error.detail));
    // Three rows with a sum of 0 show both rules at once: the old rows were replaced, and the
    // confirmation set just above is gone.
    QCOMPARE(central1(QStringLiteral("SELECT count(*), sum(EnsureStu) FROM TSaleSuccess WHERE PubID IN (101, 102)")),
             QStringList{QStringLiteral("3|0")});
    // Counted over the whole table, which works because announcement 100 has no bids. Appending
    // instead of replacing would give 8.
    QCOMPARE(central1(QStringLiteral("SELECT count(*) FROM TSaleDetailed")), QStringList{QStringLiteral("4")});
    QCOMPARE(central1(QStringLiteral("SELECT BillID, EnsureStu FROM TSaleSuccess WHERE PubID = 100")),
             QStringList{QStringLiteral("2024-0100|1")});

    // Everything sent: a new download would destroy nothing unsent.
    RemoteDownload again(central);
    // The local results are still there, as the second upload has just sent them again. They no
    // longer count as unsent because they went up.
    QCOMPARE(again.unsentResults(), 0);
}

// The 25 added announcements have IDs 200 to 224. The newest 20 are 224 down to 205, so 200 to 204
// and the three seeded ones fall off the list.
void TestExchange::listShowsTheTwentyNewest()
{
    QString error;
    QVERIFY2(CentralSeed::addAnnouncements(seedDb(), 25, &error), qPrintable(error));
    CentralDb central;
    QVERIFY(openCentral(central));
    RemoteDownload dl(central);
    RowSet list;
    QVERIFY(dl.readAnnouncements(list));
    QCOMPARE(list.rowCount(), 20);
    QCOMPARE(list.value(0, QStringLiteral("ID")).toLongLong(), 224);
    QCOMPARE(list.value(19, QStringLiteral("ID")).toLongLong(), 205);
}

// The result belongs to the second announcement of the list, so a check that stopped after the
// first one would wrongly answer 0.
void TestExchange::everyAnnouncementIsCheckedForCentralResults()
{
    CentralDb central;
    QVERIFY(openCentral(central));
    // The download supplies the local announcements 101 and 102 that the list below is built from.
    QVERIFY(download(central));
    // Only the second local announcement has results centrally.
    QVERIFY(Db::exec(
        QStringLiteral("INSERT INTO TSaleSuccess (PubID, ResID, BillID, SaleType) VALUES (102, 2001, 'HQ-1', 2)"), {},
        nullptr, nullptr, nullptr, seedDb()));
    QList<qint64> pubs;
    QVERIFY(RemoteUpload::announcements(pubs));
    QCOMPARE(RemoteUpload::centralResultsExist(central, pubs), 1);
    // A result of an announcement that is no longer in the local list still counts as local.
    QVERIFY(Db::exec(QStringLiteral("INSERT INTO TSaleSuccess (PubID, ResID, SaleType) VALUES (100, 9001, 2)")));
    // The same list object is passed in again and must hold each announcement once, so its former
    // content is replaced rather than added to. Announcement 100 was never downloaded and comes
    // only from its result row.
    QVERIFY(RemoteUpload::announcements(pubs));
    QCOMPARE(pubs, (QList<qint64>{100, 101, 102}));
}

// The two rows stop the server at different depths: with bids partly sent, and with all bids sent
// but no results yet. Either way nothing may remain centrally.
void TestExchange::serverLostMidUpload_data()
{
    QTest::addColumn<bool>("duringBids");
    QTest::newRow("while the bids go up") << true;
    QTest::newRow("before the results") << false;
}

// An upload is all or nothing. A first complete upload gives the central side something to lose,
// then the local data is changed and a second upload is cut off by killing the server. After a
// restart both sides must match their snapshots, and repeating the upload must succeed.
void TestExchange::serverLostMidUpload()
{
    QFETCH(bool, duringBids);
    CentralDb central;
    QVERIFY(openCentral(central));
    QVERIFY(download(central));
    recordSale();
    QList<qint64> pubs;
    QVERIFY(RemoteUpload::announcements(pubs));
    RemoteUpload::Result r = RemoteUpload::run(central, pubs, {});
    QVERIFY(r.ok);

    // More bids than one statement carries, so the server can go while they are sent.
    QVERIFY(Db::exec(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2500) "
                       "INSERT INTO TSaleDetailed (PubID, PubNo, ResID, PMSort, OcrOrder, HPCode, Total, OcrTime) "
                       "SELECT 101, 'GG-2025-01', 1003, 3, i, 8, 100 + i, '2025-03-20 10:00:00' FROM n")));
    // The central row still holds 520. A result that slipped through in the interrupted upload
    // would show as 999 in centralState.
    QVERIFY(Db::exec(QStringLiteral("UPDATE TSaleSuccess SET Total = 999 WHERE ResID = 1001")));
    // Both snapshots are taken after the local changes and before the server goes, since they are
    // what the interrupted upload has to leave in place.
    const QString centralBefore = centralState(seedDb());
    const QString localBefore = localState();
    // Closed before the server is killed, so that seedDb opens a new session after the restart
    // instead of returning this dead one.
    QSqlDatabase::database(QStringLiteral("seed"), false).close();

    bool killed = false;
    ExchangeProgress progress;
    // This line is reported when the bids are through and the results are still to come, which is
    // the moment the second data row needs.
    progress.report = [&](const QString& line) {
        if (!duringBids && line == QStringLiteral("上传交易明细数据完成！") && !killed)
            killed = m_server.stop(true);
    };
    // The upload asks this while it works, which gives the test a hook in the middle of the bids.
    // It returns false, so the upload is not cancelled and runs into the lost server by itself.
    progress.cancelled = [&] {
        if (duringBids && !killed)
            killed = m_server.stop(true);
        return false;
    };
    // killed is checked first: if the hook was never reached, the test would otherwise blame the
    // upload for something that did not happen.
    r = RemoteUpload::run(central, pubs, progress);
    QVERIFY(killed);
    QVERIFY(!r.ok);
    // Which step notices the lost connection first depends on when the server went, so either
    // message is accepted.
    QVERIFY2(QStringList({QStringLiteral("存储数据发生错误！"), QStringLiteral("读取远程拍卖交易详细记录表发生错误！")})
                 .contains(r.error.message),
             qPrintable(r.error.message));

    QString error;
    // The server comes back on the same data and port. PostgreSQL recovers from the immediate stop
    // by replaying its log, and a transaction that was not committed has no effect.
    QVERIFY2(m_server.start(&error), qPrintable(error));
    QCOMPARE(centralState(seedDb()), centralBefore);
    QCOMPARE(localState(), localBefore);

    // With the server back the same upload goes through.
    QVERIFY(openCentral(central));
    r = RemoteUpload::run(central, pubs, {});
    QVERIFY2(r.ok, qPrintable(r.error.message + r.error.detail));
    // The 2500 generated bids plus the 4 of recordSale.
    QCOMPARE(r.bids, 2504);
}

// A row breaks one thing at most: it cancels at a progress line, damages the central database or
// damages the local side. An empty message means the outcome should be Cancelled, otherwise Failed
// with exactly that message.
void TestExchange::stoppedDownloadKeepsLocalData_data()
{
    QTest::addColumn<QString>("cancelAt");   // progress line at which the clerk presses "取消"
    QTest::addColumn<QString>("centralSql"); // what breaks on the central side
    QTest::addColumn<QString>("localSql");   // what breaks on the local side
    QTest::addColumn<QString>("message");    // empty: cancelled

    // The test recognises this line by its beginning and then expects clear itself to stop. The
    // other two cancel rows get past clear and stop inside download.
    QTest::newRow("cancel while clearing")
        << QStringLiteral("正在清除客户端数据表：TRes") << QString() << QString() << QString();
    QTest::newRow("cancel during the lots")
        << QStringLiteral("开始下载公告选择模板、拍品数据") << QString() << QString() << QString();
    QTest::newRow("cancel at the paddles")
        << QStringLiteral("开始下载基本信息\\号牌") << QString() << QString() << QString();
    // Renaming a table makes reading it fail while the tables before it still come down, so each
    // row below stops the download at another depth.
    const QString gone = QStringLiteral("ALTER TABLE %1 RENAME TO gone");
    const struct
    {
        const char* table;
        const char* message;
    } reads[] = {{"TRes", "读取远端数据TRes发生错误！"},
                 {"TResFJ", "读取远端数据TResFJ发生错误！"},
                 {"TRegisterUnionDetail", "读取远端数据TRegisterUnionDetail发生错误！"},
                 {"TBuy", "读取远端数据TBuy发生错误！"},
                 {"TWordModel", "读取远端数据TWordModel发生错误！"},
                 {"TFaceModel", "读取数据TFaceModel发生错误！"},
                 {"TCastRate", "读取数据TCastRate发生错误！"},
                 {"THP", "读取数据THP发生错误！"},
                 {"TPara", "读取数据TPara发生错误！"}};
    // The table name also serves as the row's name in the test output. The source text is UTF-8,
    // hence fromUtf8 for the message.
    for (const auto& r : reads)
        QTest::newRow(r.table) << QString() << gone.arg(QLatin1String(r.table)) << QString()
                               << QString::fromUtf8(r.message);
    // The SQLite trigger refuses any insert into TRegisterMain, which stands for a local database
    // that fails while rows are being stored.
    QTest::newRow("local row refused")
        << QString() << QString()
        << QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON TRegisterMain BEGIN SELECT RAISE(ABORT, 'full'); END")
        << QStringLiteral("存储数据TRegisterMain发生错误！");
    QTest::newRow("local table cannot take the rows")
        << QString() << QString() << QStringLiteral("ALTER TABLE TRes DROP COLUMN FaceStyle")
        << QStringLiteral("打开本地数据表TRes发生错误");
    // A folder takes the name of the temporary file for attachment 503, so that file cannot be
    // opened for writing. The word mkdir is not SQL; the test handles it itself.
    QTest::newRow("file cannot be written")
        << QString() << QString() << QStringLiteral("mkdir DB/FJImage/503.JPG.download")
        << QStringLiteral("存储数据TResFJ发生错误！");
}

// However a download ends early, the local site must look as it did before clear, with its old
// sale, the unsent result and the old files.
void TestExchange::stoppedDownloadKeepsLocalData()
{
    QFETCH(QString, cancelAt);
    QFETCH(QString, centralSql);
    QFETCH(QString, localSql);
    QFETCH(QString, message);
    if (!centralSql.isEmpty()) {
        // The change is made over the seed connection, before the exchange opens its own.
        QSqlQuery q(seedDb()); // DDL cannot be prepared on this server
        QVERIFY2(q.exec(centralSql), qPrintable(q.lastError().text()));
    }
    // mid(6) cuts off "mkdir " with its blank and leaves the path, which is relative to the
    // application folder.
    if (localSql.startsWith(QLatin1String("mkdir ")))
        QVERIFY(QDir().mkpath(Arv::appPath(localSql.mid(6))));
    else if (!localSql.isEmpty())
        QVERIFY(Db::exec(localSql));
    // Taken after the local side was prepared, because a dropped column changes what SELECT *
    // returns and would otherwise look like damage done by the download.
    const QString before = localState();

    CentralDb central;
    QVERIFY(openCentral(central));
    bool cancel = false;
    ExchangeProgress progress;
    // Once the line has been seen cancel stays true, so it does not matter how many lines later
    // the exchange next asks.
    progress.report = [&](const QString& line) { cancel = cancel || line == cancelAt; };
    progress.cancelled = [&] { return cancel; };
    {
        // The block ends the download object before the state is compared, so whatever it does on
        // destruction is included in the comparison.
        RemoteDownload dl(central);
        ExchangeError error;
        if (cancelAt.startsWith(QStringLiteral("正在清除"))) {
            QVERIFY(!dl.clear(progress, &error));
        } else {
            // Clearing runs without the progress object here, so only the lines of the download
            // itself can trigger the cancel.
            QVERIFY(dl.clear({}, &error));
            const RemoteDownload::Outcome outcome = dl.download({101, 102}, progress, &error);
            // A cancelled download must leave the error message empty, which the next comparison
            // checks with the same value.
            QCOMPARE(outcome, message.isEmpty() ? RemoteDownload::Outcome::Cancelled : RemoteDownload::Outcome::Failed);
            QCOMPARE(error.message, message);
        }
    }
    // Since clear succeeded in most rows, equality means that its deletions were undone too and
    // not just the rows that came down.
    QCOMPARE(localState(), before);
    QStringList left =
        QDir(Arv::appPath(QStringLiteral("DB/FJImage"))).entryList({QStringLiteral("*.download")}, QDir::Files);
    // Only files are listed, so the folder made for the 503 row does not count as a leftover.
    QCOMPARE(left, QStringList());
}

int main(int argc, char* argv[])
{
    // Dates must cross unchanged whatever the time zone of the remote site.
    qputenv("TZ", "Asia/Shanghai");
    // The C library may have read the zone already, and tzset makes it take the new value. This
    // has to happen before the first date is converted, which is why the test has its own main.
    tzset();
    QGuiApplication app(argc, argv);
    // Declared after app and so destroyed before it: the server is stopped through QProcess while
    // the application object still exists.
    TestExchange tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_exchange.moc"
