// 1,000 mails to a local SMTP server (aiosmtpd on loopback) over one connection: the mass mailing's
// run (libcurl on its worker thread) vs Python's smtplib sending the same 1,000 mails over one
// connection to the same server in the same run.
#include "../tests/messaging/MessagingTestSupport.h"

#include "messaging/MailMessage.h"
#include "messaging/MailRun.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Also passed to the Python script as its count, so both senders handle the same number of mails.
constexpr int kMails = 1000;

// Takes the port, the message file and the count as arguments. Its clock starts after connecting
// and ehlo, so only the sending is timed. The elapsed seconds are its sole output, which main()
// parses as a number.
const char* const kSmtplib = R"(
import smtplib, sys, time
port, path, count = int(sys.argv[1]), sys.argv[2], int(sys.argv[3])
data = open(path, 'rb').read()
s = smtplib.SMTP('127.0.0.1', port)
s.ehlo()
t = time.perf_counter()
for i in range(count):
    s.sendmail('clerk@house.cn', ['bidder%d@x.cn' % i], data)
elapsed = time.perf_counter() - t
s.quit()
print('%.6f' % elapsed)
)";

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    MessagingTest::SmtpServer server;
    MessagingTest::SmtpServer::Options o;
    o.keep = false;
    if (!server.start(o)) {
        std::fprintf(stderr, "the SMTP server did not start (python3-aiosmtpd)\n");
        return 1;
    }

    Mail::Message m;
    m.from = u"clerk@house.cn"_s;
    m.subject = u"春季拍卖会成交结果通知"_s;
    m.bodyLines = {u"尊敬的客户："_s, u"本场拍卖会已圆满结束，感谢您的参与。"_s, u"成交结果见附表，如有疑问请来电。"_s};
    m.date = QDateTime::currentDateTime();
    QStringList lines;
    // The same addresses, bidder0 to bidder999, that the script builds for itself.
    for (int i = 0; i < kMails; ++i)
        lines << u"bidder%1@x.cn"_s.arg(i);

    SmtpConfig config;
    config.host = u"127.0.0.1"_s;
    config.port = server.port();
    MailRun run;
    // The spy must exist before start(), or the signal could be missed.
    QSignalSpy finished(&run, &MailRun::finished);
    QElapsedTimer t;
    t.start();
    run.start(config, m, lines);
    // Runs the event loop until the signal arrives, for at most ten minutes. After a timeout the
    // spy is empty, so sent below becomes 0 and the run ends as a failure.
    finished.wait(600000);
    const double ours = t.nsecsElapsed() / 1e9;
    const int sent = finished.value(0).value(2).toInt();
    if (sent != kMails) {
        std::fprintf(stderr, "only %d of %d mails sent: %s\n", sent, kMails,
                     qPrintable(finished.value(0).value(1).toString()));
        return 1;
    }

    // The same message bytes, each to its own recipient, through smtplib.
    QTemporaryDir dir;
    const QString messageFile = dir.filePath(u"mail.eml"_s);
    {
        // The headers name only the first recipient. The script sends these same bytes to every
        // address and changes just the envelope, so building messages is not part of its time.
        Mail::Message one = m;
        one.to = {lines[0]};
        QFile f(messageFile);
        if (!f.open(QIODevice::WriteOnly) || f.write(Mail::buildMessage(one)) < 0)
            return 1;
    }
    QProcess py;
    py.start(MessagingTest::python(), {u"-c"_s, QString::fromUtf8(kSmtplib), QString::number(server.port()),
                                       messageFile, QString::number(kMails)});
    // Also false if Python cannot be started or needs more than ten minutes.
    if (!py.waitForFinished(600000) || py.exitCode() != 0) {
        std::fprintf(stderr, "smtplib failed: %s\n", py.readAllStandardError().constData());
        return 1;
    }
    const double theirs = py.readAllStandardOutput().trimmed().toDouble();

    std::printf("%d mails to a loopback aiosmtpd server, each sender over one connection\n", kMails);
    std::printf("  mass mailing (libcurl, worker thread): %8.1f mails/s  (%.3f s, %d connection)\n", kMails / ours,
                ours, run.connectionsOpened());
    std::printf("  Python smtplib                       : %8.1f mails/s  (%.3f s)\n", kMails / theirs, theirs);
    // With equal mail counts, the inverse ratio of the times is the ratio of the speeds: 0.5 s
    // here against 1 s for smtplib prints 2.00, so higher is better for the mass mailing.
    std::printf("  ratio: %.2f x smtplib (goal >= 0.5)\n", theirs / ours);
    return 0;
}
