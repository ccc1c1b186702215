// The rebuild: what it deletes and keeps, all or nothing, and its dialog.
#include "../support/AdminTestSupport.h"

#include "../support/FreshAppFolder.h"
#include "admin/SystemRebuild.h"
#include "admin/TfrmReBulid.h"
#include "data/RowSet.h"
#include "widgets/Prompt.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

// Seeds a throwaway application folder, runs a rebuild on it, and compares table counts and files
// on disk with a snapshot taken beforehand. seed() fills the tables and folders, counts() takes
// the snapshot, and the tests then either call SystemRebuild::run directly or click through
// TfrmReBulid with answers queued in Prompt. A FreshAppFolder has to exist before seed(), since
// the rows and files go to whichever database and folder are current. Failures are provoked by
// database triggers that abort a deletion halfway through the run.
const QStringList kKeptTables = {
    QStringLiteral("TPara"),       QStringLiteral("TCastRate"),  QStringLiteral("TWHBL"),
    QStringLiteral("TDTJJJTMain"), QStringLiteral("TExdPara"),   QStringLiteral("TCalcField"),
    QStringLiteral("TFaceModel"),  QStringLiteral("TWordModel"), QStringLiteral("TCustprovince")};

// These files must be gone after either kind of rebuild. The entry in FJImage/old checks that
// deletion reaches subfolders, and the three files numbered 5 check that one record's files go
// whatever their suffix or extension.
const QStringList kLetterFiles = {QStringLiteral("DB/ServerCustDoc/3.RVF"),
                                  QStringLiteral("DB/RegisterEnDoc/5.JPG"),
                                  QStringLiteral("DB/RegisterEnDoc/5A.JPG"),
                                  QStringLiteral("DB/RegisterEnDoc/5.RVF"),
                                  QStringLiteral("DB/SaleEnDoc/3.RVF"),
                                  QStringLiteral("DB/HighPriceDoc/17.RVF"),
                                  QStringLiteral("DB/FJImage/20240315093000.JPG"),
                                  QStringLiteral("DB/FJImage/old/20230101000000.JPG")};
// These must survive every rebuild. Each path here and in kLetterFiles starts with "DB/", which
// failingDeletionChangesNothing() relies on when it strips three characters.
const QStringList kOtherFiles = {QStringLiteral("DB/ModelFile/9.TXT"), QStringLiteral("DB/PubFJ/20240315.pdf")};

qint64 rows(const QString& table)
{
    // The table name is pasted into the SQL as it stands, so pass only fixed names such as those
    // in the lists above.
    return TDM::GetDataBySQL(QStringLiteral("select count(*) from ") + table).toLongLong();
}

// One row in every table the rebuild may touch and in some it must keep; files in every folder.
void seed()
{
    // A failing QVERIFY2 returns from seed() alone: the test is marked as failed, with the table's
    // name, but its caller carries on.
    for (const QString& t : SystemRebuild::basicTables() + SystemRebuild::businessTables() + kKeptTables)
        QVERIFY2(Db::exec(QStringLiteral("insert into ") + t + QStringLiteral(" default values")), qPrintable(t));
    for (const QString& f : kLetterFiles + kOtherFiles)
        QVERIFY(AdminTest::writeFile(Arv::appPath(f), "x"));
}

QMap<QString, qint64> counts()
{
    // Keyed by table name, so two snapshots can be compared in a single QCOMPARE that covers every
    // listed table.
    QMap<QString, qint64> out;
    for (const QString& t : SystemRebuild::basicTables() + SystemRebuild::businessTables() + kKeptTables)
        out.insert(t, rows(t));
    return out;
}

} // namespace

class TestRebuild : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void clearsChosenDataAndTheirFiles_data();
    void clearsChosenDataAndTheirFiles();
    void failingDeletionChangesNothing();
    void missingTableIsSkipped();
    void boxesAreLinked();
    void dialogAsksAndReports();
    void dialogStaysOpenAfterFailure();
};

