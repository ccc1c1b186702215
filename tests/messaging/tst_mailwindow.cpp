// "邮件群发管理" against a real SMTP server: the address sources, the checks before a run, the
// status texts and blocked controls during a run, the settings file, and a screenshot mid-run.
#include "../support/FreshAppFolder.h"
#include "../support/ModalDriver.h"
#include "MessagingTestSupport.h"

#include "catalogue/TfrmPubSelect.h"
#include "common/AnsiText.h"
#include "messaging/MailRun.h"
#include "messaging/MessagingSettings.h"
#include "messaging/TfrmMsgSend.h"
#include "platform/Secrets.h"
#include "widgets/DataGrid.h"
#include "widgets/Prompt.h"

#include <QAction>
#include <QCheckBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using MessagingTest::SmtpServer;

using MessagingTest::insertRow;

namespace {

// The texts in row order. Empty rows are kept as empty strings, so they count in comparisons.
QStringList listLines(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// With ARV_GRAB_DIR set, the screenshot goes there and outlives the test; otherwise it disappears
// with the scratch directory.
QString grabDir(const QTemporaryDir& scratch)
{
    return qEnvironmentVariableIsEmpty("ARV_GRAB_DIR") ? scratch.path() : qEnvironmentVariable("ARV_GRAB_DIR");
}

} // namespace

// init() and cleanup() surround each test, and each data row too, so every one starts with the
// same rows and its own host widget. Only m_config lasts for the whole class.
class TestMailWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void sourcesFillTheList();
    void checksBeforeSending_data();
    void checksBeforeSending();
    void runShowsProgressAndBlocksTheWindow();
    void badLinesAreMarkedAndTheRunGoesOn();
    void settingsAreKeptProtected();

private:
    TfrmMsgSend* openWindow(int port);
    QTemporaryDir m_config;
    std::unique_ptr<FreshAppFolder> m_app;
    std::unique_ptr<QWidget> m_host;
    qint64 m_pub = -1;
};

void TestMailWindow::initTestCase()
{
    // Set once, before the first window is opened, so that a lookup of the user's configuration
    // directory ends in a temporary one.
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    Prompt::setNonInteractive(true);
}

void TestMailWindow::init()
{
    // Comes before the inserts, which need the new database. One test drops TEmployee, and later
    // ones need the table again with exactly these rows.
    m_app = std::make_unique<FreshAppFolder>();
    QVERIFY(m_app->ok);
    Prompt::clear();
    m_host = std::make_unique<QWidget>();
    // The contacts and the staff each include a row with an empty address, as does TBuy, so the
    // tests can see which sources skip such rows and which keep them.
    m_pub = insertRow(u"Insert into TPubMain (PubCode, PubTitle) values ('GG-01', '春季拍卖会')"_s);
    const qint64 other = insertRow(u"Insert into TPubMain (PubCode, PubTitle) values ('GG-02', '秋季')"_s, {});
    const qint64 b1 = insertRow(u"Insert into TBuy (UserType, Name, Email) values (0, '甲公司', 'jia@buy.cn')"_s, {});
    const qint64 b2 = insertRow(u"Insert into TBuy (UserType, Name, Email) values (0, '乙公司', '')"_s, {});
    insertRow(u"Insert into TBuy (UserType, Name, Email) values (1, '委托方', 'prov@sell.cn')"_s, {});
    insertRow(u"Insert into TBuyLinker (MainID, Name, Email) values (?, '张三', 'zs@buy.cn')"_s, {b1});
    insertRow(u"Insert into TBuyLinker (MainID, Name, Email) values (?, '李四', '')"_s, {b1});
    insertRow(u"Insert into TBuyLinker (MainID, Name, Email) values (?, '王五', 'ww@buy.cn')"_s, {b2});
    // Only b1 is registered for m_pub. b2 belongs to the other sale, so its contact must not
    // appear when m_pub is picked.
    insertRow(u"Insert into TRegisterMain (DvpID, PubID, HPCode) values (?, ?, 1)"_s, {b1, m_pub});
    insertRow(u"Insert into TRegisterMain (DvpID, PubID, HPCode) values (?, ?, 2)"_s, {b2, other});
    insertRow(u"Insert into TEmployee (Name, EMail) values ('赵会计', 'zhao@house.cn')"_s, {});
    insertRow(u"Insert into TEmployee (Name, EMail) values ('钱拍卖师', 'qian@house.cn')"_s, {});
    insertRow(u"Insert into TEmployee (Name, EMail) values ('孙司机', '')"_s, {});
    insertRow(u"Insert into TEmployee (Name, EMail) values ('李秘书', 'li@house.cn')"_s, {});
}

void TestMailWindow::cleanup()
{
    // The host goes first, while the application folder still exists for whatever its widgets do
    // on closing.
    m_host.reset();
    m_app.reset();
}

