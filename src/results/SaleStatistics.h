#pragma once

#include "data/RowSet.h"
#include "widgets/GridColumns.h"

#include <QList>
#include <QString>

#include <optional>

// The sales statistics ("成交统计"): the lots sold, counted once each by their current result, grouped
// by one or two keys from a fixed list, with their count, hammer total and service fees.
namespace SaleStatistics {

enum class Key
{
    Year,
    Quarter,
    LotType,
    Buyer,
    Announcement,
    Consignor,
};

struct KeyInfo
{
    QString label;      // 年度 …: the column's title and its name in the result
    QString column;     // the V_Sale column
    int width = 50;     // grid column width
    QString button;     // "分年度" …: the choice's caption (the title takes it without "分")
    bool level1 = true; // offered as the first key (the quarter is not)
};
const KeyInfo& info(Key key);
QList<Key> level1Keys();
QList<Key> level2Keys(); // after "不分类" (no second key)

// "按[年度]和[季度]统计的土地成交信息" / "按[年度]统计的土地成交信息".
QString title(Key level1, std::optional<Key> level2);

// The names of the value columns, as the chart's value choice lists them.
inline const QString kCount = QStringLiteral("宗数");
inline const QString kHammer = QStringLiteral("成交总金额_万");
inline const QString kFees = QStringLiteral("服务费_元");

// The grouped query. Column names come from the fixed list only; nothing typed reaches the SQL. Sums are
// exact: each amount becomes whole 1/10000 yuan in the query and the groups add integers, a missing
// fee counting 0.
QString sql(Key level1, std::optional<Key> level2);
// Columns: the key labels, then 宗数 (count), 成交总金额_万 (万元) and 服务费_元 (yuan) as exact amounts.
// False when the keys are the same (nothing read) or the query fails.
bool load(Key level1, std::optional<Key> level2, RowSet& out, QString* error = nullptr);
QList<ColumnSpec> columns(Key level1, std::optional<Key> level2);

// The chart's label of a result row: the level-1 value directly followed by the level-2 value, lot
// types by their names.
QString pointLabel(const RowSet& rows, int row, Key level1, std::optional<Key> level2);

} // namespace SaleStatistics
