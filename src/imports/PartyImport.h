#pragma once

#include "imports/ImportRun.h"

// The fixed-template imports of parties (TBuy rows): consignors, and bidders with one contact each.
// Both read the same columns under their own code and name titles.
namespace PartyImport {

struct Spec
{
    int userType = 0;    // TBuy.UserType: 0 bidder, 1 consignor
    QString sheet;       // the template's worksheet
    QString who;         // "委托人" / "竞买人", as the report names the skipped row
    bool withContact;    // a bidder gets one TBuyLinker row with the contact columns
    QStringList columns; // every column the sheet must have, in the order they are checked
};

Spec consignors();
Spec bidders();

// The first required column the sheet lacks (exact title); empty when all are there.
QString missingColumn(const Sheet::Table& table, const Spec& spec);
// "没有找到关键字段：" + name + "\r" + name
QString missingColumnMessage(const QString& column);

// Every row whose name no TBuy row (bidder or consignor) has yet becomes a party of the import's kind;
// the others are reported. Each party is written with its contact or not at all.
Import::Outcome run(const Sheet::Table& table, const Spec& spec, const Import::Progress& progress = {});

} // namespace PartyImport
