#pragma once

#include "display/FloorTypes.h"
#include "floor/FloorStore.h"

#include <QDateTime>
#include <QString>

#include <functional>

// Ending a lot on the floor: the reserve question and the fees; FloorStore writes the result row and
// the lot's status in one transaction, and holds the bid record corrections.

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
// reserve `confirmBelowReserve(reserve)` is asked; without a callback the sale is refused. The row's
// PubID is the lot's own announcement (the one the floor runs).
FinishResult FInishASale(const FloorLot& lot, FinishKind kind, const FloorBid* latest,
                         const std::function<bool(Money reserve)>& confirmBelowReserve, QString* error = nullptr,
                         qint64* resultId = nullptr);
