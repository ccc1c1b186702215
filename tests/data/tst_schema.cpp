/*
 * Checks what a newly made database offers before anyone has worked with it: its tables and view,
 * unique indexes, column defaults and shipped rows. Each test holds its own FreshAppFolder and
 * checks its ok flag first, then writes through Db::exec and reads back through TDM::GetDataBySQL
 * or a RowSet. Since no test sees another's rows, queries can often do without a where clause and
 * the tests can run in any order. Para::current() is the exception, being state shared by the
 * process, so its test resets it first.
 */
#include "../support/FreshAppFolder.h"

#include "data/Migrations.h"
#include "data/RowSet.h"
#include "data/SysParams.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QTest>

class TestSchema : public QObject
{
    Q_OBJECT

private slots:
    void everyTableAndTheView();
    // Qt Test runs a slot ending in _data first and then calls the slot of the same name once for
    // each row it added.
    void uniqueIndexesRefuseDuplicates_data();
    void uniqueIndexesRefuseDuplicates();
    void firstParaRowLoads();
    void provincesAndCities();
    void columnDefaults_data();
    void columnDefaults();
    void dateDefaults();
    void vSaleJoinsResultsWithAnnouncementAndConsignor();
};

void TestSchema::everyTableAndTheView()
{
    // Kept as a local for the whole test, since the queries below work on the database it sets up.
    FreshAppFolder app;
    QVERIFY(app.ok);

    const QStringList tables = {
        QStringLiteral("TPara"),
        QStringLiteral("TPubMain"),
        QStringLiteral("TPubModel"),
        QStringLiteral("TRes"),
        QStringLiteral("TResPara"),
        QStringLiteral("TResFJ"),
        QStringLiteral("TResHP"),
        QStringLiteral("TExdPara"),
        QStringLiteral("TExdParaDetail"),
        QStringLiteral("TCalcField"),
        QStringLiteral("TBuy"),
        QStringLiteral("TBuyLinker"),
        QStringLiteral("TEmployee"),
        QStringLiteral("TCustprovince"),
        QStringLiteral("TCustcity"),
        QStringLiteral("THP"),
        QStringLiteral("TRegisterMain"),
        QStringLiteral("TRegisterResDetail"),
        QStringLiteral("TRegisterUnionDetail"),
        QStringLiteral("TSaleDetailed"),
        QStringLiteral("TSaleSuccess"),
        QStringLiteral("TCastRate"),
        QStringLiteral("TWHBL"),
        QStringLiteral("TDTJJJTMain"),
        QStringLiteral("TDTJJJT"),
        QStringLiteral("TFaceModel"),
        QStringLiteral("TWordModel"),
        QStringLiteral("TShowContent"),
    };
    // The name is bound and compared with =, which is case-sensitive in SQLite, so the list must
    // spell each table exactly as the schema does. A missing table gives no "table" answer, and
    // the failure message then names it.
    for (const QString& t : tables)
        QVERIFY2(TDM::GetDataBySQL(QStringLiteral("Select type from sqlite_master where name=?"), {t}) ==
                     QLatin1String("table"),
                 qPrintable(t));
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("Select type from sqlite_master where name='V_Sale'")),
             QStringLiteral("view"));
    // A fresh file must already record the current level, or the next opening would try to upgrade
    // it.
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("PRAGMA user_version")), QString::number(Migrations::schemaLevel()));

    // Columns the program spells two ways resolve to the same column.
    RowSet rs;
    // SQLite ignores case in column names, so both spellings load as long as the column exists; a
    // renamed column would make the load fail.
    QVERIFY(Db::load(rs, QStringLiteral("Select EarnestMoney, Earnestmoney from TRegisterMain")));
    QVERIFY(Db::load(rs, QStringLiteral("Select HPCode, HpCode, PrvCustRate, PRVCustRate from TSaleSuccess")));
    // This table ships with exactly one row.
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("Select count(*) from TWHBL")), QStringLiteral("1"));
}

