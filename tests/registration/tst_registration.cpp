/*
 * Tests the registration logic without any window: test rows go in through the fixture's helpers,
 * the functions under test are called directly, and the tables and picture files are read back.
 * The save tests share one draft, which holds the main record and two batches of pending child
 * rows. A save has to write the record, both batches and the pictures together or leave no trace,
 * and a failed one must keep the batches pending so that it can be repeated. Triggers make the
 * database refuse a write at a chosen point.
 */
#include "tst_registration_fixture.h"

#include "common/Clock.h"
#include "registration/RegistrationData.h"
#include "registration/RegistrationEditData.h"
#include "widgets/ChildBatch.h"

#include <memory>

using namespace RegFix;
using namespace Qt::StringLiterals;

// Registration logic: numbers, the page's query, the save checks, the one-transaction save with its
// pictures, and the delete with its files.
class TestRegistration : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_app = std::make_unique<FreshAppFolder>();
        QVERIFY(m_app->ok);
    }
    // A test may have fixed the clock, and that setting is shared by the whole program, so it is
    // undone after each test.
    void cleanup()
    {
        m_app.reset();
        Clock::reset();
    }

    void newRegCode_data();
    void newRegCode();
    void listFilter_data();
    void listFilter();
    void saveChecksInOrder_data();
    void saveChecksInOrder();
    void saveWritesEverythingTogether();
    void failedSaveLeavesNothing_data();
    void failedSaveLeavesNothing();
    void removeTakesRowsAndFiles();
    void fit_data();
    void fit();

private:
    // A registration ready to save: bidder, announcement, two listed lots, one joint bidder.
    struct Draft
    {
        Registration::Record rec;
        ChildBatch lots;
        ChildBatch unions;
    };
    // Fills the draft and checks the lot and joint-bidder rules on the way. A failing check in it
    // returns from this helper only, not from the test that called it.
    void makeDraft(Draft& d);

    std::unique_ptr<FreshAppFolder> m_app;
};

// The number is the year and month followed by a counter that starts again each month. The next
// one is the highest counter of the current month plus one.
void TestRegistration::newRegCode_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("expected");
    // The 0031 belongs to September, so it has no influence on October's first number.
    QTest::newRow("first of the month") << QStringList{QStringLiteral("BM200809-0031")} << QDate(2008, 10, 1)
                                        << "BM200810-0001";
    // The gap between 0003 and 0007 is not filled: the highest number counts, not how many rows
    // there are. September's 0012 is ignored.
    QTest::newRow("after 0007 comes 0008")
        << QStringList{QStringLiteral("BM200810-0003"), QStringLiteral("BM200810-0007"),
                       QStringLiteral("BM200809-0012")}
        << QDate(2008, 10, 20) << "BM200810-0008";
    QTest::newRow("a new month restarts")
        << QStringList{QStringLiteral("BM200810-0007")} << QDate(2008, 11, 1) << "BM200811-0001";
    QTest::newRow("a new year restarts") << QStringList{QStringLiteral("BM200812-0044")} << QDate(2009, 1, 2)
                                         << "BM200901-0001";
    // Compared as text, "10000" sorts before "9999", so a text maximum would give 10000 again. The
    // counter has to be compared as a number, and it may grow beyond four digits.
    QTest::newRow("past 9999") << QStringList{QStringLiteral("BM200810-9999"), QStringLiteral("BM200810-10000")}
                               << QDate(2008, 10, 9) << "BM200810-10001";
}

void TestRegistration::newRegCode()
{
    QFETCH(QStringList, existing);
    QFETCH(QDate, today);
    QFETCH(QString, expected);
    // Designated initializers must follow the order in which the struct declares its members;
    // those left out keep their defaults.
    for (const QString& bill : existing)
        addReg({.bill = bill});
    // The clock must be fixed before the call, because the prefix comes from the current month.
    Clock::set(QDateTime(today, QTime(10, 0)));
    QCOMPARE(Registration::GetNewRegCode(), expected);
}

