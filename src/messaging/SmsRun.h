#pragma once

#include "messaging/MessagingSettings.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <QNetworkReply>

class QNetworkAccessManager;

// The text-message run: takes batches of numbers from the front of the list, one service call at
// a time, paced by a timer; the replies arrive as signals of Qt Network (no event loop is pumped).
// A failed batch goes back to the front of the list, so the next start resumes with it.
class SmsRun : public QObject
{
    Q_OBJECT
public:
    enum class Tone
    {
        Normal,
        Error,  // shown in red
        Balance // shown in green
    };
    Q_ENUM(Tone)

    explicit SmsRun(QObject* parent = nullptr);
    ~SmsRun() override;

    void setSettings(const SmsSettings& s) { m_settings = s; }
    const SmsSettings& settings() const { return m_settings; }

    // The number list; it cannot be replaced while a run goes on (false then).
    const QStringList& numbers() const { return m_numbers; }
    bool setNumbers(const QStringList& numbers);
    int batchSize() const { return m_batchSize; }
    void setBatchSize(int n) { m_batchSize = qMax(1, n); }
    // 500 ms: the service takes two calls a second at most. Tests go faster.
    void setPace(int ms) { m_timer.setInterval(ms); }

    // Starts sending `text` to the list. False when a run goes on.
    bool start(const QString& text);
    // Stops taking batches; a call in progress is still answered (and its batch put back when it
    // failed) before the run ends.
    void stop();
    bool isRunning() const { return m_running; }
    bool callInProgress() const { return m_reply != nullptr; }

    // A balance call: at once when idle, queued (one at most) while sending.
    void requestBalance();

    int total() const { return m_total; }
    int progress() const { return m_progress; }

signals:
    void status(const QString& text, SmsRun::Tone tone);
    void balanceChanged(qint64 balance);
    void numbersChanged();
    void runningChanged(bool running);

private:
    enum class Call
    {
        Balance,
        Send
    };
    void tick();
    void makeCall(Call kind);
    void replyFinished(QNetworkReply* reply);
    void putBatchBack();
    void finishRun(const QString& text, Tone tone);
    QString unsentText() const;

    SmsSettings m_settings;
    QNetworkAccessManager* m_net;
    QTimer m_timer;
    QStringList m_numbers;
    QString m_text;
    int m_batchSize = 1;
    int m_total = 0;
    int m_progress = 0;
    QStringList m_lastBatch;
    bool m_balanceQueued = false;
    bool m_running = false;
    bool m_stopRequested = false;
    QPointer<QNetworkReply> m_reply;
    Call m_callKind = Call::Balance;
};
