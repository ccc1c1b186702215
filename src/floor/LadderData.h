#pragma once

#include "data/RowSet.h"
#include "floor/PriceLadder.h"

#include <QStringList>

// Dynamic increment ladders: the templates (TDTJJJTMain) and their bands (TDTJJJT), as the floor
// loads them and as the ladder screens keep them.
namespace Ladder {

// The floor's ladder choice: "不采用" and the template names, with the IDs parallel to them ("-1"
// first). A failing query leaves the lists as far as they were filled; returns whether it succeeded.
bool loadChoices(QStringList& names, QList<qint64>& ids);
// The bands of a template in ascending MinMoney, bounds rounded to whole numbers.
bool loadSteps(qint64 templateId, QList<TLadderStep>& steps);

// --- screens ---
bool loadTemplates(RowSet& out, QString* error = nullptr); // ID, JTName, by ID
// The bands of a template for the grid, by MinMoney; adds the texts "MaxText" ("∞" for no upper
// bound) and "StyleText" ("2580阶梯" / "等幅").
bool loadBands(qint64 templateId, RowSet& out, QString* error = nullptr);

bool addTemplate(const QString& name, qint64* newId = nullptr, QString* error = nullptr);
bool renameTemplate(qint64 id, const QString& name, QString* error = nullptr);
enum class DeleteResult
{
    Deleted,
    HasBands,
    Failed
};
// Only a template without bands goes; the test and the delete run in one transaction.
DeleteResult deleteTemplate(qint64 id, QString* error = nullptr);

struct Band
{
    qint64 id = -1; // -1: not stored yet
    qint64 mainId = -1;
    qint64 minMoney = 0;
    qint64 maxMoney = 0; // kNoUpperBound for "∞"
    int style = 0;
    qint64 step = 0;
};
bool readBand(qint64 id, Band& out, QString* error = nullptr); // false also when there is no such row
// Inserts (id -1; the new ID is stored back) or updates the band.
bool saveBand(Band& band, QString* error = nullptr);
bool deleteBand(qint64 id, QString* error = nullptr);
// "Select Max(MaxMoney) from TDTJJJT where MainID=" …; 0 when the template has no bands.
qint64 maxUpperBound(qint64 templateId);

// The checks of the band dialog before it stores, in their order; empty when the band may be stored.
enum class BandCheck
{
    Ok,
    StepWithout2580Mismatch,
    UpperNotAboveLower
};
BandCheck checkBand(const Band& band);

} // namespace Ladder
