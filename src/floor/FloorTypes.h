#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// What the floor, the projection window and the key-information dialog share while the program
// runs. Everything lives on the one UI thread; nothing here is stored.
struct FloorShared
{
    qint64 CurrentPubID = -1;    // announcement chosen for the floor
    qint64 CurrentLotID = -1;    // lot selected in the floor's queue
    int CurrentLotSort = 0;      // PMSort of the lot last started
    QString CurMainMapFile;      // full path of the current lot's main picture, or empty
    QStringList ProgressLines;   // "[<拍卖进度表>]"
    bool LotInfoCloseRequested = false;

    bool ProjectionShown = false;
    bool ProjectionCloseRequested = false;
    bool CaptureRequested = false;

    bool CountdownActive = false;
    QString CountdownCaption;
    QDateTime CountdownTarget;
};

// The program's one instance.
FloorShared& floorShared();

// A lot row (TRes) as the floor uses it. Money is stored in 10,000 yuan.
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
    double MoneyStart = 0;
    double MoneyStep = 0;
    double MoneyLimit = 0; // reserve
    double ServerCust = 0; // fixed fee in yuan; overrides the rate tables above 0.001
    qint64 JJModelID = -1;
    qint64 CJModelID = -1;
    qint64 LPModelID = -1;
    int SaleStu = 0; // 0 waiting, 1 sold, 2 no-sale, 3 withdrawn

    bool yuanLot() const { return MoneyUnit != 0; }
    bool unitPriceBidding() const { return PriceStyle != 0; }
    // The start price in the bidding unit.
    double startPrice() const { return yuanLot() ? MoneyStart * 10000 : MoneyStart; }
};

// "Select * from TRes where ID=…". False when the query fails or there is no such lot.
bool loadFloorLot(qint64 lotId, FloorLot& out);

// A stored bid (TSaleDetailed). Price and Total in 10,000 yuan.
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
    double Price = 0;
    double Total = 0;
};

// The bids of a lot of an announcement, latest first (OcrOrder descending). False when the query fails
// (`out` is then left as it was).
bool loadFloorBids(qint64 pubId, qint64 lotId, QList<FloorBid>& out);
