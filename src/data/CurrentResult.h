#pragma once

#include "common/Money.h"

#include <QDateTime>
#include <QString>

#include <optional>

// A lot collects one TSaleSuccess row per ending: passed and re-auctioned, or abandoned and sold again,
// it has several. Only its newest row (by ID) tells how the lot stands; settlement, letters, statistics
// and the upload bill the lot through its current sold row, so nothing is ever billed twice. Every
// reader of "the lot's result" goes through here.

// Result codes of TSaleSuccess.SaleType.
enum class SaleKind
{
    Sold = 1,
    NoSale = 2,
    Abandoned = 3,
};

// One result row with exact amounts: Price and Total are stored in 万元, the fees in yuan; a Money
// holds either as the same yuan amount (Money::toWan gives the 万元 figure back).
struct SaleResult
{
    qint64 ID = -1;
    QString BillID;
    qint64 PubID = -1;
    qint64 ResID = -1;
    int PMSort = 0;
    int ResTYpe = 0;
    int SaleType = 0;
    qint64 DvpID = -1;
    QString DvpName;
    int HpCode = 0;
    QString ResCode;
    double Qty = 0;
    Money Price;
    Money Total;
    QString OcrTime; // "yyyy-MM-dd HH:mm:ss"
    double DVPCustRate = 0;
    double PRVCustRate = 0;
    Money DVPCustTotal; // yuan
    Money PRVCustTotal;
    Money BXCust;
    Money TLCust;
    Money OtherCust;

    bool isSold() const { return SaleType == int(SaleKind::Sold); }
};

namespace CurrentResult {

// The columns read into a SaleResult, for queries that join further tables ("S." prefixed).
QString selectColumns(const QString& alias = QStringLiteral("S"));
// Fills a SaleResult from a row of selectColumns() (column order as given there).
SaleResult fromRow(const QList<QVariant>& row);

// The lot's newest result row, whatever it says; nullopt when the lot has none. False on a read error.
bool newest(qint64 lotId, std::optional<SaleResult>& out, QString* error = nullptr);
// The lot's current sold row: its newest row when that is a sale, else nullopt (a lot whose last
// ending was a no-sale or an abandoned sale owes nothing). False on a read error.
bool currentSale(qint64 lotId, std::optional<SaleResult>& out, QString* error = nullptr);
// One row by its ID.
bool byId(qint64 resultId, std::optional<SaleResult>& out, QString* error = nullptr);

// SQL conditions for list queries over TSaleSuccess under `alias`: the row is its lot's newest, and
// the row is its lot's current sale. They carry no parameters.
QString isNewestCondition(const QString& alias = QStringLiteral("S"));
QString isCurrentSaleCondition(const QString& alias = QStringLiteral("S"));

} // namespace CurrentResult
