/*
 * Checks the lot and announcement functions against a real database and real files, with results
 * mostly read back through plain SQL and file existence tests instead of the functions being
 * tested. Each test function, and each row of a data-driven one, starts from the state init()
 * builds: a fixed clock, a new application folder and a small set of rows whose IDs and codes the
 * expectations spell out. cleanup() takes the folder and the clock setting away again, so tests
 * may change or break the data freely, even with triggers that make a statement fail. Changing the
 * seed rows therefore changes the expected strings and counts across the tests.
 */
#include "../support/FreshAppFolder.h"

#include "catalogue/LotData.h"
#include "catalogue/PubData.h"
#include "common/Clock.h"
#include "widgets/ChildBatch.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>

// The catalogue's list logic: lot renumbering, ordering, withdraw, moves, filters; announcement
// history, delete rules, template batches and attachment files.
class TestCatalogueData : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls these two around every test function and every data row, not once for the
    // whole class. A check that fails in init() makes Qt skip the test function itself.
    void init();
    void cleanup();

    void deleteRenumbersTheRest();
    void failedDeleteChangesNothing();
    void deleteRefusesTradedLot();
    void moveLimits_data();
    void moveLimits();
    void withdrawAndRestore_data();
    void withdrawAndRestore();
    void moveToAnotherPub();
    void filterTextsMatchLiterally_data();
    void filterTextsMatchLiterally();
    void typeAndStatusFilters();
    void historyFilter();
    void deletePubRules();
    void newPubWritesTemplatesWithItsId();
    void failedSaveKeepsBatchForRetry();
    void copyModelsReplaces();
    void attachmentReplaceThenCancelOrSave_data();
    void attachmentReplaceThenCancelOrSave();
    void attachmentNameNeverUsesSourceName();

private:
    // A failed QVERIFY2 marks the test as failed but returns only from this helper, so the calling
    // test carries on with its next line.
    static void exec(const QString& sql, const SqlParams& params = {})
    {
        QString error;
        QVERIFY2(Db::exec(sql, params, &error), qPrintable(error));
    }
    // PMSort per lot code of announcement 1, in code order: "L1:1 L2:2 ...".
    static QString sorts(qint64 pubId = 1);
    // Looks a lot up by its code across all announcements, so test codes have to stay unique in
    // the whole table.
    static qint64 lotId(const QString& code);
    static QString writeSource(const QString& name, const QByteArray& bytes);

    // Held by pointer so that cleanup() can end the folder's life between tests, while the test
    // object itself lives for the whole run.
    std::unique_ptr<FreshAppFolder> m_app;
};

