#pragma once

#include "update/Download.h"
#include "update/UpdateList.h"

#include <QObject>
#include <QPointer>

class QNetworkAccessManager;
class QNetworkReply;

// Where the online update looks: the update site (a deployment setting, the same in both programs)
// and the edition's folder on it.
struct UpdateSource
{
    QString site;   // scheme and host, without a trailing "/"
    QString folder; // "PMUpdateFiles", remote-site edition "PMUpdateFilesYD"

    // The deployment's setting and the edition of this build.
    static UpdateSource configured();
    QUrl url(const QStringList& parts) const { return Download::join(site, QStringList{folder} + parts); }
};

// The main program's check, run once a few seconds after the main window shows: resolve the site's
// host, fetch the list into "UpdateCnt.txt" of the application folder, build the pending list. Every
// step waits on the event loop through signals, so the window never blocks; `finished` reports once.
class UpdateCheck : public QObject
{
    Q_OBJECT
public:
    enum class Outcome
    {
        Offline,     // the host does not resolve: no message
        FetchFailed, // server unreachable or no list: no message
        WriteFailed, // the list could not be written: Download::messageFor(writeResult)
        UpToDate,
        Pending
    };

    explicit UpdateCheck(QObject* parent = nullptr);
    ~UpdateCheck() override;

    void start(const UpdateSource& source, const QString& installedStamp);
    bool isRunning() const { return m_running; }

    Outcome outcome() const { return m_outcome; }
    Download::Result writeResult() const { return m_write; }
    const UpdateList::PendingList& pending() const { return m_pending; }

signals:
    void finished();

private:
    void hostLookedUp(bool resolved);
    void listFetched();
    void finish(Outcome o);

    UpdateSource m_source;
    QString m_installed;
    bool m_running = false;
    int m_lookupId = -1;
    QNetworkAccessManager* m_manager = nullptr;
    QPointer<QNetworkReply> m_reply;
    Outcome m_outcome = Outcome::Offline;
    Download::Result m_write = Download::Result::Ok;
    UpdateList::PendingList m_pending;
};