// Opens the window ready to send: only the list of addresses is left for the test to fill.
TfrmMsgSend* TestMailWindow::openWindow(int port)
{
    MailSettings s;
    s.smtp = u"127.0.0.1"_s;
    s.port = QString::number(port);
    s.email = u"clerk@house.cn"_s;
    // Saved before Open(), because the window takes the server, port and sender from this file
    // when it opens.
    if (!s.save())
        qWarning("comm.ini not written");
    TfrmMsgSend* w = TfrmMsgSend::Open(m_host.get());
    w->le_title->setText(u"成交结果通知"_s);
    w->me_content->setPlainText(u"尊敬的客户：\n本场拍卖会已圆满结束。"_s);
    return w;
}

void TestMailWindow::sourcesFillTheList()
{
    TfrmMsgSend* w = openWindow(25);
    QCOMPARE(TfrmMsgSend::Open(m_host.get()), w); // one window

    w->cmdAllStaff->click();
    // Three of the four employees; the one with an empty address is left out. The next sources
    // show that each click replaces the list instead of adding to it.
    QCOMPARE(listLines(w->ListBox1), (QStringList{u"zhao@house.cn"_s, u"qian@house.cn"_s, u"li@house.cn"_s}));
    w->cmdAllBidders->click();
    // Bidders are reached through their contacts in TBuyLinker, not through the address in TBuy.
    QCOMPARE(listLines(w->ListBox1), (QStringList{u"zs@buy.cn"_s, u"ww@buy.cn"_s}));
    w->cmdAllProviders->click();
    // This source reads TBuy itself, with either UserType, and skips the row with an empty
    // address.
    QCOMPARE(listLines(w->ListBox1), (QStringList{u"jia@buy.cn"_s, u"prov@sell.cn"_s}));

    // The registered bidders' contacts, those without an address too.
    ModalDriver<TfrmPubSelect> pick([this](TfrmPubSelect* dlg) {
        // Selects by ID, so the order of rows in the grid does not matter.
        QVERIFY(dlg->DBGridEh1->locate(u"ID"_s, m_pub));
        dlg->cmdSelect->click();
    });
    // The dialog is modal and holds up this call, so the driver that answers it has to be in place
    // before the click.
    w->cmdRegistered->click();
    QVERIFY(pick.ran());
    // Unlike the button for all bidders, this one keeps the contact without an address, as an
    // empty row.
    QCOMPARE(listLines(w->ListBox1), (QStringList{u"zs@buy.cn"_s, QString()}));

    // A text file, GB18030 as the house's tools write it.
    const QString file = Arv::appPath(u"地址.TXT"_s);
    QVERIFY(writeAnsiTextFile(file, u"张三 <zs@buy.cn>\na@b.cn; c@d.cn\n"_s));
    // The answer must be queued before the import asks for a file.
    Prompt::queueFile(file);
    w->mnuImport->trigger();
    QCOMPARE(Prompt::lastFileRequest().title, u"选择邮件地址文本文件"_s);
    // Lines are taken over as written. The second holds two addresses and stays one row, to be
    // split only when it is sent.
    QCOMPARE(listLines(w->ListBox1), (QStringList{u"张三 <zs@buy.cn>"_s, u"a@b.cn; c@d.cn"_s}));
    w->mnuClear->trigger();
    QCOMPARE(w->ListBox1->count(), 0);

    // A read error leaves the list as it was.
    w->cmdAllStaff->click();
    // With its table gone, the query behind the button must fail.
    QVERIFY(Db::exec(u"Drop table TEmployee"_s));
    w->cmdAllStaff->click();
    QCOMPARE(Prompt::lastText(), u"读取数据发生错误！"_s);
    QCOMPARE(w->ListBox1->count(), 3);
}

void TestMailWindow::checksBeforeSending_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("message");
    // Each row spoils one field and leaves the others valid, so the expected message can come only
    // from that one check.
    const QStringList one{u"a@x.cn"_s};
    QTest::newRow("empty list") << QStringList{} << u"x"_s << u"t"_s << u"clerk@house.cn"_s
                                << u"发送列表为空，群发失败！"_s;
    QTest::newRow("empty body") << one << QString() << u"t"_s << u"clerk@house.cn"_s << u"输入邮件内容！"_s;
    QTest::newRow("line break in subject")
        << one << u"x"_s << u"t\r\nBcc: spy@x.cn"_s << u"clerk@house.cn"_s << u"邮件标题不能包含换行符！"_s;
    QTest::newRow("no sender") << one << u"x"_s << u"t"_s << QString() << u"请输入正确的发送者(回复地址)！"_s;
    QTest::newRow("two senders") << one << u"x"_s << u"t"_s << u"a@x.cn, b@x.cn"_s
                                 << u"请输入正确的发送者(回复地址)！"_s;
}

