#pragma once

#include "data/RowSet.h"
#include "results/Settlement.h"

#include <QHash>
#include <QList>
#include <QString>

class QTextDocument;

// Settlement statements: the buyer's (BasicExcel/JS_A.html) and the consignor's (BasicExcel/JS_B.html).
//
// A statement template is a stored rich-text document (the HTML the document editor writes) in the
// application folder, so a house restyles it in the editor. It holds
//  - named items as placeholders "[<Text3>]" … "[<Text31>]" (see StatementItems), and the house's own
//    "[<EntName>]", "[<EntAddress>]", "[<OrderCity>]", "[<BankName>]", "[<BankNo>]";
//  - one detail row: the first table row that holds a row placeholder "[<Row.ResCode>]", "[<Row.ResName>]",
//    "[<Row.Unit>]", "[<Row.BillID>]", "[<Row.DvpName>]", "[<Row.No>]" or one of the amounts
//    "[<Row.TotalB>]", "[<Row.DVPCustTotal>]", "[<Row.PRVCustTotal>]", "[<Row.BXCust>]", "[<Row.TLCust>]",
//    "[<Row.OtherCust>]", "[<Row.TotalA>]". That row is repeated once per statement line.
// A placeholder is filled only when it is written in one run of formatting (as typed).
namespace Statement {

QString templatePath(Settlement::Side side); // Arv::appPath("BasicExcel/JS_A.html") / JS_B.html

// The filled-in values: item name -> text, and one name -> text map per detail line.
struct Values
{
    QHash<QString, QString> items;
    QList<QHash<QString, QString>> rows;
};

// What the settlement window prints: the announcement title, the party, the shown rows and their exact
// totals, and the blank rows the form asks for. "Text24" is the amount payable in capital words, from
// the exact total (empty when it is out of the words' range).
struct Header
{
    QString pubTitle;
    QString partyName; // the consignor; the buyer's name comes from the first row
    int hpCode = 0;    // buyer statements
};
Values valuesFor(Settlement::Side side, const Header& header, const RowSet& shownRows, int blankRows);

// Fills `templateHtml` into `doc`. False, with the reason, when the template is not a document.
bool fill(QTextDocument& doc, const QString& templateHtml, const Values& values, QString* error = nullptr);
// Reads the side's template file and fills it. False when the file is missing or broken.
bool build(QTextDocument& doc, Settlement::Side side, const Values& values, QString* error = nullptr);

} // namespace Statement
