// "短信群发" against a loopback SMS service: the number sources and their check, the checks before a
// run, the run with blocked controls, the account dialog, the hand-edited list, the files kept
// between sessions, the small window, and a screenshot mid-run. Also the staff list.
#include "../support/FreshAppFolder.h"
#include "../support/ModalDriver.h"
#include "MessagingTestSupport.h"

#include "common/AnsiText.h"
#include "messaging/StaffData.h"
#include "messaging/TfrmEmployee.h"
#include "messaging/TfrmEmployeeList.h"
#include "messaging/TfrmSMSSend.h"
#include "messaging/TfrmTgtMobileEdit.h"
#include "messaging/TfrmUserCfg.h"
#include "platform/Shell.h"
#include "widgets/DataGrid.h"
#include "widgets/Prompt.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;
using MessagingTest::SmsService;

using MessagingTest::insertRow;

namespace {

QStringList listLines(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

} // namespace

class TestSmsWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void sourcesAreCheckedAndReported();
    void checksBeforeSending();
    void runBlocksTheWindowAndEnds();
    void accountDialog();
    void handEditedList();
    void filesKeptBetweenSessions();
    void smallWindow();
    void staffList();

private:
    TfrmSMSSend* openWindow();
    QTemporaryDir m_config;
    std::unique_ptr<FreshAppFolder> m_app;
    std::unique_ptr<QWidget> m_host;
    std::unique_ptr<SmsService> m_service;
    QList<Shell::Request> m_shell;
};

void TestSmsWindow::initTestCase()
{
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    Prompt::setNonInteractive(true);
}

void TestSmsWindow::init()
{
    m_app = std::make_unique<FreshAppFolder>();
    QVERIFY(m_app->ok);
    Prompt::clear();
    m_shell.clear();
    Shell::setHook([this](const Shell::Request& r) {
        m_shell << r;
        return true;
    });
    m_host = std::make_unique<QWidget>();
    m_service = std::make_unique<SmsService>();
    QVERIFY(m_service->start());
    SmsSettings s;
    s.entId = u"E01"_s;
    s.username = u"house"_s;
    s.userPass = u"secret"_s;
    s.service = u"http://127.0.0.1"_s;
    s.port = m_service->port();
    QVERIFY(s.save());

    const qint64 b = insertRow(u"Insert into TBuy (UserType, Name, Mobile) values (0, '甲', '13911112222')"_s, {});
    insertRow(u"Insert into TBuy (UserType, Name, Mobile) values (1, '委托方', '13633334444 ')"_s, {});
    for (const QString& m : {u"13800000001"_s, u"12900000000"_s, u"138-0000-0002"_s, u"13800000003"_s})
        insertRow(u"Insert into TBuyLinker (MainID, Name, Mobile) values (?, 'x', ?)"_s, {b, m});
    QVERIFY(QDir().mkpath(Arv::appPath(u"Help"_s)));
    QVERIFY(writeAnsiTextFile(Arv::appPath(u"Help/FFKey1.txt"_s), u"代开\n\n发票\n"_s));
}

void TestSmsWindow::cleanup()
{
    m_host.reset();
    m_service.reset();
    m_app.reset();
    Shell::setHook({});
}

TfrmSMSSend* TestSmsWindow::openWindow()
{
    TfrmSMSSend* w = TfrmSMSSend::Open(m_host.get());
    w->run()->setPace(20);
    return w;
}

