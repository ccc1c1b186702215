// The two exchange windows driven as the clerk would, against a PostgreSQL server of the test's own,
// and their menu items in the remote-site edition's main window. With ARV_SHOTS_DIR set the run also
// leaves pictures of every page there.
#include "../app/MainWindowFixture.h"
#include "../support/ModalDriver.h"
#include "ExchangeTestSupport.h"

#include "exchange/ConnectionPage.h"
#include "exchange/TfrmYiDiDownLoad.h"
#include "exchange/TfrmYiDiUpLoad.h"
#include "widgets/Prompt.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>

// Each test starts from the same state: init() sets up and seeds the central database "ARVL",
// makes a new local folder and saves working settings there, and cleanup() lets the folder go. The
// server itself is started once and serves the whole run. Button clicks run the real dialog code,
// so a test can check the outcome as soon as click() returns.
class TestExchangeWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void connectionPage();
    void downloadWizard();
    void refusingTheUnsentWarningKeepsEverything();
    void cancelDuringTheDownloadKeepsEverything();
    void uploadWindow();
    void menuItemsOpenTheWindowsAndEndTheRun();

private:
    void writeSettings(const QString& password);
    void shot(QWidget* w, const QString& name);
    void tick(TfrmYiDiDownLoad& dlg, qint64 pubId);

    PgServer m_server;
    QTemporaryDir m_config;
    QString m_shots;
    // Filled only when ARV_SHOTS_DIR is unset. It owns the folder m_shots then names and deletes
    // it when destroyed, so it has to live as long as pictures are being saved.
    std::unique_ptr<QTemporaryDir> m_shotsTemp;
    std::unique_ptr<FreshAppFolder> m_local;
};

void TestExchangeWindows::initTestCase()
{
    ARV_START_CENTRAL_SERVER(m_server);
    // The secret layer's key goes to a config folder of the test's own.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
    m_shots = qEnvironmentVariable("ARV_SHOTS_DIR");
    if (m_shots.isEmpty()) {
        m_shotsTemp = std::make_unique<QTemporaryDir>();
        m_shots = m_shotsTemp->path();
    }
    QDir().mkpath(m_shots);
}

void TestExchangeWindows::init()
{
    // Messages are recorded instead of waiting for a person. Tests read them through shown() and
    // lastText() and must queue an answer before the click that raises the question. Clearing
    // keeps one test's messages out of the next one's counts.
    Prompt::setNonInteractive(true);
    Prompt::clear();
    QString error;
    QVERIFY2(m_server.createCentral(QStringLiteral("ARVL"), &error), qPrintable(error));
    {
        QSqlDatabase db = m_server.connect(QStringLiteral("ARVL"), QStringLiteral("seed"), &error);
        QVERIFY2(CentralSeed::seed(db, &error), qPrintable(error));
        db.close();
    }
    // Runs after the inner block has ended, because Qt complains about removing a connection while
    // a QSqlDatabase handle to it still exists.
    QSqlDatabase::removeDatabase(QStringLiteral("seed"));
    m_local = std::make_unique<FreshAppFolder>();
    QVERIFY(m_local->ok);
    writeSettings(m_server.password());
}

void TestExchangeWindows::cleanup()
{
    m_local.reset();
    Prompt::clear();
}

void TestExchangeWindows::writeSettings(const QString& password)
{
    CentralSettings s = m_server.settings();
    s.password = password;
    // A failing check here marks the test as failed but returns only from this helper; the caller
    // carries on. The same goes for shot().
    QVERIFY(ServerConfig::write(s));
}

void TestExchangeWindows::shot(QWidget* w, const QString& name)
{
    QVERIFY(w->grab().save(QDir(m_shots).filePath(name + QStringLiteral(".png"))));
}

