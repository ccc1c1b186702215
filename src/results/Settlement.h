#pragma once

#include "common/Money.h"
#include "data/RowSet.h"
#include "widgets/GridColumns.h"

#include <QList>
#include <QString>
#include <QStringList>

// Settling an announcement with its buyers (what each owes for the lots he won) and its consignors
// (what each receives after fees): the party lists, one party's sold lots with their totals, paging
// on lot-code boundaries, and the fee changes made while settling. No window here.
//
// Every list reads each lot once, through its current sold row: a lot abandoned after the hammer or
// sold again after a no-sale is billed by its newest ending only.
namespace Settlement {

enum class Side
{
    Buyer,  // the buyer window and JS_A
    Seller, // the seller window and JS_B
};

// Buyer parties: the paddles of the announcement's current sales, by number. Columns HPCode, DvpName
// (the buyer's name as the bidder list holds it now).
bool loadBuyerParties(qint64 pubId, RowSet& out, QString* error = nullptr);
// Seller parties: the consignors (TBuy, UserType 1) of at least one lot of the announcement, by name.
// Columns ID, Name.
bool loadSellerParties(qint64 pubId, RowSet& out, QString* error = nullptr);

// One party's sold lots of the announcement, ordered by lot code. Columns: ID, BillID, PubCode,
// PubTitle, DvpName, HpCode, ResCode, ResName, Unit, OcrTime and the yuan amounts TotalB (hammer
// total), DVPCustTotal, PRVCustTotal, BXCust, TLCust, OtherCust and TotalA (buyer: hammer + buyer's
// fee; seller: hammer − the consignor's four fees). Amounts are exact to the fen (a missing fee is
// 0), so every total, footer and the amount in words agree with the lines.
bool loadBuyerLots(qint64 pubId, int hpCode, RowSet& out, QString* error = nullptr);
bool loadSellerLots(qint64 pubId, qint64 consignorId, RowSet& out, QString* error = nullptr);

// The detail grid's columns; money columns sum exactly under "#,###".
QList<ColumnSpec> partyColumns(Side side);
QList<ColumnSpec> lotColumns(Side side);

// --- paging on code boundaries ---

struct Paging
{
    int pages = 1;
    // The code of every per-page-th row (the per-page-th, twice that, ...).
    QStringList boundaries;
};
constexpr int kMinRowsPerPage = 10;
constexpr int defaultRowsPerPage(Side side)
{
    return side == Side::Buyer ? 21 : 22;
}
// `codes` in list order; `perPage` below kMinRowsPerPage counts as kMinRowsPerPage.
Paging pagingOf(const QStringList& codes, int perPage);
// Whether a row with `code` shows on page `page` (from 0): the first page takes codes up to the first
// boundary, the last those above the last boundary before it, the others the codes between their two
// boundaries; an empty code shows on every page. Without boundaries every row shows.
bool isOnPage(const QString& code, const Paging& paging, int page);
// The rows of `rows` that show on `page` (a copy, same columns).
RowSet pageRows(const RowSet& rows, const Paging& paging, int page);

// --- totals ---

struct Totals
{
    int lots = 0;
    Money hammer;       // 成交价 (TotalB)
    Money buyerFee;     // DVPCustTotal
    Money consignorFee; // PRVCustTotal
    Money insurance;    // BXCust
    Money catalogue;    // TLCust
    Money other;        // OtherCust
    Money payable;      // TotalA: what the buyer pays, or what the consignor receives
};
Totals totalsOf(const RowSet& rows);

// --- statements ---

// Rows below this count are filled up with blank rows for the printed form: the buyer form to 24
// rows, the seller form to 25.
constexpr int kFillBelow = 24;
constexpr int fillTo(Side side)
{
    return side == Side::Buyer ? 24 : 25;
}
// How many blank rows a statement of a list of `listRows` rows gets.
int blankRowsFor(Side side, int listRows);

// --- fee changes ---

// "调整佣金": the buyer's fee of one result. False (nothing written) when the row is gone.
bool setBuyerFee(qint64 resultId, Money fee, QString* error = nullptr);
// "批量调整图录费": the catalogue fee of every given result, all or none.
bool setCatalogueFee(const QList<qint64>& resultIds, Money fee, QString* error = nullptr);

// "调整费用": the consignor's four fees of one result.
struct ConsignorFees
{
    Money consignorFee; // PRVCustTotal
    Money insurance;    // BXCust
    Money catalogue;    // TLCust
    Money other;        // OtherCust
};
bool readConsignorFees(qint64 resultId, ConsignorFees& out, QString* error = nullptr); // false also when gone
bool saveConsignorFees(qint64 resultId, const ConsignorFees& fees, QString* error = nullptr);

} // namespace Settlement
