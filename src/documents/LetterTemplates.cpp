/*
 * Reads, inserts, updates and deletes the rows of TWordModel through Db, and supplies the name
 * lists that its kind and lot type numbers index. Lists arrive as a RowSet, while a single
 * template travels as a Row that read fills and save writes back, the sign of its ID deciding
 * between insert and update. Nothing is cached here, so each call goes to the database, and a
 * failure comes back as false.
 */
#include "documents/LetterTemplates.h"

#include "data/LotTypes.h"
#include "data/TDM.h"

namespace LetterTemplates {

namespace {

const char* const kOrder = " Order by  UseType,ModelName ";

} // namespace

QStringList kindNames()
{
    // The position in this list is the value of Kind and the number stored in UseType, so the
    // order must follow the enum.
    return {QStringLiteral("最高报价确认书"), QStringLiteral("成交确认书"), QStringLiteral("竞买资格确认书"),
            QStringLiteral("服务费收缴核算单")};
}

QStringList windowLotTypeNames()
{
    // The template windows name type 0 "土地"; the letters print the lot editor's names.
    return LotTypes::names(LotTypes::Labels::Short);
}

QStringList printedLotTypeNames()
{
    return LotTypes::names(LotTypes::Labels::Full);
}

QString printedLotTypeName(int resType)
{
    // QStringList::value gives an empty string for an index out of range, so an unknown type
    // prints as blank.
    return printedLotTypeNames().value(resType);
}

bool loadAll(RowSet& out, QString* error)
{
    return Db::load(out, QStringLiteral("select * from TWordModel where 1=1 ") + QLatin1String(kOrder), {}, error);
}

bool loadOffered(int resType, Kind kind, RowSet& out, QString* error)
{
    // For resType 2 this accepts rows with ResType 2 or 13, and only those with NowUse 1.
    return Db::load(out,
                    QStringLiteral("select * from TWordModel where 1=1  and NowUse=1 and (ResType=? Or ResType=? ) "
                                   "and UseType=?") +
                        QLatin1String(kOrder),
                    {resType, kAnyLotType, int(kind)}, error);
}

bool read(qint64 id, Row& out, QString* error, bool* found)
{
    if (found)
        *found = false;
    RowSet rs;
    if (!Db::load(rs, QStringLiteral("Select * from TWordModel where ID=?"), {id}, error))
        return false;
    if (rs.isEmpty()) {
        if (error)
            *error = QStringLiteral("no template %1").arg(id);
        return false;
    }
    if (found)
        *found = true;
    out.ID = rs.value(0, QStringLiteral("ID")).toLongLong();
    out.ModelName = rs.value(0, QStringLiteral("ModelName")).toString();
    out.UseType = rs.value(0, QStringLiteral("UseType")).toInt();
    out.ResType = rs.value(0, QStringLiteral("ResType")).toInt();
    out.NowUse = rs.value(0, QStringLiteral("NowUse")).toInt();
    // A blob, or text when another program stored the document as a string.
    out.ModelContent = rs.value(0, QStringLiteral("ModelContent")).toByteArray();
    return true;
}

bool save(Row& row, QString* error)
{
    // A negative ID marks a row that is not stored yet. The new ID is written back only after the
    // insert succeeded, so a row that failed can be saved again as an insert, and a stored one is
    // updated from then on.
    if (row.ID < 0) {
        QVariant id;
        if (!Db::exec(QStringLiteral("Insert into TWordModel (ModelName, UseType, ResType, NowUse, ModelContent) "
                                     "values (?, ?, ?, ?, ?)"),
                      {row.ModelName, row.UseType, row.ResType, row.NowUse, row.ModelContent}, error, &id))
            return false;
        row.ID = id.toLongLong();
        return true;
    }
    return Db::exec(QStringLiteral("Update TWordModel set ModelName=?, UseType=?, ResType=?, NowUse=?, "
                                   "ModelContent=? where ID=?"),
                    {row.ModelName, row.UseType, row.ResType, row.NowUse, row.ModelContent, row.ID}, error);
}

bool remove(qint64 id, QString* error)
{
    return Db::exec(QStringLiteral("Delete from TWordModel where ID=?"), {id}, error);
}

} // namespace LetterTemplates
