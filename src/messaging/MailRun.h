#pragma once

#include "messaging/MailMessage.h"
#include "messaging/SmtpClient.h"

#include <QObject>
#include <QStringList>

#include <atomic>

class QThread;

// One run of the mass mailing: every line of the list in order, one mail per line over one SMTP
// connection, on a worker thread so that the window stays responsive without pumping events.
// A line that holds no valid address, or whose address the server refuses, is reported and
// skipped; a connection, TLS or login failure ends the run.
class MailRun : public QObject
{
    Q_OBJECT
public:
    enum class End
    {
        Completed,
        Stopped, // by stop(): the mail being sent was completed first
        Failed   // `error` holds libcurl's text
    };
    Q_ENUM(End)

    explicit MailRun(QObject* parent = nullptr);
    ~MailRun() override; // stops and waits for the mail being sent

    // `message` gives sender, subject, body and date; its recipients come from each line.
    // False when a run is going on.
    bool start(const SmtpConfig& config, const Mail::Message& message, const QStringList& lines);
    void stop();
    bool isRunning() const { return m_thread != nullptr; }
    // Connections the last run opened (one unless a mail failed).
    int connectionsOpened() const { return m_connections; }

signals:
    // After each line; `error` is empty when the mail was sent.
    void lineDone(int index, int lastIndex, const QString& line, const QString& error);
    void finished(MailRun::End end, const QString& error, int sent, int failed);

private:
    void work(SmtpConfig config, Mail::Message message, QStringList lines);
    void threadDone();

    QThread* m_thread = nullptr;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_connectionsAtEnd{0};
    int m_connections = 0;
    End m_end = End::Completed;
    QString m_error;
    int m_sent = 0;
    int m_failed = 0;
};