// Announcement 1 with lots L1..L5 (PMSort 1..5, lot 3 with two indicator rows and two attachment
// files), announcement 2 with lot M1; consignors 甲 (code C-1) and 乙.
void TestCatalogueData::init()
{
    // The fixed time sets what counts as today: P-1 is dated this day and P-2 the day before,
    // which historyFilter() depends on. Attachment names are built from it too, giving
    // 20240520100000.
    Clock::set(QDateTime(QDate(2024, 5, 20), QTime(10, 0, 0)));
    m_app = std::make_unique<FreshAppFolder>();
    QVERIFY(m_app->ok);
    // The IDs are fixed because later statements refer to them directly. Two seeded announcements
    // are also why a newly saved one is expected to get an ID above 2.
    exec(QStringLiteral("INSERT INTO TPubMain (ID, PubCode, PubTitle, PubDate) VALUES (1, 'P-1', 'one', "
                        "'2024-05-20 00:00:00'), (2, 'P-2', 'two', '2024-05-19 00:00:00')"));
    exec(QStringLiteral("INSERT INTO TBuy (ID, UserType, Name, Code) VALUES (10, 1, '甲', 'C-1'), (11, 1, '乙', 'C-2')"));
    // Odd lots get consignor 10 and even lots consignor 11, so a filter on the first finds L1 L3
    // L5 and a filter on the second L2 L4.
    for (int i = 1; i <= 5; ++i)
        exec(QStringLiteral("INSERT INTO TRes (PubID, PMSort, ResCode, ResName, ProvID) VALUES (1, ?, ?, ?, ?)"),
             {i, QStringLiteral("L%1").arg(i), QStringLiteral("lot %1").arg(i), i % 2 ? 10 : 11});
    // A lot in a second announcement shows whether renumbering or moving in the first one touches
    // rows outside it. It starts at PMSort 1 because numbering runs per announcement.
    exec(QStringLiteral("INSERT INTO TRes (PubID, PMSort, ResCode, ResName) VALUES (2, 1, 'M1', 'other')"));
    const qint64 l3 = lotId(QStringLiteral("L3"));
    exec(QStringLiteral("INSERT INTO TResPara (ResID, ParaName) VALUES (?, 'a'), (?, 'b')"), {l3, l3});
    exec(QStringLiteral("INSERT INTO TResFJ (MainID, FileName) VALUES (?, 'p1.jpg'), (?, 'p2.jpg')"), {l3, l3});
    QDir().mkpath(Arv::appPath(QStringLiteral("DB/FJImage")));
    // The files behind the two attachment rows must really exist, or the checks that a delete
    // removes them, or keeps them, would prove nothing.
    for (const char* f : {"p1.jpg", "p2.jpg"}) {
        QFile file(Arv::appPath(QStringLiteral("DB/FJImage/")) + QLatin1String(f));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
}

void TestCatalogueData::cleanup()
{
    // Runs after a failed test as well, so neither the folder nor the fixed time carries over to
    // the next one.
    m_app.reset();
    Clock::reset();
}

// Sorting by code instead of PMSort keeps each lot at a fixed place in the text, so a move shows
// up as changed numbers: L3 moved down gives "L3:4 L4:3". A gap or a duplicate number is visible
// in the same way.
QString TestCatalogueData::sorts(qint64 pubId)
{
    RowSet rs;
    Db::load(rs, QStringLiteral("SELECT ResCode, PMSort FROM TRes WHERE PubID = ? ORDER BY ResCode"), {pubId});
    QStringList out;
    for (const auto& row : std::as_const(rs.rows))
        out << row[0].toString() + QLatin1Char(':') + row[1].toString();
    return out.join(QLatin1Char(' '));
}

// An unknown code gives an empty result, which converts to 0 and not to an error.
qint64 TestCatalogueData::lotId(const QString& code)
{
    return TDM::GetDataBySQL(QStringLiteral("SELECT ID FROM TRes WHERE ResCode = ?"), {code}).toLongLong();
}

// Writes to a folder apart from the attachments, so attaching the file has to make a copy. The
// path is returned even if the file could not be opened; the caller then notices when its attach
// fails.
QString TestCatalogueData::writeSource(const QString& name, const QByteArray& bytes)
{
    QDir().mkpath(Arv::appPath(QStringLiteral("src")));
    const QString path = Arv::appPath(QStringLiteral("src/")) + name;
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

// Removing L3 must close the gap behind it: L4 goes from 4 to 3 and L5 from 5 to 4, while L1 and
// L2 keep their numbers.
void TestCatalogueData::deleteRenumbersTheRest()
{
    // The ID is read before the delete, since afterwards the code no longer leads to it and the
    // child row counts still need it.
    const qint64 l3 = lotId(QStringLiteral("L3"));
    QCOMPARE(Lots::remove(l3), Lots::DeleteResult::Deleted);
    QCOMPARE(sorts(), QStringLiteral("L1:1 L2:2 L4:3 L5:4"));
    QCOMPARE(sorts(2), QStringLiteral("M1:1"));
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("SELECT COUNT(*) FROM TResPara WHERE ResID = ?"), {l3}),
             QStringLiteral("0"));
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("SELECT COUNT(*) FROM TResFJ WHERE MainID = ?"), {l3}),
             QStringLiteral("0"));
    QVERIFY(!QFile::exists(Arv::appPath(QStringLiteral("DB/FJImage/p1.jpg"))));
    QVERIFY(!QFile::exists(Arv::appPath(QStringLiteral("DB/FJImage/p2.jpg"))));
}

void TestCatalogueData::failedDeleteChangesNothing()
{
    // The last statement of the delete fails; everything before it must be undone and the files kept.
    exec(QStringLiteral("CREATE TRIGGER NoLotDelete BEFORE DELETE ON TRes BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const qint64 l3 = lotId(QStringLiteral("L3"));
    QString error;
    QCOMPARE(Lots::remove(l3, &error), Lots::DeleteResult::Failed);
    // The database's own message has to reach the caller through the error argument, not just a
    // general failure result.
    QVERIFY(error.contains(QStringLiteral("refused")));
    QCOMPARE(sorts(), QStringLiteral("L1:1 L2:2 L3:3 L4:4 L5:5"));
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("SELECT COUNT(*) FROM TResPara WHERE ResID = ?"), {l3}),
             QStringLiteral("2"));
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("SELECT COUNT(*) FROM TResFJ WHERE MainID = ?"), {l3}),
             QStringLiteral("2"));
    // Deleting a file cannot be rolled back, so files may go only once the database part has
    // succeeded.
    QVERIFY(QFile::exists(Arv::appPath(QStringLiteral("DB/FJImage/p1.jpg"))));
}

