#pragma once

#include "data/RowSet.h"

#include <QList>
#include <QString>
#include <QStringList>

// Paddles: the stock of paddle numbers (THP), the free paddles of an announcement, the paddles taking
// part in a lot through the registrations, and the older hand-kept per-lot list (TResHP). Queries,
// checks and writes without any window.
namespace Paddle {

constexpr int kDisabled = 0;
constexpr int kEnabled = 1;

// "停用", "启用": UseStu 0 and 1, for the list's column and the editor's combo.
QStringList useStuLabels();

// The whole stock ordered by HPCode. Columns: ID, HPCode, UseStu.
bool loadStock(RowSet& out, QString* error = nullptr);
// Enabled paddles that no registration of announcement `pubId` holds, ordered by HPCode. A paddle
// held only in other announcements is free here: numbers are reused across announcements.
bool loadFree(RowSet& out, qint64 pubId, QString* error = nullptr);

struct Record
{
    qint64 ID = -1; // -1 until the row exists
    int HPCode = 0;
    int UseStu = kEnabled;
};

enum class LoadResult
{
    Found,
    NotFound,
    Error
};
LoadResult load(qint64 id, Record& out);

// The number typed into the editor's box as a paddle number: blanks removed; 0 when the box holds
// no number or only zeros, which the editor refuses.
int numberFromText(const QString& text);

// Adds or updates the row. The unique index on HPCode refuses a number that another paddle has; then
// nothing is written and `rec` keeps its ID.
bool save(Record& rec, QString* error = nullptr);

enum class DeleteResult
{
    Deleted,
    UsedByRegistrations, // in any announcement; such a paddle can only be disabled
    CountFailed,
    DeleteFailed
};
DeleteResult remove(qint64 id, int hpCode);

// The paddles taking part in lot `resId` of announcement `pubId`: the announcement's registrations
// for all lots or listing the lot, whatever their qualification or the paddle's state. Ordered by
// paddle number. Columns: HPCode, Name (the bidder's).
bool loadLotParticipants(RowSet& out, qint64 pubId, qint64 resId, QString* error = nullptr);

// One row of the per-lot list (TResHP) as its dialog edits it: every paddle of the stock, ticked when
// the lot lists it. HPCode 0 marks the placeholder row shown when the stock is empty.
struct LotRow
{
    int HPCode = 0;
    bool ticked = false;
    QString name;
};

// Every paddle of the stock (enabled or not) by HPCode, with the lot's TResHP rows merged in; one
// empty row when the stock is empty.
bool loadLotRows(qint64 resId, QList<LotRow>& out);
// Every distinct non-empty ClientName of TResHP, over all lots, ordered.
bool loadClientNames(QStringList& out);

struct LotCheck
{
    enum Kind
    {
        Ok,
        MissingName,   // a ticked row without a name
        DuplicateName, // the same name in two rows, ticked or not
    } kind = Ok;
    int row = -1; // 0-based row of the fault
    int HPCode = 0;
    QString name;
};
LotCheck checkLotRows(const QList<LotRow>& rows);

// Writes the rows up to the first one without a paddle number, in one transaction: a ticked row
// inserts or updates the lot's row for its paddle, an unticked row deletes it. A row whose write
// fails is skipped and the others still land. False only when the transaction cannot be run.
bool saveLotRows(qint64 resId, const QList<LotRow>& rows);

} // namespace Paddle
