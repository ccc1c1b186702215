#pragma once

#include "documents/LetterValues.h"

// The parts of making a letter that need no window: what a letter proposes before the clerk changes
// anything, which templates it is offered, and the whole round of generating and saving without a
// clerk (the demo house's letters). The letter windows and the demo share them.
namespace LetterMaking {

using Kind = LetterTemplates::Kind;

// The inputs a letter starts from: the contract date ten days after the sale, the announcement's
// sale address, the payer its fees give (Ask when both pay).
LetterValues::Inputs proposedInputs(const LetterValues::Record& record);

// The lot type the record's templates are offered for: a qualification notice's by its listed lots,
// every other letter's by its lot. False on a read error.
bool templateLotType(Kind kind, qint64 id, const LetterValues::Record& record, int& resType, QString* error = nullptr);

// The record's letter from the first template offered to it (the picker's first row), filled with
// `inputs` and saved whole with the record's stamp. False with the reason when the record is not
// there, no template is offered, the payer is still to be chosen, or generating or saving fails;
// no file is written then.
bool makeAndSave(Kind kind, qint64 id, const LetterValues::Inputs& inputs, QString* error = nullptr);

// A qualification notice that went through the print preview counts as printed (ZGQRPrinted).
bool markNoticePrinted(qint64 registrationId, QString* error = nullptr);

} // namespace LetterMaking
