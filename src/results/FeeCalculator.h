#pragma once

#include "common/Money.h"
#include "data/RowSet.h"

#include <QList>
#include <QStringList>

// The house's fees on a sold lot, from the rate bands of its lot type (TCastRate). Amounts and fees
// are exact money (band bounds whole 万元), every fee kept to 1/10000 yuan; rates come back as
// fractions (0.015 = 1.5 %).

inline constexpr qint64 kFeeNoUpperBound = 1000000000; // MaxMoney meaning "∞"

// One fee band: rates in percent.
struct FeeBand
{
    qint64 MinMoney = 0;
    qint64 MaxMoney = 0;
    double Rate = 0;      // buyer's service fee
    double RateZR = 0;    // consignor's service fee
    double BXCust = 0;    // insurance
    double OtherCust = 0; // other fee (withheld taxes)
};

enum class ServiceFeeMethod
{
    Progressive = 0, // "分段累加计算": each band's rate on the part of the amount inside it
    FlatBand = 1,    // "分段按比例": the whole amount at the rate of the band that holds it
};

struct ServiceFees
{
    bool ok = true;           // false when the bands could not be read (everything then 0)
    Money buyerFee;           // DVPCustTotal
    Money consignorFee;       // PRVCustTotal
    double buyerRate = 0;     // DVPCustRate
    double consignorRate = 0; // PRVCustRate
};

struct OtherFees
{
    bool ok = true;
    Money insurance; // BXCust
    Money other;     // OtherCust
    Money catalogue; // TLCust
};

// --- pure computation over bands in ascending MinMoney order ---
// Bands are walked while their MinMoney is below the amount (strictly), so an amount equal to a lower
// bound belongs to the band below it; the last band walked holds the amount.
ServiceFees computeServiceFees(const QList<FeeBand>& bands, Money amount, ServiceFeeMethod method);
// Insurance and other fee: the whole amount at the holding band's rates; catalogue fee as given.
OtherFees computeOtherFees(const QList<FeeBand>& bands, Money amount, Money catalogueFee);

// --- with the stored bands and the system parameters ---
// The bands of a lot type (MarketType 0) in ascending MinMoney.
bool loadFeeBands(int resType, QList<FeeBand>& out, QString* error = nullptr);
// By the method that ServerCustStyle of the system parameters names.
ServiceFees ComputeServiceFees(int resType, Money amount);
// Catalogue fee = DefaultTLCust of the system parameters, whatever the amount.
OtherFees GetOtherCust(int resType, Money amount);

// The seven fee columns of a result record (TSaleSuccess) as the hammer or the no-sale stores them.
struct ResultFees
{
    bool ok = true;
    double DVPCustRate = 0;
    Money DVPCustTotal;
    double PRVCustRate = 0;
    Money PRVCustTotal;
    Money BXCust;
    Money TLCust;
    Money OtherCust;
};
// A lot's own fixed fee (TRes.ServerCust) above 0.001 yuan replaces the computed service fees: the
// buyer pays it, both rates and the consignor's fee are 0. The other fees come from the bands anyway.
ResultFees ComputeResultFees(int resType, Money total, Money fixedServiceFee);

// --- the rate screen ---

namespace FeeRates {

// The bands of a type for the grid, by ID, with the text column "MaxText" ("∞" for no upper bound).
bool loadForGrid(int resType, RowSet& out, QString* error = nullptr);

struct Band
{
    qint64 id = -1; // -1: not stored yet
    int resType = 0;
    qint64 minMoney = 0;
    qint64 maxMoney = 0;
    double rate = 0;
    double rateZR = 0;
    double bxCust = 0;
    double otherCust = 0;
};
bool read(qint64 id, Band& out, QString* error = nullptr); // false also when there is no such row
bool save(Band& band, QString* error = nullptr);           // insert (new ID stored back) or update
bool remove(qint64 id, QString* error = nullptr);
// The largest MaxMoney of the type; 0 when it has no bands.
qint64 maxUpperBound(int resType);

enum class Check
{
    Ok,
    UpperNotAboveLower,
    RateOutOfRange
};
// The editor's checks in their order.
Check check(const Band& band);

} // namespace FeeRates
