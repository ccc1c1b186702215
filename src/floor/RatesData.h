#pragma once

#include "common/Money.h"

#include <QString>

// Exchange rates (TWHBL, one row): how many RMB yuan 100 units of the currency cost.
namespace Rates {

struct ExchangeRates
{
    double USD = 0;
    double HKD = 0;
    double EUR = 0;
};

// The rate screen's row. `exists` is false for an empty table (saving then creates the row).
struct EditableRates
{
    bool exists = false;
    ExchangeRates values;
};
bool readEditable(EditableRates& out, QString* error = nullptr);
// Creates the row when there is none, else updates the first one.
bool saveEditable(EditableRates& rates, QString* error = nullptr);

// The floor's rates ("ReadyWHBL"): the first row's values, 0 without a row. A rate of 0 stays 0: the
// currency has no rate and its totals show no amount. When the query fails `rates` keeps its previous
// values and false comes back.
bool loadFloorRates(ExchangeRates& rates);

// A total in a foreign currency as the projection shows it: the figure of `amount` in the lot's bidding
// unit at the rate (per 100), "#,0" for yuan lots and "0.0000" for 10,000-yuan lots. Empty when the
// currency has no rate (0 or less): an RMB amount must not pass for dollars.
QString ForeignTotalText(Money amount, double rate, bool yuanLot);

} // namespace Rates