void TestSmsWindow::sourcesAreCheckedAndReported()
{
    TfrmSMSSend* w = openWindow();
    QCOMPARE(w->windowTitle(), u"短信群发"_s);
    QCOMPARE(w->StatusBar1->text(), u"就绪..."_s);
    QCOMPARE(w->me_content->toPlainText(), u"尊敬的顾客："_s);
    w->cmdAllBidders->click();
    QCOMPARE(listLines(w->ListBox1), (QStringList{u"13800000001"_s, u"13800000003"_s}));
    QCOMPARE(w->StatusBar1->text(), u"待发送目标号码：2 条"_s);
    // The rejected numbers were written to tmp.Txt and opened.
    QCOMPARE(m_shell.size(), 1);
    QCOMPARE(m_shell[0].target, Arv::appPath(u"tmp.Txt"_s));
    QString report;
    QVERIFY(readAnsiTextFile(Arv::appPath(u"tmp.Txt"_s), &report));
    QCOMPARE(report, u"以下号码不正确，已经自动过滤！\n12900000000\n138-0000-0002\n"_s);

    w->cmdAllProviders->click();
    QCOMPARE(listLines(w->ListBox1), (QStringList{u"13911112222"_s, u"13633334444"_s}));
    QCOMPARE(m_shell.size(), 1); // nothing rejected, nothing opened

    w->ListBox1->item(0)->setSelected(true);
    w->mnuDelete->trigger();
    QCOMPARE(listLines(w->ListBox1), QStringList{u"13633334444"_s});
    QCOMPARE(w->StatusBar1->text(), u"待发送目标号码：1 条"_s);
    w->cmdClearAll->click();
    QCOMPARE(w->ListBox1->count(), 0);
}

void TestSmsWindow::checksBeforeSending()
{
    TfrmSMSSend* w = openWindow();
    w->cmdAllBidders->click();
    w->me_content->setPlainText(u"  "_s);
    w->cmdSend->click();
    QCOMPARE(Prompt::lastText(), u"请输入发送内容！"_s);
    w->me_content->setPlainText(u"可代开发票"_s);
    QCOMPARE(w->LabelLength->text(), u" 信息长度：5字 按1条短信计费（70字计一条）"_s);
    w->cmdSend->click();
    QCOMPARE(Prompt::lastText(), u"只有同意界面上方《网上短信使用协议》才可以发送！"_s);
    w->chkAgree->setChecked(true);
    Prompt::queueAnswer(QMessageBox::No);
    w->cmdSend->click();
    QVERIFY(Prompt::lastText().contains(u"可能非法内容为：代开;发票;\r\r"_s));
    QVERIFY(!w->run()->isRunning());
    // A message without the keywords goes out without asking; the empty keyword line matches nothing.
    Prompt::clear();
    w->me_content->setPlainText(u"周五拍卖会"_s);
    w->cmdSend->click();
    QVERIFY(Prompt::shown().isEmpty());
    QTRY_COMPARE(w->StatusBar1->text(), u"发送完毕"_s);
    QCOMPARE(m_service->sendRequests().size(), 2);
}