void TestCatalogueData::deleteRefusesTradedLot()
{
    // Status 1 is the sold state, as the rows of withdrawAndRestore_data() name it. The refusal
    // has to come before any renumbering.
    exec(QStringLiteral("UPDATE TRes SET SaleStu = 1 WHERE ResCode = 'L2'"));
    QCOMPARE(Lots::remove(lotId(QStringLiteral("L2"))), Lots::DeleteResult::Traded);
    QCOMPARE(sorts(), QStringLiteral("L1:1 L2:2 L3:3 L4:4 L5:5"));
}

void TestCatalogueData::moveLimits_data()
{
    // shownRows is the length of the list on screen and matters only for moving down. L3 stands at
    // 3: with 5 rows shown it swaps with L4, with 3 rows shown it is already last and stays.
    QTest::addColumn<QString>("lot");
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("shownRows");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<QString>("after");
    const QString unchanged = QStringLiteral("L1:1 L2:2 L3:3 L4:4 L5:5");
    QTest::newRow("first up") << "L1" << true << 5 << false << unchanged;
    QTest::newRow("second up") << "L2" << true << 5 << true << "L1:2 L2:1 L3:3 L4:4 L5:5";
    QTest::newRow("last down") << "L5" << false << 5 << false << unchanged;
    QTest::newRow("middle down") << "L3" << false << 5 << true << "L1:1 L2:2 L3:4 L4:3 L5:5";
    // A filtered list of three rows: its last row cannot go down, whatever the announcement holds.
    QTest::newRow("last shown of a filtered list") << "L3" << false << 3 << false << unchanged;
}

void TestCatalogueData::moveLimits()
{
    QFETCH(QString, lot);
    QFETCH(bool, up);
    QFETCH(int, shownRows);
    QFETCH(bool, moved);
    QFETCH(QString, after);
    // Starts as the opposite of the expected value, so the test fails if the move function never
    // writes its result.
    bool did = !moved;
    const qint64 id = lotId(lot);
    // The return value tells whether the call worked, and did tells whether the lot moved. A move
    // refused at the edge of the list still returns true.
    QVERIFY(up ? Lots::moveUp(id, &did) : Lots::moveDown(id, shownRows, &did));
    QCOMPARE(did, moved);
    QCOMPARE(sorts(), after);
    QCOMPARE(sorts(2), QStringLiteral("M1:1"));
}

void TestCatalogueData::withdrawAndRestore_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("after");
    QTest::newRow("waiting is withdrawn") << 0 << 3;
    QTest::newRow("withdrawn is restored") << 3 << 0;
    QTest::newRow("sold stays sold") << 1 << 1;
    QTest::newRow("no-sale stays") << 2 << 2;
}

void TestCatalogueData::withdrawAndRestore()
{
    QFETCH(int, status);
    QFETCH(int, after);
    const qint64 id = lotId(QStringLiteral("L2"));
    exec(QStringLiteral("UPDATE TRes SET SaleStu = ? WHERE ID = ?"), {status, id});
    // -1 is none of the statuses used here, so a result that was never written cannot pass as a
    // correct one.
    int now = -1;
    // Only 0 and 3 change into each other. For 1 and 2 the call still succeeds and reports the old
    // status, so a caller must compare the statuses to learn whether anything changed.
    QVERIFY(Lots::toggleWithdraw(id, status, &now));
    QCOMPARE(now, after);
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("SELECT SaleStu FROM TRes WHERE ID = ?"), {id}).toInt(), after);
}