// Each row names the text of the two boxes, the two state filters and the bills expected. The
// conditions are combined, and an empty text or kAllStates switches one off.
void TestRegistration::listFilter_data()
{
    QTest::addColumn<QString>("bidder");
    QTest::addColumn<QString>("pubNo");
    QTest::addColumn<int>("printed");
    QTest::addColumn<int>("deposit");
    QTest::addColumn<QStringList>("bills"); // newest first

    const int all = Registration::kAllStates;
    const auto bills = [](std::initializer_list<const char*> names) {
        QStringList out;
        for (const char* n : names)
            out << QString::fromLatin1(n);
        return out;
    };
    QTest::newRow("everything, newest first")
        << ""
        << "" << all << all << bills({"BM-7", "BM-6", "BM-5", "BM-4", "BM-3", "BM-2", "BM-1"});
    QTest::newRow("default: not refunded") << ""
                                           << "" << all << 0 << bills({"BM-7", "BM-6", "BM-5", "BM-3", "BM-2", "BM-1"});
    QTest::newRow("refunded") << ""
                              << "" << all << 1 << bills({"BM-4"});
    QTest::newRow("notice printed") << ""
                                    << "" << 1 << all << bills({"BM-5"});
    // Both state filters are set here. Six registrations have no printed notice, but only BM-4
    // among them is refunded.
    QTest::newRow("notice not printed") << ""
                                        << "" << 0 << 1 << bills({"BM-4"});
    QTest::newRow("a quote is a quote") << "O'Brien"
                                        << "" << all << all << bills({"BM-2"});
    QTest::newRow("per cent is per cent") << "100%"
                                          << "" << all << all << bills({"BM-3"});
    QTest::newRow("underscore is underscore") << "a_b"
                                              << "" << all << all << bills({"BM-4"});
    // The bidder box also searches the bidder's code: "ZSJT" is not part of the name, yet it finds
    // that bidder's two registrations.
    QTest::newRow("bidder code") << "ZSJT"
                                 << "" << all << all << bills({"BM-5", "BM-1"});
    // Part of the code is enough: "2024-0" matches 2024-01, 2024-02 and 2024-03, the announcements
    // of BM-1, BM-5 and BM-4.
    QTest::newRow("announcement code") << ""
                                       << "2024-0" << all << all << bills({"BM-5", "BM-4", "BM-1"});
    QTest::newRow("both boxes") << "张"
                                << "2024-02" << all << all << bills({"BM-5"});
}

