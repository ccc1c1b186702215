/*
 * Reads and writes increment ladders: a template row names a ladder, and its band rows point to it
 * through MainID. The floor picks a template from loadChoices and feeds the bands of loadSteps to
 * the price rules, while the ladder screens list, edit and delete the same rows. Amounts read from
 * bands pass through wholeNumber. checkBand touches no database and saveBand does not call it, so
 * a caller runs it before storing.
 */
#include "floor/LadderData.h"

#include "common/NumberFormat.h"

namespace Ladder {

namespace {

qint64 wholeNumber(const QVariant& v)
{
    return WholeNumber(v.toDouble());
}

} // namespace

bool loadChoices(QStringList& names, QList<qint64>& ids)
{
    // The entry for no ladder goes in before the query, so it is there even when the query fails.
    // Both lists grow together, so one index serves both.
    names = {QStringLiteral("不采用")};
    ids = {-1};
    RowSet rs;
    if (!Db::load(rs, QStringLiteral("select * from TDTJJJTMain Order by ID")))
        return false;
    for (int r = 0; r < rs.rowCount(); ++r) {
        names.append(rs.value(r, QStringLiteral("JTName")).toString());
        ids.append(rs.value(r, QStringLiteral("ID")).toLongLong());
    }
    return true;
}

bool loadSteps(qint64 templateId, QList<TLadderStep>& steps)
{
    RowSet rs;
    if (!Db::load(rs, QStringLiteral("select * from TDTJJJT where MainID=? Order by MinMoney, ID"), {templateId}))
        return false;
    // Cleared only after a successful read, so a failure keeps the caller's old steps. The price
    // rules take the first matching band, which is why the order matters.
    steps.clear();
    for (int r = 0; r < rs.rowCount(); ++r) {
        TLadderStep s;
        s.MinMoney = wholeNumber(rs.value(r, QStringLiteral("MinMoney")));
        s.MaxMoney = wholeNumber(rs.value(r, QStringLiteral("MaxMoney")));
        s.JTStyle = rs.value(r, QStringLiteral("JTStyle")).toInt();
        s.JTStep = wholeNumber(rs.value(r, QStringLiteral("JTStep")));
        steps.append(s);
    }
    return true;
}

bool loadTemplates(RowSet& out, QString* error)
{
    return Db::load(out, QStringLiteral("select ID, JTName from TDTJJJTMain Order by ID"), {}, error);
}

bool loadBands(qint64 templateId, RowSet& out, QString* error)
{
    RowSet rs;
    if (!Db::load(rs,
                  QStringLiteral("select ID, MainID, MinMoney, MaxMoney, JTStyle, JTStep from TDTJJJT "
                                 "where MainID=? Order by MinMoney, ID"),
                  {templateId}, error))
        return false;
    const int maxCol = rs.columnIndex(QStringLiteral("MaxMoney"));
    const int styleCol = rs.columnIndex(QStringLiteral("JTStyle"));
    // The two names are added in the same order as each row's two cells below; otherwise the texts
    // would land under the wrong column.
    rs.columns << QStringLiteral("MaxText") << QStringLiteral("StyleText");
    for (auto& row : rs.rows) {
        const qint64 max = wholeNumber(row.at(maxCol));
        row.append(max == kNoUpperBound ? QStringLiteral("∞") : QString::number(max));
        row.append(row.at(styleCol).toInt() == 0 ? QStringLiteral("2580阶梯") : QStringLiteral("等幅"));
    }
    out = std::move(rs);
    return true;
}

bool addTemplate(const QString& name, qint64* newId, QString* error)
{
    QVariant id;
    if (!Db::exec(QStringLiteral("insert into TDTJJJTMain (JTName) values (?)"), {name}, error, &id))
        return false;
    if (newId)
        *newId = id.toLongLong();
    return true;
}

bool renameTemplate(qint64 id, const QString& name, QString* error)
{
    return Db::exec(QStringLiteral("update TDTJJJTMain set JTName=? where ID=?"), {name, id}, error);
}

DeleteResult deleteTemplate(qint64 id, QString* error)
{
    TransactionGuard tx;
    RowSet rs;
    if (!tx.isActive() || !Db::load(rs, QStringLiteral("select count(*) from TDTJJJT where MainID=?"), {id}, error))
        return DeleteResult::Failed;
    // A template with 3 bands stays and gives HasBands, since deleting it would leave bands whose
    // MainID names no template.
    if (rs.value(0, 0).toLongLong() > 0)
        return DeleteResult::HasBands;
    if (!Db::exec(QStringLiteral("delete from TDTJJJTMain where ID=?"), {id}, error) || !tx.commit())
        return DeleteResult::Failed;
    return DeleteResult::Deleted;
}

bool readBand(qint64 id, Band& out, QString* error)
{
    RowSet rs;
    // A missing row also returns false, and `out` is untouched on either path.
    if (!Db::load(rs, QStringLiteral("select * from TDTJJJT where ID=?"), {id}, error) || rs.isEmpty())
        return false;
    out.id = id;
    out.mainId = rs.value(0, QStringLiteral("MainID")).toLongLong();
    out.minMoney = wholeNumber(rs.value(0, QStringLiteral("MinMoney")));
    out.maxMoney = wholeNumber(rs.value(0, QStringLiteral("MaxMoney")));
    out.style = rs.value(0, QStringLiteral("JTStyle")).toInt();
    out.step = wholeNumber(rs.value(0, QStringLiteral("JTStep")));
    return true;
}

bool saveBand(Band& band, QString* error)
{
    // The order matches the placeholders of both statements below; the update only adds the ID for
    // its where clause. Reordering columns means changing all three.
    const SqlParams values{band.minMoney, band.maxMoney, band.style, band.mainId, band.step};
    if (band.id >= 0) {
        SqlParams p = values;
        p.append(band.id);
        int affected = 0;
        if (!Db::exec(QStringLiteral("update TDTJJJT set MinMoney=?, MaxMoney=?, JTStyle=?, MainID=?, JTStep=? "
                                     "where ID=?"),
                      p, error, nullptr, &affected))
            return false;
        // An ID that matches no row counts as a failure, even though the statement itself ran.
        return affected == 1;
    }
    QVariant id;
    if (!Db::exec(QStringLiteral("insert into TDTJJJT (MinMoney, MaxMoney, JTStyle, MainID, JTStep) "
                                 "values (?, ?, ?, ?, ?)"),
                  values, error, &id))
        return false;
    // With the ID stored back, saving the same Band again updates the row instead of inserting a
    // second one.
    band.id = id.toLongLong();
    return true;
}

bool deleteBand(qint64 id, QString* error)
{
    return Db::exec(QStringLiteral("delete from TDTJJJT where ID=?"), {id}, error);
}

qint64 maxUpperBound(qint64 templateId)
{
    RowSet rs;
    if (!Db::load(rs, QStringLiteral("Select Max(MaxMoney) from TDTJJJT where MainID=?"), {templateId}))
        return 0;
    // Max over no rows yields a single NULL, which reads as 0. A failed query gives 0 too, so the
    // caller cannot tell the two apart.
    return wholeNumber(rs.value(0, 0));
}

BandCheck checkBand(const Band& band)
{
    // Style 0 moves by the 2580 ladder and does not read the step, so style 0 with step 5 is
    // refused, while style 1 with step 5 goes on.
    if (band.step != 0 && band.style == 0)
        return BandCheck::StepWithout2580Mismatch;
    // The upper bound is exclusive, so 100 to 100 would cover no price and is refused; 100 to 101
    // passes. An open upper end skips the comparison.
    if (band.maxMoney != kNoUpperBound && band.minMoney >= band.maxMoney)
        return BandCheck::UpperNotAboveLower;
    return BandCheck::Ok;
}

} // namespace Ladder