void TestRebuild::init()
{
    // Qt Test calls init() before each test function and again for each data row, so messages and
    // answers from one run do not reach the next.
    Prompt::setNonInteractive(true);
    Prompt::clear();
}

void TestRebuild::clearsChosenDataAndTheirFiles_data()
{
    QTest::addColumn<bool>("basic");
    QTest::newRow("business data only") << false;
    QTest::newRow("basic data too") << true;
}

void TestRebuild::clearsChosenDataAndTheirFiles()
{
    QFETCH(bool, basic);
    FreshAppFolder app;
    QVERIFY(app.ok);
    seed();
    // The snapshot must come after seed() and before run(). Later checks compare with it and not
    // with 1, so rows the new database already held do not matter.
    const QMap<QString, qint64> before = counts();

    const SystemRebuild::Result r = SystemRebuild::run(basic);
    QCOMPARE(int(r.outcome), int(SystemRebuild::Result::Outcome::Done));
    for (const QString& t : SystemRebuild::businessTables())
        QVERIFY2(rows(t) == 0, qPrintable(t));
    // Basic tables are the only ones whose result depends on the data row: run(false) must leave
    // the earlier count, run(true) must leave 0.
    for (const QString& t : SystemRebuild::basicTables())
        QVERIFY2(rows(t) == (basic ? 0 : before.value(t)), qPrintable(t));
    for (const QString& t : kKeptTables)
        QVERIFY2(rows(t) == before.value(t), qPrintable(t));
    // No letter outlives its row; the folders themselves and the other folders of DB stay.
    for (const QString& f : kLetterFiles)
        QVERIFY2(!QFileInfo::exists(Arv::appPath(f)), qPrintable(f));
    // The only file seeded in this subfolder was deleted, so the check proves that an emptied
    // folder is kept.
    QVERIFY(QFileInfo(Arv::appPath(QStringLiteral("DB/FJImage/old"))).isDir());
    QVERIFY(QFileInfo(Arv::appPath(QStringLiteral("DB/HighPriceDoc"))).isDir());
    for (const QString& f : kOtherFiles)
        QVERIFY2(QFileInfo::exists(Arv::appPath(f)), qPrintable(f));
}

void TestRebuild::failingDeletionChangesNothing()
{
    FreshAppFolder app;
    QVERIFY(app.ok);
    seed();
    // The results table refuses deletion after announcements and lots are already deleted.
    QVERIFY(Db::exec(QStringLiteral("create trigger KeepResults before delete on TSaleSuccess "
                                    "begin select raise(abort, 'kept'); end")));
    // Taken once the trigger exists. The trigger fires per deleted row, so the row from seed() is
    // what makes the deletion of TSaleSuccess fail.
    const QMap<QString, qint64> before = counts();
    const QMap<QString, QByteArray> files = AdminTest::fingerprint(Arv::appPath(QStringLiteral("DB")));

    const SystemRebuild::Result r = SystemRebuild::run(true);
    QCOMPARE(int(r.outcome), int(SystemRebuild::Result::Outcome::DatabaseFailed));
    QVERIFY(r.detail.contains(QStringLiteral("TSaleSuccess")));
    QCOMPARE(counts(), before);
    QMap<QString, QByteArray> after = AdminTest::fingerprint(Arv::appPath(QStringLiteral("DB")));
    for (const QString& f : kLetterFiles + kOtherFiles) {
        // The fingerprint is keyed by path relative to DB, so "DB/SaleEnDoc/3.RVF" becomes
        // "SaleEnDoc/3.RVF". Only the seeded files are compared, which leaves other files in DB
        // free to change their bytes.
        const QString rel = QString(f).remove(0, 3);
        QCOMPARE(after.value(rel), files.value(rel));
    }
}

