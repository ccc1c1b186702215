/*
 * Lists, loads, validates, saves and deletes the TBuy rows of one user type, together with their
 * contacts in TBuyLinker, which point to the main row through MainID. A save writes the main row
 * first, because the contacts need its ID, and keeps both in one transaction. It does not call the
 * validation itself, so that has to run before it. Deletion first counts the registrations and
 * sales that refer to the row.
 */
#include "registration/BidderData.h"

#include "widgets/ChildBatch.h"

namespace Bidder {

QStringList editorAreaLabels()
{
    return {QStringLiteral("本省市"), QStringLiteral("其他省市"), QStringLiteral("境外(含港、澳、台)")};
}

QStringList listAreaLabels()
{
    return {QStringLiteral("本市"), QStringLiteral("国内其他地区"), QStringLiteral("境外(含港、澳、台)")};
}

bool loadList(RowSet& out, const QString& search, int areaIndex, QString* error)
{
    QString sql = QStringLiteral("Select ID, Name, Code, City, AreaClass, Address, PostCode, HomePage from TBuy "
                                 "where UserType=?");
    // Values are bound by position, so each one is appended in the same step as its question mark:
    // user type, the pattern twice, then the area.
    SqlParams params{kUserType};
    const QString term = search.trimmed();
    if (!term.isEmpty()) {
        sql += QStringLiteral(" and (Name like ? escape '\\' or Code like ? escape '\\')");
        const QString pattern = Db::likeContains(term);
        params << pattern << pattern;
    }
    // An index outside 0 to kAllAreas − 1 adds no condition and lists every area.
    if (areaIndex >= 0 && areaIndex < kAllAreas) {
        sql += QStringLiteral(" and AreaClass=?");
        params << areaIndex;
    }
    sql += QStringLiteral(" order by Code, ID");
    return Db::load(out, sql, params, error);
}

bool loadContacts(qint64 mainId, RowSet& out)
{
    return Db::load(out,
                    QStringLiteral("Select ID, MainID, Name, Duty, Email, WorkTel, Mobile, Fax, SFCode from TBuyLinker "
                                   "where MainID=? order by ID"),
                    {mainId});
}

LoadResult load(qint64 id, Record& out, RowSet& contacts)
{
    RowSet rs;
    if (!Db::load(rs,
                  QStringLiteral("Select ID, Name, Code, City, AreaClass, Address, PostCode, HomePage from TBuy "
                                 "where ID=? and UserType=?"),
                  {id, kUserType}))
        return LoadResult::Error;
    if (rs.isEmpty()) {
        // -1 is nobody's ID: the empty set still carries the contact columns.
        if (!loadContacts(-1, contacts))
            return LoadResult::Error;
        return LoadResult::NotFound;
    }
    // Contacts are read before the first field of `out` is set, so Error and NotFound both leave
    // the record untouched.
    if (!loadContacts(id, contacts))
        return LoadResult::Error;
    out.ID = rs.value(0, QStringLiteral("ID")).toLongLong();
    out.Name = rs.value(0, QStringLiteral("Name")).toString();
    out.Code = rs.value(0, QStringLiteral("Code")).toString();
    out.City = rs.value(0, QStringLiteral("City")).toString();
    out.AreaClass = rs.value(0, QStringLiteral("AreaClass")).toInt();
    out.Address = rs.value(0, QStringLiteral("Address")).toString();
    out.PostCode = rs.value(0, QStringLiteral("PostCode")).toString();
    out.HomePage = rs.value(0, QStringLiteral("HomePage")).toString();
    return LoadResult::Found;
}

// Reports the first problem only: a blank name hides missing contacts. A name of spaces alone
// counts as empty, but the record is not trimmed.
Check check(const Record& rec, int contactCount)
{
    if (rec.Name.trimmed().isEmpty())
        return Check::NameEmpty;
    if (contactCount <= 0)
        return Check::NoContacts;
    return Check::Ok;
}

bool save(Record& rec, ChildBatch& contacts, QString* error)
{
    TransactionGuard tx;
    if (!tx.isActive()) {
        if (error)
            *error = QStringLiteral("no transaction");
        return false;
    }
    // Both statements below name their columns in this order; the update needs the ID as a tenth
    // value for its where clause. SFCode becomes a single space on updates too.
    SqlParams values{rec.Name,      rec.Code,     rec.City,  rec.Address,        rec.PostCode,
                     rec.AreaClass, rec.HomePage, kUserType, QStringLiteral(" ")};
    qint64 id = rec.ID;
    // A negative ID marks a new record; 0 already counts as an existing row and takes the update
    // path.
    if (id < 0) {
        QVariant newId;
        if (!Db::exec(QStringLiteral("Insert into TBuy (Name, Code, City, Address, PostCode, AreaClass, HomePage, "
                                     "UserType, SFCode) values (?,?,?,?,?,?,?,?,?)"),
                      values, error, &newId))
            return false;
        id = newId.toLongLong();
    } else {
        values << id;
        int affected = 0;
        if (!Db::exec(QStringLiteral("Update TBuy set Name=?, Code=?, City=?, Address=?, PostCode=?, AreaClass=?, "
                                     "HomePage=?, UserType=?, SFCode=? where ID=?"),
                      values, error, nullptr, &affected))
            return false;
        // An update that matches no row still succeeds as SQL, so the count is what reveals a row
        // deleted in the meantime. Returning here keeps contacts from being written for it.
        if (affected != 1) {
            if (error)
                *error = QStringLiteral("row %1 no longer exists").arg(id);
            return false;
        }
    }
    if (!contacts.write(QStringLiteral("TBuyLinker"), QStringLiteral("MainID"), id, error))
        return false;
    if (!tx.commit()) {
        if (error)
            *error = QStringLiteral("commit failed");
        return false;
    }
    // Only after the commit do the batch and the record take on the saved state; after a failure a
    // new record keeps its negative ID, and another attempt inserts again.
    contacts.acceptChanges();
    rec.ID = id;
    return true;
}

// Registrations are checked before sales, so a bidder used by both is reported as
// UsedByRegistrations.
DeleteResult remove(qint64 id)
{
    RowSet regs;
    RowSet sales;
    // count(*) returns a row even when nothing matches, so an empty result is treated as a failed
    // count, not as zero uses.
    if (!Db::load(regs, QStringLiteral("Select count(*) from TRegisterMain where DvpID=?"), {id}) || regs.isEmpty())
        return DeleteResult::CountFailed;
    if (regs.value(0, 0).toLongLong() > 0)
        return DeleteResult::UsedByRegistrations;
    if (!Db::load(sales, QStringLiteral("Select count(*) from TSaleSuccess where DvpID=?"), {id}) || sales.isEmpty())
        return DeleteResult::CountFailed;
    if (sales.value(0, 0).toLongLong() > 0)
        return DeleteResult::UsedBySales;
    if (!Db::exec(QStringLiteral("Delete from TBuy where ID=?"), {id}))
        return DeleteResult::DeleteFailed;
    return DeleteResult::Deleted;
}

} // namespace Bidder