void TestExchangeWindows::tick(TfrmYiDiDownLoad& dlg, qint64 pubId)
{
    for (int r = 0; r < dlg.DBGridEh1->rowCount(); ++r) {
        QTableWidgetItem* t = dlg.DBGridEh1->item(r, 0);
        // The publication's id sits in the user data of the first column, the same cell that
        // carries the check box. An id that is not in the grid ticks nothing and raises no failure
        // here.
        if (t->data(Qt::UserRole).toLongLong() == pubId)
            t->setCheckState(Qt::Checked);
    }
}

void TestExchangeWindows::connectionPage()
{
    // Overwrites the good password init() saved, so that the first attempt to connect is refused.
    writeSettings(QStringLiteral("wrong"));
    TfrmYiDiDownLoad dlg;
    dlg.show();
    QCOMPARE(dlg.TabSheet1->EditServerNAME->text(), QStringLiteral("127.0.0.1"));
    QCOMPARE(dlg.TabSheet1->EditUserName->text(), m_server.user());
    QCOMPARE(dlg.TabSheet1->EditPassWord->echoMode(), QLineEdit::Password);

    dlg.TabSheet1->cmdTest->click();
    QCOMPARE(Prompt::shown().size(), 1);
    QCOMPARE(Prompt::shown().last().kind, Prompt::Kind::Critical);
    // Only the fixed opening is compared in full. The rest is the error reported for the
    // connection, so the next check just looks for the word "password" in it.
    QVERIFY(Prompt::lastText().startsWith(QStringLiteral("ERROR:SQL Server 数据库服务失败!\r系统提示错误：")));
    QVERIFY(Prompt::lastText().contains(QStringLiteral("password")));
    // "下一步" with the same values stays on the first page.
    dlg.cmdNext1->click();
    QCOMPARE(dlg.currentPage(), 0);

    dlg.TabSheet1->EditPassWord->setText(m_server.password());
    dlg.TabSheet1->cmdTest->click();
    QCOMPARE(Prompt::lastText(), QStringLiteral("连接SQL Server 数据库服务成功!"));
    QCOMPARE(dlg.currentPage(), 0);
    // Saved after the successful connection, protected.
    QFile cfg(ServerConfig::path());
    QVERIFY(cfg.open(QIODevice::ReadOnly));
    // The raw bytes must not hold the password as plain text, while read() must still give it back
    // unchanged: stored protected, yet recoverable.
    QVERIFY(!cfg.readAll().contains(m_server.password().toUtf8()));
    QCOMPARE(ServerConfig::read().settings.password, m_server.password());
    shot(&dlg, QStringLiteral("download_1_connection"));
}

void TestExchangeWindows::downloadWizard()
{
    TfrmYiDiDownLoad dlg;
    dlg.show();
    dlg.cmdNext1->click();
    QCOMPARE(dlg.currentPage(), 1);
    QVERIFY(dlg.cmdNext2->isEnabled());
    QVERIFY(dlg.cmdPrior->isEnabled());
    QCOMPARE(dlg.DBGridEh1->rowCount(), 3);
    QCOMPARE(dlg.DBGridEh1->item(0, 1)->text(), QStringLiteral("GG-2025-02"));
    QCOMPARE(dlg.DBGridEh1->item(0, 2)->text(), QStringLiteral("机动车专场"));
    // Cleared inside the open transaction: the list reads empty until the download commits.
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("SELECT count(*) FROM TFaceModel")), QStringLiteral("0"));

    // Nothing is ticked yet, so the wizard has to object and stay on the choosing page.
    dlg.cmdNext2->click();
    QCOMPARE(Prompt::lastText(), QStringLiteral("请选择至少一个公告！"));
    QCOMPARE(dlg.currentPage(), 1);

    // Back to the connection page and on again: the clearing starts over.
    dlg.cmdPrior->click();
    QCOMPARE(dlg.currentPage(), 0);
    // Rows are back after the count of 0 above: leaving the page undid the uncommitted clearing.
    QVERIFY(TDM::GetDataBySQL(QStringLiteral("SELECT count(*) FROM TFaceModel")).toInt() > 0);
    dlg.cmdNext1->click();
    QCOMPARE(dlg.currentPage(), 1);
    tick(dlg, 101);
    tick(dlg, 102);
    dlg.DBGridEh1->selectRow(1);
    shot(&dlg, QStringLiteral("download_2_choose"));

    dlg.cmdNext2->click();
    QVERIFY(dlg.downloaded());
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(dlg.currentPage(), 2);
    QVERIFY(Prompt::lastText().startsWith(
        QStringLiteral("下载数据完成！\r退出本异地拍卖客户端并重新启动，可查看已经下载的数据！")));
    // Exactly the two ticked publications are in the local table, out of the three offered.
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("SELECT group_concat(ID) FROM TPubMain")), QStringLiteral("101,102"));
    // Accepting the dialog hid it; it is shown again just for the picture.
    dlg.show();
    shot(&dlg, QStringLiteral("download_3_download"));
}

