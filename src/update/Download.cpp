/*
 * Fetches a file over HTTP into memory and only then writes it to disk, so a broken transfer never
 * touches the target. DownLoadFile and LookupIPv4 look synchronous to the caller but wait in a
 * local event loop, so other events of the thread, including user input, are handled before they
 * return. The URL helpers build the addresses and take the host out of a configured site.
 */
#include "update/Download.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QHostInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QTimer>

QString Download::messageFor(Result r)
{
    // Every result is listed and there is no default, so a compiler can warn when a new one is
    // added.
    switch (r) {
    case Result::FolderFailed:
        return QStringLiteral("创建本地文件夹失败，请以管理员身份登陆操作系统！");
    case Result::FileFailed:
        return QStringLiteral("创建本地文件失败，请以管理员身份登陆操作系统！");
    case Result::Ok:
    case Result::FetchFailed:
        break;
    }
    return {};
}

QNetworkRequest Download::request(const QUrl& url, int transferTimeoutMs)
{
    QNetworkRequest req(url);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    req.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    req.setTransferTimeout(transferTimeoutMs);
    return req;
}

QUrl Download::join(const QString& base, const QStringList& parts)
{
    QUrl url(base, QUrl::TolerantMode);
    QString path = url.path(QUrl::FullyDecoded);
    // Trailing slashes are dropped because each part brings its own. A base path "/up/" with the
    // parts "bin" and "a#1.txt" gives "/up/bin/a#1.txt", with the '#' encoded when the URL is
    // sent.
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    for (const QString& p : parts) {
        QString part = p;
        // A part may hold a Windows-style relative path; its backslashes become path separators.
        part.replace(QLatin1Char('\\'), QLatin1Char('/'));
        path += QLatin1Char('/') + part;
    }
    // Decoded mode takes a percent sign as a plain character, so a name containing "%20" is not
    // turned into a blank.
    url.setPath(path, QUrl::DecodedMode);
    return url;
}

Download::Result Download::writeWhole(const QString& target, const QByteArray& bytes)
{
    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir(folder).exists() && !QDir().mkpath(folder))
        return Result::FolderFailed;
    QSaveFile f(target);
    // A short write counts as a failure. Leaving without a commit makes QSaveFile drop its
    // temporary file, so an existing target stays as it was.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        return Result::FileFailed;
    return Result::Ok;
}

Download::Result Download::DownLoadFile(const QUrl& url, const QString& target, const Progress& progress,
                                        int transferTimeoutMs)
{
    // A URL without a host, such as a local file URL, is refused before any request is made.
    if (!url.isValid() || url.host().isEmpty())
        return Result::FetchFailed;
    QNetworkAccessManager manager;
    QNetworkReply* reply = manager.get(request(url, transferTimeoutMs));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (progress)
        QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, progress);
    // Waiting for a reply that has already finished would hang, since its signal would not come
    // again.
    if (!reply->isFinished())
        loop.exec();
    // A quit of the whole program leaves the loop early: treat it as a failed fetch.
    const bool ok = reply->isFinished() && reply->error() == QNetworkReply::NoError;
    const QByteArray bytes = ok ? reply->readAll() : QByteArray();
    // The bytes must be read before this, because abort closes the reply. It also stops a transfer
    // that is still running after an early quit.
    reply->abort();
    reply->deleteLater();
    if (!ok)
        return Result::FetchFailed;
    return writeWhole(target, bytes);
}

QString Download::LookupIPv4(const QString& host, int timeoutMs)
{
    const QString h = host.trimmed();
    if (h.isEmpty())
        return {};
    QString found;
    bool done = false;
    QEventLoop loop;
    // The loop is the context object, so no callback can reach the captured locals once the
    // function has returned.
    const int id = QHostInfo::lookupHost(h, &loop, [&](const QHostInfo& info) {
        done = true;
        if (info.error() == QHostInfo::NoError) {
            const QList<QHostAddress> addresses = info.addresses();
            for (const QHostAddress& a : addresses) {
                if (a.protocol() == QAbstractSocket::IPv4Protocol) {
                    found = a.toString();
                    break;
                }
            }
        }
        loop.quit();
    });
    // The loop ends on the answer or on the timer, whichever comes first, and done tells them
    // apart. A host with only IPv6 addresses sets done but leaves the result empty.
    if (!done) {
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (!done)
        QHostInfo::abortHostLookup(id);
    return found;
}

QString Download::siteHost(const QString& site)
{
    const QString s = site.trimmed();
    QUrl url(s, QUrl::TolerantMode);
    // A bare "myhost" parses as a path and "myhost:8080" as a scheme, so neither yields a host
    // until a scheme is put in front.
    if (url.host().isEmpty())
        url = QUrl(QStringLiteral("http://") + s, QUrl::TolerantMode);
    return url.host();
}
