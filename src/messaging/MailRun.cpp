#include "messaging/MailRun.h"

#include <QThread>

MailRun::MailRun(QObject* parent) : QObject(parent) {}

MailRun::~MailRun()
{
    if (m_thread) {
        m_stop = true;
        m_thread->wait();
        delete m_thread;
    }
}

bool MailRun::start(const SmtpConfig& config, const Mail::Message& message, const QStringList& lines)
{
    if (m_thread)
        return false;
    m_stop = false;
    m_end = End::Completed;
    m_error.clear();
    m_sent = 0;
    m_failed = 0;
    m_connections = 0;
    m_thread = QThread::create([this, config, message, lines] { work(config, message, lines); });
    connect(m_thread, &QThread::finished, this, &MailRun::threadDone);
    m_thread->start();
    return true;
}

void MailRun::stop()
{
    m_stop = true;
}

// Runs on the worker thread; touches only its arguments, the atomics and the end fields, which the
// window's thread reads after the thread has finished.
void MailRun::work(SmtpConfig config, Mail::Message message, QStringList lines)
{
    SmtpSession session(std::move(config));
    const int last = int(lines.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        if (m_stop) {
            m_end = End::Stopped;
            break;
        }
        const Mail::AddressLine parsed = Mail::parseAddressLine(lines[i]);
        QString error = parsed.error;
        if (parsed.ok()) {
            message.to = parsed.addresses;
            switch (session.send(message.from, parsed.addresses, Mail::buildMessage(message))) {
            case SmtpSession::Result::Sent:
                break;
            case SmtpSession::Result::RecipientRefused:
                error = QStringLiteral("服务器拒收：") + session.lastError();
                break;
            case SmtpSession::Result::Failed:
                m_end = End::Failed;
                m_error = session.lastError();
                error = m_error;
                break;
            }
        }
        if (error.isEmpty())
            ++m_sent;
        else
            ++m_failed;
        emit lineDone(i, last, lines[i], error);
        if (m_end == End::Failed)
            break;
    }
    session.close();
    m_connectionsAtEnd = session.connectionsOpened();
}

void MailRun::threadDone()
{
    m_thread->deleteLater();
    m_thread = nullptr;
    m_connections = m_connectionsAtEnd;
    emit finished(m_end, m_error, m_sent, m_failed);
}