void TestMailWindow::checksBeforeSending()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, body);
    QFETCH(QString, title);
    QFETCH(QString, sender);
    QFETCH(QString, message);
    // Nothing is started to listen here: each case has to be turned down before a run begins.
    TfrmMsgSend* w = openWindow(25);
    w->ListBox1->addItems(lines);
    w->me_content->setPlainText(body);
    w->le_title->setText(title);
    // Replaces the valid sender that openWindow() put in through the settings.
    w->le_email->setText(sender);
    w->cmdSend->click();
    QCOMPARE(Prompt::lastText(), message);
    QVERIFY(!w->isSending());
    QVERIFY(w->cmdSend->isEnabled());
}

void TestMailWindow::runShowsProgressAndBlocksTheWindow()
{
    SmtpServer::Options o;
    o.dataDelay = 0.2; // long enough to look at the window mid-run
    SmtpServer server;
    QVERIFY(server.start(o));
    // The window deletes itself after closing; the guarded pointer turns null then, which the end
    // of this test waits for.
    QPointer<TfrmMsgSend> w = openWindow(server.port());
    w->cmdAllStaff->click();
    QVERIFY(QTest::qWaitForWindowExposed(w));

    // The window's own run object, found as its child, so the test hears the same signals as the
    // window.
    auto* run = w->findChild<MailRun*>();
    QVERIFY(run);
    QStringList statuses;
    bool blocked = true;
    QTemporaryDir scratch;
    // Connected after the window's own handler: sees the status the window has just shown.
    connect(run, &MailRun::lineDone, this, [&](int index) {
        statuses << w->StatusBar1->text();
        // One report with a wrong state makes this false for good. Besides the controls, the
        // selected row must follow the line being reported.
        blocked = blocked && !w->cmdAllProviders->isEnabled() && !w->cmdAllStaff->isEnabled() &&
                  !w->cmdRegistered->isEnabled() && !w->mnuImport->isEnabled() && !w->cmdExit->isEnabled() &&
                  w->cmdStop->isEnabled() && w->ListBox1->currentRow() == index;
        // This handler stays connected for the second run as well. There the list already holds
        // three texts, so index 1 comes with size 5 and no second picture is taken.
        if (index == 1 && statuses.size() == 2)
            QVERIFY(w->grab().save(grabDir(scratch) + u"/TfrmMsgSend_running.png"_s));
    });
    QSignalSpy finished(run, &MailRun::finished);
    w->cmdSend->click();
    QVERIFY(w->isSending());

    // Closing is refused while the run goes on.
    w->close();
    // Still set and visible: the close was turned down, not just delayed.
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QCOMPARE(Prompt::lastText(), u"正在发送邮件，请先中断发送！"_s);

    QVERIFY(finished.wait(20000));
    // The numbers are the line's index and the last index, so three lines read 0/2, 1/2 and 2/2.
    QCOMPARE(statuses, (QStringList{u"正在发送... (0/2) zhao@house.cn"_s, u"正在发送... (1/2) qian@house.cn"_s,
                                    u"正在发送... (2/2) li@house.cn"_s}));
    QVERIFY(blocked);
    QCOMPARE(w->StatusBar1->text(), u"发送完成..."_s);
    QVERIFY(w->cmdAllProviders->isEnabled() && w->cmdExit->isEnabled() && !w->cmdStop->isEnabled());
    const QList<QJsonObject> got = server.messages();
    QCOMPARE(got.size(), 3);
    QCOMPARE(got[0].value(u"subject").toString(), u"成交结果通知"_s);
    // The editor separates lines with LF; the mail carries CR LF.
    QCOMPARE(got[2].value(u"body").toString(), u"尊敬的客户：\r\n本场拍卖会已圆满结束。"_s);

    // "中断发送" during the second mail: the second is sent, the third is not.
    connect(run, &MailRun::lineDone, w, [&](int index) {
        // The stop is clicked while the first line's report is handled, through the button a user
        // would press.
        if (index == 0)
            w->cmdStop->click();
    });
    const QString before = w->StatusBar1->text();
    // Cleared so that first() below is the result of the second run.
    finished.clear();
    w->cmdSend->click();
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.first().value(0).value<MailRun::End>(), MailRun::End::Stopped);
    // Three mails from the first run and two from the stopped one.
    QCOMPARE(server.messages().size(), 5);
    // A stopped run leaves the progress text of its last line standing and does not claim
    // completion.
    QVERIFY(w->StatusBar1->text().startsWith(u"正在发送... (1/2)"_s));
    QVERIFY(w->StatusBar1->text() != before);

    w->close();
    // The window is deleted later from the event loop, so the check is repeated until the pointer
    // is null.
    QTRY_VERIFY(w.isNull());
}

