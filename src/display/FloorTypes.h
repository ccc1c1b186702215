#pragma once

#include "common/Money.h"

#include <QList>
#include <QString>
#include <QStringList>

// A lot row (TRes) as the floor uses it. The columns hold 10,000 yuan (ServerCust yuan); the amounts
// here are exact, read through the money type.
struct FloorLot
{
    qint64 ID = -1;
    qint64 PubID = -1;
    int PMSort = 0;
    QString ResCode;
    QString ResName;
    int ResType = 0;
    int PriceStyle = 0; // 0 total price, 1 unit price
    double Qty = 0;
    QString Unit;
    int MoneyUnit = 0; // 0 bid in 10,000 yuan, 1 bid in yuan
    Money MoneyStart;
    Money MoneyStep;
    Money MoneyLimit; // reserve
    Money ServerCust; // fixed fee; overrides the rate tables above 0.001 yuan
    qint64 JJModelID = -1;
    qint64 CJModelID = -1;
    qint64 LPModelID = -1;
    int SaleStu = 0; // 0 waiting, 1 sold, 2 no-sale, 3 withdrawn

    bool yuanLot() const { return MoneyUnit != 0; }
    bool unitPriceBidding() const { return PriceStyle != 0; }
    ::MoneyUnit bidUnit() const { return ::bidUnit(yuanLot()); }
    Money startPrice() const { return MoneyStart; }
};

// "Select * from TRes where ID=…". False when the query fails or there is no such lot.
bool loadFloorLot(qint64 lotId, FloorLot& out);

// A stored bid (TSaleDetailed); the columns Price and Total hold 10,000 yuan.
struct FloorBid
{
    qint64 ID = -1;
    qint64 PubID = -1;
    QString PubNo;
    qint64 ResID = -1;
    int PMSort = 0;
    int OcrOrder = 0;
    int JPTimes = 0;
    QString OcrTime; // "yyyy-MM-dd HH:mm:ss"
    int HPCode = 0;
    qint64 DvpID = -1;
    QString ZCR, PMZC, JDR, JDJG, PMAddress;
    Money Price;
    Money Total;
};

// The bids of a lot of an announcement, latest first: OcrOrder descending, then ID, as the results page
// orders them, so both name the same latest bid. False when the query fails (`out` is then left as it was).
bool loadFloorBids(qint64 pubId, qint64 lotId, QList<FloorBid>& out);
