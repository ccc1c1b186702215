#pragma once

#include "data/RowSet.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// One row of a lot's indicator grid and of TResPara: the value with a copy of its definition as it
// was when the template was applied. Every field is text, as TResPara keeps it.
struct IndicatorRow
{
    QString name;      // ParaName
    QString kind;      // ParaType: "文本", "数值" or "日期"
    QString value;     // ParaValue, as shown
    QString formatStr; // number mask or date format
    QString unit;
    QString defaultSelect; // ";"-separated choices
    QString hisSelect;     // "0" / "1"
    QString calcStr;       // formula over "[" + name + "]"
    QString noNull;        // "0" / "1"

    bool operator==(const IndicatorRow&) const = default;
};

// The rules of a lot's extended indicators: applying a template, filling formulas, the required
// check and replacing the stored rows.
namespace Indicator {

// How a row's value is edited in the grid.
enum class EditorKind
{
    Number,  // masked edit with numberMask()
    Date,    // date picker with dateFormat()
    Choices, // drop-down of choices()
    History, // drop-down of the values stored before for the same name
    Text,    // plain edit without mask
};
EditorKind editorKind(const IndicatorRow& row);

// The grid's kind text of a definition's PropertyType: "文本", "数值", "日期".
QString kindText(int propertyType);
// The mask of a number row: its format, or "9999999999" when it has none (or a format that is no
// number mask, such as a date format).
QString numberMask(const QString& formatStr);
// The display format of a date row: its format, or "yyyy-MM-dd".
QString dateFormat(const QString& formatStr);
// The choices of a text row, "东;西;南;北" -> 东, 西, 南, 北 (empty pieces dropped).
QStringList choices(const QString& defaultSelect);

// The grid rows for a template's definitions (a loadDefinitions RowSet): one per definition in
// order, each keeping the value of the row of `current` with the same name and empty otherwise.
QList<IndicatorRow> applyTemplate(const RowSet& definitions, const QList<IndicatorRow>& current);

// The rows stored for a lot, in the order they were written.
bool loadLotRows(qint64 resId, QList<IndicatorRow>& out, QString* error = nullptr);
// Deletes the lot's TResPara rows and writes `rows` (rows without a name are skipped). Runs in the
// caller's transaction.
bool replaceLotRows(qint64 resId, const QList<IndicatorRow>& rows, QString* error = nullptr);
// The distinct non-empty values stored for an indicator name over all lots, sorted.
bool historyValues(const QString& name, QStringList& out, QString* error = nullptr);

// The first row with a name, required flag "1" and an empty value; -1 when every required row is filled.
int firstMissingRequired(const QList<IndicatorRow>& rows);
// "扩展参数：" + name + "必须填写字段！"
QString requiredMessage(const QString& name);

// name -> value of every named row.
QHash<QString, QString> valueMap(const QList<IndicatorRow>& rows);
// After row `changed` got a new value: every row whose formula refers to it gets its formula's result
// (formatted by its own format), and rows referring to those follow; each row is computed at most
// once, so formulas that refer to each other end. Returns the rows whose value was set.
QList<int> recalculate(QList<IndicatorRow>& rows, int changed);

} // namespace Indicator