void TestSmsWindow::runBlocksTheWindowAndEnds()
{
    QPointer<TfrmSMSSend> w = openWindow();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QStringList numbers;
    for (int i = 0; i < 30; ++i)
        numbers << QString::number(13700000000LL + i);
    QVERIFY(writeAnsiTextFile(Arv::appPath(u"n.TXT"_s), numbers.join(u'\n')));
    Prompt::queueFile(Arv::appPath(u"n.TXT"_s));
    w->cmdImport->click();
    QCOMPARE(w->ListBox1->count(), 30);
    w->chkAgree->setChecked(true);
    w->me_content->setPlainText(u"尊敬的顾客：春季拍卖会定于3月15日上午九时举行，欢迎莅临。"_s);

    // Mid-run: the list buttons and closing are blocked; the view follows the list.
    bool blocked = true;
    bool grabbed = false;
    QTemporaryDir scratch;
    const QString out =
        qEnvironmentVariableIsEmpty("ARV_GRAB_DIR") ? scratch.path() : qEnvironmentVariable("ARV_GRAB_DIR");
    m_service->queueSendReplies(QStringList(8, u"0"_s) << u"-13"_s);
    m_service->onRequest = [&](const SmsService::Request& r) {
        if (r.path != "/")
            return;
        blocked = blocked && !w->cmdAllBidders->isEnabled() && !w->cmdImport->isEnabled() &&
                  !w->cmdClearAll->isEnabled() && !w->cmdManual->isEnabled() && !w->mnuDelete->isEnabled() &&
                  !w->cmdSend->isEnabled() && w->cmdStop->isEnabled();
        if (m_service->sendRequests().size() == 5 && !grabbed) {
            grabbed = true;
            QVERIFY(w->grab().save(out + u"/TfrmSMSSend_running.png"_s));
            w->close();
        }
    };
    w->cmdSend->click();
    QVERIFY(w->run()->isRunning());
    QTRY_VERIFY_WITH_TIMEOUT(!w->run()->isRunning(), 20000);
    QVERIFY(grabbed);
    QVERIFY(blocked);
    QVERIFY(w);
    QCOMPARE(Prompt::lastText(), u"正在发送短信，请先中断发送！"_s);
    // "-13": the batch is back at the front of the list and the status says what is left.
    // 30 numbers go one per call: the ninth call failed.
    QCOMPARE(w->StatusBar1->text(), u"余额不足（未发送号码：22 条）"_s);
    QCOMPARE(w->ListBox1->item(0)->text(), numbers[8]);
    QCOMPARE(w->ListBox1->count(), 22);
    QVERIFY(w->cmdAllBidders->isEnabled() && !w->cmdStop->isEnabled());

    // After topping up, "发送" resumes with it.
    w->cmdSend->click();
    QTRY_COMPARE_WITH_TIMEOUT(w->StatusBar1->text(), u"发送完毕"_s, 20000);
    QCOMPARE(w->ListBox1->count(), 0);
    QCOMPARE(m_service->sendRequests().size(), 9 + 22);
    w->close();
    QTRY_VERIFY(w.isNull());
}

void TestSmsWindow::accountDialog()
{
    TfrmSMSSend* w = openWindow();
    m_service->setBalanceReply(u"4321"_s);
    ModalDriver<TfrmUserCfg> cfg([](TfrmUserCfg* d) {
        QCOMPARE(d->windowTitle(), u"配置我的短信帐户信息"_s);
        QCOMPARE(d->EditEntID->text(), u"E01"_s);
        QCOMPARE(d->EdituserPass->echoMode(), QLineEdit::Password);
        const std::tuple<QLineEdit*, QString> order[] = {{d->EditEntID, u"请输入企业ID！"_s},
                                                         {d->EditUsername, u"请输用户名！"_s},
                                                         {d->EdituserPass, u"请输入登陆密码！"_s}};
        for (const auto& [edit, message] : order) {
            const QString kept = edit->text();
            edit->setText(u"  "_s);
            d->cmdSave->click();
            QCOMPARE(Prompt::lastText(), message);
            QVERIFY(d->isVisible());
            edit->setText(kept);
        }
        d->EditEntID->setText(u"E02"_s);
        d->EditUsername->setText(u"新用户"_s);
        d->EdituserPass->setText(u"新密码"_s);
        d->cmdSave->click();
    });
    w->cmdUserCfg->click();
    QVERIFY(cfg.ran());
    QCOMPARE(w->EditEntID->text(), u"E02"_s);
    QCOMPARE(SmsSettings::load().userPass, u"新密码"_s);
    // The new account asks for its balance (the window's first request, with E01, may still be answered).
    const auto askedWithE02 = [this] {
        const auto requests = m_service->balanceRequests();
        return !requests.isEmpty() && requests.last().param("CORPID") == "E02";
    };
    QTRY_VERIFY(askedWithE02());
    QTRY_COMPARE(w->LabelBalance->text(), u"您的帐户余额：4321条"_s);
    QCOMPARE(w->LabelBalance2->text(), u"您的帐户余额：4321条"_s);

    // The account pages open in the browser.
    w->cmdRelogin->click();
    QCOMPARE(m_shell.last().action, Shell::Action::Browser);
    QCOMPARE(m_shell.last().target, u"http://127.0.0.1/sms/"_s);
}

