#pragma once

#include "display/DisplayUpdate.h"
#include "display/FloorTypes.h"
#include "display/HouseLines.h"
#include "floor/RatesData.h"

#include <QDate>
#include <optional>

// The floor's display updates, built as values so that the line orders can be checked without a
// window. Every builder only assembles lines; writing goes through writeDisplayUpdate.

// What every floor update draws from: the house (TPara), the announcement, the lot and the floor's
// current settings.
struct DisplayContext
{
    QDate today;
    // TPara
    QString EntName, EntAddress, BankName, BankNo, OrderCity, OrderCitySmp;
    // announcement
    int lotCount = 0;
    QString pubCode, pubTitle, pmhName;
    // lot
    FloorLot lot;
    QString mainMapFile;
    std::optional<FloorBid> latest; // first row of the lot's bid list
    // floor settings
    Rates::ExchangeRates rates; // 0: no rate, no foreign amount
    bool use2580 = true;        // chk2580
    Money stepValue;            // EditStep
    bool showStartTotal = true; // chkPMStartTotal
};

// Lot start (cmdStartClick), template JJModelID.
DisplayUpdate buildStartUpdate(const DisplayContext& c);
// Latest bid (ReadyNewPriceShow), template JJModelID.
DisplayUpdate buildPriceUpdate(const DisplayContext& c);
// New start price after "减价", template JJModelID. It fills every placeholder the price update fills,
// so no placeholder of the bidding template is left raw.
DisplayUpdate buildDecreaseUpdate(const DisplayContext& c, Money newPrice);
// Hammer, template CJModelID: the winner is the paddle of the latest (confirmed) bid, never what the
// paddle entry box holds; `fee` is the buyer's fee.
DisplayUpdate buildHammerUpdate(const DisplayContext& c, Money fee);
// No-sale, template LPModelID.
DisplayUpdate buildNoSaleUpdate(const DisplayContext& c);
