// The system menu's backup, restore, rebuild, password, skin and picture items, the close button's
// backup, and the converter, advert loop and about items, as the main window runs them.
#include "../support/AdminTestSupport.h"
#include "../support/ModalDriver.h"
#include "MainWindowFixture.h"

#include "admin/BackupArchive.h"
#include "admin/ManagerPassword.h"
#include "admin/TfrmChangePass.h"
#include "admin/TfrmPassInput.h"
#include "admin/TfrmReBulid.h"
#include "app/BackPicture.h"
#include "common/AppPaths.h"
#include "common/Clock.h"
#include "data/RowSet.h"
#include "data/SysParams.h"
#include "data/TDM.h"
#include "projection/TfrmShowGG.h"
#include "tools/TfrmAbout.h"
#include "tools/TfrmBMPToJPG.h"
#include "widgets/Prompt.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

namespace {

// Runs the main window's menu actions and its close button, then checks the messages, files and
// database rows they leave behind. init() fixes the clock and opens a new database with one
// TPubMain row; a test then writes the parameters or files it needs, creates the window and
// triggers an action. Answers, file choices and ModalDriver objects must be in place before the
// trigger, because the dialogs open and close while it runs. cleanup() undoes what outlives a
// test: the window, the style sheet and the clock.
const QString kDist = QStringLiteral(ARV_DIST_DIR);
const QString kFailed =
    QStringLiteral("数据文件还原失败，确认选择的文件是本系统自动升级文件，或该自动升级文件已损坏！\r"
                   "软件将关闭，请手工重新启动系统。");

// Answers the administrator password prompt.
std::unique_ptr<ModalDriver<TfrmPassInput>> answerPassword(const QString& typed, bool confirm = true)
{
    // The lambda runs after this function has returned, so it captures both values by copy. The
    // caller has to hold on to the returned driver until the action has run, and can then ask
    // ran() whether the dialog appeared.
    return std::make_unique<ModalDriver<TfrmPassInput>>([typed, confirm](TfrmPassInput* dlg) {
        dlg->EditPass->setText(typed);
        (confirm ? dlg->cmdOK : dlg->cmdCancel)->click();
    });
}

qint64 pubCount()
{
    // init() inserts one row, so 1 means unchanged, and 0 means the business data has been
    // cleared.
    return TDM::GetDataBySQL(QStringLiteral("select count(*) from TPubMain")).toLongLong();
}

} // namespace

class TestAdminMenus : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void backupItemWritesTheChosenArchive();
    void closeButtonBacksUpWhenAsked_data();
    void closeButtonBacksUpWhenAsked();
    void failedCloseBackupKeepsTheWindowOpen();
    void restoreItem_data();
    void restoreItem();
    void rebuildItemEndsTheProgram();
    void passwordItemStoresAHash();
    void skinItemsSwitchTheLook_data();
    void skinItemsSwitchTheLook();
    void startupPictureItem();
    void converterAndAboutItemsOpenTheirWindows();

private:
    // One object serves all the tests of the class, which is why init() prepares it and cleanup()
    // resets it each time.
    MainWindowFixture f;
};

void TestAdminMenus::init()
{
    // The fixed date gives the archive written on closing a predictable name, 20240315.Pmbk.
    Clock::set(QDateTime(QDate(2024, 3, 15), QTime(17, 30)));
    // prepare() opens the connection that the insert below needs.
    QVERIFY(f.prepare());
    QVERIFY(Db::exec(QStringLiteral("insert into TPubMain (PubCode) values ('GG-001')")));
}

void TestAdminMenus::cleanup()
{
    // Qt Test calls cleanup() after a failed test as well, so the next one does not inherit this
    // window, skin or time.
    f.reset();
    qApp->setStyleSheet(QString());
    Clock::reset();
}

