// The mass mail over a real SMTP server (aiosmtpd on loopback): addresses, MIME encoding of Chinese
// text, one connection per run, refused and invalid lines, STARTTLS with a login, failures, stopping.
#include "MessagingTestSupport.h"

#include "messaging/MailMessage.h"
#include "messaging/MailRun.h"
#include "messaging/SmtpClient.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using MessagingTest::SmtpServer;

namespace {

// What one run reported. The initial values are also what runAll() returns when MailRun::start()
// refuses: Completed with nothing sent. A test expecting Failed therefore cannot pass on a run
// that never began, and those expecting Completed check `sent` as well.
struct RunResult
{
    MailRun::End end = MailRun::End::Completed;
    QString error;
    int sent = 0;
    int failed = 0;
    QStringList lineErrors; // one per line reported, "" when sent
    int connections = 0;
};

// Gives the same message on each call, so a test can call it again to get the expected subject.
// The body has Chinese text, an empty line and characters special to HTML, all of which must
// arrive unchanged.
Mail::Message sampleMessage()
{
    Mail::Message m;
    m.from = u"clerk@house.cn"_s;
    m.subject = u"春季拍卖会成交结果通知 — 第12号拍品"_s;
    m.bodyLines = {u"尊敬的客户："_s, u"您竞得的拍品已成交，成交价 ¥1,200,000。"_s, QString(),
                   u"Line with ASCII & symbols <>"_s};
    m.date = QDateTime(QDate(2024, 3, 15), QTime(9, 30));
    return m;
}

// Sets neither a login nor a CA file; the tests that need them add them to the copy they receive.
SmtpConfig localConfig(int port)
{
    SmtpConfig c;
    c.host = u"127.0.0.1"_s;
    c.port = port;
    c.timeoutSeconds = 10;
    return c;
}

// Runs one mailing to its end and gathers its signals into a RunResult. The calling thread stays
// in an event loop meanwhile, which lets queued signals from the run be delivered.
RunResult runAll(const SmtpConfig& config, const QStringList& lines, const Mail::Message& m = sampleMessage())
{
    RunResult r;
    MailRun run;
    QObject::connect(&run, &MailRun::lineDone, &run,
                     [&](int, int, const QString&, const QString& error) { r.lineErrors << error; });
    // Created before start(), so that even a run that ends at once is not missed.
    QSignalSpy finished(&run, &MailRun::finished);
    if (!run.start(config, m, lines))
        return r;
    if (!finished.wait(60000))
        qWarning("the run did not finish");
    // The signal carries end, error, sent and failed in this order. value() gives defaults instead
    // of reading out of range when the signal never came.
    const QList<QVariant> args = finished.value(0);
    r.end = args.value(0).value<MailRun::End>();
    r.error = args.value(1).toString();
    r.sent = args.value(2).toInt();
    r.failed = args.value(3).toInt();
    r.connections = run.connectionsOpened();
    return r;
}

} // namespace

// Tests that need a server start their own, so message and connection counts begin afresh in each
// of them.
class TestMail : public QObject
{
    Q_OBJECT
private slots:
    void addressLines_data();
    void addressLines();
    void headerTextStaysWithinWordLimits();
    void portText_data();
    void portText();
    void chineseArrivesReadableOverOneConnection();
    void badLinesAreReportedAndTheRunGoesOn();
    void starttlsWithLogin();
    void wrongPasswordEndsTheRun();
    void noPasswordWithoutTls();
    void unreachableServerEndsTheRun();
    void stopCompletesTheMailBeingSent();
};

