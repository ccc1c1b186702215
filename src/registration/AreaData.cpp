/*
 * Reads provinces and cities into row sets, re-sorts them with a Chinese collator, and adds,
 * renames or deletes single city rows. Both loaders end in the same stable sort, so the SQL order
 * decides only between names the collator finds equal. The edits go straight to TCustcity and
 * leave a row set loaded earlier as it was.
 */
#include "registration/AreaData.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace Area {

namespace {
// SQLite orders by code point; the clerk expects the pinyin order of the names.
void sortByName(RowSet& rs, const QString& column)
{
    const int c = rs.columnIndex(column);
    // Without that column the rows keep the database order.
    if (c < 0)
        return;
    QCollator collator{QLocale(QLocale::Chinese, QLocale::China)};
    std::stable_sort(rs.rows.begin(), rs.rows.end(), [&](const QList<QVariant>& a, const QList<QVariant>& b) {
        return collator.compare(a.value(c).toString(), b.value(c).toString()) < 0;
    });
}
} // namespace

bool loadProvinces(RowSet& out)
{
    if (!Db::load(out, QStringLiteral("Select provinceID, province from TCustprovince order by province")))
        return false;
    sortByName(out, QStringLiteral("province"));
    return true;
}

bool loadCities(const QString& provinceId, RowSet& out)
{
    if (!Db::load(out, QStringLiteral("Select ID, cityID, city, father from TCustcity where father=? order by city"),
                  {provinceId}))
        return false;
    sortByName(out, QStringLiteral("city"));
    return true;
}

bool addCity(const QString& provinceId, const QString& name, qint64* newId)
{
    // One statement, so the ID is taken and used without another writer in between.
    QVariant id;
    // max(ID) yields one row even from an empty table, so the first city is inserted too; coalesce
    // turns its null into 0.
    if (!Db::exec(QStringLiteral("Insert into TCustcity (ID, cityID, city, father) "
                                 "Select coalesce(max(ID), 0) + 1, '000111', ?, ? from TCustcity"),
                  {name, provinceId}, nullptr, &id))
        return false;
    if (newId)
        *newId = id.toLongLong();
    return true;
}

// An ID that matches no row counts as failure, although the statement itself ran.
bool renameCity(qint64 id, const QString& name)
{
    int affected = 0;
    return Db::exec(QStringLiteral("Update TCustcity set city=? where ID=?"), {name, id}, nullptr, nullptr,
                    &affected) &&
           affected == 1;
}

bool deleteCity(qint64 id)
{
    return Db::exec(QStringLiteral("Delete from TCustcity where ID=?"), {id});
}

QString areaText(const QString& province, const QString& city)
{
    return province + QLatin1Char('\\') + city;
}

} // namespace Area