void TestCatalogueData::moveToAnotherPub()
{
    const qint64 l4 = lotId(QStringLiteral("L4"));
    // The check and the move are separate calls: checkMoveToPub() answers whether the lot may go,
    // and moveToPub() then does it.
    QCOMPARE(Lots::checkMoveToPub(l4), Lots::MoveCheck::Ok);
    QVERIFY(Lots::moveToPub(l4, 2));
    QCOMPARE(sorts(2), QStringLiteral("L4:4 M1:1")); // keeps its number

    // Status 2, a lot that went unsold, counts as traded here just as a sold one would.
    exec(QStringLiteral("UPDATE TRes SET SaleStu = 2 WHERE ResCode = 'L1'"));
    QCOMPARE(Lots::checkMoveToPub(lotId(QStringLiteral("L1"))), Lots::MoveCheck::Traded);
    // Registrations block single lots, not the whole announcement: register 7 belongs to
    // announcement 1 but lists only L2, so L3 may still move.
    exec(QStringLiteral("INSERT INTO TRegisterMain (ID, PubID, HPCode) VALUES (7, 1, 12)"));
    exec(QStringLiteral("INSERT INTO TRegisterResDetail (MainID, ResID) VALUES (7, ?)"), {lotId(QStringLiteral("L2"))});
    QCOMPARE(Lots::checkMoveToPub(lotId(QStringLiteral("L2"))), Lots::MoveCheck::HasRegistrations);
    QCOMPARE(Lots::checkMoveToPub(lotId(QStringLiteral("L3"))), Lots::MoveCheck::Ok);
}

void TestCatalogueData::filterTextsMatchLiterally_data()
{
    // The flag picks which of the two filter fields receives the text; both match parts of a code
    // or of a name.
    QTest::addColumn<bool>("consignor");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("codes");
    QTest::newRow("quote") << false << "O'Br" << "Q1";
    QTest::newRow("per cent") << false << "50%" << "Q2";
    QTest::newRow("underscore") << false << "a_b" << "Q3";
    QTest::newRow("backslash") << false << "c\\d" << "Q4";
    QTest::newRow("code part") << false << "L" << "L1 L2 L3 L4 L5";
    QTest::newRow("consignor name") << true << "甲" << "L1 L3 L5";
    QTest::newRow("consignor code") << true << "C-2" << "L2 L4";
    QTest::newRow("consignor quote") << true << "K'" << "Q1";
    // As a wildcard the underscore would match every lot that has a consignor. Taken literally it
    // matches none, since no consignor name or code contains one.
    QTest::newRow("consignor underscore") << true << "_" << "";
}

void TestCatalogueData::filterTextsMatchLiterally()
{
    QFETCH(bool, consignor);
    QFETCH(QString, text);
    QFETCH(QString, codes);
    // Near misses: "50x" would match an unescaped "50%", "axb" an unescaped "a_b", "cxd" a pattern that
    // let the backslash escape the next character.
    exec(QStringLiteral("INSERT INTO TBuy (ID, UserType, Name, Code) VALUES (12, 1, 'K''s', 'Kx')"));
    // Code, name and consignor ID are split at the bar, so no value may contain one. The ID -1
    // belongs to no consignor row.
    const QStringList rows = {QStringLiteral("Q1|O'Brien|12"), QStringLiteral("Q2|50% off|-1"),
                              QStringLiteral("Q3|a_b|-1"),     QStringLiteral("Q4|c\\d|-1"),
                              QStringLiteral("Q5|50x off|-1"), QStringLiteral("Q6|axb|-1"),
                              QStringLiteral("Q7|cxd|-1")};
    // Starts above the seeded numbers 1 to 5, so the added lots do not share a PMSort with them.
    int sort = 10;
    for (const QString& r : rows) {
        const QStringList p = r.split(QLatin1Char('|'));
        exec(QStringLiteral("INSERT INTO TRes (PubID, PMSort, ResCode, ResName, ProvID) VALUES (1, ?, ?, ?, ?)"),
             {sort++, p[0], p[1], p[2].toInt()});
    }
    // Only one field is set below; the other keeps its default and must not narrow the list.
    Lots::Filter f;
    (consignor ? f.consignor : f.codeOrName) = text;
    RowSet rs;
    QVERIFY(Lots::loadList(rs, 1, f));
    QStringList got;
    for (int r = 0; r < rs.rowCount(); ++r)
        got << rs.value(r, QStringLiteral("ResCode")).toString();
    // The codes are compared as one joined string, so their order counts as well as their
    // presence.
    QCOMPARE(got.join(QLatin1Char(' ')), codes);
}

