#pragma once

#include "data/RowSet.h"
#include "exchange/ExchangeProgress.h"

#include <QList>

class CentralDb;

// Sends the bids and results recorded at the remote site back to the central database. The central
// bids and results of every uploaded announcement are replaced in one central transaction, so a
// failure anywhere (a lost server included) leaves the central data as it was; the local database is
// only read.
namespace RemoteUpload {

// The columns sent up, as the local and the central tables name them (results also get EnsureStu).
const QStringList& bidColumns();
const QStringList& resultColumns();

// The announcements whose central rows the upload replaces: every local announcement and every
// announcement that a local bid or result belongs to.
bool announcements(QList<qint64>& ids, ExchangeError* error = nullptr, const QSqlDatabase& local = Db::connection());

// Whether the central database already holds results of any of them (the question before replacing).
// -1 on a read error.
int centralResultsExist(CentralDb& central, const QList<qint64>& pubIds, ExchangeError* error = nullptr);

struct Result
{
    bool ok = false;
    ExchangeError error;
    bool cancelled = false;
    qint64 bids = 0;
    qint64 results = 0;
    qint64 lots = 0; // central lots whose state was set
};

// Replaces the central bids and results of `pubIds` by all local ones and sets the state of every lot
// that has a local result. Uploaded results arrive unconfirmed (EnsureStu 0).
Result run(CentralDb& central, const QList<qint64>& pubIds, const ExchangeProgress& progress,
           const QSqlDatabase& local = Db::connection());

// The central state of a lot with local results: the local lot's own state, which the floor and the
// results page keep (re-auctioned and abandoned lots wait again); for a lot missing locally, what its
// newest result says.
int lotState(const QVariant& localSaleStu, int newestSaleType);

} // namespace RemoteUpload
