#pragma once

#include "data/RowSet.h"

#include <QString>

// Consignors: the TBuy rows with UserType 1. Queries, the editor's checks and writes, and the delete
// rules, without any window, so that tests drive them directly.
namespace Provider {

constexpr int kUserType = 1;

struct Record
{
    qint64 ID = -1; // -1 until the row exists
    QString Name;
    QString Code;
    QString LinkName;
    QString Address;
    QString PostCode;
    QString Tel;
    QString Mobile;
    QString Email;
    QString HomePage;
    QString Bank;
    QString BankNo;
    QString SFCode;
};

// Every consignor, ordered by Code; a non-empty `search` keeps the rows whose Name or Code contains
// it (quotes, % and _ match themselves). Columns: ID, Name, Code, LinkName, SFCode, Address, PostCode,
// Tel, Mobile, Email, HomePage.
bool loadList(RowSet& out, const QString& search, QString* error = nullptr);

enum class LoadResult
{
    Found,
    NotFound,
    Error
};
LoadResult load(qint64 id, Record& out);

// The editor's input checks, in the order the clerk meets them.
enum class Check
{
    Ok,
    NameEmpty,
    LinkNameEmpty,
    PhoneEmpty
};
Check check(const Record& rec);

// Inserts (ID < 0) or updates the row; UserType is always 1 and an empty identity number is kept as
// a single blank. A new row's ID is written back into `rec` only when the insert succeeded.
bool save(Record& rec, QString* error = nullptr);

enum class DeleteResult
{
    Deleted,
    UsedByLots,
    CountFailed,
    DeleteFailed
};
// Refuses a consignor that lots still name; nothing else refers to a consignor.
DeleteResult remove(qint64 id);

} // namespace Provider