void TestCatalogueData::typeAndStatusFilters()
{
    // Both lots share the type but differ in status, so the type filter alone finds two and the
    // added status filter leaves only L2.
    exec(QStringLiteral("UPDATE TRes SET ResType = 3 WHERE ResCode IN ('L2', 'L3')"));
    exec(QStringLiteral("UPDATE TRes SET SaleStu = 3 WHERE ResCode = 'L3'"));
    RowSet rs;
    Lots::Filter f;
    f.resType = 3;
    QVERIFY(Lots::loadList(rs, 1, f));
    QCOMPARE(rs.rowCount(), 2);
    // The consignor's name comes with the list rows: L2 is first and belongs to consignor 11.
    QCOMPARE(rs.value(0, QStringLiteral("ProvName")).toString(), QStringLiteral("乙"));
    // 0 is a real status to filter by, not a sign for no filter. The load above, with the field at
    // its default, also returned L3, which has status 3.
    f.saleStu = 0;
    QVERIFY(Lots::loadList(rs, 1, f));
    QCOMPARE(rs.rowCount(), 1);
    QCOMPARE(rs.value(0, QStringLiteral("ResCode")).toString(), QStringLiteral("L2"));
}

void TestCatalogueData::historyFilter()
{
    RowSet rs;
    // Without history the list starts at the given day, inclusive: P-1, dated that same day, stays
    // and P-2 from the day before drops out.
    QVERIFY(Pub::loadList(rs, false, Clock::today()));
    QCOMPARE(rs.rowCount(), 1);
    QCOMPARE(rs.value(0, QStringLiteral("PubCode")).toString(), QStringLiteral("P-1"));
    QVERIFY(Pub::loadList(rs, true, Clock::today()));
    QCOMPARE(rs.rowCount(), 2);
    // This order does not follow PubDate: P-2 is dated a day earlier than P-1 but has the higher
    // ID.
    QCOMPARE(rs.value(0, QStringLiteral("PubCode")).toString(), QStringLiteral("P-2")); // newest first
    // A day later today's announcement is history too.
    QVERIFY(Pub::loadList(rs, false, Clock::today().addDays(1)));
    // An empty list is a successful load, not a failure.
    QCOMPARE(rs.rowCount(), 0);
}

void TestCatalogueData::deletePubRules()
{
    QVERIFY(QDir().mkpath(Pub::attachmentFolder()));
    QFile doc(Pub::attachmentFolder() + QStringLiteral("20240101120000.PDF"));
    QVERIFY(doc.open(QIODevice::WriteOnly));
    // Closed before the delete because some platforms refuse to remove an open file.
    doc.close();
    // Announcement 3 has no lots, which is what allows its deletion. It has a template row and a
    // file so that the removal of both can be checked.
    exec(QStringLiteral("INSERT INTO TPubMain (ID, PubCode, FJFileName) VALUES (3, 'P-3', '20240101120000.PDF')"));
    exec(QStringLiteral("INSERT INTO TPubModel (MainID, UseStep, ModelID) VALUES (3, 5, 2)"));

    // Announcement 1 still has its five lots, so the delete is refused and all three announcements
    // remain.
    QCOMPARE(Pub::remove(1), Pub::DeleteResult::HasLots);
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("SELECT COUNT(*) FROM TPubMain")), QStringLiteral("3"));

    QCOMPARE(Pub::remove(3), Pub::DeleteResult::Deleted);
    QVERIFY(TDM::GetDataBySQL(QStringLiteral("SELECT ID FROM TPubMain WHERE ID = 3")).isEmpty());
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("SELECT COUNT(*) FROM TPubModel WHERE MainID = 3")), QStringLiteral("0"));
    QVERIFY(!doc.exists());

    // A stored name that is not a plain file name never reaches outside the folder.
    QVERIFY(Pub::attachmentPath(QStringLiteral("../ZYDB.dat")).isEmpty());
    QVERIFY(Pub::attachmentPath(QStringLiteral("..")).isEmpty());
    // The backslash form is refused on every platform, including those where it is an ordinary
    // character in file names.
    QVERIFY(Lots::attachmentPath(QStringLiteral("..\\x.jpg")).isEmpty());
}

