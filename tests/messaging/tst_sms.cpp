// The text-message rules (number check, batch sizes, length, keywords, the service's addresses and
// replies), the settings files with their protected passwords, and runs against a loopback service.
#include "MessagingTestSupport.h"

#include "common/AnsiText.h"
#include "common/AppPaths.h"
#include "common/TextUtil.h"
#include "messaging/MessagingSettings.h"
#include "messaging/SmsRules.h"
#include "messaging/SmsRun.h"
#include "platform/Secrets.h"

#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using MessagingTest::SmsService;

namespace {

QStringList numbers(int count, qint64 first = 13800000000LL)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << QString::number(first + i);
    return out;
}

// The sizes of the calls a run of `count` numbers makes, as the run's timer takes them.
QList<int> batchSequence(int count, int balance = -1)
{
    QList<int> sizes;
    int size = Sms::batchSizeFor(count);
    if (balance >= 0 && balance < Sms::kLowBalance)
        size = 1;
    for (int left = count; left > 0;) {
        size = Sms::nextBatchSize(size, left);
        const int n = qMin(size, left);
        sizes << n;
        left -= n;
    }
    return sizes;
}

QString decodedParam(const SmsService::Request& r, const char* name, bool utf8)
{
    const QByteArray bytes = QByteArray::fromPercentEncoding(r.param(name));
    return utf8 ? QString::fromUtf8(bytes) : decodeGb18030(bytes);
}

} // namespace

class TestSms : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void validation_data();
    void validation();
    void batchSizes_data();
    void batchSizes();
    void callSizesOfARun_data();
    void callSizesOfARun();
    void lengthLine_data();
    void lengthLine();
    void keywordsSkipEmptyLines();
    void replies_data();
    void replies();
    void errorTexts_data();
    void errorTexts();
    void passwordsAreProtected();
    void olderPasswordFormsAreRead_data();
    void olderPasswordFormsAreRead();

    void runSendsEveryNumberEncoded_data();
    void runSendsEveryNumberEncoded();
    void failedCallPutsTheBatchBack_data();
    void failedCallPutsTheBatchBack();
    void lowBalanceSendsOneByOne();
    void stopLeavesTheRestInTheList();
    void listIsFixedWhileRunning();

private:
    QTemporaryDir m_config;
    QTemporaryDir m_app;
    SmsSettings serviceSettings(const SmsService& service, bool utf8 = false) const;
};

void TestSms::initTestCase()
{
    // The per-user key goes into a folder of this test, never the real user's.
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    Arv::setAppDir(m_app.path());
}

void TestSms::init()
{
    QFile::remove(SmsSettings::path());
    QFile::remove(MailSettings::path());
}

SmsSettings TestSms::serviceSettings(const SmsService& service, bool utf8) const
{
    SmsSettings s;
    s.entId = u"E01"_s;
    s.username = u"拍卖行"_s;
    s.userPass = u"p&s+w#d"_s;
    s.service = u"http://127.0.0.1"_s;
    s.port = service.port();
    s.encoding = utf8 ? u"UTF-8"_s : u"GB18030"_s;
    return s;
}

void TestSms::validation_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<QStringList>("rejected");
    QTest::newRow("trailing blank trimmed")
        << QStringList{u"13912345678 "_s} << QStringList{u"13912345678"_s} << QStringList{};
    QTest::newRow("edge cases") << QStringList{u"13000000000"_s,   u"18999999999"_s,
                                               u"12912345678"_s,   u"1391234567"_s,
                                               u"139-1234-5678"_s, u"19912345678"_s,
                                               QString(),          u"１３９１２３４５６７８"_s,
                                               u"139123456789"_s}
                                << QStringList{u"13000000000"_s, u"18999999999"_s}
                                << QStringList{u"12912345678"_s, u"1391234567"_s, u"139-1234-5678"_s,
                                               u"19912345678"_s, QString(),       u"１３９１２３４５６７８"_s,
                                               u"139123456789"_s};
}

void TestSms::validation()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, kept);
    QFETCH(QStringList, rejected);
    const Sms::Validation v = Sms::validateNumbers(lines);
    QCOMPARE(v.kept, kept);
    QCOMPARE(v.rejected, rejected);

    // The report the window opens: heading, then the rejected lines, GB18030 with CR LF.
    const QString report = m_app.filePath(u"tmp.Txt"_s);
    QVERIFY(Sms::writeRejectedReport(report, v.rejected));
    QFile f(report);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QVERIFY(bytes.startsWith(encodeGb18030(u"以下号码不正确，已经自动过滤！\r\n"_s)));
    QString text;
    QVERIFY(readAnsiTextFile(report, &text));
    QCOMPARE(text.split(u'\n').mid(1, rejected.size()), rejected);
}