void TestMail::addressLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("addresses");
    QTest::newRow("one") << u"a@b.cn"_s << QStringList{u"a@b.cn"_s};
    QTest::newRow("blanks around") << u"  a@b.cn "_s << QStringList{u"a@b.cn"_s};
    QTest::newRow("comma and semicolon") << u"a@b.cn, c@d.com;e.f@g.org"_s
                                         << QStringList{u"a@b.cn"_s, u"c@d.com"_s, u"e.f@g.org"_s};
    QTest::newRow("named") << u"张三 <zs@b.cn>; li@b.cn"_s << QStringList{u"zs@b.cn"_s, u"li@b.cn"_s};
    QTest::newRow("empty") << QString() << QStringList{};
    QTest::newRow("separators only") << u" ; , "_s << QStringList{};
    QTest::newRow("no at") << u"abc.cn"_s << QStringList{};
    QTest::newRow("space inside") << u"a b@c.cn"_s << QStringList{};
    QTest::newRow("one bad of two") << u"a@b.cn; nobody"_s << QStringList{};
    QTest::newRow("chinese address") << u"张@b.cn"_s << QStringList{};
    // A line break inside an address could add a header or a command to the mail, so CR LF and a
    // bare LF both refuse the line.
    QTest::newRow("header injection") << u"a@b.cn\r\nBcc: x@y.cn"_s << QStringList{};
    QTest::newRow("bare LF") << u"a@b.cn\nb@c.cn"_s << QStringList{};
}

void TestMail::addressLines()
{
    QFETCH(QString, line);
    QFETCH(QStringList, addresses);
    const Mail::AddressLine parsed = Mail::parseAddressLine(line);
    QCOMPARE(parsed.addresses, addresses);
    // ok() has to agree with the list: a line without a single address is not ok, even if it is
    // merely empty.
    QCOMPARE(parsed.ok(), !addresses.isEmpty());
}

void TestMail::headerTextStaysWithinWordLimits()
{
    // Plain ASCII passes through without being encoded.
    QCOMPARE(Mail::encodeHeaderText(u"Sale results"_s), QByteArray("Sale results"));
    // 40 Chinese characters and a four-byte one: several words, none over 75, none splitting a character.
    const QString subject = QString(40, QChar(u'拍')) + QString::fromUcs4(U"\U0001F3A8") + u"end"_s;
    // The subject is 40 × 3 + 4 + 3 = 127 bytes in UTF-8. A word of 75 characters has 63 left for
    // base64, that is 60 usable characters or 45 bytes, so at least three words are needed.
    const QByteArray encoded = Mail::encodeHeaderText(subject);
    QString decoded;
    const QList<QByteArray> words = encoded.split('\n');
    QVERIFY(words.size() > 1);
    for (QByteArray w : words) {
        // Removes what folding adds around a word: the space that starts a continuation line and a
        // CR before the split.
        w = w.trimmed();
        QVERIFY2(w.size() <= 75, w.constData());
        QVERIFY(w.startsWith("=?UTF-8?B?") && w.endsWith("?="));
        // 10 is the length of "=?UTF-8?B?" and 12 adds the closing "?=", which leaves the base64
        // text alone.
        const QByteArray bytes = QByteArray::fromBase64(w.mid(10, w.size() - 12));
        // Each word is decoded by itself. Joining the bytes first would hide a character cut
        // between two words.
        const QString part = QString::fromUtf8(bytes);
        QVERIFY2(!part.contains(QChar::ReplacementCharacter), "a character was split");
        decoded += part;
    }
    QCOMPARE(decoded, subject);
}

void TestMail::portText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("port");
    QTest::newRow("number") << u"587"_s << 587;
    QTest::newRow("blanks") << u" 2525 "_s << 2525;
    QTest::newRow("letters") << u"abc"_s << 25;
    QTest::newRow("empty") << QString() << 25;
    // 70000 is above 65535, the highest port, and falls back to 25 just as text that is no number
    // does.
    QTest::newRow("out of range") << u"70000"_s << 25;
}

void TestMail::portText()
{
    QFETCH(QString, text);
    QFETCH(int, port);
    QCOMPARE(SmtpSession::portFromText(text), port);
}

