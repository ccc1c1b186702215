#pragma once

#include "display/FloorTypes.h"

#include <QDateTime>
#include <QString>

#include <functional>

// Ending a lot on the floor and correcting its bid records. Each function runs its writes in one
// transaction; the floor page shows the messages.

// The next sale code: year, "-", four-digit sequence restarting every calendar year ("2011-0009" →
// "2011-0010"; the first of a year is "…-0001"). Empty when the query fails.
QString GetNewSECode(const QDateTime& now, QString* error = nullptr);

enum class FinishKind
{
    Sold = 0,
    NoSale = 2,
};

enum class FinishResult
{
    Finished,       // result row and lot status stored
    ReserveRefused, // sold below the reserve and the clerk said No; nothing written
    StoreFailed,    // rolled back; `error` holds the driver's text
};

// Writes the result row (TSaleSuccess) with fees and the lot's new SaleStu in one transaction.
// `latest` is the lot's latest bid (required for Sold, ignored for NoSale). For Sold below the
// reserve `confirmBelowReserve(reserve)` is asked (reserve in 10,000 yuan); without a callback the sale
// is refused. The row's PubID is the lot's own announcement (the one the floor runs).
FinishResult FInishASale(const FloorLot& lot, FinishKind kind, const FloorBid* latest,
                         const std::function<bool(double reserve)>& confirmBelowReserve, QString* error = nullptr,
                         qint64* resultId = nullptr);

// The buyer's fee shown on the hammer display: DVPCustTotal of the result row just written, 0 when it
// cannot be read. (A passed and re-sold lot has an older no-sale row whose fee is not this sale's.)
double hammerFeeOfResult(qint64 resultId);

// Re-auction: SaleStu back to 0. Bids and earlier result rows stay.
bool reauctionLot(qint64 lotId, QString* error = nullptr);

// Bid record corrections. A new paddle also names its bidder again (DvpID of the paddle's registration
// for the bid's announcement, -1 without one), so a result taken from the bid never pairs one paddle
// with another paddle's bidder.
bool setBidPaddle(qint64 bidId, int hpCode, QString* error = nullptr);
bool updateBid(qint64 bidId, int hpCode, double total, double price, QString* error = nullptr);
bool deleteBid(qint64 bidId, QString* error = nullptr);
bool clearBids(qint64 pubId, qint64 lotId, QString* error = nullptr);
