#pragma once

#include <QByteArray>
#include <QNetworkRequest>
#include <QString>
#include <QUrl>

#include <functional>

// HTTP fetches of the update check and the updater, through Qt Network on the calling thread.
namespace Download {

enum class Result
{
    Ok,
    FetchFailed,  // no connection, an HTTP error status, a time-out: nothing written, no message
    FolderFailed, // the target's folder could not be created
    FileFailed    // the target could not be written
};

// No byte for this long ends a transfer; a name lookup gives up after kLookupTimeoutMs.
constexpr int kTransferTimeoutMs = 30000;
constexpr int kLookupTimeoutMs = 10000;

// The messages DownLoadFile shows for the two write failures (empty for the others).
QString messageFor(Result r);

// A GET that follows redirects (never from https to http), bypasses caches and gives up after the
// transfer time-out.
QNetworkRequest request(const QUrl& url, int transferTimeoutMs = kTransferTimeoutMs);

// base + "/" + the path parts joined with "/"; each part is taken literally (blanks, '#', '?' and
// Chinese are encoded), so a file name from the list never turns into a query.
QUrl join(const QString& base, const QStringList& parts);

// Writes fetched bytes to `target` whole under a temporary name, then renames it into place; the
// folder is created when missing.
Result writeWhole(const QString& target, const QByteArray& bytes);

// Received bytes and expected size (-1 when unknown) during a transfer.
using Progress = std::function<void(qint64 received, qint64 total)>;

// DownLoadFile: fetches `url` into memory, then writes it to `target`. The event loop keeps running
// while it waits, so the window stays responsive.
Result DownLoadFile(const QUrl& url, const QString& target, const Progress& progress = {},
                    int transferTimeoutMs = kTransferTimeoutMs);

// The host's first IPv4 address, looked up without blocking the event loop; empty when it cannot be
// resolved within kLookupTimeoutMs.
QString LookupIPv4(const QString& host, int timeoutMs = kLookupTimeoutMs);

// The host name of an update site address ("http://host:port/path" or a bare "host").
QString siteHost(const QString& site);

} // namespace Download
