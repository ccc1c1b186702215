#include "messaging/SmtpClient.h"

#include <QHostAddress>
#include <QRegularExpression>

#include <curl/curl.h>

#include <cstring>
#include <mutex>

namespace {

void globalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Upload
{
    const QByteArray* data = nullptr;
    qsizetype pos = 0;
};

size_t readChunk(char* buffer, size_t size, size_t count, void* user)
{
    auto* up = static_cast<Upload*>(user);
    const qsizetype left = up->data->size() - up->pos;
    const qsizetype n = qMin<qsizetype>(left, qsizetype(size * count));
    if (n > 0) {
        std::memcpy(buffer, up->data->constData() + up->pos, size_t(n));
        up->pos += n;
    }
    return size_t(n);
}

curl_socket_t openSocket(void* user, curlsocktype, struct curl_sockaddr* address)
{
    ++*static_cast<int*>(user);
    return socket(address->family, address->socktype, address->protocol);
}

// The host as it goes into the address; empty when it is no host name or IP address (the text must
// not be able to change the rest of the address).
QByteArray hostForUrl(const QString& host)
{
    static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9](?:[A-Za-z0-9.-]*[A-Za-z0-9])?$"));
    const QString h = host.trimmed();
    if (name.match(h).hasMatch())
        return h.toLatin1();
    QHostAddress ip;
    if (ip.setAddress(h) && ip.protocol() == QAbstractSocket::IPv6Protocol)
        return '[' + h.toLatin1() + ']';
    return {};
}

} // namespace

bool SmtpSession::isValidHost(const QString& host)
{
    return !hostForUrl(host).isEmpty();
}

struct SmtpSession::Impl
{
    CURL* curl = nullptr;
    int connections = 0;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

SmtpSession::SmtpSession(SmtpConfig config) : d(std::make_unique<Impl>()), m_config(std::move(config))
{
    globalInit();
}

SmtpSession::~SmtpSession()
{
    close();
}

int SmtpSession::portFromText(const QString& text)
{
    bool ok = false;
    const int p = text.trimmed().toInt(&ok);
    return ok && p > 0 && p <= 65535 ? p : 25;
}

int SmtpSession::connectionsOpened() const
{
    return d->connections;
}

void SmtpSession::close()
{
    if (d->curl) {
        curl_easy_cleanup(d->curl); // says QUIT on a connection still open
        d->curl = nullptr;
    }
}

SmtpSession::Result SmtpSession::send(const QString& from, const QStringList& recipients, const QByteArray& message)
{
    m_error.clear();
    const QByteArray host = hostForUrl(m_config.host);
    if (host.isEmpty()) {
        m_error = QStringLiteral("invalid SMTP host");
        return Result::Failed;
    }
    if (!d->curl) {
        d->curl = curl_easy_init();
        if (!d->curl) {
            m_error = QStringLiteral("curl_easy_init failed");
            return Result::Failed;
        }
        CURL* c = d->curl;
        // Port 465 speaks TLS from the first byte; elsewhere STARTTLS when the server offers it, and
        // always before a password is sent.
        const QByteArray scheme = m_config.port == 465 ? "smtps://" : "smtp://";
        const QByteArray url = scheme + host + ':' + QByteArray::number(m_config.port);
        curl_easy_setopt(c, CURLOPT_URL, url.constData());
        curl_easy_setopt(c, CURLOPT_USE_SSL, long(m_config.authenticate ? CURLUSESSL_ALL : CURLUSESSL_TRY));
        if (m_config.authenticate) {
            curl_easy_setopt(c, CURLOPT_USERNAME, m_config.user.toUtf8().constData());
            curl_easy_setopt(c, CURLOPT_PASSWORD, m_config.password.toUtf8().constData());
        }
        if (!m_config.caFile.isEmpty())
            curl_easy_setopt(c, CURLOPT_CAINFO, m_config.caFile.toLocal8Bit().constData());
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(qMin(m_config.timeoutSeconds, 30)));
        // A stalled server ends the mail instead of hanging the run.
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, long(m_config.timeoutSeconds));
        curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(c, CURLOPT_READFUNCTION, &readChunk);
        curl_easy_setopt(c, CURLOPT_ERRORBUFFER, d->errorBuffer);
        curl_easy_setopt(c, CURLOPT_OPENSOCKETFUNCTION, &openSocket);
        curl_easy_setopt(c, CURLOPT_OPENSOCKETDATA, &d->connections);
    }
    CURL* c = d->curl;
    const QByteArray mailFrom = QByteArray('<' + from.toLatin1() + '>');
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, mailFrom.constData());
    curl_slist* rcpt = nullptr;
    for (const QString& r : recipients)
        rcpt = curl_slist_append(rcpt, QByteArray('<' + r.toLatin1() + '>').constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt);
    Upload up{&message, 0};
    curl_easy_setopt(c, CURLOPT_READDATA, &up);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(message.size()));
    d->errorBuffer[0] = '\0';
    const CURLcode rc = curl_easy_perform(c);
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, static_cast<curl_slist*>(nullptr));
    curl_slist_free_all(rcpt);
    if (rc == CURLE_OK)
        return Result::Sent;
    m_error = QString::fromUtf8(d->errorBuffer[0] ? d->errorBuffer : curl_easy_strerror(rc));
    // libcurl says "RCPT failed: <code>" when the server refuses an address.
    if (rc == CURLE_SEND_ERROR && m_error.startsWith(QLatin1String("RCPT failed")))
        return Result::RecipientRefused;
    return Result::Failed;
}