void TestSms::batchSizes_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("size");
    const std::pair<int, int> rows[] = {{0, 1},     {99, 1},    {100, 2},    {199, 2},    {200, 10},    {999, 10},
                                        {1000, 30}, {9999, 30}, {10000, 50}, {99999, 50}, {100000, 80}, {500000, 80}};
    for (const auto& [count, size] : rows)
        QTest::addRow("%d numbers", count) << count << size;
}

void TestSms::batchSizes()
{
    QFETCH(int, count);
    QFETCH(int, size);
    QCOMPARE(Sms::batchSizeFor(count), size);
}

void TestSms::callSizesOfARun_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("balance");
    QTest::addColumn<QList<int>>("sizes");
    // 150: two per call down to 10 left, then one per call.
    QList<int> s150(70, 2);
    s150 += QList<int>(10, 1);
    QTest::newRow("150") << 150 << -1 << s150;
    QTest::newRow("99") << 99 << -1 << QList<int>(99, 1);
    // 300: ten per call while more than 50 remain, then two, then one.
    QList<int> s300(25, 10);
    s300 += QList<int>(20, 2);
    s300 += QList<int>(10, 1);
    QTest::newRow("300") << 300 << -1 << s300;
    QTest::newRow("300, balance 50") << 300 << 50 << QList<int>(300, 1);
}

void TestSms::callSizesOfARun()
{
    QFETCH(int, count);
    QFETCH(int, balance);
    QFETCH(QList<int>, sizes);
    QCOMPARE(batchSequence(count, balance), sizes);
}

void TestSms::lengthLine_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("line");
    QTest::newRow("empty") << QString() << u" 信息长度：0字 按0条短信计费（70字计一条）"_s;
    QTest::newRow("70") << QString(70, u'拍') << u" 信息长度：70字 按1条短信计费（70字计一条）"_s;
    QTest::newRow("71") << QString(71, u'拍') << u" 信息长度：71字 按2条短信计费（70字计一条）"_s;
    QTest::newRow("four-byte character counts once")
        << QString::fromUcs4(U"\U00020000") << u" 信息长度：1字 按1条短信计费（70字计一条）"_s;
}

void TestSms::lengthLine()
{
    QFETCH(QString, message);
    QFETCH(QString, line);
    QCOMPARE(Sms::lengthLine(message), line);
}

void TestSms::keywordsSkipEmptyLines()
{
    const QString file = m_app.filePath(u"FFKey1.txt"_s);
    // An empty line and a blank one would match every message.
    QVERIFY(writeAnsiTextFile(file, u"发票\n\n  \n代开\n赌博\n"_s));
    QStringList keywords;
    QVERIFY(Sms::loadKeywords(file, &keywords));
    QCOMPARE(keywords, (QStringList{u"发票"_s, u"代开"_s, u"赌博"_s}));
    QCOMPARE(Sms::suspectKeywords(u"尊敬的顾客：拍卖会定于周五举行。"_s, keywords), QStringList{});
    const QStringList found = Sms::suspectKeywords(u"可代开发票"_s, keywords);
    QCOMPARE(found, (QStringList{u"发票"_s, u"代开"_s}));
    QVERIFY(Sms::keywordWarning(found).contains(u"可能非法内容为：发票;代开;\r\r"_s));
    QVERIFY(Sms::suspectKeywords(u"x"_s, {QString(), u" "_s}).isEmpty());
    QVERIFY(!Sms::loadKeywords(m_app.filePath(u"missing.txt"_s), &keywords));
}

void TestSms::replies_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<int>("kind");
    QTest::addColumn<qint64>("value");
    using K = Sms::Reply::Kind;
    QTest::newRow("zero") << QByteArray("<html><body>0</body></html>") << int(K::Number) << qint64(0);
    QTest::newRow("balance, attributes, case")
        << QByteArray("<HTML><BODY bgcolor=white>\r\n1234\r\n</BODY>") << int(K::Number) << qint64(1234);
    QTest::newRow("error with text") << QByteArray("<html><body>-13:balance low</body></html>") << int(K::Number)
                                     << qint64(-13);
    QTest::newRow("plus sign") << QByteArray("<body>+5</body>") << int(K::Number) << qint64(5);
    QTest::newRow("no closing tag") << QByteArray("<body>7") << int(K::Number) << qint64(7);
    QTest::newRow("text") << QByteArray("<html><body>Service Unavailable</body></html>") << int(K::NotNumber)
                          << qint64(0);
    QTest::newRow("empty body") << QByteArray("<html><body></body></html>") << int(K::NotNumber) << qint64(0);
    QTest::newRow("no body") << QByteArray("<html><head></head></html>") << int(K::NoBody) << qint64(0);
    QTest::newRow("bodyguard is no body") << QByteArray("<bodyguard>5</bodyguard>") << int(K::NoBody) << qint64(0);
}

