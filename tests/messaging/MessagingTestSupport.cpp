/*
 * Supplies the outside partners the messaging tests talk to. The SMTP side runs a Python script as
 * a child process, waits for the port it prints, and later reads back what the script left as
 * files in a temporary directory. The SMS side is an HTTP responder inside the test process, so it
 * answers only while the test's event loop runs. It takes its answers from a queue filled
 * beforehand and keeps each request for later inspection. For both servers, start() has to succeed
 * before port() is of use.
 */
#include "MessagingTestSupport.h"

#include "data/RowSet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTcpSocket>

namespace MessagingTest {

QString python()
{
    // Debian's interpreter, which has python3-aiosmtpd.
    return QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                 : QStringLiteral("python3");
}

SmtpServer::SmtpServer() = default;

SmtpServer::~SmtpServer()
{
    // Null when start() was never called. The child is ended here, before the members are
    // destroyed, so it no longer runs when m_dir removes its directory.
    if (m_process) {
        m_process->closeWriteChannel(); // the script ends when its input closes
        if (!m_process->waitForFinished(5000)) {
            m_process->kill();
            m_process->waitForFinished(5000);
        }
    }
}

bool SmtpServer::start(const Options& o)
{
    QStringList args{QStringLiteral(ARV_MESSAGING_TESTS "/smtp_server.py"), QStringLiteral("--out"), m_dir.path()};
    for (const QString& r : o.reject)
        args << QStringLiteral("--reject") << r;
    if (!o.auth.isEmpty())
        args << QStringLiteral("--auth") << o.auth;
    // The key travels with the certificate: a key set without a certificate is ignored.
    if (!o.cert.isEmpty())
        args << QStringLiteral("--cert") << o.cert << QStringLiteral("--key") << o.key;
    if (o.dataDelay > 0)
        args << QStringLiteral("--data-delay") << QString::number(o.dataDelay);
    if (!o.keep)
        args << QStringLiteral("--no-keep");
    m_process = std::make_unique<QProcess>();
    // Kept apart so that error text cannot mix with the output searched for the port; it is read
    // separately for the warning below.
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    m_process->start(python(), args);
    if (!m_process->waitForStarted(10000))
        return false;
    QByteArray out;
    static const QRegularExpression portLine(QStringLiteral("PORT (\\d+)"));
    // At most 200 waits of 50 ms, about 10 seconds. Output is collected in `out` because the port
    // line may come after other text or in a later read.
    for (int i = 0; i < 200; ++i) {
        m_process->waitForReadyRead(50);
        out += m_process->readAllStandardOutput();
        const QRegularExpressionMatch m = portLine.match(QString::fromUtf8(out));
        if (m.hasMatch()) {
            m_port = m.captured(1).toInt();
            return true;
        }
        // Tested after the match, so the last output of a process that has just ended is still
        // looked at.
        if (m_process->state() != QProcess::Running)
            break;
    }
    qWarning("smtp_server.py did not start: %s %s", out.constData(), m_process->readAllStandardError().constData());
    return false;
}

// Reads 1.json, 2.json and so on and stops at the first number that cannot be opened, so a gap
// would hide the files after it.
QList<QJsonObject> SmtpServer::messages() const
{
    QList<QJsonObject> out;
    for (int n = 1;; ++n) {
        QFile f(QDir(m_dir.path()).filePath(QStringLiteral("%1.json").arg(n)));
        if (!f.open(QIODevice::ReadOnly))
            break;
        out << QJsonDocument::fromJson(f.readAll()).object();
    }
    return out;
}

int SmtpServer::connections() const
{
    // -1 means the file could not be opened, which keeps it apart from a count of 0.
    QFile f(QDir(m_dir.path()).filePath(QStringLiteral("connections.txt")));
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toInt() : -1;
}

bool makeCertificate(const QString& dir, QString* cert, QString* key)
{
    *cert = QDir(dir).filePath(QStringLiteral("cert.pem"));
    *key = QDir(dir).filePath(QStringLiteral("key.pem"));
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("openssl"),
            {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
             QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
             QStringLiteral("/CN=localhost"), QStringLiteral("-addext"),
             QStringLiteral("subjectAltName=DNS:localhost,IP:127.0.0.1"), QStringLiteral("-keyout"), *key,
             QStringLiteral("-out"), *cert});
    // Also taken when openssl could not be started, since waitForFinished() then returns false.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        qWarning("openssl failed: %s", p.readAll().constData());
        return false;
    }
    return true;
}

