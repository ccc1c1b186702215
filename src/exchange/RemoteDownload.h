#pragma once

#include "data/RowSet.h"
#include "exchange/ExchangeProgress.h"

#include <QList>
#include <QSqlDatabase>
#include <QStringList>

#include <functional>
#include <memory>

class CentralDb;
class TransactionGuard;

// Replaces the local data by chosen announcements of the central database, with their lots, lot
// parameters, attachments and registrations, all bidders and the basic data. Rows keep their central
// IDs. Everything happens in one local transaction: the clearing opens it, the download commits it,
// and anything else (an error, a cancel, going back, closing the window) rolls it back, so the local
// database is either as it was or completely replaced. Attachment and template files are written
// under temporary names and moved into place only after the commit.
class RemoteDownload
{
public:
    explicit RemoteDownload(CentralDb& central, const QSqlDatabase& local = Db::connection());
    ~RemoteDownload();
    RemoteDownload(const RemoteDownload&) = delete;
    RemoteDownload& operator=(const RemoteDownload&) = delete;

    // The local tables the download empties, in the order it empties them.
    static const QStringList& clearedTables();

    // Local results that the central database does not hold (never uploaded); -1 on a read error.
    int unsentResults(ExchangeError* error = nullptr);

    // Opens the local transaction and empties the cleared tables, one progress line per table.
    bool clear(const ExchangeProgress& progress, ExchangeError* error = nullptr);
    bool isCleared() const;
    // Rolls the clearing back; the local database is as it was before.
    void discard();

    // The 20 newest central announcements (ID, PubCode, PMHName, PubTitle, SaleDate), newest first.
    bool readAnnouncements(RowSet& out, ExchangeError* error = nullptr);

    enum class Outcome
    {
        Done,
        Failed,
        Cancelled,
    };
    // Copies the announcements `pubIds` and everything they need, then commits. Needs clear() first.
    Outcome download(const QList<qint64>& pubIds, const ExchangeProgress& progress, ExchangeError* error = nullptr);

    // Lines worth telling the clerk after a download (values that were not taken over).
    const QStringList& notes() const { return m_notes; }

    // One table's copy (defined where it is used).
    struct Copy;

private:
    enum class Step
    {
        Ok,
        Failed,
        Cancelled,
    };
    Step copyTable(const Copy& c, const ExchangeProgress& progress, ExchangeError* error);
    Step copyPara(ExchangeError* error);
    bool stage(const QString& relative, const QVariant& content, QString* why);
    void dropStaged();
    bool localAnnouncements(QList<qint64>& ids, ExchangeError* error);

    CentralDb& m_central;
    QSqlDatabase m_local;
    std::unique_ptr<TransactionGuard> m_guard;
    struct Staged
    {
        QString temp; // empty: the target is removed (the central row has no content)
        QString target;
    };
    QList<Staged> m_staged;
    QStringList m_notes;
};

namespace Exchange {

// True for a plain file name: no folder part, no drive, not "." or "..", no control characters.
bool isBareFileName(const QString& name);

} // namespace Exchange