void TestSchema::uniqueIndexesRefuseDuplicates_data()
{
    // Each row holds one statement, which the test runs twice unchanged.
    QTest::addColumn<QString>("insert");
    QTest::newRow("paddle number") << QStringLiteral("Insert into THP (HPCode, UseStu) values (7, 1)");
    QTest::newRow("lot code") << QStringLiteral("Insert into TRes (PubID, ResCode, ResName) values (1, 'A-01', 'x')");
}

void TestSchema::uniqueIndexesRefuseDuplicates()
{
    QFETCH(QString, insert);
    FreshAppFolder app;
    QVERIFY(app.ok);
    QString error;
    // The first insert has to succeed; otherwise the refusal of the second could come from faulty
    // SQL and would prove nothing about the index.
    QVERIFY2(Db::exec(insert, {}, &error), qPrintable(error));
    QVERIFY(!Db::exec(insert));
}

void TestSchema::firstParaRowLoads()
{
    FreshAppFolder app;
    QVERIFY(app.ok);
    // Clears what an earlier load may have left in the shared parameters, so the values checked
    // below are not leftovers.
    Para::current() = SysParams();
    // Set to something other than the colour expected below, so the comparison passes only if
    // load() really wrote the field.
    Para::current().HPSelectGridColor = 0;
    QVERIFY(Para::load());
    const SysParams& p = Para::current();
    QCOMPARE(p.EntName, QStringLiteral("某某拍卖有限公司"));
    QCOMPARE(p.SHowHisPubOnStart, 1);
    QCOMPARE(p.HintAutoBakOnClose, 1);
    QCOMPARE(p.HPSelectGridColor, 0x5AD1A4);
    QCOMPARE(p.ServerCustStyle, 0);
    QCOMPARE(p.UseCJZS, 0);
    QCOMPARE(p.CheckZCRInfo, 0);
    QCOMPARE(p.DefaultTLCust, 0.0);
    QVERIFY(p.ManagerPass.isEmpty());
    QCOMPARE(Para::dataset().rowCount(), 1);
}

void TestSchema::provincesAndCities()
{
    FreshAppFolder app;
    QVERIFY(app.ok);
    // GetDataBySQL hands back text, so counts are compared with strings throughout.
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("Select count(*) from TCustprovince")), QStringLiteral("34"));
    // Every city belongs to a province, and every province has a city to pick.
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral(
                 "Select count(*) from TCustcity where father not in (Select provinceID from TCustprovince)")),
             QStringLiteral("0"));
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral(
                 "Select count(*) from TCustprovince where provinceID not in (Select father from TCustcity)")),
             QStringLiteral("0"));
    // Real codes: a province's cities share its first two digits; IDs follow the codes.
    QCOMPARE(TDM::GetDataBySQL(
                 QStringLiteral("Select count(*) from TCustcity where substr(cityID,1,2) <> substr(father,1,2) "
                                "or length(cityID) <> 6")),
             QStringLiteral("0"));
    // The codes are read in ID order and compared with a sorted copy. Sorting as text is enough,
    // because codes of equal length sort like numbers.
    QStringList codes;
    TDM::GetDataBySQLToItems(QStringLiteral("Select cityID from TCustcity order by ID"), codes);
    QStringList sorted = codes;
    sorted.sort();
    QCOMPARE(codes, sorted);
    // Two known entries are checked by name, which also shows that the Chinese text came through
    // the script undamaged.
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("Select city from TCustcity where cityID='130100'")),
             QStringLiteral("石家庄市"));
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("Select province from TCustprovince where provinceID='650000'")),
             QStringLiteral("新疆维吾尔自治区"));
    // Room for the program's "largest ID + 1".
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("Select Max(ID) from TCustcity")),
             TDM::GetDataBySQL(QStringLiteral("Select count(*) from TCustcity")));
}

