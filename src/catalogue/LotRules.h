#pragma once

#include "common/Money.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

// Fixed lists and number rules of a lot, shared by the lot editor, the lot grids and the documents.
namespace Lot {

// Bidding unit of a lot (`TRes.MoneyUnit`). Amounts are stored in 万元 whatever the unit.
enum MoneyUnit
{
    MoneyWan = 0,
    MoneyYuan = 1,
};

// The four amounts the editor shows in the lot's bidding unit.
enum class Amount
{
    Start,   // MoneyStart
    Step,    // MoneyStep
    Deposit, // ErnMoney
    Reserve, // MoneyLimit
};

// "总价", "单价" (`PriceStyle`).
QStringList priceStyleNames();
// "万元", "元" (`MoneyUnit`).
QStringList moneyUnitNames();
// Units offered for the quantity; the box also takes free text.
QStringList unitNames();

// How the editor shows an amount in the given bidding unit: 万元 as "0.0000" ("0.00000" for the
// reserve), 元 with "0.00" ("0" for the increment).
QString formatAmount(Amount which, int moneyUnit, Money amount);
// An amount typed in the given unit: the masked text cleaned and read as a figure of that unit. Text
// that is no number, and a figure beyond the money range (the masks never let one through), read 0.
Money storedAmount(const QString& typed, int moneyUnit);
// A masked number field's text as a number (blanks dropped; empty reads 0).
double maskedNumber(const QString& typed);

} // namespace Lot