void TestCatalogueData::newPubWritesTemplatesWithItsId()
{
    ChildBatch models;
    RowSet none;
    // No template row has MainID -1, so the batch starts without rows, as it would for an
    // announcement not yet saved.
    QVERIFY(Pub::loadModels(-1, none));
    models.load(std::move(none));
    // -1 stands in for the announcement's ID, which does not exist until the save inserts the
    // parent row. The save must then put the real ID into each child row.
    models.append({{QStringLiteral("MainID"), -1}, {QStringLiteral("UseStep"), 5}, {QStringLiteral("ModelID"), 2},
                   {QStringLiteral("ModelName"), QStringLiteral("竞价")}});
    models.append({{QStringLiteral("MainID"), -1}, {QStringLiteral("UseStep"), 7}, {QStringLiteral("ModelID"), 4},
                   {QStringLiteral("ModelName"), QStringLiteral("成交")}});
    Pub::Record rec;
    rec.PubCode = QStringLiteral("2024-07");
    rec.PubTitle = QStringLiteral("新公告");
    rec.SaleDate = QDateTime(QDate(2024, 6, 1), QTime(9, 30));
    QVERIFY(Pub::save(rec, models));
    // The save writes the new ID back into the record, and the queries below use it to find the
    // stored rows.
    QVERIFY(rec.ID > 2);
    // The inner query sorts the rows before they are joined, so the text shows the order in which
    // the templates were inserted.
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("SELECT GROUP_CONCAT(UseStep || '/' || ModelID, ' ') FROM "
                                              "(SELECT * FROM TPubModel WHERE MainID = ? ORDER BY ID)"),
                               {rec.ID}),
             QStringLiteral("5/2 7/4"));
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("SELECT COUNT(*) FROM TPubModel WHERE MainID = -1")), QStringLiteral("0"));
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("SELECT SaleDate FROM TPubMain WHERE ID = ?"), {rec.ID}),
             QStringLiteral("2024-06-01 09:30:00"));
    // A successful save leaves nothing pending, so a second save would not insert the same
    // templates again.
    QVERIFY(!models.hasChanges());
}

// The trigger stops the save after the announcement itself has been inserted, which tests the
// rollback across both tables. The record's ID must go back to -1 as well, or a retry would refer
// to a row that the rollback removed.
void TestCatalogueData::failedSaveKeepsBatchForRetry()
{
    exec(QStringLiteral("CREATE TRIGGER NoModel BEFORE INSERT ON TPubModel BEGIN SELECT RAISE(ABORT, 'no'); END"));
    ChildBatch models;
    RowSet none;
    QVERIFY(Pub::loadModels(-1, none));
    models.load(std::move(none));
    models.append({{QStringLiteral("MainID"), -1}, {QStringLiteral("UseStep"), 5}, {QStringLiteral("ModelID"), 2}});
    Pub::Record rec;
    rec.PubCode = QStringLiteral("X");
    rec.PubTitle = QStringLiteral("Y");
    QVERIFY(!Pub::save(rec, models));
    // Neither the announcement nor its ID survives the rollback; the batch still waits.
    QCOMPARE(rec.ID, qint64(-1));
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("SELECT COUNT(*) FROM TPubMain")), QStringLiteral("2"));
    QVERIFY(models.hasChanges());
    exec(QStringLiteral("DROP TRIGGER NoModel"));
    // The retry uses the same record and batch without refilling them. Exactly one stored row
    // shows that the failed attempt neither lost nor doubled the template.
    QVERIFY(Pub::save(rec, models));
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("SELECT COUNT(*) FROM TPubModel WHERE MainID = ?"), {rec.ID}),
             QStringLiteral("1"));
}

void TestCatalogueData::copyModelsReplaces()
{
    // Announcement 2's stages are inserted as 7 then 5, so finding 5 first later on proves sorting
    // and not insertion order. Announcement 1 gets stages 0 and 6, which the copy has to replace.
    exec(QStringLiteral("INSERT INTO TPubModel (MainID, UseStep, ModelID, ModelName) VALUES "
                        "(2, 7, 4, 'sold'), (2, 5, 2, 'bid'), (1, 0, 1, 'name'), (1, 6, 3, 'no-sale')"));
    ChildBatch models;
    RowSet rs;
    QVERIFY(Pub::loadModels(1, rs));
    models.load(std::move(rs));
    QVERIFY(Pub::copyModelsFrom(models, 2));
    QCOMPARE(models.rowCount(), 2);
    QCOMPARE(models.value(0, QStringLiteral("UseStep")).toInt(), 5); // stage order
    // Copied rows must not keep the source's ID 2, or saving them would add them to the wrong
    // announcement. They carry -1 until the save assigns the target.
    QCOMPARE(models.value(0, QStringLiteral("MainID")).toInt(), -1);
    Pub::Record rec;
    QCOMPARE(Pub::load(1, rec), Pub::LoadResult::Found);
    // Up to this point the copy exists only in the batch; this save removes the old stages 0 and 6
    // from the table and inserts 5 and 7.
    QVERIFY(Pub::save(rec, models));
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("SELECT GROUP_CONCAT(UseStep || '/' || ModelName, ' ') FROM "
                                              "(SELECT * FROM TPubModel WHERE MainID = 1 ORDER BY UseStep)")),
             QStringLiteral("5/bid 7/sold"));
    // The source keeps its own two rows, so they were copied and not moved.
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("SELECT COUNT(*) FROM TPubModel WHERE MainID = 2")), QStringLiteral("2"));
}