void TestExchangeWindows::refusingTheUnsentWarningKeepsEverything()
{
    QVERIFY(
        Db::exec(QStringLiteral("INSERT INTO TSaleSuccess (PubID, ResID, BillID, SaleType) VALUES (7, 70, 'R-1', 1)")));
    // Taken after the insert, so the unsent sale record is itself part of what must survive.
    const QString before = ExchangeTest::localState();
    TfrmYiDiDownLoad dlg;
    dlg.show();
    Prompt::queueAnswer(QMessageBox::No);
    dlg.cmdNext1->click();
    QCOMPARE(Prompt::shown().last().kind, Prompt::Kind::Question);
    // The count in the question matches the single row inserted above.
    QVERIFY(Prompt::lastText().contains(QStringLiteral("1条成交记录尚未上传")));
    QCOMPARE(dlg.currentPage(), 0);
    dlg.cmdCancel1->click();
    QCOMPARE(ExchangeTest::localState(), before);
}

void TestExchangeWindows::cancelDuringTheDownloadKeepsEverything()
{
    QVERIFY(
        Db::exec(QStringLiteral("INSERT INTO TSaleSuccess (PubID, ResID, BillID, SaleType) VALUES (7, 70, 'R-1', 1)")));
    const QString before = ExchangeTest::localState();
    TfrmYiDiDownLoad dlg;
    dlg.show();
    Prompt::queueAnswer(QMessageBox::Yes); // the old result that was never uploaded
    dlg.cmdNext1->click();
    QCOMPARE(dlg.currentPage(), 1);
    tick(dlg, 101);
    // "取消" pressed while the download runs: heard at the next progress line, not before it ends.
    QTimer::singleShot(0, dlg.cmdCancel3, [&dlg] {
        QVERIFY(dlg.busy());
        dlg.cmdCancel3->click();
        QVERIFY(dlg.isVisible());
    });
    dlg.cmdNext2->click();
    QVERIFY(!dlg.downloaded());
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QCOMPARE(ExchangeTest::localState(), before);
}

