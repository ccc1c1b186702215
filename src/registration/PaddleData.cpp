/*
 * Answers paddle questions with parameterised SQL on THP, TRegisterMain and TResHP and hands back
 * row sets, records or result enums; nothing is cached between calls. Registrations name a paddle
 * by its number HPCode and not by the THP ID, so the free list and the delete check both match on
 * the number. The per-lot list passes through three functions in turn: loadLotRows builds the
 * rows, checkLotRows reports the first fault, and saveLotRows writes them. The last one does not
 * check, so the caller has to do it first.
 */
#include "registration/PaddleData.h"

#include "common/NumberFormat.h"

#include <QHash>

namespace Paddle {

QStringList useStuLabels()
{
    return {QStringLiteral("停用"), QStringLiteral("启用")};
}

bool loadStock(RowSet& out, QString* error)
{
    return Db::load(out, QStringLiteral("Select ID, HPCode, UseStu from THP order by HPCode"), {}, error);
}

bool loadFree(RowSet& out, qint64 pubId, QString* error)
{
    // The inner "is not null" is needed: NOT IN against a set that holds a NULL is never true, so
    // a single registration without a paddle would empty the whole free list.
    return Db::load(out,
                    QStringLiteral("Select ID, HPCode, UseStu from THP where UseStu=? and HPCode not in "
                                   "(Select HPCode from TRegisterMain where PubID=? and HPCode is not null) "
                                   "order by HPCode"),
                    {kEnabled, pubId}, error);
}

LoadResult load(qint64 id, Record& out)
{
    RowSet rs;
    if (!Db::load(rs, QStringLiteral("Select ID, HPCode, UseStu from THP where ID=?"), {id}))
        return LoadResult::Error;
    if (rs.isEmpty())
        return LoadResult::NotFound;
    out.ID = rs.value(0, QStringLiteral("ID")).toLongLong();
    out.HPCode = rs.value(0, QStringLiteral("HPCode")).toInt();
    out.UseStu = rs.value(0, QStringLiteral("UseStu")).toInt();
    return LoadResult::Found;
}

int numberFromText(const QString& text)
{
    const QString cleaned = CleanNumberText(text);
    bool ok = false;
    const int n = cleaned.toInt(&ok);
    // Text that is no number or exceeds int leaves ok false, and n > 0 turns away zero and
    // negatives, so 0 is the one value callers test for.
    return ok && n > 0 ? n : 0;
}

bool save(Record& rec, QString* error)
{
    if (rec.ID < 0) {
        QVariant newId;
        if (!Db::exec(QStringLiteral("Insert into THP (HPCode, UseStu) values (?, ?)"), {rec.HPCode, rec.UseStu}, error,
                      &newId))
            return false;
        // Set only after the insert went through; a refused number leaves ID at -1, and the next
        // try inserts again instead of updating.
        rec.ID = newId.toLongLong();
        return true;
    }
    return Db::exec(QStringLiteral("Update THP set HPCode=?, UseStu=? where ID=?"), {rec.HPCode, rec.UseStu, rec.ID},
                    error);
}

DeleteResult remove(qint64 id, int hpCode)
{
    RowSet rs;
    // The check goes by hpCode and the delete by id, so both must come from the same stored row,
    // not from a number still being edited. A count gives one row, so an empty set is treated as a
    // failed read and nothing is deleted.
    if (!Db::load(rs, QStringLiteral("Select count(*) from TRegisterMain where HPCode=?"), {hpCode}) || rs.isEmpty())
        return DeleteResult::CountFailed;
    if (rs.value(0, 0).toLongLong() > 0)
        return DeleteResult::UsedByRegistrations;
    if (!Db::exec(QStringLiteral("Delete from THP where ID=?"), {id}))
        return DeleteResult::DeleteFailed;
    return DeleteResult::Deleted;
}

bool loadLotParticipants(RowSet& out, qint64 pubId, qint64 resId, QString* error)
{
    // The left join keeps a registration whose bidder row is gone; its Name is then null.
    return Db::load(out,
                    QStringLiteral("Select R.HPCode, B.Name from TRegisterMain R left join TBuy B on B.ID=R.DvpID "
                                   "where R.PubID=? and (R.AllPP=1 or R.ID in "
                                   "(Select MainID from TRegisterResDetail where ResID=?)) "
                                   "order by R.HPCode, R.ID"),
                    {pubId, resId}, error);
}

bool loadLotRows(qint64 resId, QList<LotRow>& out)
{
    RowSet stock;
    RowSet listed;
    if (!Db::load(stock, QStringLiteral("Select HPCode from THP order by HPCode")) ||
        !Db::load(listed, QStringLiteral("Select HPCode, ClientName from TResHP where ResID=? order by ID"), {resId}))
        return false;
    QHash<int, QString> names;
    for (int r = 0; r < listed.rowCount(); ++r) {
        const int code = listed.value(r, 0).toInt();
        // Rows come in ID order, so the oldest name wins when the lot lists a paddle twice.
        if (!names.contains(code))
            names.insert(code, listed.value(r, 1).toString());
    }
    // Cleared only after both reads worked, so a failed load leaves the caller's rows alone.
    out.clear();
    // The stock drives the result: a TResHP row whose number is no longer in THP does not appear.
    for (int r = 0; r < stock.rowCount(); ++r) {
        LotRow row;
        row.HPCode = stock.value(r, 0).toInt();
        const auto it = names.constFind(row.HPCode);
        row.ticked = it != names.constEnd();
        if (row.ticked)
            row.name = *it;
        out.append(row);
    }
    if (out.isEmpty())
        out.append(LotRow());
    return true;
}

bool loadClientNames(QStringList& out)
{
    RowSet rs;
    if (!Db::load(rs,
                  QStringLiteral("Select distinct ClientName from TResHP where ClientName<>'' order by ClientName")))
        return false;
    out.clear();
    for (int r = 0; r < rs.rowCount(); ++r)
        out.append(rs.value(r, 0).toString());
    return true;
}

LotCheck checkLotRows(const QList<LotRow>& rows)
{
    LotCheck result;
    // A separate first pass, so a missing name is reported ahead of a duplicate higher up. Ticked
    // rows "A", "A" and "" give MissingName with row 2, not DuplicateName with row 1.
    for (int r = 0; r < rows.size(); ++r) {
        if (rows[r].ticked && rows[r].name.trimmed().isEmpty()) {
            result.kind = LotCheck::MissingName;
            result.row = r;
            result.HPCode = rows[r].HPCode;
            return result;
        }
    }
    QHash<QString, int> seen;
    for (int r = 0; r < rows.size(); ++r) {
        const QString name = rows[r].name.trimmed();
        // Unticked rows mostly have no name; without this skip two of them would count as
        // duplicates.
        if (name.isEmpty())
            continue;
        if (seen.contains(name)) {
            result.kind = LotCheck::DuplicateName;
            result.row = r;
            result.HPCode = rows[r].HPCode;
            result.name = name;
            return result;
        }
        seen.insert(name, r);
    }
    return result;
}

bool saveLotRows(qint64 resId, const QList<LotRow>& rows)
{
    TransactionGuard tx;
    if (!tx.isActive())
        return false;
    for (const LotRow& row : rows) {
        if (row.HPCode == 0)
            break;
        if (!row.ticked) {
            Db::exec(QStringLiteral("Delete from TResHP where ResID=? and HPCode=?"), {resId, row.HPCode});
            continue;
        }
        const QString name = row.name.trimmed();
        int updated = 0;
        if (!Db::exec(QStringLiteral("Update TResHP set ClientName=? where ResID=? and HPCode=?"),
                      {name, resId, row.HPCode}, nullptr, nullptr, &updated))
            continue;
        // No row updated means the lot does not list this paddle yet. Newly ticking paddle 12
        // updates 0 rows and inserts one; renaming it later updates that row and skips the insert.
        if (updated == 0)
            Db::exec(QStringLiteral("Insert into TResHP (ResID, HPCode, ClientName) values (?, ?, ?)"),
                     {resId, row.HPCode, name});
    }
    return tx.commit();
}

} // namespace Paddle