void TestCatalogueData::attachmentReplaceThenCancelOrSave_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("cancel") << false;
    QTest::newRow("save") << true;
}

void TestCatalogueData::attachmentReplaceThenCancelOrSave()
{
    QFETCH(bool, save);
    QVERIFY(QDir().mkpath(Pub::attachmentFolder()));
    const QString old = Pub::attachmentFolder() + QStringLiteral("20240101080000.PDF");
    QFile f(old);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("old");
    f.close();

    Pub::AttachmentFiles files(QStringLiteral("20240101080000.PDF"));
    QVERIFY(files.attach(writeSource(QStringLiteral("公告.pdf"), "new")));
    // The name is the fixed clock time plus the source's extension, with its letter case kept.
    QCOMPARE(files.fileName(), QStringLiteral("20240520100000.pdf"));
    const QString copy = Pub::attachmentFolder() + files.fileName();
    // Until the user decides, both files must exist: cancelling needs the old one and saving needs
    // the new one.
    QVERIFY(QFile::exists(copy) && QFile::exists(old));
    if (save)
        files.saved();
    else
        files.discard();
    // Exactly one file is left: saving removes the old one, cancelling removes the copy.
    QCOMPARE(QFile::exists(old), !save);
    QCOMPARE(QFile::exists(copy), save);

    // A copy that fails changes nothing.
    Pub::AttachmentFiles again(QStringLiteral("20240101080000.PDF"));
    // The stored file may already be gone here, as it is after the save row. That does not matter,
    // because the attach fails on its missing source.
    QVERIFY(!again.attach(Arv::appPath(QStringLiteral("missing.doc"))));
    QCOMPARE(again.fileName(), QStringLiteral("20240101080000.PDF"));
    // With both lists empty, a later save or cancel has no file to remove, so the failed attach
    // cannot cost the user the current attachment.
    QVERIFY(again.added().isEmpty() && again.deleteOnSave().isEmpty());
}

void TestCatalogueData::attachmentNameNeverUsesSourceName()
{
    QDir().mkpath(Pub::attachmentFolder());
    const QDateTime at(QDate(2024, 5, 20), QTime(10, 0, 0));
    // Only the last part of the path can supply an extension. "passwd" has no dot, so the name is
    // the bare timestamp, and the dots earlier in the path are not mistaken for one.
    QCOMPARE(Pub::attachmentName(QStringLiteral("/x/../../etc/passwd"), at), QStringLiteral("20240520100000"));
    // Characters unfit for an extension are dropped and the rest kept: "P D\F" becomes "PDF".
    QCOMPARE(Pub::attachmentName(QStringLiteral("/x/a.P D\\F"), at), QStringLiteral("20240520100000.PDF"));
    QCOMPARE(Pub::attachmentName(QStringLiteral("C:\\docs\\公告.DOC"), at), QStringLiteral("20240520100000.DOC"));
    // A name taken in the same second moves on to the next one.
    QFile taken(Pub::attachmentFolder() + QStringLiteral("20240520100000.PDF"));
    QVERIFY(taken.open(QIODevice::WriteOnly));
    // An empty file is enough, because the mere existence of the name makes it taken.
    taken.close();
    // The calls above created no files, so the second was still free for them. Now 100000 is taken
    // and the time part moves on to 100001.
    QCOMPARE(Pub::attachmentName(QStringLiteral("a.PDF"), at), QStringLiteral("20240520100001.PDF"));
}

// Runs with a core application only, so code reached from these tests must not create widgets. The
// include after it is needed because the Q_OBJECT class is defined in a source file, not a header.
QTEST_GUILESS_MAIN(TestCatalogueData)
#include "tst_cataloguedata.moc"
