#pragma once

#include "data/RowSet.h"
#include "widgets/GridColumns.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>

// The results register: every result record (TSaleSuccess) over a date range with its filters, a
// record's bid history, and abandoning and restoring a sale, without any window.
namespace Results {

// The result filter: "成交", "流拍", "放弃成交", "全部" (index + 1 = SaleType).
QStringList resultFilterItems();
// Index of "全部" in the two filter combos.
constexpr int kAllTypes = 14;
constexpr int kAllResults = 3;

// The filter bar of the results page.
struct Filter
{
    QDate from; // OcrTime on or after this day's 00:00
    QDate to;   // ... and before the next day's 00:00, so the whole day is in
    int resType = kAllTypes;
    int result = kAllResults;
    QString lot;    // lot code contains it, or the lot's name does
    QString bidder; // the buyer's name or code contains it
};

// The list query, newest record first. Columns: ID, BillID, PubID, PubCode, PMSort, ResID, ResTYpe,
// ResCode, ResName, Qty, Unit, SaleType, DvpID, HpCode, DvpName, Price, Total, DVPCustTotal,
// PRVCustTotal, OcrTime. Texts are bound parameters and match literally (quotes, % and _ included).
QString listSql(const Filter& filter, SqlParams& params);
bool loadList(RowSet& out, const Filter& filter, QString* error = nullptr);
QList<ColumnSpec> listColumns();
// The row colours of the list: sold white, no-sale sky blue, abandoned the grid's own (invalid).
QColor rowColor(int saleType);

// The lower grid: the lot's bids in this announcement, latest first.
bool loadBids(qint64 pubId, qint64 lotId, RowSet& out);
QList<ColumnSpec> bidColumns();

// Which follow-up work a record allows (SaleType 1 sold, 2 no-sale, 3 abandoned).
struct Actions
{
    bool letters = false;    // the confirmation letters and the service-fee sheet
    bool correction = false; // "核对校正"
    bool abandon = false;    // the abandon/restore button
    QString abandonCaption;  // "放弃成交" or "恢复成交"
};
Actions actionsFor(int saleType);

enum class SaleChange
{
    Done,
    Stale,       // the record no longer says what the list showed (sold / abandoned); nothing written
    NewerResult, // the lot has a newer result than this record; nothing written
    NotWaiting,  // restore: the lot is not waiting (sold, passed or withdrawn since); nothing written
    StoreFailed, // rolled back; `error` holds the driver's text
};
// The message the page shows for an outcome other than Done.
QString messageFor(SaleChange change);

// Abandon: the record becomes 3 and its lot waits again (SaleStu 0), in one transaction. Only the
// lot's current sale can be abandoned.
SaleChange abandonSale(qint64 resultId, QString* error = nullptr);
// Restore: the record becomes 1 and its lot sold (SaleStu 1), in one transaction. Refused once the lot
// has a newer result or no longer waits, so a lot never ends with two sales.
SaleChange restoreSale(qint64 resultId, QString* error = nullptr);

} // namespace Results