void TestSms::replies()
{
    QFETCH(QByteArray, page);
    QFETCH(int, kind);
    QFETCH(qint64, value);
    const Sms::Reply r = Sms::parseReply(page);
    QCOMPARE(int(r.kind), kind);
    QCOMPARE(r.value, value);
}

void TestSms::errorTexts_data()
{
    QTest::addColumn<qint64>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("-1") << qint64(-1) << u"访问数据库写入数据错误，请联系短信供应商进行处理"_s;
    QTest::newRow("-4") << qint64(-4) << u"内容包含不合法文字"_s;
    QTest::newRow("-5") << qint64(-5) << u"登录账户错误，确认企业ID/用户名/密码均输入正确！"_s;
    QTest::newRow("-9") << qint64(-9) << u"手机号码不合法"_s;
    QTest::newRow("-10") << qint64(-10) << u"号码太长不能超过100条一次提交"_s;
    QTest::newRow("-11") << qint64(-11) << u"内容太长"_s;
    QTest::newRow("-13") << qint64(-13) << u"余额不足"_s;
    QTest::newRow("-14") << qint64(-14) << u"子号号不正确"_s;
    QTest::newRow("-999") << qint64(-999) << u"参数不全"_s;
    QTest::newRow("-2") << qint64(-2) << QString();
}

void TestSms::errorTexts()
{
    QFETCH(qint64, code);
    QFETCH(QString, text);
    QCOMPARE(Sms::errorText(code), text);
}

void TestSms::passwordsAreProtected()
{
    SmsSettings s;
    s.entId = u"E01"_s;
    s.username = u"user"_s;
    s.userPass = u"口令-123"_s;
    QVERIFY(s.save());
    MailSettings m;
    m.pass = u"smtp secret"_s;
    m.authenticate = true;
    QVERIFY(m.save());

    QSettings sms(SmsSettings::path(), QSettings::IniFormat);
    const QString stored = sms.value(u"comm/userPass"_s).toString();
    QVERIFY(!stored.contains(u"口令"_s) && !stored.isEmpty());
    QSettings comm(MailSettings::path(), QSettings::IniFormat);
    QVERIFY(!comm.value(u"comm/pass"_s).toString().contains(u"secret"_s));
    QCOMPARE(comm.value(u"comm/pass1"_s).toBool(), true);

    QCOMPARE(SmsSettings::load().userPass, u"口令-123"_s);
    QCOMPARE(MailSettings::load().pass, u"smtp secret"_s);

    // The key file is the user's alone.
    const QFile::Permissions perms = QFile::permissions(m_config.filePath(u"Arvellin/secret.key"_s));
    QCOMPARE(perms & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
             QFile::Permissions());

    // Another user's or machine's value cannot be opened: it reads as empty and says so.
    bool ok = true;
    QVERIFY(unprotectSecret(stored.left(stored.size() - 4) + u"AAAA"_s, &ok).isEmpty());
    QVERIFY(!ok);
    sms.setValue(u"comm/userPass"_s, QString(stored).replace(10, 4, u"QUJD"_s));
    sms.sync();
    bool unreadable = false;
    QVERIFY(SmsSettings::load(&unreadable).userPass.isEmpty());
    QVERIFY(unreadable);
}

void TestSms::olderPasswordFormsAreRead_data()
{
    QTest::addColumn<QString>("file"); // "SMS" or "comm"
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("password");
    QTest::newRow("SMS scrambled") << u"SMS"_s << ScrambleText(BytesToHex(encodeGb18030(u"旧密码9"_s))) << u"旧密码9"_s;
    QTest::newRow("SMS plain") << u"SMS"_s << u"plain pass"_s << u"plain pass"_s;
    QTest::newRow("comm plain") << u"comm"_s << u"ABCDEF12"_s << u"ABCDEF12"_s;
}