void TestSchema::columnDefaults_data()
{
    // Each insert leaves out the column that its select reads, so the value found is the schema's
    // default. Adding that column to the insert would make the row test nothing.
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QString>("select");
    QTest::addColumn<QString>("expected");
    QTest::newRow("registration qualified")
        << QStringLiteral("Insert into TRegisterMain (PubID) values (1)")
        << QStringLiteral("Select CanBuy from TRegisterMain") << QStringLiteral("1");
    QTest::newRow("deposit not refunded") << QStringLiteral("Insert into TRegisterMain (PubID) values (1)")
                                          << QStringLiteral("Select BZJStu from TRegisterMain") << QStringLiteral("0");
    QTest::newRow("notice not printed") << QStringLiteral("Insert into TRegisterMain (PubID) values (1)")
                                        << QStringLiteral("Select ZGQRPrinted from TRegisterMain")
                                        << QStringLiteral("0");
    // The default for a missing consignor is -1 and not null, so code that looks for lots without
    // one has to compare with -1. The bidder of a bid below follows the same rule.
    QTest::newRow("lot without consignor") << QStringLiteral("Insert into TRes (PubID, ResCode) values (1, 'A')")
                                           << QStringLiteral("Select ProvID from TRes") << QStringLiteral("-1");
    QTest::newRow("lot waiting") << QStringLiteral("Insert into TRes (PubID, ResCode) values (1, 'A')")
                                 << QStringLiteral("Select SaleStu from TRes") << QStringLiteral("0");
    QTest::newRow("bid without bidder") << QStringLiteral("Insert into TSaleDetailed (PubID, ResID) values (1, 1)")
                                        << QStringLiteral("Select DvpID from TSaleDetailed") << QStringLiteral("-1");
}

void TestSchema::columnDefaults()
{
    QFETCH(QString, insert);
    QFETCH(QString, select);
    QFETCH(QString, expected);
    FreshAppFolder app;
    QVERIFY(app.ok);
    QVERIFY(Db::exec(insert));
    // The table holds just the row inserted above, so the select needs no where clause.
    QCOMPARE(TDM::GetDataBySQL(select), expected);
}

void TestSchema::dateDefaults()
{
    FreshAppFolder app;
    QVERIFY(app.ok);
    // Zero-padded fields from year down to second make text order equal time order, which the
    // comparisons below rely on.
    const QString fmt = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    // The inserts are bracketed by two local clock readings. With 10:00:00 before and 10:00:01
    // after, either second is accepted, while a default in UTC would fall outside wherever local
    // time differs from it.
    const QString before = QDateTime::currentDateTime().toString(fmt);
    QVERIFY(Db::exec(QStringLiteral("Insert into TPubMain (PubCode) values ('G1')")));
    QVERIFY(Db::exec(QStringLiteral("Insert into TRegisterMain (PubID) values (1)")));
    const QString after = QDateTime::currentDateTime().toString(fmt);

    const QString regTime = TDM::GetDataBySQL(QStringLiteral("Select RegTime from TRegisterMain"));
    QVERIFY2(before <= regTime && regTime <= after, qPrintable(regTime));
    // A text can lie between the two bounds without being a proper date, so the format is checked
    // as well.
    QVERIFY(QDateTime::fromString(regTime, fmt).isValid());

    const QString pubDate = TDM::GetDataBySQL(QStringLiteral("Select PubDate from TPubMain"));
    // PubDate defaults to the day at midnight. Both days are accepted because the date may change
    // between the two clock readings.
    QVERIFY2(pubDate == before.left(10) + QStringLiteral(" 00:00:00") ||
                 pubDate == after.left(10) + QStringLiteral(" 00:00:00"),
             qPrintable(pubDate));
    // The announcement list's filter compares with a plain day.
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("Select count(*) from TPubMain where PubDate >= ?"), {after.left(10)}),
             QStringLiteral("1"));
}

