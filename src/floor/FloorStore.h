#pragma once

#include "common/Money.h"
#include "data/RowSet.h"
#include "display/FloorTypes.h"
#include "results/FeeCalculator.h"

#include <QDateTime>
#include <QStringList>

#include <optional>

// Every query of the live floor. FloorSession and the ending rules decide; these only read and write
// (bound parameters, writes that belong together in one transaction), so the floor page runs no SQL.
// The lot and bid rows themselves are read by loadFloorLot / loadFloorBids (FloorTypes.h).

// Distinct values typed before, for the people combos.
struct FloorPickLists
{
    QStringList ZCR, PMZC, JDR, JDJG, PMAddress;
};

// A result row (TSaleSuccess) as the ending rules computed it. BillID and the sale period come from
// the time of writing.
struct FloorResultRow
{
    qint64 PubID = -1;
    qint64 ResID = -1;
    int PMSort = 0;
    QString ResCode;
    double Qty = 0;
    int ResType = 0;
    bool sold = false; // SaleType 1 (sold, names HpCode) or 2 (no-sale, DvpName one space)
    qint64 DvpID = -1;
    int HpCode = 0;
    Money Price;
    Money Total;
    ResultFees fees;
};

namespace FloorStore {

// The announcement's sale address and auction name (empty when unreadable).
struct PubInfo
{
    QString saleAddress;
    QString pmhName;
};
PubInfo loadPub(qint64 pubId);

// The lot queue of an announcement by PMSort.
bool loadQueue(qint64 pubId, RowSet& out);
// The people combos' lists and every paddle (THP); lists that cannot be read come back empty.
void loadPickLists(FloorPickLists& lists, QStringList& paddles);
// The paddles registered for a lot of the announcement (for every lot, or for this one), ascending.
bool loadLotPaddles(qint64 pubId, qint64 lotId, QStringList& out);
// The file name of the lot's main picture (TResFJ), empty without one.
QString mainPictureFile(qint64 lotId);

// A confirmed bid: its JPTimes (the paddle's bids on the lot so far + 1) and DvpID (the paddle's
// registration for the announcement, -1 without one) are numbered and the row inserted in one
// transaction; `bid` gets its ID, JPTimes and DvpID.
bool insertBid(FloorBid& bid, QString* error = nullptr);

// cmdEditStartPriceClick.
bool updateStartPrice(qint64 lotId, Money moneyStart);

// The lot's SaleStu as stored now; nullopt when there is no such lot. False on a read error.
bool lotSaleStu(qint64 lotId, std::optional<int>& out, QString* error = nullptr);

// The next sale code: year, "-", four-digit sequence restarting every calendar year ("2011-0009" →
// "2011-0010"; the first of a year is "…-0001"). Empty when the query fails.
QString GetNewSECode(const QDateTime& now, QString* error = nullptr);

// The result row with its new BillID and the lot's new SaleStu (1 sold, 2 no-sale) in one transaction.
bool writeResult(const FloorResultRow& row, const QDateTime& now, QString* error = nullptr, qint64* resultId = nullptr);

// The buyer's fee shown on the hammer display: DVPCustTotal of the result row just written, 0 when it
// cannot be read. (A passed and re-sold lot has an older no-sale row whose fee is not this sale's.)
Money hammerFeeOfResult(qint64 resultId);

// Re-auction: SaleStu back to 0; a current sale becomes abandoned (3) in the same transaction. Bids and
// other result rows stay.
bool reauctionLot(qint64 lotId, QString* error = nullptr);

// Bid record corrections. A new paddle also names its bidder again (DvpID of the paddle's registration
// for the bid's announcement, -1 without one), so a result taken from the bid never pairs one paddle
// with another paddle's bidder.
bool setBidPaddle(qint64 bidId, int hpCode, QString* error = nullptr);
bool updateBid(qint64 bidId, int hpCode, Money total, Money price, QString* error = nullptr);
bool deleteBid(qint64 bidId, QString* error = nullptr);
bool clearBids(qint64 pubId, qint64 lotId, QString* error = nullptr);

} // namespace FloorStore