void TestAdminMenus::backupItemWritesTheChosenArchive()
{
    f.create();
    const QString target = f.folder->path(QStringLiteral("Bak/manual.PMBK"));
    Prompt::queueFile(target);
    f.action(QStringLiteral("N7"))->trigger();
    QCOMPARE(Prompt::lastText(), QStringLiteral("数据文件备份成功！"));
    // A ZIP file starts with the letters PK, which is enough to tell an archive from an empty or
    // plain file.
    QVERIFY(AdminTest::readFile(target).startsWith("PK"));

    // The folder "nowhere" is not created, so writing there has to fail and be reported.
    Prompt::queueFile(f.folder->path(QStringLiteral("nowhere/x.PMBK")));
    f.action(QStringLiteral("N7"))->trigger();
    QCOMPARE(Prompt::lastText(), QStringLiteral("备份文件发生错误，确认目标位置可写入！"));

    // A cancelled dialog writes nothing and says nothing.
    Prompt::clear();
    // The empty name stands for a cancelled dialog. The earlier messages were cleared first, so
    // the check below sees this run alone.
    Prompt::queueFile(QString());
    f.action(QStringLiteral("N7"))->trigger();
    QVERIFY(Prompt::shown().isEmpty());
}

void TestAdminMenus::closeButtonBacksUpWhenAsked_data()
{
    QTest::addColumn<int>("hint");
    QTest::newRow("back up on exit") << 1;
    QTest::newRow("no backup") << 0;
}

void TestAdminMenus::closeButtonBacksUpWhenAsked()
{
    QFETCH(int, hint);
    // Set before create(), since the window reads its parameters while it is being created.
    QVERIFY(TestAppFolder::setPara(QStringLiteral("HintAutoBakOnClose"), hint));
    // The day's archive of an earlier close is replaced.
    QVERIFY(f.folder->writeFile(QStringLiteral("Bak/20240315.Pmbk"), "earlier"));
    f.create();
    f.window->show();
    QTest::mouseClick(f.find<QToolButton>(QStringLiteral("SpeedButton2")), Qt::LeftButton);
    QVERIFY(!f.window->isVisible());
    QVERIFY(Prompt::shown().isEmpty());
    const QByteArray archive = AdminTest::readFile(f.folder->path(QStringLiteral("Bak/20240315.Pmbk")));
    // One comparison serves both rows. With 1, the text "earlier" must have been replaced by a ZIP
    // file; with 0, the old text must still be there, so the result is false on both sides.
    QCOMPARE(archive.startsWith("PK"), hint == 1);
}

void TestAdminMenus::failedCloseBackupKeepsTheWindowOpen()
{
    QVERIFY(TestAppFolder::setPara(QStringLiteral("HintAutoBakOnClose"), 1));
    // A plain file named Bak takes the place of the folder, so no archive can be created inside
    // it. The window must then stay open, so that the user does not leave without the backup.
    QVERIFY(f.folder->writeFile(QStringLiteral("Bak"), "a file where the folder should be"));
    f.create();
    f.window->show();
    QTest::mouseClick(f.find<QToolButton>(QStringLiteral("SpeedButton2")), Qt::LeftButton);
    QCOMPARE(Prompt::lastText(), QStringLiteral("备份文件发生错误，确认目标位置可写入！"));
    QVERIFY(f.window->isVisible());
}

void TestAdminMenus::restoreItem_data()
{
    QTest::addColumn<QString>("password"); // "" confirms the fresh database's empty password
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QString>("archive"); // "good", "damaged", "access" or none
    QTest::addColumn<QString>("message");
    // Whether the program is asked to end. It is for each archive that was chosen, good or bad,
    // but not after a cancelled or wrong password or when no file was picked.
    QTest::addColumn<bool>("ends");
    QTest::newRow("cancelled") << "" << false << ""
                               << "" << false;
    QTest::newRow("wrong password") << "x" << true << ""
                                    << "管理密码输入不正确！" << false;
    QTest::newRow("no archive chosen") << "" << true << ""
                                       << "" << false;
    QTest::newRow("damaged archive") << "" << true << "damaged" << kFailed << true;
    QTest::newRow("earlier installation")
        << "" << true << "access"
        << "所选备份文件来自早期版本的系统，其数据库不是本系统使用的格式，无法还原，现有数据未作任何修改。\r"
           "软件将关闭，请手工重新启动系统。"
        << true;
    QTest::newRow("good archive") << "" << true << "good"
                                  << "还原数据成功，软件将关闭，请手工重新启动系统。" << true;
}