void TestRegistration::listFilter()
{
    QFETCH(QString, bidder);
    QFETCH(QString, pubNo);
    QFETCH(int, printed);
    QFETCH(int, deposit);
    QFETCH(QStringList, bills);

    // Each bidder serves one search text. The names hold a quote, a per cent sign and an
    // underscore, which would break the statement or match too much if they were not treated as
    // plain text.
    const qint64 zhang = RegTest::addBidder(QStringLiteral("张三集团"), QStringLiteral("ZSJT"));
    const qint64 quote = RegTest::addBidder(QStringLiteral("O'Brien 公司"), QStringLiteral("OB"));
    const qint64 percent = RegTest::addBidder(QStringLiteral("100%控股"), QStringLiteral("K"));
    const qint64 under = RegTest::addBidder(QStringLiteral("a_b 商行"), QStringLiteral("AB"));
    // Decoys for the wildcards: "100 控股" would match "100%" as a pattern, "axb" would match "a_b".
    const qint64 decoyPercent = RegTest::addBidder(QStringLiteral("1000控股"), QStringLiteral("K2"));
    const qint64 decoyUnder = RegTest::addBidder(QStringLiteral("axb 商行"), QStringLiteral("AXB"));
    // The times rise with the bill numbers, so newest first means BM-7 down to BM-1.
    addReg({.bill = u"BM-1"_s, .dvp = zhang, .pubNo = u"2024-01"_s, .time = u"2024-05-01 09:00:00"_s});
    addReg({.bill = u"BM-2"_s, .dvp = quote, .pubNo = u"2023-09"_s, .time = u"2024-05-02 09:00:00"_s});
    addReg({.bill = u"BM-3"_s, .dvp = percent, .pubNo = u"2023-10"_s, .time = u"2024-05-03 09:00:00"_s});
    addReg({.bill = u"BM-4"_s, .dvp = under, .pubNo = u"2024-03"_s, .bzj = 1, .time = u"2024-05-04 09:00:00"_s});
    addReg({.bill = u"BM-5"_s, .dvp = zhang, .pubNo = u"2024-02"_s, .printed = 1, .time = u"2024-05-05 09:00:00"_s});
    addReg({.bill = u"BM-6"_s, .dvp = decoyPercent, .pubNo = u"2022-01"_s, .time = u"2024-05-06 09:00:00"_s});
    addReg({.bill = u"BM-7"_s, .dvp = decoyUnder, .pubNo = u"2022-02"_s, .time = u"2024-05-07 09:00:00"_s});

    RowSet rs;
    QString error;
    QVERIFY2(Registration::loadList(rs, {bidder, pubNo, printed, deposit}, &error), qPrintable(error));
    QStringList got;
    for (int r = 0; r < rs.rowCount(); ++r)
        got << rs.value(r, QStringLiteral("BillID")).toString();
    QCOMPARE(got, bills);
    // The list has to carry the bidder's name along with the row. Cases that do not return BM-5
    // skip this check.
    const int bm5 = got.indexOf(u"BM-5"_s);
    if (bm5 >= 0)
        QCOMPARE(rs.value(bm5, QStringLiteral("DvpName")).toString(), QStringLiteral("张三集团"));
}

// The first failing check decides the result. The "no bidder" row also lacks an announcement,
// lots, a matching deposit and a paddle, so it shows that the bidder is checked first; the next
// rows mend one thing at a time.
void TestRegistration::saveChecksInOrder_data()
{
    QTest::addColumn<qint64>("dvp");
    QTest::addColumn<qint64>("pub");
    QTest::addColumn<bool>("allLots");
    QTest::addColumn<double>("lotDeposit"); // < 0: no lot listed
    QTest::addColumn<double>("deposit");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("paddle");
    QTest::addColumn<int>("expected");

    using C = Registration::Check;
    QTest::newRow("no bidder") << qint64(-1) << qint64(-1) << false << -1.0 << 1.0 << false << 0 << int(C::NoBidder);
    QTest::newRow("no announcement") << qint64(3) << qint64(-1) << false << -1.0 << 1.0 << false << 0
                                     << int(C::NoAnnouncement);
    QTest::newRow("listed lots required")
        << qint64(3) << qint64(4) << false << -1.0 << 1.0 << false << 0 << int(C::NoLots);
    // With all lots chosen none is listed, so the expected deposit is 0 and 5 differs from it.
    // This is reported although lots and paddle are in order.
    QTest::newRow("all lots, deposit against 0")
        << qint64(3) << qint64(4) << true << -1.0 << 5.0 << false << 7 << int(C::DepositDiffers);
    // One step in the fourth decimal is already a difference.
    QTest::newRow("deposit below the largest lot")
        << qint64(3) << qint64(4) << false << 2.5 << 2.4999 << false << 7 << int(C::DepositDiffers);
    // Once the user has accepted a differing deposit, that check is passed over and the next one,
    // the missing paddle, is reported.
    QTest::newRow("accepted deposit, no paddle")
        << qint64(3) << qint64(4) << true << -1.0 << 5.0 << true << 0 << int(C::NoPaddle);
    QTest::newRow("matching deposit") << qint64(3) << qint64(4) << false << 2.5 << 2.5 << false << 7 << int(C::Ok);
    // At four decimals 2.50004 becomes 2.5000, which equals the lot's deposit.
    QTest::newRow("same in the four decimals entered")
        << qint64(3) << qint64(4) << false << 2.5 << 2.50004 << false << 7 << int(C::Ok);
    // As a double, 3 * 0.7 comes out slightly below 2.1. Comparing the raw values would refuse a
    // deposit that is right.
    QTest::newRow("a lot deposit of 3 × 0.7 matches 2.1")
        << qint64(3) << qint64(4) << false << 3 * 0.7 << 2.1 << false << 7 << int(C::Ok);
}

