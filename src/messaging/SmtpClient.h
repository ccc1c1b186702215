#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

// An SMTP session through libcurl. The connection is made with the first mail and kept for the
// next ones (one connection for a whole run); it is made again only after a failed mail. Blocking:
// the mass mailing calls it from its worker thread.
struct SmtpConfig
{
    QString host;
    int port = 25;
    bool authenticate = false;
    QString user;
    QString password;
    // A CA file for servers with a certificate of the house's own; empty: the system's store.
    QString caFile;
    int timeoutSeconds = 60;
};

class SmtpSession
{
public:
    enum class Result
    {
        Sent,
        RecipientRefused, // this mail only: the next one can go out
        Failed            // connection, TLS, login or server failure: the run cannot go on
    };

    explicit SmtpSession(SmtpConfig config);
    ~SmtpSession();
    SmtpSession(const SmtpSession&) = delete;
    SmtpSession& operator=(const SmtpSession&) = delete;

    // `message` is the whole mail with headers and CR LF line ends.
    Result send(const QString& from, const QStringList& recipients, const QByteArray& message);
    // libcurl's text for the last failure.
    QString lastError() const { return m_error; }
    // Connections opened so far (one for a run without failures).
    int connectionsOpened() const;
    void close();

    // Port text that is not a whole number in 1..65535 counts as 25.
    static int portFromText(const QString& text);
    // A host name or IP address, nothing else.
    static bool isValidHost(const QString& host);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    SmtpConfig m_config;
    QString m_error;
};