void TestAdminMenus::restoreItem()
{
    QFETCH(QString, password);
    QFETCH(bool, confirm);
    QFETCH(QString, archive);
    QFETCH(QString, message);
    QFETCH(bool, ends);
    const QString db = f.folder->path(QStringLiteral("DB"));
    const QString path = f.folder->path(QStringLiteral("Bak/chosen.PMBK"));
    QDir().mkpath(f.folder->path(QStringLiteral("Bak")));
    QString error;
    if (archive == QLatin1String("good")) {
        // The archive is written before the second row is added. The live database then holds two
        // rows and the archive one, so the final count of 1 shows that the data really came from
        // the archive.
        QVERIFY2(Backup::writeArchive(db, QStringLiteral("ZYDB.dat"), path, &error), qPrintable(error));
        QVERIFY(Db::exec(QStringLiteral("insert into TPubMain (PubCode) values ('after the backup')")));
    } else if (archive == QLatin1String("damaged")) {
        // Starts with PK like a real archive, so looking at the first two letters alone would not
        // reject it.
        QVERIFY(f.folder->writeFile(QStringLiteral("Bak/chosen.PMBK"), "PK not really"));
    } else if (archive == QLatin1String("access")) {
        // A readable archive whose ZYDB.dat begins with the header of an Access (Jet) database. It
        // must get its own message, not the one for damaged files.
        QVERIFY(AdminTest::makeArchive(
            path, f.folder->databaseFile(),
            QStringLiteral("archive([('ZYDB.dat', b'\\x00\\x01\\x00\\x00Standard Jet DB\\x00' + bytes(99))])"),
            &error));
    }
    f.create();
    // The signal belongs to the window, so the spy can only be attached after create(), and it
    // must be in place before the action runs.
    QSignalSpy ending(f.window.get(), &TfrmMainPM::programEndRequested);
    // Taken after create(), so anything written while the window starts is not mistaken for a
    // change made by the restore.
    const QMap<QString, QByteArray> before = AdminTest::fingerprint(db);
    auto prompt = answerPassword(password, confirm);
    Prompt::queueFile(archive.isEmpty() ? QString() : path);
    f.action(QStringLiteral("N8"))->trigger();
    QVERIFY(prompt->ran());
    // Rows that expect silence carry an empty message, so an empty list of prompts is mapped to an
    // empty text first.
    QCOMPARE(Prompt::shown().isEmpty() ? QString() : Prompt::lastText(), message);
    QCOMPARE(ending.size(), ends ? 1 : 0);
    if (archive != QLatin1String("good")) {
        // Unless the archive is good, the files in DB must be the same byte for byte, even where
        // the program is told to end.
        QCOMPARE(AdminTest::fingerprint(db), before);
        return;
    }
    // A successful restore leaves the connection closed, so the test opens the database again
    // before counting.
    QVERIFY(!TDM::isOpen());
    QVERIFY(TDM::open(&error));
    QCOMPARE(pubCount(), 1);
}

void TestAdminMenus::rebuildItemEndsTheProgram()
{
    f.create();
    QSignalSpy ending(f.window.get(), &TfrmMainPM::programEndRequested);
    auto prompt = answerPassword(QString());
    // Two dialogs follow each other within one trigger, first the password and then the rebuild,
    // so both drivers are set up beforehand.
    ModalDriver<TfrmReBulid> rebuild([](TfrmReBulid* dlg) {
        dlg->cmkYW->click();
        Prompt::queueAnswer(QMessageBox::Yes);
        dlg->cmdReBuild->click();
    });
    f.action(QStringLiteral("N14"))->trigger();
    QVERIFY(rebuild.ran());
    QCOMPARE(Prompt::lastText(), QStringLiteral("系统重建完成！系统将退出，请人工重新启动本系统。"));
    QCOMPARE(ending.size(), 1);
    QVERIFY(!f.window->isVisible());
    QCOMPARE(pubCount(), 0);
}

void TestAdminMenus::passwordItemStoresAHash()
{
    f.create();
    ModalDriver<TfrmChangePass> change([](TfrmChangePass* dlg) {
        dlg->EditNewPass->setText(QStringLiteral("pm2024"));
        dlg->EditNewPassEnsure->setText(QStringLiteral("pm2024"));
        dlg->cmdOK->click();
    });
    f.action(QStringLiteral("N10"))->trigger();
    QVERIFY(change.ran());
    const QString stored = TDM::GetDataBySQL(QStringLiteral("select ManagerPass from TPara"));
    QVERIFY(ManagerPassword::isHash(stored));
    // The first check reads the database and this one the parameters in memory: the new password
    // must count at once, without a restart.
    QVERIFY(ManagerPassword::matches(QStringLiteral("pm2024"), Para::current().ManagerPass));
}

