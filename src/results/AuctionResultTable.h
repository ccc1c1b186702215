#pragma once

#include "common/Money.h"
#include "data/RowSet.h"

#include <QList>
#include <QString>
#include <QStringList>

// The results table of one announcement ("拍卖成果表"): every lot not withdrawn, with its start price,
// its result, the number of bids and the buyer, then a total row with the sale rate.
//
// A lot is read through its current result (its newest ending): a lot abandoned after the hammer shows
// that record's price and stands as 待交易, and only current sales count as sold and into the total.
// The results window and the room screen show this one table.
namespace AuctionResultTable {

struct Table
{
    QString title;           // PMHName + "拍卖成果汇总表"
    QStringList header;      // "拍卖序号" … "竞得人"; "起始|单价" is a title over a subtitle
    QList<QStringList> rows; // the lots, then the total row; one empty row for an announcement without lots
    bool hasTotalRow = false;
    int listed = 0;
    int sold = 0;
    Money startTotal;  // sum of the start totals
    Money hammerTotal; // sum of the current sales' totals
};

// Column indexes of the table.
enum Column
{
    PMSort,
    ResCode,
    ResName,
    Qty,
    Unit,
    StartPrice,
    StartTotal,
    HammerPrice,
    HammerTotal,
    Bids,
    State,
    Buyer,
    ColumnCount
};

// The announcements of the left list, newest first: ID, PubCode, PMHName, PubTitle.
bool loadAnnouncements(RowSet& out, QString* error = nullptr);
// False when a query fails (`out` is left as it was).
bool build(qint64 pubId, Table& out, QString* error = nullptr);
// "成交率:75.00%".
QString saleRateText(int sold, int listed);

} // namespace AuctionResultTable