void TestSms::olderPasswordFormsAreRead()
{
    QFETCH(QString, file);
    QFETCH(QString, stored);
    QFETCH(QString, password);
    const bool sms = file == u"SMS"_s;
    {
        QSettings ini(sms ? SmsSettings::path() : MailSettings::path(), QSettings::IniFormat);
        ini.setValue(sms ? u"comm/userPass"_s : u"comm/pass"_s, stored);
    }
    if (sms) {
        SmsSettings s = SmsSettings::load();
        QCOMPARE(s.userPass, password);
        QVERIFY(s.save());
    } else {
        MailSettings s = MailSettings::load();
        QCOMPARE(s.pass, password);
        QVERIFY(s.save());
    }
    // The next save replaced it by the protected form.
    QSettings ini(sms ? SmsSettings::path() : MailSettings::path(), QSettings::IniFormat);
    const QString now = ini.value(sms ? u"comm/userPass"_s : u"comm/pass"_s).toString();
    QVERIFY(now != stored);
    QCOMPARE(unprotectSecret(now), password);
    QCOMPARE(sms ? SmsSettings::load().userPass : MailSettings::load().pass, password);
}

void TestSms::runSendsEveryNumberEncoded_data()
{
    QTest::addColumn<bool>("utf8");
    QTest::newRow("GB18030") << false;
    QTest::newRow("UTF-8") << true;
}

void TestSms::runSendsEveryNumberEncoded()
{
    QFETCH(bool, utf8);
    SmsService service;
    QVERIFY(service.start());
    SmsRun run;
    run.setPace(5);
    run.setSettings(serviceSettings(service, utf8));
    const QStringList list = numbers(13);
    QVERIFY(run.setNumbers(list));
    run.setBatchSize(2);
    QStringList statuses;
    connect(&run, &SmsRun::status, this, [&](const QString& t) { statuses << t; });
    QSignalSpy running(&run, &SmsRun::runningChanged);
    const QString text = u"尊敬的顾客：A&B+C#D 100% = ok?"_s;
    QVERIFY(run.start(text));
    QTRY_VERIFY_WITH_TIMEOUT(!run.isRunning(), 20000);

    const QList<SmsService::Request> sent = service.sendRequests();
    // 13 numbers with 2 per call: two calls of two while more than 10 are left, then nine of one.
    QCOMPARE(sent.size(), 11);
    QStringList got;
    for (const SmsService::Request& r : sent) {
        QCOMPARE(decodedParam(r, "CONTENT", utf8), text);
        QCOMPARE(decodedParam(r, "USERNAME", utf8), u"拍卖行"_s);
        QCOMPARE(decodedParam(r, "PASSWORD", utf8), u"p&s+w#d"_s);
        QCOMPARE(r.param("CORPID"), QByteArray("E01"));
        QVERIFY(r.query.contains("&EXTNO=&MOBILE="));
        // "&", "+", "#" and the text never stand bare in the query.
        QVERIFY(!r.param("CONTENT").contains('+') && !r.param("CONTENT").contains('#'));
        got += decodedParam(r, "MOBILE", utf8).split(u',');
    }
    QCOMPARE(sent[0].param("MOBILE"), QByteArray("13800000000%2C13800000001"));
    QCOMPARE(got, list);
    QVERIFY(run.numbers().isEmpty());
    QCOMPARE(statuses.last(), u"发送完毕"_s);
    QCOMPARE(statuses.first(), u"正在发送 2 / 13 当前速度并行发送2条/次(秒)"_s);
    QCOMPARE(statuses[statuses.size() - 2], u"正在发送 13 / 13 当前速度并行发送1条/次(秒)"_s);
}

void TestSms::failedCallPutsTheBatchBack_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("status");
    QTest::newRow("-13") << u"-13"_s << u"余额不足"_s;
    QTest::newRow("-5 with text") << u"-5:login"_s << u"登录账户错误，确认企业ID/用户名/密码均输入正确！"_s;
    QTest::newRow("text") << u"Internal error"_s << u"确认电脑是否连接到Internet"_s;
    QTest::newRow("no body") << QString::fromLatin1(SmsService::kNoBody)
                             << u"获取网络数据失败，可能网络已经未连接Internet！"_s;
    QTest::newRow("connection dropped") << QString::fromLatin1(SmsService::kDrop)
                                        << u"获取网络数据失败，可能网络已经未连接Internet！"_s;
    QTest::newRow("HTTP 500") << QString::fromLatin1(SmsService::kServerError)
                              << u"获取网络数据失败，可能网络已经未连接Internet！"_s;
}

