/*
 * Reads, checks, writes and deletes consignors, which share the TBuy table with rows of other user
 * types; the reads therefore filter on kUserType and save writes it. Record carries the data
 * between load, check and save, and its ID decides between insert and update. save does not call
 * check, so the caller has to do that first. remove looks for lots in TRes before it touches the
 * row.
 */
#include "catalogue/ProviderData.h"

namespace Provider {

namespace {
// Only a truly empty text is replaced. load does not trim, so the blank comes back as a
// one-character SFCode.
QString blankIfEmpty(const QString& s)
{
    return s.isEmpty() ? QStringLiteral(" ") : s;
}

// Reads row 0, so the caller must have made sure there is one. NULL becomes an empty string.
QString text(const RowSet& rs, const char* column)
{
    return rs.value(0, QLatin1String(column)).toString();
}
} // namespace

bool loadList(RowSet& out, const QString& search, QString* error)
{
    QString sql = QStringLiteral("Select ID, Name, Code, LinkName, SFCode, Address, PostCode, Tel, Mobile, Email, "
                                 "HomePage from TBuy where UserType=?");
    SqlParams params{kUserType};
    const QString term = search.trimmed();
    if (!term.isEmpty()) {
        // The parentheses are needed because `and` binds tighter than `or`: without them a match
        // on Code would bring in rows of every user type. The pattern is bound twice, once for
        // each placeholder.
        sql += QStringLiteral(" and (Name like ? escape '\\' or Code like ? escape '\\')");
        const QString pattern = Db::likeContains(term);
        params << pattern << pattern;
    }
    // ID settles the order of consignors with the same Code, so the list does not shift between
    // reloads.
    sql += QStringLiteral(" order by Code, ID");
    return Db::load(out, sql, params, error);
}

LoadResult load(qint64 id, Record& out)
{
    RowSet rs;
    // With UserType in the condition, the ID of another kind of TBuy row ends as NotFound. `out`
    // is written only when a row was found.
    if (!Db::load(rs,
                  QStringLiteral("Select ID, Name, Code, LinkName, Address, PostCode, Tel, Mobile, EMail, HomePage, "
                                 "Bank, BankNo, SFCode from TBuy where ID=? and UserType=?"),
                  {id, kUserType}))
        return LoadResult::Error;
    if (rs.isEmpty())
        return LoadResult::NotFound;
    out.ID = rs.value(0, QStringLiteral("ID")).toLongLong();
    out.Name = text(rs, "Name");
    out.Code = text(rs, "Code");
    out.LinkName = text(rs, "LinkName");
    out.Address = text(rs, "Address");
    out.PostCode = text(rs, "PostCode");
    out.Tel = text(rs, "Tel");
    out.Mobile = text(rs, "Mobile");
    out.Email = text(rs, "EMail");
    out.HomePage = text(rs, "HomePage");
    out.Bank = text(rs, "Bank");
    out.BankNo = text(rs, "BankNo");
    out.SFCode = text(rs, "SFCode");
    return LoadResult::Found;
}

Check check(const Record& rec)
{
    if (rec.Name.trimmed().isEmpty())
        return Check::NameEmpty;
    if (rec.LinkName.trimmed().isEmpty())
        return Check::LinkNameEmpty;
    // One number is enough: the check fails only when both telephone and mobile are blank.
    if (rec.Tel.trimmed().isEmpty() && rec.Mobile.trimmed().isEmpty())
        return Check::PhoneEmpty;
    return Check::Ok;
}

bool save(Record& rec, QString* error)
{
    // Bound by position, so the order must match the columns of both the insert and the update.
    SqlParams values{kUserType,
                     rec.Name,
                     rec.Code,
                     rec.LinkName,
                     rec.Address,
                     rec.PostCode,
                     rec.Tel,
                     rec.Mobile,
                     rec.Email,
                     rec.HomePage,
                     rec.Bank,
                     rec.BankNo,
                     blankIfEmpty(rec.SFCode)};
    if (rec.ID < 0) {
        QVariant newId;
        if (!Db::exec(QStringLiteral("Insert into TBuy (UserType, Name, Code, LinkName, Address, PostCode, Tel, "
                                     "Mobile, EMail, HomePage, Bank, BankNo, SFCode) "
                                     "values (?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                      values, error, &newId))
            return false;
        rec.ID = newId.toLongLong();
        return true;
    }
    // The update binds the same thirteen values, with the ID added for its where clause.
    values << rec.ID;
    int affected = 0;
    if (!Db::exec(QStringLiteral("Update TBuy set UserType=?, Name=?, Code=?, LinkName=?, Address=?, PostCode=?, "
                                 "Tel=?, Mobile=?, EMail=?, HomePage=?, Bank=?, BankNo=?, SFCode=? where ID=?"),
                  values, error, nullptr, &affected))
        return false;
    // An update that matches no row is not an SQL error, so the number of affected rows is the
    // only sign that the consignor is gone.
    if (affected != 1) {
        // Someone removed the row while the editor was open.
        if (error)
            *error = QStringLiteral("row %1 no longer exists").arg(rec.ID);
        return false;
    }
    return true;
}

DeleteResult remove(qint64 id)
{
    RowSet rs;
    // The lots are counted first, and a failed count stops the delete: without a number it is not
    // known whether a lot still refers to this consignor.
    if (!Db::load(rs, QStringLiteral("Select count(*) from TRes where ProvID=?"), {id}) || rs.isEmpty())
        return DeleteResult::CountFailed;
    if (rs.value(0, 0).toLongLong() > 0)
        return DeleteResult::UsedByLots;
    // The affected rows are not asked for here, so an ID that is already gone also ends as
    // Deleted.
    if (!Db::exec(QStringLiteral("Delete from TBuy where ID=?"), {id}))
        return DeleteResult::DeleteFailed;
    return DeleteResult::Deleted;
}

} // namespace Provider
