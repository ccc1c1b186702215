#pragma once

#include "common/Money.h"
#include "documents/LetterTemplates.h"
#include "documents/PlaceholderFill.h"

#include <QDate>
#include <QString>

class QTextDocument;

// The values the four letters fill into their templates, read from the record a letter belongs to,
// its lot, its announcement and the system parameters. Every amount is exact (Money) from the database
// edge on; capital words come from AmountToUpperWords of the amount in yuan.
namespace LetterValues {

using Kind = LetterTemplates::Kind;
using PlaceholderFill::Values;

// What a letter window shows of its record when it opens.
struct Record
{
    bool found = false;
    qint64 lotId = -1;
    int resType = 0; // the type templates are picked by
    QString billId;  // result or registration number
    QString resCode;
    QString resName;
    QString buyer;     // bidder of a registration, buyer of a result
    QString consignor; // provider of the result's lot
    QString saleAddress;
    QDateTime ocrTime; // of the result
    Money buyerFee;    // yuan
    Money consignorFee;
    QString stamp; // the letter file's record stamp
};

// Reads the record of a letter. False on a read error, also when the record's lot is gone; a record
// that is not there gives true with found = false.
bool readRecord(Kind kind, qint64 id, Record& out, QString* error = nullptr);

// Who the service-fee sheet is for.
enum class Payer
{
    Buyer,
    Consignor,
    Ask, // both pay: the clerk chooses
};
// From the two fees, each taken to the nearest whole yuan: both non-zero → Ask; only the buyer's zero →
// the consignor; otherwise the buyer.
Payer payerOf(Money buyerFee, Money consignorFee);

// What the clerk gives a letter besides its record.
struct Inputs
{
    QDate contractDate;         // sale confirmation: "[<合同签订日期>]"
    QString saleAddress;        // qualification notice: the 拍卖地点 box
    Payer payer = Payer::Buyer; // service-fee sheet: Buyer or Consignor
};

// The ordered value list of a letter, the lot's parameters last (the qualification notice has none).
// False on a read error of the record, its lot or its announcement; a parameter read error only leaves
// the parameters out.
bool build(Kind kind, qint64 id, const Inputs& inputs, Values& out, QString* error = nullptr);

// Generating a letter: the template replaces the whole document, then the record's values fill it.
enum class Generated
{
    Filled,
    TemplateUnreadable, // the document is left as it was
    SourcesUnreadable,  // the template stays loaded with its placeholders unfilled
};
Generated generate(QTextDocument& doc, qint64 templateId, Kind kind, qint64 id, const Inputs& inputs,
                   QString* error = nullptr);

// The lot type a qualification notice is picked by: the type of its last listed lot; without a list
// the type of the announcement's first lot (5 when the announcement has none).
bool qualificationLotType(qint64 registrationId, int& resType, QString* error = nullptr);

// --- the rules the letters share, for tests and other documents ---
// Capital words of a yuan amount, rounded to the fen: "…元…角…分整". Beyond the 999,999,999.99 of
// AmountToUpperWords the 亿 are named in front of it.
QString capitalYuan(Money amount);
// "yyyy年MM月dd日" of a stored date text; "" for none.
QString longDate(const QString& stored);
// "yyyy年MM月d日".
QString shortDate(const QDate& date);

} // namespace LetterValues
