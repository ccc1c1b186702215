#include "messaging/SmsRun.h"

#include "messaging/SmsRules.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScopeGuard>

SmsRun::SmsRun(QObject* parent) : QObject(parent), m_net(new QNetworkAccessManager(this))
{
    m_timer.setInterval(500);
    connect(&m_timer, &QTimer::timeout, this, &SmsRun::tick);
    connect(m_net, &QNetworkAccessManager::finished, this, &SmsRun::replyFinished);
}

SmsRun::~SmsRun()
{
    if (m_reply) {
        disconnect(m_net, nullptr, this, nullptr);
        m_reply->abort();
    }
}

bool SmsRun::setNumbers(const QStringList& numbers)
{
    if (m_running)
        return false;
    m_numbers = numbers;
    emit numbersChanged();
    return true;
}

bool SmsRun::start(const QString& text)
{
    if (m_running)
        return false;
    m_text = text;
    m_lastBatch.clear();
    m_total = int(m_numbers.size());
    m_progress = 0;
    m_stopRequested = false;
    m_running = true;
    emit runningChanged(true);
    m_timer.start();
    return true;
}

void SmsRun::stop()
{
    if (!m_running)
        return;
    m_timer.stop();
    m_stopRequested = true;
    if (!m_reply)
        finishRun({}, Tone::Normal);
}

void SmsRun::finishRun(const QString& text, Tone tone)
{
    m_timer.stop();
    if (!text.isEmpty())
        emit status(text, tone);
    if (!m_running)
        return;
    // A call still on its way is answered first: its batch may have to go back into the list.
    if (m_reply) {
        m_stopRequested = true;
        return;
    }
    m_running = false;
    m_stopRequested = false;
    emit runningChanged(false);
    if (m_balanceQueued) {
        m_balanceQueued = false;
        makeCall(Call::Balance);
    }
}

void SmsRun::requestBalance()
{
    if (!m_settings.hasAccount())
        return;
    // While sending, or while another call is on its way (it may carry the old account), it waits.
    if (m_running || m_reply)
        m_balanceQueued = true;
    else
        makeCall(Call::Balance);
}

void SmsRun::tick()
{
    if (m_reply)
        return;
    if (m_balanceQueued) {
        m_balanceQueued = false;
        makeCall(Call::Balance);
        return;
    }
    if (m_numbers.isEmpty()) {
        finishRun(QStringLiteral("发送完毕"), Tone::Normal);
        return;
    }
    m_batchSize = Sms::nextBatchSize(m_batchSize, int(m_numbers.size()));
    const int n = qMin(m_batchSize, int(m_numbers.size()));
    m_lastBatch = m_numbers.mid(0, n);
    m_numbers.remove(0, n);
    emit numbersChanged();
    m_progress = qMin(m_progress + n, m_total);
    emit status(
        QStringLiteral("正在发送 %1 / %2 当前速度并行发送%3条/次(秒)").arg(m_progress).arg(m_total).arg(m_batchSize),
        Tone::Normal);
    makeCall(Call::Send);
}

void SmsRun::makeCall(Call kind)
{
    m_callKind = kind;
    const QUrl url = kind == Call::Send ? Sms::sendUrl(m_settings, m_lastBatch, m_text) : Sms::balanceUrl(m_settings);
    QNetworkRequest req(url);
    req.setTransferTimeout(30000);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    m_reply = m_net->get(req);
}

void SmsRun::putBatchBack()
{
    if (m_lastBatch.isEmpty())
        return;
    m_numbers = m_lastBatch + m_numbers;
    m_progress = qMax(0, m_progress - int(m_lastBatch.size()));
    m_lastBatch.clear();
    emit numbersChanged();
}

QString SmsRun::unsentText() const
{
    return QStringLiteral("（未发送号码：%1 条）").arg(m_numbers.size());
}

void SmsRun::replyFinished(QNetworkReply* reply)
{
    reply->deleteLater();
    if (reply != m_reply)
        return;
    m_reply = nullptr;
    // A balance asked for while the window was idle goes out once this call is done.
    const auto queuedBalance = qScopeGuard([this] {
        if (!m_running && !m_reply && m_balanceQueued) {
            m_balanceQueued = false;
            makeCall(Call::Balance);
        }
    });
    const bool send = m_callKind == Call::Send;
    // The reply's error text names the address, which holds the password: never shown.
    const bool failed = reply->error() != QNetworkReply::NoError;
    const Sms::Reply r = failed ? Sms::Reply{} : Sms::parseReply(reply->readAll());

    if (failed || r.kind == Sms::Reply::Kind::NoBody) {
        const QString text = QStringLiteral("获取网络数据失败，可能网络已经未连接Internet！");
        if (send) {
            putBatchBack();
            finishRun(text + unsentText(), Tone::Error);
        } else {
            emit status(text, Tone::Error);
            if (m_stopRequested)
                finishRun({}, Tone::Normal);
        }
        return;
    }
    if (r.kind == Sms::Reply::Kind::NotNumber) {
        if (send)
            putBatchBack();
        finishRun(QStringLiteral("确认电脑是否连接到Internet") + (m_running ? unsentText() : QString()), Tone::Error);
        return;
    }
    if (r.value < 0) {
        if (send)
            putBatchBack();
        finishRun(Sms::errorText(r.value) + (m_running ? unsentText() : QString()), Tone::Error);
        return;
    }
    if (!send) {
        emit balanceChanged(r.value);
        emit status(QStringLiteral("帐户余额：%1 条").arg(r.value), Tone::Balance);
        if (r.value < Sms::kLowBalance)
            m_batchSize = 1;
    } else {
        m_lastBatch.clear();
    }
    if (m_stopRequested)
        finishRun({}, Tone::Normal);
}