void TestRegistration::saveChecksInOrder()
{
    QFETCH(qint64, dvp);
    QFETCH(qint64, pub);
    QFETCH(bool, allLots);
    QFETCH(double, lotDeposit);
    QFETCH(double, deposit);
    QFETCH(bool, accepted);
    QFETCH(int, paddle);
    QFETCH(int, expected);
    Registration::Record rec;
    rec.DvpID = dvp;
    rec.PubID = pub;
    rec.AllPP = allLots;
    rec.Earnestmoney = Money::wanOrZero(deposit);
    rec.HPCode = paddle;
    ChildBatch lots;
    RowSet empty;
    // Loading for ID -1 gives a row set without rows, which turns the batch into an empty list
    // ready for appending.
    QVERIFY(Registration::loadLots(-1, empty));
    lots.load(empty);
    if (lotDeposit >= 0) {
        // The first lot has the smaller deposit of 1.0. With a second lot of 2.5 the expected
        // deposit is the larger value, not the first one and not the sum of 3.5.
        lots.append({{QStringLiteral("ResID"), 1}, {QStringLiteral("EarnestMoney"), 1.0}});
        lots.append({{QStringLiteral("ResID"), 2}, {QStringLiteral("EarnestMoney"), lotDeposit}});
    }
    QCOMPARE(int(Registration::check(rec, lots, accepted)), expected);
}

void TestRegistration::makeDraft(Draft& d)
{
    const qint64 pub = addPub(QStringLiteral("2024-07"));
    const qint64 lotA = addLot(pub, 1, QStringLiteral("L-1"), QStringLiteral("一号地块"), 2.0);
    const qint64 lotB = addLot(pub, 2, QStringLiteral("L-2"), QStringLiteral("二号地块"), 3.5);
    RowSet pubLots;
    QVERIFY(Registration::loadPubLots(pub, pubLots));
    RowSet empty, emptyUnions;
    QVERIFY(Registration::loadLots(-1, empty));
    QVERIFY(Registration::loadUnions(-1, emptyUnions));
    d.lots.load(empty);
    d.unions.load(emptyUnions);
    // The last argument holds row positions in the announcement's lot list, not lot IDs. The two
    // rows become pending rows of the batch.
    Registration::replaceLots(d.lots, pubLots, {0, 1});
    QCOMPARE(Registration::listedLotIds(d.lots), (QSet<qint64>{lotA, lotB}));
    // The deposit due is the largest of the lots, here 3.5 out of 2.0 and 3.5, not their sum.
    QCOMPARE(Registration::expectedDeposit(d.lots).toWan(), 3.5);

    d.rec.BillID = QStringLiteral("BM202407-0001");
    d.rec.DvpID = RegTest::addBidder(QStringLiteral("主竞买人"));
    d.rec.DvpName = QStringLiteral("主竞买人");
    d.rec.PubID = pub;
    d.rec.PubNo = QStringLiteral("2024-07");
    d.rec.RegTime = QDateTime(QDate(2024, 7, 3), QTime(14, 5, 6));
    d.rec.HPCode = 18;
    // Matches the expected deposit above, so the draft is consistent with the deposit rule.
    d.rec.Earnestmoney = Money::wanOrZero(3.5);
    d.rec.AllPP = false;
    const qint64 partner = RegTest::addBidder(QStringLiteral("联合方"));
    // The two refused calls add nothing, so the draft ends up with exactly one joint bidder. The
    // main bidder cannot join itself, and without a main bidder no one can be added.
    QCOMPARE(Registration::addUnion(d.unions, d.rec.DvpID, d.rec.DvpID, d.rec.DvpName),
             Registration::UnionAdd::IsMainBidder);
    QCOMPARE(Registration::addUnion(d.unions, -1, partner, QStringLiteral("联合方")),
             Registration::UnionAdd::NoMainBidder);
    QCOMPARE(Registration::addUnion(d.unions, d.rec.DvpID, partner, QStringLiteral("联合方")),
             Registration::UnionAdd::Added);
}