void TestMail::chineseArrivesReadableOverOneConnection()
{
    SmtpServer server;
    QVERIFY(server.start());
    const Mail::Message m = sampleMessage();
    // Three lines with four recipients. The last line is one mail to two people, so `sent` is 3,
    // not 4.
    const RunResult r = runAll(localConfig(server.port()), {u"a@x.cn"_s, u"王五 <b@x.cn>"_s, u"c@x.cn, d@x.cn"_s});
    QCOMPARE(r.end, MailRun::End::Completed);
    QCOMPARE(r.sent, 3);
    QCOMPARE(r.failed, 0);
    QCOMPARE(r.connections, 1);
    // The server's own count confirms what the client says about its connections.
    QCOMPARE(server.connections(), 1);

    const QList<QJsonObject> got = server.messages();
    QCOMPARE(got.size(), 3);
    const QStringList expectedRcpt[] = {{u"a@x.cn"_s}, {u"b@x.cn"_s}, {u"c@x.cn"_s, u"d@x.cn"_s}};
    for (int i = 0; i < 3; ++i) {
        const QJsonObject& o = got[i];
        QCOMPARE(o.value(u"subject").toString(), m.subject);
        // The lines come back joined by CR LF, the empty one included, with no line end added
        // after the last.
        QCOMPARE(o.value(u"body").toString(), m.bodyLines.join(u"\r\n"_s));
        QCOMPARE(o.value(u"charset").toString(), u"utf-8"_s);
        QCOMPARE(o.value(u"from").toString(), m.from);
        QCOMPARE(o.value(u"reply_to").toString(), m.from);
        QCOMPARE(o.value(u"mail_from").toString(), m.from);
        QStringList rcpt;
        for (const QJsonValue& v : o.value(u"rcpt_tos").toArray())
            rcpt << v.toString();
        QCOMPARE(rcpt, expectedRcpt[i]);
    }
}

void TestMail::badLinesAreReportedAndTheRunGoesOn()
{
    SmtpServer::Options o;
    o.reject = {u"gone@x.cn"_s};
    SmtpServer server;
    QVERIFY(server.start(o));
    // Good, empty, no address, refused by the server, line break, good: two sent and four failed,
    // with one report for each of the six.
    const RunResult r = runAll(localConfig(server.port()), {u"a@x.cn"_s, QString(), u"not an address"_s, u"gone@x.cn"_s,
                                                            u"b@x.cn\r\nBcc: spy@x.cn"_s, u"c@x.cn"_s});
    QCOMPARE(r.end, MailRun::End::Completed);
    QCOMPARE(r.sent, 2);
    QCOMPARE(r.failed, 4);
    QCOMPARE(r.lineErrors.size(), 6);
    QVERIFY(r.lineErrors[0].isEmpty());
    for (int i = 1; i <= 4; ++i)
        QVERIFY2(!r.lineErrors[i].isEmpty(), qPrintable(QString::number(i)));
    QVERIFY2(r.lineErrors[3].contains(u"550"_s), qPrintable(r.lineErrors[3]));
    QVERIFY(r.lineErrors[5].isEmpty());
    const QList<QJsonObject> got = server.messages();
    QCOMPARE(got.size(), 2);
    // The second stored mail comes from the sixth line, which shows that the connection still
    // works after a refused recipient.
    QCOMPARE(got[1].value(u"rcpt_tos").toArray().first().toString(), u"c@x.cn"_s);
}

void TestMail::starttlsWithLogin()
{
    QTemporaryDir dir;
    SmtpServer::Options o;
    QVERIFY(MessagingTest::makeCertificate(dir.path(), &o.cert, &o.key));
    // The password holds Chinese characters on purpose: the login must carry more than ASCII.
    o.auth = u"clerk:秘密pass"_s;
    SmtpServer server;
    QVERIFY(server.start(o));
    SmtpConfig c = localConfig(server.port());
    c.authenticate = true;
    c.user = u"clerk"_s;
    c.password = u"秘密pass"_s;
    // The certificate is self-signed, so it serves as its own CA for the check.
    c.caFile = o.cert;
    const RunResult r = runAll(c, {u"a@x.cn"_s, u"b@x.cn"_s});
    QCOMPARE(r.end, MailRun::End::Completed);
    QCOMPARE(r.sent, 2);
    QCOMPARE(r.connections, 1);
    const QList<QJsonObject> got = server.messages();
    QCOMPARE(got.size(), 2);
    QVERIFY(got[0].value(u"tls").toBool());
    QVERIFY(got[0].value(u"auth").toBool());
    QCOMPARE(got[1].value(u"subject").toString(), sampleMessage().subject);

    // Without the house's CA the server's certificate is refused: nothing is sent.
    c.caFile.clear();
    // All else is as in the run before, so only the missing CA can cause the failure. The server
    // still holds the two earlier mails.
    const RunResult unchecked = runAll(c, {u"a@x.cn"_s});
    QCOMPARE(unchecked.end, MailRun::End::Failed);
    QCOMPARE(server.messages().size(), 2);
}

