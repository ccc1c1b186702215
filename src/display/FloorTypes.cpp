/*
 * Loads a lot and its bids from the database into plain structs. Both functions fill a local value
 * and hand it over at the end, so a failure leaves the caller's data as it was. They differ on an
 * empty result: a missing lot is a failure, while a lot without bids is a success with an empty
 * list. Stored amounts become Money on the way in, and the unit depends on the column.
 */
#include "display/FloorTypes.h"

#include "data/RowSet.h"

bool loadFloorLot(qint64 lotId, FloorLot& out)
{
    RowSet rs;
    // A failed query and an unknown ID both give false, so the caller cannot tell them apart.
    if (!Db::load(rs, QStringLiteral("Select * from TRes where ID=?"), {lotId}) || rs.isEmpty())
        return false;
    FloorLot lot;
    lot.ID = rs.value(0, QStringLiteral("ID")).toLongLong();
    lot.PubID = rs.value(0, QStringLiteral("PubID")).toLongLong();
    lot.PMSort = rs.value(0, QStringLiteral("PMSort")).toInt();
    lot.ResCode = rs.value(0, QStringLiteral("ResCode")).toString();
    lot.ResName = rs.value(0, QStringLiteral("ResName")).toString();
    lot.ResType = rs.value(0, QStringLiteral("ResType")).toInt();
    lot.PriceStyle = rs.value(0, QStringLiteral("PriceStyle")).toInt();
    lot.Qty = rs.value(0, QStringLiteral("Qty")).toDouble();
    lot.Unit = rs.value(0, QStringLiteral("Unit")).toString();
    lot.MoneyUnit = rs.value(0, QStringLiteral("MoneyUnit")).toInt();
    // These three columns are read as units of 10,000 yuan whatever MoneyUnit says: a stored 1.5
    // means 15,000 yuan.
    lot.MoneyStart = Money::wanOrZero(rs.value(0, QStringLiteral("MoneyStart")).toDouble());
    lot.MoneyStep = Money::wanOrZero(rs.value(0, QStringLiteral("MoneyStep")).toDouble());
    lot.MoneyLimit = Money::wanOrZero(rs.value(0, QStringLiteral("MoneyLimit")).toDouble());
    // This column is already in yuan; reading it like the three above would make the fee 10,000
    // times too large.
    lot.ServerCust = Money::yuanOrZero(rs.value(0, QStringLiteral("ServerCust")).toDouble());
    lot.JJModelID = rs.value(0, QStringLiteral("JJModelID")).toLongLong();
    lot.CJModelID = rs.value(0, QStringLiteral("CJModelID")).toLongLong();
    lot.LPModelID = rs.value(0, QStringLiteral("LPModelID")).toLongLong();
    lot.SaleStu = rs.value(0, QStringLiteral("SaleStu")).toInt();
    out = lot;
    return true;
}

bool loadFloorBids(qint64 pubId, qint64 lotId, QList<FloorBid>& out)
{
    RowSet rs;
    // The ID settles ties in OcrOrder, so the first row is the latest bid. Bids with order 5 and
    // ID 40, order 5 and ID 41, and order 4 and ID 42 come back as 41, 40, 42.
    if (!Db::load(
            rs, QStringLiteral("Select * from TSaleDetailed where PubID=? And ResID=? Order by OcrOrder Desc, ID Desc"),
            {pubId, lotId}))
        return false;
    // Positions are looked up once by name, so the loop does not search for each name again in
    // every row. A new column needs an index here and a read in the loop.
    const int cID = rs.columnIndex(QStringLiteral("ID")), cPub = rs.columnIndex(QStringLiteral("PubID")),
              cPubNo = rs.columnIndex(QStringLiteral("PubNo")), cRes = rs.columnIndex(QStringLiteral("ResID")),
              cSort = rs.columnIndex(QStringLiteral("PMSort")), cOrder = rs.columnIndex(QStringLiteral("OcrOrder")),
              cTimes = rs.columnIndex(QStringLiteral("JPTimes")), cTime = rs.columnIndex(QStringLiteral("OcrTime")),
              cHP = rs.columnIndex(QStringLiteral("HPCode")), cDvp = rs.columnIndex(QStringLiteral("DvpID")),
              cZCR = rs.columnIndex(QStringLiteral("ZCR")), cPMZC = rs.columnIndex(QStringLiteral("PMZC")),
              cJDR = rs.columnIndex(QStringLiteral("JDR")), cJDJG = rs.columnIndex(QStringLiteral("JDJG")),
              cAddr = rs.columnIndex(QStringLiteral("PMAddress")), cPrice = rs.columnIndex(QStringLiteral("Price")),
              cTotal = rs.columnIndex(QStringLiteral("Total"));
    QList<FloorBid> bids;
    bids.reserve(rs.rowCount());
    for (int r = 0; r < rs.rowCount(); ++r) {
        FloorBid b;
        b.ID = rs.value(r, cID).toLongLong();
        b.PubID = rs.value(r, cPub).toLongLong();
        b.PubNo = rs.value(r, cPubNo).toString();
        b.ResID = rs.value(r, cRes).toLongLong();
        b.PMSort = rs.value(r, cSort).toInt();
        b.OcrOrder = rs.value(r, cOrder).toInt();
        b.JPTimes = rs.value(r, cTimes).toInt();
        b.OcrTime = rs.value(r, cTime).toString();
        b.HPCode = rs.value(r, cHP).toInt();
        b.DvpID = rs.value(r, cDvp).toLongLong();
        b.ZCR = rs.value(r, cZCR).toString();
        b.PMZC = rs.value(r, cPMZC).toString();
        b.JDR = rs.value(r, cJDR).toString();
        b.JDJG = rs.value(r, cJDJG).toString();
        b.PMAddress = rs.value(r, cAddr).toString();
        b.Price = Money::wanOrZero(rs.value(r, cPrice).toDouble());
        b.Total = Money::wanOrZero(rs.value(r, cTotal).toDouble());
        bids.append(b);
    }
    // Replaces the caller's list instead of adding to it, so loading again does not duplicate
    // bids.
    out = bids;
    return true;
}