// Checks the first save column by column, then saves the same draft again to show that the second
// time updates instead of inserting.
void TestRegistration::saveWritesEverythingTogether()
{
    Draft d;
    makeDraft(d);
    const QByteArray front = jpeg({40, 30}, Qt::red);
    const QByteArray back = jpeg({40, 30}, Qt::blue);
    QString error;
    QVERIFY2(Registration::save(d.rec, d.lots, d.unions, {front, back}, &error), qPrintable(error));
    // The save puts the new row's ID into the record. The second save relies on it to find the
    // row.
    QVERIFY(d.rec.ID > 0);
    const SqlParams id{d.rec.ID};

    RowSet rs;
    QVERIFY(Db::load(rs,
                     QStringLiteral("Select BillID, DvpID, PubID, PubNo, RegTime, HPCode, Earnestmoney, AllPP, "
                                    "BZJStu, ZGQRPrinted, CanBuy from TRegisterMain where ID=?"),
                     id));
    QCOMPARE(rs.rowCount(), 1);
    // In the order of the columns selected above. The last three values are not set by the draft:
    // not refunded, notice not printed, and allowed to buy. Values are compared as text, so a
    // number's storage type does not matter.
    const QVariantList expected{QStringLiteral("BM202407-0001"),
                                d.rec.DvpID,
                                d.rec.PubID,
                                QStringLiteral("2024-07"),
                                QStringLiteral("2024-07-03 14:05:06"),
                                18,
                                3.5,
                                0,
                                0,
                                0,
                                1};
    for (int c = 0; c < expected.size(); ++c)
        QCOMPARE(rs.value(0, c).toString(), expected[c].toString());
    QCOMPARE(count(QStringLiteral("TRegisterResDetail where MainID=?"), id), 2);
    // The inner query fixes the order by ID, since group_concat by itself promises none. SQLite
    // writes a real number with its decimal point, hence "2.0".
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("Select group_concat(ResCode || ':' || EarnestMoney, ',') from "
                                              "(Select * from TRegisterResDetail where MainID=? order by ID)"),
                               id),
             QStringLiteral("L-1:2.0,L-2:3.5"));
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("Select DvpName from TRegisterUnionDetail where MainID=?"), id),
             QStringLiteral("联合方"));
    // The files must hold the very bytes passed in, so a picture is stored as it came and not
    // encoded again.
    QCOMPARE(readFile(Registration::picturePath(d.rec.ID, 1)), front);
    QCOMPARE(readFile(Registration::picturePath(d.rec.ID, 2)), back);
    QVERIFY(Registration::picturePath(d.rec.ID, 2).endsWith(QString::number(d.rec.ID) + QStringLiteral("A.JPG")));
    // After a successful save nothing may be pending, or the next save would write the same child
    // rows twice.
    QVERIFY(!d.lots.hasChanges() && !d.unions.hasChanges());

    // Saved again with one lot fewer: the detail rows follow, nothing is duplicated.
    d.lots.remove(0);
    QVERIFY(Registration::save(d.rec, d.lots, d.unions, {front, {}}));
    QCOMPARE(count(QStringLiteral("TRegisterMain")), 1);
    QCOMPARE(count(QStringLiteral("TRegisterResDetail where MainID=?"), id), 1);
    QCOMPARE(count(QStringLiteral("TRegisterUnionDetail where MainID=?"), id), 1);
}