void TestExchangeWindows::uploadWindow()
{
    {
        TfrmYiDiDownLoad dl;
        dl.show();
        dl.cmdNext1->click();
        tick(dl, 101);
        dl.cmdNext2->click();
        QVERIFY(dl.downloaded());
    }
    // A finished sale for the publication just downloaded: the result here and its matching bid
    // below agree on publication 101, item 1001, number 8 and total 520.
    QVERIFY(Db::exec(QStringLiteral("INSERT INTO TSaleSuccess (BillID, PubID, ResID, PMSort, SaleType, DvpID, HpCode, "
                                    "Total, OcrTime) VALUES ('2025-0001', 101, 1001, 1, 1, 901, 8, 520, "
                                    "'2025-03-20 09:32:30')")));
    QVERIFY(Db::exec(QStringLiteral("INSERT INTO TSaleDetailed (PubID, PubNo, ResID, PMSort, OcrOrder, HPCode, Total, "
                                    "OcrTime) VALUES (101, 'GG-2025-01', 1001, 1, 1, 8, 520, '2025-03-20 09:32:00')")));
    // Drops the download's messages, so the count of 1 below covers the upload alone.
    Prompt::clear();

    TfrmYiDiUpLoad up;
    up.show();
    shot(&up, QStringLiteral("upload_1_connection"));
    QCOMPARE(up.cmdNext->text(), QStringLiteral("下一步(上传数据)"));
    up.cmdNext->click();
    QVERIFY(up.uploaded());
    QCOMPARE(Prompt::shown().size(), 1); // a first upload asks nothing
    QCOMPARE(Prompt::lastText(), QStringLiteral("数据上传已经完成！"));
    QCOMPARE(up.currentPage(), 1);
    up.show();
    shot(&up, QStringLiteral("upload_2_progress"));

    // Again: the question comes; "No" leaves the central data alone and the window on its progress page.
    QString error;
    QSqlDatabase hq = m_server.connect(QStringLiteral("ARVL"), QStringLiteral("check"), &error);
    // The baseline is read after the first upload, so it already contains the uploaded sale that a
    // refused second upload must leave as it is.
    const QString central = ExchangeTest::centralState(hq);
    Prompt::clear();
    TfrmYiDiUpLoad again;
    again.show();
    Prompt::queueAnswer(QMessageBox::No);
    again.cmdNext->click();
    QCOMPARE(Prompt::shown().first().kind, Prompt::Kind::Question);
    QCOMPARE(Prompt::shown().first().text,
             QStringLiteral("系统检测到远端数据库中已经存在选择公告的成交记录！\r重新上传将复位已经成交确认的数据！"
                            "您确认要重新上传吗？"));
    QVERIFY(!again.uploaded());
    QCOMPARE(again.currentPage(), 1);
    QVERIFY(again.isVisible());
    QCOMPARE(ExchangeTest::centralState(hq), central);
    hq.close();
    // Assigning an empty handle releases the last reference to "check"; removing the connection
    // has to wait for that.
    hq = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
}

void TestExchangeWindows::menuItemsOpenTheWindowsAndEndTheRun()
{
    m_local.reset();
    MainWindowFixture f;
    QVERIFY(f.prepare());
    // Saved once more after prepare() and before the window exists, so the dialogs opened from its
    // menu find the test server.
    writeSettings(m_server.password());
    f.create();
    // Counts requests to end the program: a cancelled upload must leave it at 0, a completed
    // download must raise it to 1.
    QSignalSpy ending(f.window.get(), &TfrmMainPM::programEndRequested);
    QAction* download = f.action(QStringLiteral("N35"));
    QAction* upload = f.action(QStringLiteral("N37"));
    QVERIFY(download && download->isEnabled() && download->isVisible());
    QVERIFY(upload && upload->isEnabled() && upload->isVisible());

    // Set up before trigger(), which does not return until the modal dialog closes. ran() then
    // proves the menu item really opened a window of this type.
    ModalDriver<TfrmYiDiUpLoad> cancelUpload([](TfrmYiDiUpLoad* dlg) { dlg->cmdCancel1->click(); });
    upload->trigger();
    QVERIFY(cancelUpload.ran());
    QCOMPARE(ending.count(), 0);

    ModalDriver<TfrmYiDiDownLoad> downloadOne([this](TfrmYiDiDownLoad* dlg) {
        dlg->cmdNext1->click();
        tick(*dlg, 102);
        dlg->cmdNext2->click();
    });
    download->trigger();
    QVERIFY(downloadOne.ran());
    QCOMPARE(ending.count(), 1);
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("SELECT group_concat(ID) FROM TPubMain")), QStringLiteral("102"));
    f.reset();
}

ARV_GUI_TEST_MAIN(TestExchangeWindows)
#include "tst_exchangewindows.moc"
