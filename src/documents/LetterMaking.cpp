/*
 * Makes a record's letter without a dialog: makeAndSave reads the record, settles the lot type,
 * takes the first template offered for it, fills a document and saves it. Each step can end the
 * run, and nothing is written before the last one.
 */
#include "documents/LetterMaking.h"

#include "data/RowSet.h"
#include "documents/LetterFiles.h"

#include <QTextDocument>

namespace LetterMaking {

namespace {

bool fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

} // namespace

// A record without a valid time gives an invalid contract date, as addDays leaves it null.
LetterValues::Inputs proposedInputs(const LetterValues::Record& record)
{
    LetterValues::Inputs inputs;
    inputs.contractDate = record.ocrTime.date().addDays(10);
    inputs.saleAddress = record.saleAddress.trimmed();
    inputs.payer = LetterValues::payerOf(record.buyerFee, record.consignorFee);
    return inputs;
}

bool templateLotType(Kind kind, qint64 id, const LetterValues::Record& record, int& resType, QString* error)
{
    if (kind == Kind::Qualification)
        return LetterValues::qualificationLotType(id, resType, error);
    resType = record.resType;
    return true;
}

bool makeAndSave(Kind kind, qint64 id, const LetterValues::Inputs& inputs, QString* error)
{
    LetterValues::Record record;
    if (!LetterValues::readRecord(kind, id, record, error))
        return false;
    if (!record.found)
        return fail(error, QStringLiteral("no record %1 for the letter").arg(id));
    // Only the fee sheet depends on the payer, so other kinds go through with Ask.
    if (kind == Kind::ServiceFee && inputs.payer == LetterValues::Payer::Ask)
        return fail(error, QStringLiteral("the payer of the fee sheet is to be chosen"));
    int resType = 0;
    if (!templateLotType(kind, id, record, resType, error))
        return false;
    RowSet offered;
    if (!LetterTemplates::loadOffered(resType, kind, offered, error))
        return false;
    if (offered.isEmpty())
        return fail(error, QStringLiteral("no template is offered for the letter of record %1").arg(id));
    QTextDocument doc;
    if (LetterValues::generate(doc, offered.value(0, QStringLiteral("ID")).toLongLong(), kind, id, inputs, error) !=
        LetterValues::Generated::Filled)
        return false;
    // Uses the stamp read along with the record, so the file is tied to the row it was started
    // from.
    return LetterFiles::save(doc, kind, id, record.stamp, error);
}

bool markNoticePrinted(qint64 registrationId, QString* error)
{
    return Db::exec(QStringLiteral("Update TRegisterMain set ZGQRPrinted=1 where ID=?"), {registrationId}, error);
}

} // namespace LetterMaking