void TestRegistration::failedSaveLeavesNothing_data()
{
    QTest::addColumn<bool>("existing");
    QTest::newRow("new registration") << false;
    QTest::newRow("existing registration with pictures") << true;
}

// Makes the last write of a save fail and checks that the rows and files written before it are
// undone.
void TestRegistration::failedSaveLeavesNothing()
{
    QFETCH(bool, existing);
    Draft d;
    makeDraft(d);
    const QByteArray oldFront = jpeg({20, 20}, Qt::green);
    if (existing) {
        // The first save uses empty batches, so the lots and the joint bidder of the draft are
        // still pending for the save that will fail.
        ChildBatch noLots, noUnions;
        noLots.load(RowSet{{QStringLiteral("ID")}, {}});
        noUnions.load(RowSet{{QStringLiteral("ID")}, {}});
        QVERIFY(Registration::save(d.rec, noLots, noUnions, {oldFront, {}}));
    }
    const qint64 idBefore = d.rec.ID;
    const int rowsBefore = count(QStringLiteral("TRegisterMain"));
    // The joint-bidder insert is the last write of the save.
    RegTest::sql(QStringLiteral("Create trigger refuse_union before insert on TRegisterUnionDetail "
                                "begin select raise(abort, 'refused'); end"));

    // A changed paddle number makes the main row recognisable: if the update or insert survived, a
    // row with 99 would be found.
    d.rec.HPCode = 99;
    QString error;
    QVERIFY(!Registration::save(d.rec, d.lots, d.unions, {jpeg({40, 30}, Qt::red), jpeg({40, 30}, Qt::blue)}, &error));
    QVERIFY2(error.contains(QStringLiteral("refused")), qPrintable(error));
    // For a new registration the record must not keep the ID of the row that was rolled back,
    // since that ID names nothing in the table.
    QCOMPARE(d.rec.ID, idBefore);
    QCOMPARE(count(QStringLiteral("TRegisterMain")), rowsBefore);
    QCOMPARE(count(QStringLiteral("TRegisterMain where HPCode=99")), 0);
    QCOMPARE(count(QStringLiteral("TRegisterResDetail")), 0);
    QCOMPARE(count(QStringLiteral("TRegisterUnionDetail")), 0);
    const QDir folder(Arv::appPath(QStringLiteral("DB/RegisterEnDoc")));
    if (existing) {
        // The picture that was there is back; the one that was not is gone.
        QCOMPARE(folder.entryList(QDir::Files), QStringList{QString::number(idBefore) + QStringLiteral(".JPG")});
        QCOMPARE(readFile(Registration::picturePath(idBefore, 1)), oldFront);
    } else {
        // A new registration had no files before, so the folder must be empty once the save has
        // failed.
        QVERIFY(folder.entryList(QDir::Files).isEmpty());
    }
    // Still pending: once the database takes it, the same save goes through.
    RegTest::sql(QStringLiteral("Drop trigger refuse_union"));
    // The counts below prove that the failed save left the one joint bidder and both lots pending
    // in their batches.
    QVERIFY(Registration::save(d.rec, d.lots, d.unions, {}, &error));
    QCOMPARE(count(QStringLiteral("TRegisterUnionDetail where MainID=?"), {d.rec.ID}), 1);
    QCOMPARE(count(QStringLiteral("TRegisterResDetail where MainID=?"), {d.rec.ID}), 2);
}