void TestMail::wrongPasswordEndsTheRun()
{
    QTemporaryDir dir;
    SmtpServer::Options o;
    QVERIFY(MessagingTest::makeCertificate(dir.path(), &o.cert, &o.key));
    o.auth = u"clerk:right"_s;
    SmtpServer server;
    QVERIFY(server.start(o));
    SmtpConfig c = localConfig(server.port());
    c.authenticate = true;
    c.user = u"clerk"_s;
    c.password = u"wrong"_s;
    c.caFile = o.cert;
    // A refused login would hit each line alike, so the run must stop instead of trying three
    // times.
    const RunResult r = runAll(c, {u"a@x.cn"_s, u"b@x.cn"_s, u"c@x.cn"_s});
    QCOMPARE(r.end, MailRun::End::Failed);
    QVERIFY(!r.error.isEmpty());
    QCOMPARE(r.lineErrors.size(), 1); // the run ended at the first mail
    QVERIFY(server.messages().isEmpty());
}

void TestMail::noPasswordWithoutTls()
{
    // A server that offers no STARTTLS never sees the password: the run ends instead.
    SmtpServer::Options o;
    // No certificate is set, so the server has no STARTTLS to offer. The password is the right
    // one, which leaves the missing encryption as the only reason to fail.
    o.auth = u"clerk:secret"_s;
    SmtpServer server;
    QVERIFY(server.start(o));
    SmtpConfig c = localConfig(server.port());
    c.authenticate = true;
    c.user = u"clerk"_s;
    c.password = u"secret"_s;
    const RunResult r = runAll(c, {u"a@x.cn"_s});
    QCOMPARE(r.end, MailRun::End::Failed);
    QVERIFY(server.messages().isEmpty());
}

void TestMail::unreachableServerEndsTheRun()
{
    // A port nobody listens on: a server started and stopped again.
    int port = 0;
    {
        // Its destructor at the end of the block waits for the process to end, which frees the
        // port while its number stays known.
        SmtpServer gone;
        QVERIFY(gone.start());
        port = gone.port();
    }
    const RunResult r = runAll(localConfig(port), {u"a@x.cn"_s, u"b@x.cn"_s});
    QCOMPARE(r.end, MailRun::End::Failed);
    QVERIFY(!r.error.isEmpty());
    QCOMPARE(r.lineErrors.size(), 1);

    SmtpConfig bad = localConfig(port);
    // A host with a path and a query in it must end as Failed. A refusal in start() would show as
    // Completed here, so the run has to begin and report the error itself.
    bad.host = u"127.0.0.1/evil?x"_s;
    QCOMPARE(runAll(bad, {u"a@x.cn"_s}).end, MailRun::End::Failed);
}

void TestMail::stopCompletesTheMailBeingSent()
{
    // Each mail takes the server 300 ms; the stop is asked for when the first mail is reported. The
    // worker may or may not have begun the second by then: whatever it began is completed and
    // reported, and nothing after it starts.
    SmtpServer::Options o;
    o.dataDelay = 0.3;
    SmtpServer server;
    QVERIFY(server.start(o));
    MailRun run;
    int reported = 0;
    connect(&run, &MailRun::lineDone, this, [&](int index) {
        ++reported;
        if (index == 0)
            run.stop();
    });
    QSignalSpy finished(&run, &MailRun::finished);
    QVERIFY(
        run.start(localConfig(server.port()), sampleMessage(), {u"a@x.cn"_s, u"b@x.cn"_s, u"c@x.cn"_s, u"d@x.cn"_s}));
    // start() returns while the mails are still going out; the results come only through the
    // signals.
    QVERIFY(run.isRunning());
    QVERIFY(finished.wait(30000));
    QCOMPARE(finished.first().value(0).value<MailRun::End>(), MailRun::End::Stopped);
    QVERIFY2(reported == 1 || reported == 2, qPrintable(QString::number(reported)));
    // Ties both sides together: a mail reported but not received, or received but not reported,
    // fails here.
    QCOMPARE(server.messages().size(), reported);
    QVERIFY(!run.isRunning());
}

// No widgets are used, so a core application is enough; its event loop delivers the signals.
QTEST_GUILESS_MAIN(TestMail)
#include "tst_mail.moc"
