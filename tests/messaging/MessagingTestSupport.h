#pragma once

#include "../support/Seed.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QStringList>
#include <QTcpServer>
#include <QTemporaryDir>

#include <functional>
#include <memory>

// Real components of the messaging tests: an SMTP server on aiosmtpd, a certificate made by
// openssl, and a loopback HTTP service that answers like the SMS vendor's.
namespace MessagingTest {

// tests/messaging/smtp_server.py on 127.0.0.1 and a free port; stopped on destruction.
class SmtpServer
{
public:
    struct Options
    {
        QStringList reject;   // recipients answered 550
        QString auth;         // "user:password": AUTH required
        QString cert, key;    // STARTTLS offered and required
        double dataDelay = 0; // seconds before each DATA is answered
        bool keep = true;     // write each message out (off for the benchmark)
    };
    SmtpServer();
    ~SmtpServer();
    bool start(const Options& options);
    bool start() { return start(Options{}); }
    int port() const { return m_port; }
    // The messages received so far, in order, as the server's email package decoded them.
    QList<QJsonObject> messages() const;
    int connections() const;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<QProcess> m_process;
    int m_port = 0;
};

// A self-signed certificate for "localhost" and 127.0.0.1, made by openssl into `dir`.
bool makeCertificate(const QString& dir, QString* cert, QString* key);

// The SMS service: records each request's path and raw query, answers with the next scripted
// reply (an HTML page with the body text given, or a special action), then the default.
class SmsService : public QObject
{
    Q_OBJECT
public:
    struct Request
    {
        QByteArray path;
        QByteArray query;
        QByteArray param(const char* name) const; // raw (still percent-encoded) value
    };
    // "-13" answers <html><body>-13</body></html>; kNoBody a page without a body; kDrop breaks the
    // connection in the middle of the answer; kServerError answers HTTP 500.
    static constexpr const char* kNoBody = "<nobody>";
    static constexpr const char* kDrop = "<drop>";
    static constexpr const char* kServerError = "<500>";

    SmsService();
    bool start();
    int port() const { return int(m_server.serverPort()); }
    void queueSendReplies(const QStringList& replies) { m_sendReplies += replies; }
    void setBalanceReply(const QString& reply) { m_balanceReply = reply; }
    QList<Request> sendRequests() const;
    QList<Request> balanceRequests() const;
    // Called after each request is recorded (tests stop a run from here).
    std::function<void(const Request&)> onRequest;

private:
    void serve(QTcpSocket* socket);
    QTcpServer m_server;
    QList<Request> m_requests;
    QStringList m_sendReplies;
    QString m_balanceReply = QStringLiteral("1000");
};

QString python();

// A row inserted through the program's connection; its new ID.
inline qint64 insertRow(const QString& sql, const SqlParams& params = {})
{
    return Seed::insert(sql, params);
}

} // namespace MessagingTest
