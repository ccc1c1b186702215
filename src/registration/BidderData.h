#pragma once

#include "data/RowSet.h"

#include <QString>
#include <QStringList>

class ChildBatch;

// Bidders: the TBuy rows with UserType 0, and their contact persons in TBuyLinker. Queries, the
// editor's checks, the one-transaction save and the delete rules, without any window.
namespace Bidder {

constexpr int kUserType = 0;
// Index of the "all" entry of the list's area filter; the entries before it are AreaClass values.
constexpr int kAllAreas = 3;

// The area class labels: the editor's, and those of the list's column and filter (same values 0..2).
QStringList editorAreaLabels();
QStringList listAreaLabels();

struct Record
{
    qint64 ID = -1; // -1 until the row exists
    QString Name;
    QString Code;
    QString City;
    int AreaClass = 0;
    QString Address;
    QString PostCode;
    QString HomePage;
};

// Bidders ordered by Code. A non-empty `search` keeps rows whose Name or Code contains it (quotes,
// % and _ match themselves); `areaIndex` below kAllAreas keeps that AreaClass. Columns: ID, Name,
// Code, City, AreaClass, Address, PostCode, HomePage.
bool loadList(RowSet& out, const QString& search, int areaIndex, QString* error = nullptr);

enum class LoadResult
{
    Found,
    NotFound,
    Error
};
// The bidder row and its contacts (those with MainID = id; none for a new bidder).
LoadResult load(qint64 id, Record& out, RowSet& contacts);
// The contact columns, for an empty set too: ID, MainID, Name, Duty, Email, WorkTel, Mobile, Fax, SFCode.
bool loadContacts(qint64 mainId, RowSet& out);

enum class Check
{
    Ok,
    NameEmpty,
    NoContacts
};
Check check(const Record& rec, int contactCount);

// Writes the bidder row (UserType 0, SFCode a single blank) and every pending contact change in one
// transaction; new contacts get the bidder's ID as MainID. On any failure nothing is kept, `rec`
// and `contacts` stay as they were, and the save can be tried again.
bool save(Record& rec, ChildBatch& contacts, QString* error = nullptr);

enum class DeleteResult
{
    Deleted,
    UsedByRegistrations,
    UsedBySales,
    CountFailed,
    DeleteFailed
};
// Refuses a bidder that registrations or results name. Contacts are left where they are.
DeleteResult remove(qint64 id);

} // namespace Bidder