void TestSmsWindow::handEditedList()
{
    TfrmSMSSend* w = openWindow();
    w->cmdAllProviders->click();
    ModalDriver<TfrmTgtMobileEdit> edit([](TfrmTgtMobileEdit* d) {
        QCOMPARE(d->windowTitle(), u"编辑目标发送短信序列"_s);
        QCOMPARE(d->Memo1->toPlainText(), u"13911112222\n13633334444"_s);
        d->Memo1->setPlainText(u"13911112222\n12345\n15000000000"_s);
        d->cmdSave->click();
    });
    w->cmdManual->click();
    QVERIFY(edit.ran());
    QCOMPARE(listLines(w->ListBox1), (QStringList{u"13911112222"_s, u"15000000000"_s}));
    QCOMPARE(m_shell.size(), 1); // "12345" reported
}

void TestSmsWindow::filesKeptBetweenSessions()
{
    QPointer<TfrmSMSSend> w = openWindow();
    w->cmdAllProviders->click();
    w->me_content->setPlainText(u"拍卖会通知：周五"_s);
    w->cmdClose->click();
    QTRY_VERIFY(w.isNull());
    QString text;
    QVERIFY(readAnsiTextFile(Arv::appPath(u"LastMobileCode.Lst"_s), &text));
    QCOMPARE(text, u"13911112222\n13633334444\n"_s);
    w = openWindow();
    QCOMPARE(listLines(w->ListBox1), (QStringList{u"13911112222"_s, u"13633334444"_s}));
    QCOMPARE(w->me_content->toPlainText(), u"拍卖会通知：周五"_s);
    QCOMPARE(w->EditUsername->text(), u"house"_s);
}

void TestSmsWindow::smallWindow()
{
    TfrmSMSSend* w = openWindow();
    QCOMPARE(w->size(), QSize(900, 620));
    w->cmdSize->click();
    QCOMPARE(w->cmdSize->text(), u"切换为大窗口"_s);
    QCOMPARE(w->size(), QSize(100, 60));
    w->cmdSize->click();
    QCOMPARE(w->cmdSize->text(), u"切换为小窗口"_s);
    QCOMPARE(w->size(), QSize(900, 620));
}

void TestSmsWindow::staffList()
{
    // The checks of a staff row.
    Staff::Record r;
    QCOMPARE(Staff::check(r), Staff::Check::NameEmpty);
    r.Name = u"周出纳"_s;
    r.EMail = u"zhou at house"_s;
    QCOMPARE(Staff::check(r), Staff::Check::EMailInvalid);
    r.EMail = u"zhou@house.cn"_s;
    r.Mobile = u"1391234"_s;
    QCOMPARE(Staff::check(r), Staff::Check::MobileInvalid);
    r.Mobile = u"13912345678"_s;
    QCOMPARE(Staff::check(r), Staff::Check::Ok);

    TfrmEmployeeList list;
    QVERIFY(list.ReadyData());
    ModalDriver<TfrmEmployee> add([](TfrmEmployee* d) {
        d->cmdSave->click();
        QCOMPARE(Prompt::lastText(), u"请输入职员姓名！"_s);
        d->EditName->setText(u"周出纳"_s);
        d->EditEMail->setText(u"zhou@house.cn"_s);
        d->EditMobile->setText(u"13912345678"_s);
        d->cmdSave->click();
    });
    list.cmdAdd->click();
    QVERIFY(add.ran());
    QCOMPARE(list.DBGridEh1->currentValue(u"EMail"_s).toString(), u"zhou@house.cn"_s);
    QCOMPARE(TDM::GetDataBySQL(u"Select Mobile from TEmployee where Name='周出纳'"_s), u"13912345678"_s);
    Prompt::queueAnswer(QMessageBox::Yes);
    list.cmdDel->click();
    QCOMPARE(TDM::GetDataBySQL(u"Select count(*) from TEmployee"_s), u"0"_s);
}

QTEST_MAIN(TestSmsWindow)
#include "tst_smswindow.moc"
