#include "floor/SaleEnding.h"

#include "common/Clock.h"
#include "results/FeeCalculator.h"

FinishResult FInishASale(const FloorLot& lot, FinishKind kind, const FloorBid* latest,
                         const std::function<bool(Money reserve)>& confirmBelowReserve, QString* error,
                         qint64* resultId)
{
    const bool sold = kind == FinishKind::Sold;
    if (sold && !latest) {
        if (error)
            *error = QStringLiteral("没有竞价记录，无法成交！");
        return FinishResult::StoreFailed;
    }
    // Exact amounts: a unit-price total of 3 × 0.7 reaches a reserve of 2.1.
    if (sold && latest->Total < lot.MoneyLimit) {
        if (!confirmBelowReserve || !confirmBelowReserve(lot.MoneyLimit))
            return FinishResult::ReserveRefused;
    }

    const Money total = sold ? latest->Total : Money();
    const ResultFees fees = ComputeResultFees(lot.ResType, total, lot.ServerCust);
    if (!fees.ok) {
        // Fees from unreadable rate bands would be stored as 0; report the read error instead.
        QList<FeeBand> bands;
        QString readError;
        loadFeeBands(lot.ResType, bands, &readError);
        if (error)
            *error = readError;
        return FinishResult::StoreFailed;
    }

    FloorResultRow row;
    row.PubID = lot.PubID;
    row.ResID = lot.ID;
    row.PMSort = lot.PMSort;
    row.ResCode = lot.ResCode;
    row.Qty = lot.Qty;
    row.ResType = lot.ResType;
    row.sold = sold;
    if (sold) {
        row.DvpID = latest->DvpID;
        row.HpCode = latest->HPCode;
        row.Price = latest->Price;
    }
    row.Total = total;
    row.fees = fees;
    if (!FloorStore::writeResult(row, Clock::now(), error, resultId))
        return FinishResult::StoreFailed;
    return FinishResult::Finished;
}
