/*
 * Builds IndicatorRow lists from template definitions or from stored TResPara rows and holds the
 * rules that work on such a list: which editor a value gets, which values are missing and which
 * formulas must be computed again. valueMap() is the shared lookup by name, used both to carry
 * values over into a new template and to feed formulas. Nothing is remembered between calls; the
 * lists belong to the caller, and the database functions report failure through their result and
 * `error`.
 */
#include "indicators/IndicatorRules.h"

#include "indicators/Formula.h"

#include <QRegularExpression>

namespace Indicator {

// The order of the tests decides: the kind comes first, so a number row with choices still gets
// the masked edit. Choices win over history, and a list such as " ; " yields no choices and falls
// through to the history test.
EditorKind editorKind(const IndicatorRow& row)
{
    if (row.kind == QStringLiteral("数值"))
        return EditorKind::Number;
    if (row.kind == QStringLiteral("日期"))
        return EditorKind::Date;
    if (!choices(row.defaultSelect).isEmpty())
        return EditorKind::Choices;
    if (row.hisSelect.trimmed() == QStringLiteral("1"))
        return EditorKind::History;
    return EditorKind::Text;
}

// These texts must stay equal to those editorKind() compares with, or number and date rows would
// drop to the text editors. Any other type, including 0 from an empty column, becomes "文本".
QString kindText(int propertyType)
{
    switch (propertyType) {
    case 1:
        return QStringLiteral("数值");
    case 2:
        return QStringLiteral("日期");
    default:
        return QStringLiteral("文本");
    }
}

QString numberMask(const QString& formatStr)
{
    // At least one digit or # must come before the optional decimal part, so an empty format and
    // "yyyy-MM-dd" both fail and get the default mask.
    static const QRegularExpression mask(QStringLiteral("^[0-9#]+(\\.[0-9#]*)?$"));
    // In a Qt input mask, ";" introduces the blank character. Only the part before it is tested,
    // but the whole format is returned: "##.##;_" is tested as "##.##" and comes back with its
    // ";_".
    const QString picture = formatStr.section(u';', 0, 0).trimmed();
    return mask.match(picture).hasMatch() ? formatStr.trimmed() : QStringLiteral("9999999999");
}

QString dateFormat(const QString& formatStr)
{
    const QString f = formatStr.trimmed();
    return f.isEmpty() ? QStringLiteral("yyyy-MM-dd") : f;
}

QStringList choices(const QString& defaultSelect)
{
    QStringList out;
    const QStringList parts = defaultSelect.split(u';');
    for (const QString& p : parts) {
        if (!p.trimmed().isEmpty())
            out.append(p.trimmed());
    }
    return out;
}

QList<IndicatorRow> applyTemplate(const RowSet& definitions, const QList<IndicatorRow>& current)
{
    // Values are matched by exact name. A row of `current` whose name is not among the definitions
    // is dropped together with its value.
    const QHash<QString, QString> kept = valueMap(current);
    const auto text = [&](int r, const char* column) { return definitions.value(r, QLatin1String(column)).toString(); };
    QList<IndicatorRow> rows;
    for (int r = 0; r < definitions.rowCount(); ++r) {
        IndicatorRow row;
        row.name = text(r, "PropertyName");
        row.kind = kindText(definitions.value(r, QStringLiteral("PropertyType")).toInt());
        row.value = kept.value(row.name);
        row.formatStr = text(r, "FormatStr");
        row.unit = text(r, "Unit");
        row.defaultSelect = text(r, "DefaultSelect");
        // Both flags are reduced to "1" or "0", so an empty column or any number other than 1
        // counts as off.
        row.hisSelect =
            definitions.value(r, QStringLiteral("HisSelect")).toInt() == 1 ? QStringLiteral("1") : QStringLiteral("0");
        row.calcStr = text(r, "CalcStr");
        row.noNull =
            definitions.value(r, QStringLiteral("NoNull")).toInt() == 1 ? QStringLiteral("1") : QStringLiteral("0");
        rows.append(row);
    }
    return rows;
}

bool loadLotRows(qint64 resId, QList<IndicatorRow>& out, QString* error)
{
    RowSet rs;
    if (!Db::load(rs,
                  QStringLiteral("SELECT ParaName, ParaType, ParaValue, FormatStr, Unit, DefaultSelect, HisSelect, "
                                 "CalcStr, NoNull FROM TResPara WHERE ResID = ? ORDER BY ID"),
                  {resId}, error))
        return false;
    // `out` is cleared only after the read succeeded, so a failed read leaves the caller's rows as
    // they were.
    out.clear();
    for (int r = 0; r < rs.rowCount(); ++r) {
        const auto t = [&](int c) { return rs.value(r, c).toString(); };
        // The SELECT list must follow the field order of IndicatorRow. All nine fields are
        // QString, so two swapped columns would still compile and put values in the wrong fields.
        out.append({t(0), t(1), t(2), t(3), t(4), t(5), t(6), t(7), t(8)});
    }
    return true;
}

bool replaceLotRows(qint64 resId, const QList<IndicatorRow>& rows, QString* error)
{
    // The old rows go first, so a failed insert leaves the lot with only part of its rows until
    // the caller rolls back. An empty `rows` just deletes.
    if (!Db::exec(QStringLiteral("DELETE FROM TResPara WHERE ResID = ?"), {resId}, error))
        return false;
    for (const IndicatorRow& row : rows) {
        if (row.name.isEmpty())
            continue;
        if (!Db::exec(
                QStringLiteral("INSERT INTO TResPara (ResID, ParaName, ParaType, ParaValue, FormatStr, Unit, "
                               "DefaultSelect, HisSelect, CalcStr, NoNull) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {resId, row.name, row.kind, row.value, row.formatStr, row.unit, row.defaultSelect, row.hisSelect,
                 row.calcStr, row.noNull},
                error))
            return false;
    }
    return true;
}

bool historyValues(const QString& name, QStringList& out, QString* error)
{
    RowSet rs;
    // The SQL test also leaves out NULL values, since NULL <> '' is not true.
    if (!Db::load(rs,
                  QStringLiteral("SELECT DISTINCT ParaValue FROM TResPara WHERE ParaName = ? AND ParaValue <> '' "
                                 "ORDER BY ParaValue"),
                  {name}, error))
        return false;
    out.clear();
    for (int r = 0; r < rs.rowCount(); ++r)
        out.append(rs.value(r, 0).toString());
    return true;
}

int firstMissingRequired(const QList<IndicatorRow>& rows)
{
    for (int i = 0; i < rows.size(); ++i) {
        const IndicatorRow& row = rows[i];
        // Spaces alone count as missing. Rows without a name are passed over, in line with
        // replaceLotRows(), which does not store them.
        if (!row.name.isEmpty() && row.noNull.trimmed() == QStringLiteral("1") && row.value.trimmed().isEmpty())
            return i;
    }
    return -1;
}

QString requiredMessage(const QString& name)
{
    return QStringLiteral("扩展参数：") + name + QStringLiteral("必须填写字段！");
}

QHash<QString, QString> valueMap(const QList<IndicatorRow>& rows)
{
    QHash<QString, QString> values;
    for (const IndicatorRow& row : rows) {
        // The first row with a name wins; without the contains() test, insert() would let a later
        // duplicate replace its value.
        if (!row.name.isEmpty() && !values.contains(row.name))
            values.insert(row.name, row.value);
    }
    return values;
}

// Works through the dependents breadth first. If row 1 refers to row 0 and row 2 to row 1, a
// change of row 0 computes row 1, queues it, then computes row 2, and the result is {1, 2}. An
// index outside the list changes nothing.
QList<int> recalculate(QList<IndicatorRow>& rows, int changed)
{
    QList<int> done;
    if (changed < 0 || changed >= rows.size())
        return done;
    QList<int> pending{changed};
    while (!pending.isEmpty()) {
        const QString name = rows[pending.takeFirst()].name;
        for (int i = 0; i < rows.size(); ++i) {
            // The changed row is skipped even when a formula chain leads back to it, so the value
            // just entered is not overwritten.
            if (i == changed || done.contains(i) || !Formula::refersTo(rows[i].calcStr, name))
                continue;
            // The map is built anew for each formula so that it holds the results already set in
            // this run.
            rows[i].value = Formula::indicatorResultText(rows[i].calcStr, valueMap(rows), rows[i].formatStr);
            done.append(i);
            pending.append(i);
        }
    }
    return done;
}

} // namespace Indicator
