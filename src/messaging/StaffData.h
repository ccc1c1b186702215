#pragma once

#include "data/RowSet.h"

#include <QString>

// The house's staff (TEmployee): the list, one row, its checks, save and delete.
namespace Staff {

struct Record
{
    qint64 ID = -1; // -1 until the row exists
    QString Name;
    QString EMail;
    QString Mobile;
    QString Note;
};

// Ordered by name; a non-empty `search` keeps rows whose name, e-mail or mobile contains it.
// Columns: ID, Name, EMail, Mobile, Note.
bool loadList(RowSet& out, const QString& search, QString* error = nullptr);

enum class LoadResult
{
    Found,
    NotFound,
    Error
};
LoadResult load(qint64 id, Record& out);

enum class Check
{
    Ok,
    NameEmpty,
    EMailInvalid, // not empty and not one plain address
    MobileInvalid // not empty and no mobile number
};
Check check(const Record& rec);

// Inserts or updates the row; a new row's ID lands in `rec`.
bool save(Record& rec, QString* error = nullptr);
bool remove(qint64 id);

} // namespace Staff