QByteArray SmsService::Request::param(const char* name) const
{
    // The '=' belongs to the prefix, so asking for "a" does not match "ab=1". The first match
    // wins; a missing name and an empty value both give an empty array.
    const QByteArray prefix = QByteArray(name) + '=';
    for (const QByteArray& pair : query.split('&'))
        if (pair.startsWith(prefix))
            return pair.mid(prefix.size());
    return {};
}

SmsService::SmsService()
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, hence the loop.
        while (QTcpSocket* s = m_server.nextPendingConnection()) {
            connect(s, &QTcpSocket::readyRead, this, [this, s] { serve(s); });
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    });
}

bool SmsService::start()
{
    // Port 0 lets the system choose a free port, which port() then reports.
    return m_server.listen(QHostAddress::LocalHost, 0);
}

QList<SmsService::Request> SmsService::sendRequests() const
{
    QList<Request> out;
    for (const Request& r : m_requests)
        if (r.path == "/")
            out << r;
    return out;
}

QList<SmsService::Request> SmsService::balanceRequests() const
{
    QList<Request> out;
    for (const Request& r : m_requests)
        if (r.path == "/Balance.asp")
            out << r;
    return out;
}

void SmsService::serve(QTcpSocket* socket)
{
    // A request may arrive in pieces. The part read so far is kept on the socket itself, so
    // connections do not mix, until the blank line that ends the headers is there.
    QByteArray buffered = socket->property("buffer").toByteArray() + socket->readAll();
    if (!buffered.contains("\r\n\r\n")) {
        socket->setProperty("buffer", buffered);
        return;
    }
    socket->setProperty("buffer", QByteArray());
    // "GET /path?query HTTP/1.1"
    const QList<QByteArray> first = buffered.left(buffered.indexOf("\r\n")).split(' ');
    const QByteArray target = first.value(1);
    const qsizetype q = target.indexOf('?');
    Request req{q >= 0 ? target.left(q) : target, q >= 0 ? target.mid(q + 1) : QByteArray()};
    m_requests << req;

    // Balance requests leave the queue alone. Any other path takes the next queued reply, or "0"
    // once the queue is empty.
    QString reply = req.path == "/Balance.asp"
                        ? m_balanceReply
                        : (m_sendReplies.isEmpty() ? QStringLiteral("0") : m_sendReplies.takeFirst());
    // The request is recorded and its reply chosen by now, so replies queued in the callback count
    // from the next request on.
    if (onRequest)
        onRequest(req);
    if (reply == QLatin1String(kDrop)) {
        // The connection breaks in the middle of the answer.
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 500\r\n\r\n<html><bo");
        // abort() throws away unsent data, so the partial answer is flushed first. The client then
        // holds a few bytes of the 500 announced.
        socket->flush();
        socket->abort();
        return;
    }
    if (reply == QLatin1String(kServerError)) {
        socket->write("HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
        return;
    }
    const QByteArray page =
        reply == QLatin1String(kNoBody)
            ? QByteArrayLiteral("<html><head><title>x</title></head></html>")
            : QByteArray("<html><head><title>SMS</title></head><body>" + reply.toUtf8() + "</body></html>");
    // The length is counted on the encoded page, in bytes, not in characters of the reply.
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: " +
                  QByteArray::number(page.size()) + "\r\n\r\n" + page);
    socket->disconnectFromHost();
}

} // namespace MessagingTest