// Deleting takes the main row, its detail rows, the notice and both pictures, and leaves another
// registration alone.
void TestRegistration::removeTakesRowsAndFiles()
{
    Draft d;
    makeDraft(d);
    QVERIFY(Registration::save(d.rec, d.lots, d.unions, {jpeg({10, 10}, Qt::red), jpeg({10, 10}, Qt::blue)}));
    const qint64 id = d.rec.ID;
    QVERIFY(writeFile(Registration::noticePath(id), "<html></html>"));
    // The same bidder, but a different registration. Its row and picture must survive, so nothing
    // may be removed by bidder.
    const qint64 other = addReg({.bill = QStringLiteral("BM202407-0002"), .dvp = d.rec.DvpID});
    QVERIFY(writeFile(Registration::picturePath(other, 1), jpeg({10, 10}, Qt::black)));
    // A result naming the bidder and the paddle does not hold the registration.
    RegTest::sql(QStringLiteral("Insert into TSaleSuccess (DvpID, HPCode) values (?, ?)"), {d.rec.DvpID, 18});

    QString error;
    QVERIFY2(Registration::remove(id, &error), qPrintable(error));
    QCOMPARE(count(QStringLiteral("TRegisterMain where ID=?"), {id}), 0);
    QCOMPARE(count(QStringLiteral("TRegisterResDetail")), 0);
    QCOMPARE(count(QStringLiteral("TRegisterUnionDetail")), 0);
    for (const QString& path :
         {Registration::noticePath(id), Registration::picturePath(id, 1), Registration::picturePath(id, 2)})
        QVERIFY2(!QFile::exists(path), qPrintable(path));
    QVERIFY(QFile::exists(Registration::picturePath(other, 1)));
    QCOMPARE(count(QStringLiteral("TRegisterMain")), 1);

    // A delete the database refuses keeps the rows and the registration's notice and pictures.
    QVERIFY(writeFile(Registration::noticePath(other), "<html></html>"));
    // The trigger refuses the delete of the main row. The files must still exist afterwards,
    // because they cannot be brought back by rolling back the database.
    RegTest::sql(QStringLiteral("Create trigger keep_reg before delete on TRegisterMain begin "
                                "select raise(abort, 'kept'); end"));
    QVERIFY(!Registration::remove(other, &error));
    QCOMPARE(count(QStringLiteral("TRegisterMain")), 1);
    QVERIFY(QFile::exists(Registration::noticePath(other)));
    QVERIFY(QFile::exists(Registration::picturePath(other, 1)));
}

// A picture is shrunk to fit but never enlarged, keeps its proportions, and is centred in the box
// less those 10 pixels of width.
void TestRegistration::fit_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QRect>("expected");
    // The box is 10 pixels narrower for the picture than it is.
    QTest::newRow("small: as it is, centred") << QSize(100, 50) << QSize(310, 200) << QRect(100, 75, 100, 50);
    // A width of 1000 has to fit in 500, so the scale is one half: 500 by 150, with y at (400 -
    // 150) / 2 = 125.
    QTest::newRow("too wide") << QSize(1000, 300) << QSize(510, 400) << QRect(0, 125, 500, 150);
    QTest::newRow("too tall") << QSize(200, 800) << QSize(410, 400) << QRect(150, 0, 100, 400);
    // The width would allow a scale of 0.6 but the height only 0.3, and the smaller one counts:
    // 300 by 300, with x at (600 - 300) / 2 = 150.
    QTest::newRow("both, height decides") << QSize(1000, 1000) << QSize(610, 300) << QRect(150, 0, 300, 300);
    // The scale of 0.333 gives a width of 0.999, which is rounded to 1; cutting it off would leave
    // no picture at all. The left edge, half of 90 - 1, is cut from 44.5 to 44.
    QTest::newRow("rounded to whole pixels") << QSize(3, 1000) << QSize(100, 333) << QRect(44, 0, 1, 333);
}

void TestRegistration::fit()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, box);
    QFETCH(QRect, expected);
    QCOMPARE(Registration::fitPicture(picture, box), expected);
}

QTEST_MAIN(TestRegistration)
#include "tst_registration.moc"
