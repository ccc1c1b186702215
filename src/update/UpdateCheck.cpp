/*
 * Runs the check as a chain of event-loop callbacks: start() looks up the host, hostLookedUp()
 * requests the list, and listFetched() stores it and builds the pending list. Results are reported
 * through finish(), which sets the outcome before it emits the signal. m_running admits one check
 * at a time and leaves a second call of finish() without effect.
 */
#include "update/UpdateCheck.h"

#include "common/AppPaths.h"
#include "common/Edition.h"
#include "platform/VendorSettings.h"

#include <QHostInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

UpdateSource UpdateSource::configured()
{
    return {Vendor::updateSite(),
            Arv::isRemoteSiteEdition() ? QStringLiteral("PMUpdateFilesYD") : QStringLiteral("PMUpdateFiles")};
}

UpdateCheck::UpdateCheck(QObject* parent) : QObject(parent) {}

UpdateCheck::~UpdateCheck()
{
    // The owner is going away: report nothing to it any more.
    m_running = false;
    if (m_lookupId >= 0)
        QHostInfo::abortHostLookup(m_lookupId);
    if (m_reply) {
        // Disconnected first, because abort() emits the reply's finished() and would call
        // listFetched() during destruction.
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

void UpdateCheck::start(const UpdateSource& source, const QString& installedStamp)
{
    if (m_running)
        return;
    m_running = true;
    m_source = source;
    m_installed = installedStamp;
    m_pending = {};
    m_write = Download::Result::Ok;
    const QString host = Download::siteHost(source.site);
    if (host.isEmpty()) {
        // Queued instead of called, so that on this path finished() comes after start() has
        // returned.
        QTimer::singleShot(0, this, [this] { finish(Outcome::Offline); });
        return;
    }
    m_lookupId = QHostInfo::lookupHost(host, this, [this](const QHostInfo& info) {
        m_lookupId = -1;
        bool v4 = false;
        const QList<QHostAddress> addresses = info.addresses();
        // One IPv4 address is enough; a host with IPv6 addresses alone counts as offline.
        for (const QHostAddress& a : addresses)
            v4 = v4 || a.protocol() == QAbstractSocket::IPv4Protocol;
        hostLookedUp(info.error() == QHostInfo::NoError && v4);
    });
    // A resolver that never answers counts as offline.
    QTimer::singleShot(Download::kLookupTimeoutMs, this, [this] {
        // The answer sets the id to -1, which turns this timer into a no-op when the lookup was in
        // time.
        if (m_lookupId < 0)
            return;
        QHostInfo::abortHostLookup(m_lookupId);
        m_lookupId = -1;
        hostLookedUp(false);
    });
}

void UpdateCheck::hostLookedUp(bool resolved)
{
    if (!resolved) {
        finish(Outcome::Offline);
        return;
    }
    if (!m_manager)
        m_manager = new QNetworkAccessManager(this);
    m_reply = m_manager->get(Download::request(m_source.url({QStringLiteral("UpdateCnt.txt")})));
    connect(m_reply, &QNetworkReply::finished, this, &UpdateCheck::listFetched);
}

void UpdateCheck::listFetched()
{
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    if (!reply)
        return;
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        finish(Outcome::FetchFailed);
        return;
    }
    const QString target = Arv::appPath(QStringLiteral("UpdateCnt.txt"));
    m_write = Download::writeWhole(target, reply->readAll());
    if (m_write != Download::Result::Ok) {
        finish(Outcome::WriteFailed);
        return;
    }
    // Read back from the file, so the text is decoded by the same reader that the updater uses.
    QStringList lines;
    if (!UpdateList::read(target, &lines)) {
        finish(Outcome::FetchFailed);
        return;
    }
    m_pending = UpdateList::BuildPendingList(lines, m_installed);
    finish(m_pending.isEmpty() ? Outcome::UpToDate : Outcome::Pending);
}

void UpdateCheck::finish(Outcome o)
{
    if (!m_running)
        return;
    m_running = false;
    m_outcome = o;
    emit finished();
}