void TestSchema::vSaleJoinsResultsWithAnnouncementAndConsignor()
{
    FreshAppFolder app;
    QVERIFY(app.ok);
    // Db::exec fills these with the IDs of the new rows, which later inserts bind. That fixes the
    // order: people and announcement first, then lots, then results.
    QVariant consignor, bidder, pub, lotA, lotB;
    QVERIFY(
        Db::exec(QStringLiteral("Insert into TBuy (UserType, Name) values (1, '甲公司')"), {}, nullptr, &consignor));
    QVERIFY(Db::exec(QStringLiteral("Insert into TBuy (UserType, Name) values (0, '张三')"), {}, nullptr, &bidder));
    QVERIFY(Db::exec(QStringLiteral("Insert into TPubMain (PubCode) values ('GP-2026-01')"), {}, nullptr, &pub));
    QVERIFY(Db::exec(QStringLiteral("Insert into TRes (PubID, ResCode, ProvID) values (?, 'L1', ?)"), {pub, consignor},
                     nullptr, &lotA));
    // ProvID is left out and takes its default of -1, which stands for a lot without consignor.
    QVERIFY(Db::exec(QStringLiteral("Insert into TRes (PubID, ResCode) values (?, 'L2')"), {pub}, nullptr, &lotB));
    QVERIFY(Db::exec(QStringLiteral("Insert into TSaleSuccess (PubID, ResID, ResTYpe, SaleType, DvpID, DvpName, "
                                    "Total, SaleYear, SaleQuarter, DVPCustTotal, PRVCustTotal) "
                                    "values (?, ?, 5, 1, ?, '张三', 120.5, '2026', '1季', 3000, 1500)"),
                     {pub, lotA, bidder}));
    // Bidder, total and commissions are left out too, so this result shows how the view treats a
    // row with little filled in.
    QVERIFY(Db::exec(QStringLiteral("Insert into TSaleSuccess (PubID, ResID, ResTYpe, SaleType, SaleYear, "
                                    "SaleQuarter) values (?, ?, 2, 2, '2026', '1季')"),
                     {pub, lotB}));

    RowSet rs;
    QString error;
    // Ordering by SaleType puts lot L1 (1) in row 0 and lot L2 (2) in row 1; the checks below
    // depend on it.
    QVERIFY2(Db::load(rs, QStringLiteral("Select * from V_Sale order by SaleType"), {}, &error), qPrintable(error));
    // Names, spelling and order must all match. The view gives ResType although the inserts write
    // ResTYpe.
    QCOMPARE(rs.columns,
             (QStringList{QStringLiteral("SaleType"), QStringLiteral("SaleYear"), QStringLiteral("SaleQuarter"),
                          QStringLiteral("ResType"), QStringLiteral("DvpName"), QStringLiteral("PubCode"),
                          QStringLiteral("ProvName"), QStringLiteral("Total"), QStringLiteral("DVPCustTotal"),
                          QStringLiteral("PRVCustTotal"), QStringLiteral("ID"), QStringLiteral("ResID")}));
    QCOMPARE(rs.rowCount(), 2); // a lot without consignor still has its row
    QCOMPARE(rs.value(0, QStringLiteral("ResType")).toInt(), 5);
    QCOMPARE(rs.value(0, QStringLiteral("DvpName")).toString(), QStringLiteral("张三"));
    QCOMPARE(rs.value(0, QStringLiteral("PubCode")).toString(), QStringLiteral("GP-2026-01"));
    QCOMPARE(rs.value(0, QStringLiteral("ProvName")).toString(), QStringLiteral("甲公司"));
    QCOMPARE(rs.value(0, QStringLiteral("Total")).toDouble(), 120.5);
    QCOMPARE(rs.value(0, QStringLiteral("DVPCustTotal")).toDouble(), 3000.0);
    QCOMPARE(rs.value(0, QStringLiteral("PRVCustTotal")).toDouble(), 1500.0);
    QCOMPARE(rs.value(1, QStringLiteral("SaleType")).toInt(), 2);
    // No consignor matched, so the name is null rather than an empty text.
    QVERIFY(rs.value(1, QStringLiteral("ProvName")).isNull());
    QCOMPARE(rs.value(1, QStringLiteral("Total")).toDouble(), 0.0);
}

// Creates the application object that Qt needs before it can load the SQL driver plugin.
QTEST_MAIN(TestSchema)
#include "tst_schema.moc"
