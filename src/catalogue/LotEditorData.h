#pragma once

#include "common/Money.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// One lot as the lot editor loads, checks and writes it. Amounts are exact money, read from and written
// to their REAL columns here; the editor shows and reads them through Lot::formatAmount / Lot::storedAmount.
struct LotRecord
{
    qint64 id = -1; // -1 until the lot is first saved
    qint64 pubId = -1;
    QString pubCode;
    int pmSort = 0;
    QString resCode;
    QString resName;
    int resType = -1; // -1: no type chosen yet
    int priceStyle = 0;
    double qty = 0;
    QString unit;
    int moneyUnit = 0;
    Money moneyStart; // the columns hold 万元
    Money moneyStep;
    Money ernMoney;
    Money moneyLimit;
    Money serverCust; // the column holds yuan
    qint64 provId = -1;
    QString provName;
    qint64 jjModelId = -1;
    QString jjModelName;
    qint64 cjModelId = -1;
    QString cjModelName;
    qint64 lpModelId = -1;
    QString lpModelName;
    int saleStu = 0;

    bool operator==(const LotRecord&) const = default;
};

// The field a failed check points the user at.
enum class LotField
{
    None,
    ResCode,
    ResName,
    ResType,
    Qty,
    Unit,
    MoneyStart,
    MoneyStep,
    JJModel,
    CJModel,
    LPModel,
};

struct LotCheckResult
{
    bool ok = true;
    QString message;
    LotField field = LotField::None;
};

namespace LotEditor {

// Reads lot `resId` with its announcement code, consignor name and template names. For a new lot
// (`resId` -1) it proposes the next sale number of announcement `pubId` and the announcement's
// default templates, and takes `pubCode` as given. False on a read error or a lot that is gone.
bool load(qint64 resId, qint64 pubId, const QString& pubCode, LotRecord& out, QString* error = nullptr);

// The announcement's largest PMSort + 1; 1 for its first lot. -1 on a read error.
int proposeSort(qint64 pubId);

// Fills the three templates from the first TPubModel row of the announcement with UseStep 5 (bidding),
// 7 (sold) and 6 (no sale); a stage without a bound template leaves its template at -1.
bool applyDefaultTemplates(qint64 pubId, LotRecord& rec, QString* error = nullptr);

// The save checks, in the order the user sees them; the first failing one is returned.
// `mainPictureChosen` tells whether an attachment is marked as main picture; without a value the
// attachments are not known and the bidding template's picture check is skipped.
LotCheckResult check(const LotRecord& rec, const std::optional<bool>& mainPictureChosen);

// Writes the lot (append when new, else update) and then every child writer with the lot's ID, all in
// one transaction. On success `rec.id` holds the lot's ID.
using ChildWriter = std::function<bool(qint64 resId, QString* error)>;
bool save(LotRecord& rec, const QList<ChildWriter>& children = {}, QString* error = nullptr);

} // namespace LotEditor
