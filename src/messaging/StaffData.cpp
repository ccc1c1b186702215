#include "messaging/StaffData.h"

#include "common/NumberFormat.h"
#include "messaging/MailMessage.h"

namespace Staff {

bool loadList(RowSet& out, const QString& search, QString* error)
{
    QString sql = QStringLiteral("Select ID, Name, EMail, Mobile, Note from TEmployee");
    SqlParams params;
    const QString term = search.trimmed();
    if (!term.isEmpty()) {
        sql +=
            QStringLiteral(" where Name like ? escape '\\' or EMail like ? escape '\\' or Mobile like ? escape '\\'");
        const QString pattern = Db::likeContains(term);
        params << pattern << pattern << pattern;
    }
    sql += QStringLiteral(" order by Name, ID");
    return Db::load(out, sql, params, error);
}

LoadResult load(qint64 id, Record& out)
{
    RowSet rs;
    if (!Db::load(rs, QStringLiteral("Select ID, Name, EMail, Mobile, Note from TEmployee where ID=?"), {id}))
        return LoadResult::Error;
    if (rs.isEmpty())
        return LoadResult::NotFound;
    out.ID = rs.value(0, 0).toLongLong();
    out.Name = rs.value(0, 1).toString();
    out.EMail = rs.value(0, 2).toString();
    out.Mobile = rs.value(0, 3).toString();
    out.Note = rs.value(0, 4).toString();
    return LoadResult::Found;
}

Check check(const Record& rec)
{
    if (rec.Name.trimmed().isEmpty())
        return Check::NameEmpty;
    if (!rec.EMail.trimmed().isEmpty() && !Mail::isPlainAddress(rec.EMail.trimmed()))
        return Check::EMailInvalid;
    if (!rec.Mobile.trimmed().isEmpty() && !IsMobileNumber(rec.Mobile))
        return Check::MobileInvalid;
    return Check::Ok;
}

bool save(Record& rec, QString* error)
{
    const SqlParams values{rec.Name.trimmed(), rec.EMail.trimmed(), rec.Mobile.trimmed(), rec.Note};
    if (rec.ID < 0) {
        QVariant newId;
        if (!Db::exec(QStringLiteral("Insert into TEmployee (Name, EMail, Mobile, Note) values (?,?,?,?)"), values,
                      error, &newId))
            return false;
        rec.ID = newId.toLongLong();
        return true;
    }
    int affected = 0;
    if (!Db::exec(QStringLiteral("Update TEmployee set Name=?, EMail=?, Mobile=?, Note=? where ID=?"),
                  SqlParams(values) << rec.ID, error, nullptr, &affected))
        return false;
    if (affected != 1) {
        if (error)
            *error = QStringLiteral("row %1 no longer exists").arg(rec.ID);
        return false;
    }
    return true;
}

bool remove(qint64 id)
{
    return Db::exec(QStringLiteral("Delete from TEmployee where ID=?"), {id});
}

} // namespace Staff