void TestAdminMenus::skinItemsSwitchTheLook_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("skin");
    QTest::addColumn<bool>("shipped");
    QTest::newRow("沙漠") << "N46" << 1 << true;
    QTest::newRow("夜色") << "N47" << 2 << true;
    QTest::newRow("蓝天") << "N48" << 3 << true;
    QTest::newRow("绿草") << "N49" << 4 << true;
    // Uses the same action as the row for skin 2, but without the Img files, to reach the failure
    // path.
    QTest::newRow("files missing") << "N47" << 2 << false;
}

void TestAdminMenus::skinItemsSwitchTheLook()
{
    QFETCH(QString, item);
    QFETCH(int, skin);
    QFETCH(bool, shipped);
    if (shipped) {
        const QDir img(kDist + QStringLiteral("/Img"));
        // The files are in place before create(), so the window starts with the skin that is
        // shipped as active.
        for (const QString& name : img.entryList(QDir::Files))
            QVERIFY(f.folder->writeFile(QStringLiteral("Img/") + name, AdminTest::readFile(img.filePath(name))));
    }
    f.create();
    // Read after create(), because the window may set a style sheet of its own when it starts. A
    // failed switch must leave exactly this text.
    const QString sheetBefore = qApp->styleSheet();
    f.action(item)->trigger();
    if (!shipped) {
        QCOMPARE(Prompt::lastText(), QStringLiteral("复制文件发生错误！"));
        QCOMPARE(qApp->styleSheet(), sheetBefore);
        return;
    }
    QCOMPARE(Prompt::lastText(), QStringLiteral("部分色彩重新启动本软件后生效！"));
    const QByteArray sheet = AdminTest::readFile(f.folder->path(QStringLiteral("Img/Skin%1.skn").arg(skin)));
    // The new sheet has to be in force in the running application, not merely copied to disk.
    QCOMPARE(qApp->styleSheet(), QString::fromUtf8(sheet));
    QVERIFY(f.find<BackPicture>(QStringLiteral("ImageBack"))->hasPicture());
    // The next start loads the same look.
    QCOMPARE(AdminTest::readFile(f.folder->path(QStringLiteral("Img/Skin.Skn"))), sheet);
}

void TestAdminMenus::startupPictureItem()
{
    f.create();
    const QString chosen = f.folder->path(QStringLiteral("logo.BMP"));
    QImage logo(32, 16, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    QVERIFY(logo.save(chosen, "BMP"));
    Prompt::queueFile(chosen);
    f.action(QStringLiteral("N54"))->trigger();
    // The picture must be copied byte for byte; success is silent, so the list of prompts stays
    // empty.
    QCOMPARE(AdminTest::readFile(f.folder->path(QStringLiteral("Img/Spash.BMP"))), AdminTest::readFile(chosen));
    QVERIFY(Prompt::shown().isEmpty());
}

void TestAdminMenus::converterAndAboutItemsOpenTheirWindows()
{
    f.create();
    // Each driver closes its own dialog; without that, trigger() would not return. ran() then
    // proves that the window really opened.
    ModalDriver<TfrmBMPToJPG> converter([](TfrmBMPToJPG* dlg) { dlg->cmdExit->click(); });
    f.action(QStringLiteral("BMPJPG1"))->trigger();
    QVERIFY(converter.ran());
    ModalDriver<TfrmAbout> about([](TfrmAbout* dlg) {
        QCOMPARE(dlg->windowTitle(), QStringLiteral("关于某某拍卖有限公司"));
        dlg->cmdClose->click();
    });
    f.action(QStringLiteral("N32"))->trigger();
    QVERIFY(about.ran());
    ModalDriver<TfrmShowGG> advert([](TfrmShowGG* dlg) { dlg->cmdClose->click(); });
    f.action(QStringLiteral("N51"))->trigger();
    QVERIFY(advert.ran());
}

ARV_GUI_TEST_MAIN(TestAdminMenus)
#include "tst_adminmenus.moc"