void TestRebuild::missingTableIsSkipped()
{
    FreshAppFolder app;
    QVERIFY(app.ok);
    seed();
    QVERIFY(Db::exec(QStringLiteral("drop table TShowContent")));
    // A database without this table must still give Done, and the check below shows that the other
    // deletions were carried out.
    QCOMPARE(int(SystemRebuild::run(false).outcome), int(SystemRebuild::Result::Outcome::Done));
    QCOMPARE(rows(QStringLiteral("TSaleSuccess")), 0);
}

void TestRebuild::boxesAreLinked()
{
    // The rule is that chkJB is never ticked without cmkYW. The clicks go from both clear to both
    // ticked, back to both clear, then to cmkYW alone: ticking chkJB pulls cmkYW in, and clearing
    // cmkYW drops chkJB.
    TfrmReBulid dlg;
    QCOMPARE(dlg.windowTitle(), QStringLiteral("系统重建"));
    QVERIFY(!dlg.cmkYW->isChecked() && !dlg.chkJB->isChecked());
    QCOMPARE(dlg.cmkYW->text(), QStringLiteral("清除业务数据"));
    QCOMPARE(dlg.chkJB->text(), QStringLiteral("清除基本信息"));
    dlg.chkJB->click();
    QVERIFY(dlg.cmkYW->isChecked());
    dlg.cmkYW->click();
    QVERIFY(!dlg.chkJB->isChecked() && !dlg.cmkYW->isChecked());
    dlg.cmkYW->click();
    QVERIFY(dlg.cmkYW->isChecked() && !dlg.chkJB->isChecked());
}

void TestRebuild::dialogAsksAndReports()
{
    FreshAppFolder app;
    QVERIFY(app.ok);
    seed();
    TfrmReBulid dlg;
    dlg.show();

    dlg.cmdReBuild->click();
    QCOMPARE(Prompt::lastText(), QStringLiteral("至少需要选择一项清除项目！"));
    QVERIFY(dlg.isVisible());

    dlg.cmkYW->click();
    // The answer has to be queued before the click, because the question is asked and answered
    // while click() is still running.
    Prompt::queueAnswer(QMessageBox::No);
    dlg.cmdReBuild->click();
    QCOMPARE(Prompt::lastText(), QStringLiteral("系统重建将清除所有选定的数据，请确认您已经备份了数据库，是否继续？"));
    QCOMPARE(rows(QStringLiteral("TPubMain")), 1);
    QVERIFY(dlg.isVisible() && !dlg.rebuilt());

    Prompt::queueAnswer(QMessageBox::Yes);
    dlg.cmdReBuild->click();
    QCOMPARE(Prompt::lastText(), QStringLiteral("系统重建完成！系统将退出，请人工重新启动本系统。"));
    QVERIFY(dlg.rebuilt());
    QVERIFY(!dlg.isVisible());
    QCOMPARE(rows(QStringLiteral("TPubMain")), 0);
    // Only cmkYW was ticked, so the row in TBuy must remain while the one in TPubMain goes.
    QCOMPARE(rows(QStringLiteral("TBuy")), 1);
}

void TestRebuild::dialogStaysOpenAfterFailure()
{
    FreshAppFolder app;
    QVERIFY(app.ok);
    seed();
    QVERIFY(Db::exec(QStringLiteral("create trigger KeepBids before delete on TSaleDetailed "
                                    "begin select raise(abort, 'kept'); end")));
    TfrmReBulid dlg;
    dlg.show();
    dlg.cmkYW->click();
    Prompt::queueAnswer(QMessageBox::Yes);
    dlg.cmdReBuild->click();
    QCOMPARE(Prompt::lastText(), QStringLiteral("系统重建失败，数据未作任何修改！"));
    QVERIFY(dlg.isVisible() && !dlg.rebuilt());
    // The row in TPubMain is still there although the user said Yes, as the message about
    // unchanged data promises.
    QCOMPARE(rows(QStringLiteral("TPubMain")), 1);
}

// The class has Q_OBJECT in a .cpp file, so the .moc include below is needed for its meta-object
// code.
QTEST_MAIN(TestRebuild)
#include "tst_rebuild.moc"