void TestMailWindow::badLinesAreMarkedAndTheRunGoesOn()
{
    SmtpServer::Options o;
    o.reject = {u"gone@x.cn"_s};
    SmtpServer server;
    QVERIFY(server.start(o));
    TfrmMsgSend* w = openWindow(server.port());
    // Put straight into the list, as no source or import gives this mix: good, empty, refused by
    // the server, good.
    w->ListBox1->addItems({u"a@x.cn"_s, QString(), u"gone@x.cn"_s, u"b@x.cn"_s});
    auto* run = w->findChild<MailRun*>();
    QSignalSpy finished(run, &MailRun::finished);
    w->cmdSend->click();
    QVERIFY(finished.wait(20000));
    QCOMPARE(server.messages().size(), 2);
    // The count in the status, 2, covers the empty row and the refused one; both must be marked in
    // the list.
    QCOMPARE(w->StatusBar1->text(), u"发送完成... 有 2 行未发送（红色行，鼠标停留看原因）"_s);
    QVERIFY(w->ListBox1->item(1)->toolTip().startsWith(u"未发送："_s));
    // The reason shown to the user includes the server's reply code.
    QVERIFY(w->ListBox1->item(2)->toolTip().contains(u"550"_s));
    QVERIFY(w->ListBox1->item(3)->toolTip().isEmpty());
    QCOMPARE(w->ListBox1->item(2)->foreground().color(), QColor(200, 0, 0));

    // A server that cannot be reached ends the run with the library's message.
    {
        SmtpServer gone;
        QVERIFY(gone.start());
        // Typed into the open window, not saved to the file. The first server is still running, so
        // the failure below also shows that a run uses the port in the field.
        w->le_port->setText(QString::number(gone.port()));
    }
    finished.clear();
    w->cmdSend->click();
    QVERIFY(finished.wait(20000));
    QVERIFY(Prompt::lastText().startsWith(u"发送失败："_s));
    // After a failed run the window must be ready for another try.
    QVERIFY(w->cmdSend->isEnabled());
}

void TestMailWindow::settingsAreKeptProtected()
{
    {
        // The block ends the life of this object, which writes the values to disk before the
        // window reads them.
        QSettings ini(MailSettings::path(), QSettings::IniFormat);
        ini.setValue(u"comm/smtp"_s, u"mail.house.cn"_s);
        ini.setValue(u"comm/port"_s, u"587"_s);
        ini.setValue(u"comm/user"_s, u"clerk"_s);
        ini.setValue(u"comm/pass"_s, u"plain-old"_s); // written by hand: still read
        ini.setValue(u"comm/email"_s, u"clerk@house.cn"_s);
        ini.setValue(u"comm/pass1"_s, true);
    }
    QPointer<TfrmMsgSend> w = TfrmMsgSend::Open(m_host.get());
    QCOMPARE(w->le_smtp->text(), u"mail.house.cn"_s);
    QCOMPARE(w->le_port->text(), u"587"_s);
    QCOMPARE(w->le_user->text(), u"clerk"_s);
    QCOMPARE(w->le_pass->text(), u"plain-old"_s);
    // A password read from the file is shown masked as well.
    QCOMPARE(w->le_pass->echoMode(), QLineEdit::Password);
    QVERIFY(w->cb_authentication->isChecked());
    w->le_pass->setText(u"新口令"_s);
    // Leaving through the button is what stores the new password; nothing is saved by hand here.
    w->cmdExit->click();
    QTRY_VERIFY(w.isNull());

    QSettings ini(MailSettings::path(), QSettings::IniFormat);
    const QString stored = ini.value(u"comm/pass"_s).toString();
    // The file must not show the typed text, yet unprotectSecret() has to give it back unchanged.
    QVERIFY(!stored.contains(u"新口令"_s));
    QCOMPARE(unprotectSecret(stored), u"新口令"_s);
    w = TfrmMsgSend::Open(m_host.get());
    // The full way round: a new window shows the password again from its protected form.
    QCOMPARE(w->le_pass->text(), u"新口令"_s);

    // Defaults for a house without the file.
    w->close();
    // Removed after the close, so that nothing saved on closing can bring the file back before the
    // next window opens.
    QFile::remove(MailSettings::path());
    w = TfrmMsgSend::Open(m_host.get());
    QCOMPARE(w->le_port->text(), u"25"_s);
    QVERIFY(!w->le_smtp->text().isEmpty());
    QVERIFY(!w->cb_authentication->isChecked());
    QCOMPARE(w->StatusBar1->text(), u"就绪..."_s);
}

// Real widgets are shown and grabbed, so a full GUI application is needed here.
QTEST_MAIN(TestMailWindow)
#include "tst_mailwindow.moc"