void TestSms::failedCallPutsTheBatchBack()
{
    QFETCH(QString, reply);
    QFETCH(QString, status);
    SmsService service;
    QVERIFY(service.start());
    service.queueSendReplies({u"0"_s, u"0"_s, reply});
    SmsRun run;
    run.setPace(5);
    run.setSettings(serviceSettings(service));
    const QStringList list = numbers(60);
    QVERIFY(run.setNumbers(list));
    run.setBatchSize(3);
    QString last;
    SmsRun::Tone tone = SmsRun::Tone::Normal;
    connect(&run, &SmsRun::status, this, [&](const QString& t, SmsRun::Tone k) {
        last = t;
        tone = k;
    });
    QVERIFY(run.start(u"通知"_s));
    QTRY_VERIFY_WITH_TIMEOUT(!run.isRunning(), 20000);
    QCOMPARE(service.sendRequests().size(), 3);
    // Two batches of three went out; the third is back at the front, the rest behind it.
    QCOMPARE(run.numbers(), list.mid(6));
    QCOMPARE(last, status + u"（未发送号码：54 条）"_s);
    QCOMPARE(tone, SmsRun::Tone::Error);

    // "发送" again resumes with the batch that failed.
    QVERIFY(run.start(u"通知"_s));
    QTRY_VERIFY_WITH_TIMEOUT(!run.isRunning(), 20000);
    QCOMPARE(service.sendRequests()[3].param("MOBILE").left(11), list[6].toLatin1());
    QVERIFY(run.numbers().isEmpty());
    QCOMPARE(last, u"发送完毕"_s);
}

void TestSms::lowBalanceSendsOneByOne()
{
    SmsService service;
    QVERIFY(service.start());
    service.setBalanceReply(u"50"_s);
    SmsRun run;
    run.setPace(5);
    run.setSettings(serviceSettings(service));
    QVERIFY(run.setNumbers(numbers(120)));
    run.setBatchSize(Sms::batchSizeFor(120));
    QSignalSpy balance(&run, &SmsRun::balanceChanged);
    QString last;
    connect(&run, &SmsRun::status, this, [&](const QString& t) { last = t; });
    run.requestBalance();
    QTRY_COMPARE(balance.size(), 1);
    QCOMPARE(balance.first().first().toLongLong(), qint64(50));
    QCOMPARE(last, u"帐户余额：50 条"_s);
    QCOMPARE(service.balanceRequests().first().query,
             QByteArray("CORPID=E01&USERNAME=%C5%C4%C2%F4%D0%D0&PASSWORD=p%26s%2Bw%23d"));
    QCOMPARE(run.batchSize(), 1);

    // A balance asked for while sending waits for its turn between the calls.
    service.onRequest = [&](const SmsService::Request& r) {
        if (r.path == "/" && service.sendRequests().size() == 3)
            run.requestBalance();
        if (service.sendRequests().size() == 6)
            run.stop();
    };
    QVERIFY(run.start(u"x"_s));
    QTRY_VERIFY_WITH_TIMEOUT(!run.isRunning(), 20000);
    for (const SmsService::Request& r : service.sendRequests())
        QCOMPARE(r.param("MOBILE").size(), 11);
    QCOMPARE(service.balanceRequests().size(), 2);
    QCOMPARE(balance.size(), 2);
}

void TestSms::stopLeavesTheRestInTheList()
{
    SmsService service;
    QVERIFY(service.start());
    SmsRun run;
    run.setPace(5);
    run.setSettings(serviceSettings(service));
    const QStringList list = numbers(30);
    QVERIFY(run.setNumbers(list));
    run.setBatchSize(2);
    // Stopped while the fourth call is on its way: it is still answered and counts as sent.
    service.onRequest = [&](const SmsService::Request&) {
        if (service.sendRequests().size() == 4)
            run.stop();
    };
    QVERIFY(run.start(u"x"_s));
    QVERIFY(run.isRunning());
    QTRY_VERIFY_WITH_TIMEOUT(!run.isRunning(), 20000);
    QCOMPARE(service.sendRequests().size(), 4);
    QCOMPARE(run.numbers(), list.mid(8));
}

void TestSms::listIsFixedWhileRunning()
{
    SmsService service;
    QVERIFY(service.start());
    SmsRun run;
    run.setPace(5);
    run.setSettings(serviceSettings(service));
    QVERIFY(run.setNumbers(numbers(3)));
    QVERIFY(run.start(u"x"_s));
    QVERIFY(!run.setNumbers(numbers(5, 13900000000LL)));
    QVERIFY(!run.start(u"again"_s));
    QTRY_VERIFY_WITH_TIMEOUT(!run.isRunning(), 20000);
    QCOMPARE(service.sendRequests().size(), 3);
    QVERIFY(run.setNumbers(numbers(1)));
}

QTEST_GUILESS_MAIN(TestSms)
#include "tst_sms.moc"
