/*
 * Groups the V_Sale rows that are current sales by one or two keys and shapes the result for a
 * grid and a chart. The query, the title, the grid columns and the chart labels look their keys up
 * through info(), and a key's label is the name that ties the query's alias to the grid column and
 * the chart text. load() runs the text from sql() and turns its integer sums back into amounts, so
 * it and sql() must agree on the unit of each sum.
 */
#include "results/SaleStatistics.h"

#include "data/LotTypes.h"
#include "common/Money.h"
#include "data/CurrentResult.h"

namespace SaleStatistics {

namespace {

// A row's position is the number of its Key, so a new key goes into the enum and into this table
// at the same place.
const KeyInfo kKeys[] = {
    {QStringLiteral("年度"), QStringLiteral("SaleYear"), 50, QStringLiteral("分年度"), true},
    {QStringLiteral("季度"), QStringLiteral("SaleQuarter"), 50, QStringLiteral("分季度"), false},
    {QStringLiteral("拍品类型"), QStringLiteral("ResType"), 50, QStringLiteral("分拍品类型"), true},
    {QStringLiteral("竞得人"), QStringLiteral("DvpName"), 100, QStringLiteral("分竟得人"), true},
    {QStringLiteral("交易公告"), QStringLiteral("PubCode"), 80, QStringLiteral("分交易公告"), true},
    {QStringLiteral("提供方"), QStringLiteral("ProvName"), 100, QStringLiteral("分提供方"), true},
};

// Nothing is escaped, so a name must not contain a double quote; the fixed labels do not.
QString quoted(const QString& name)
{
    return u'"' + name + u'"';
}

// An amount column as whole units, rounded half away from zero as Money rounds; NULL counts 0.
QString units(const QString& column, qint64 perUnit)
{
    // Rounding happens per sale, before the Sum, so the group adds integers. With units of 1/10000
    // yuan, 1.5 wan becomes 150000000 and a fee of 12.34 yuan becomes 123400.
    return QStringLiteral("Cast(Round(Coalesce(V.%1,0)*%2) as Integer)").arg(column).arg(perUnit);
}

QString keyText(const RowSet& rows, int row, Key key)
{
    const QVariant v = rows.value(row, info(key).label);
    // A sale without a lot type gets an empty text; toInt() would turn the NULL into type 0.
    if (key == Key::LotType)
        return v.isNull() ? QString() : LotTypes::name(v.toInt(), LotTypes::Labels::Full);
    return v.toString();
}

} // namespace

const KeyInfo& info(Key key)
{
    // The index is not checked, so the value has to be one of the enum's.
    return kKeys[int(key)];
}

QList<Key> level1Keys()
{
    return {Key::Year, Key::LotType, Key::Buyer, Key::Announcement, Key::Consignor};
}

QList<Key> level2Keys()
{
    return {Key::Year, Key::Quarter, Key::LotType, Key::Buyer, Key::Announcement, Key::Consignor};
}

QString title(Key level1, std::optional<Key> level2)
{
    // mid(1) drops the first character of the button caption, so "分年度" gives "按[年度]".
    QString t = QStringLiteral("按[") + info(level1).button.mid(1) + u']';
    if (level2)
        t += QStringLiteral("和[") + info(*level2).button.mid(1) + u']';
    return t + QStringLiteral("统计的土地成交信息");
}

QString sql(Key level1, std::optional<Key> level2)
{
    QStringList keys{QStringLiteral("V.") + info(level1).column};
    QString select = keys[0] + QStringLiteral(" as ") + quoted(info(level1).label);
    if (level2) {
        keys << QStringLiteral("V.") + info(*level2).column;
        select += QStringLiteral(", ") + keys[1] + QStringLiteral(" as ") + quoted(info(*level2).label);
    }
    // Group and order use the same expressions, so the rows come out sorted by the first key, then
    // the second.
    const QString groups = keys.join(QStringLiteral(", "));
    // Both fee columns are turned into units separately before they are added, so a NULL in one
    // does not wipe out the other.
    return QStringLiteral("Select ") + select + QStringLiteral(", Count(*) as ") + quoted(kCount) +
           QStringLiteral(", Sum(") + units(QStringLiteral("Total"), Money::kUnitsPerWan) + QStringLiteral(") as ") +
           quoted(kHammer) + QStringLiteral(", Sum(") + units(QStringLiteral("DVPCustTotal"), Money::kUnitsPerYuan) +
           QStringLiteral("+") + units(QStringLiteral("PRVCustTotal"), Money::kUnitsPerYuan) + QStringLiteral(") as ") +
           quoted(kFees) + QStringLiteral(" from V_Sale V where ") +
           CurrentResult::isCurrentSaleCondition(QStringLiteral("V")) + QStringLiteral(" group by ") + groups +
           QStringLiteral(" order by ") + groups;
}

bool load(Key level1, std::optional<Key> level2, RowSet& out, QString* error)
{
    // The same key twice would give two columns with one label, which the lookup by name could not
    // tell apart. The error text stays untouched here.
    if (level2 && *level2 == level1)
        return false;
    // Filled locally and moved at the end, so a failed query leaves the caller's rows as they
    // were.
    RowSet rs;
    if (!Db::load(rs, sql(level1, level2), {}, error))
        return false;
    // Whole units back into amounts; the grid's exact footers then add them without drift.
    const int hammer = rs.columnIndex(kHammer);
    const int fees = rs.columnIndex(kFees);
    for (QList<QVariant>& r : rs.rows) {
        // Reverses units(): 150000000 comes back as 1.5 wan. A sum that checkedUnits gives no
        // value for is shown as zero.
        r[hammer] = Money::checkedUnits(r[hammer].toLongLong()).value_or(Money()).toWan();
        r[fees] = Money::checkedUnits(r[fees].toLongLong()).value_or(Money()).toYuan();
    }
    out = std::move(rs);
    return true;
}

QList<ColumnSpec> columns(Key level1, std::optional<Key> level2)
{
    QList<ColumnSpec> cols;
    for (const std::optional<Key>& k : {std::optional<Key>(level1), level2}) {
        if (!k)
            continue;
        const KeyInfo& i = info(*k);
        // Lot types arrive as numbers, so their column carries the list of names to show instead.
        ColumnSpec c = *k == Key::LotType ? ColumnSpec::picked(i.label, i.label,
                                                               ColumnSpec::indexedPickList(LotTypes::names(LotTypes::Labels::Full)), i.width)
                                          : ColumnSpec::text(i.label, i.label, i.width);
        cols << c;
    }
    if (!cols.isEmpty())
        cols.first().textFooter(QStringLiteral("合计"));
    cols << ColumnSpec::number(kCount, QStringLiteral("宗数"), QStringLiteral("0"), 80).sumFooter(QStringLiteral("0"))
         << ColumnSpec::number(kHammer, QStringLiteral("成交总金额(万)"), QStringLiteral("0.0000"), 100)
                .moneySumFooter(MoneyUnit::Wan, QStringLiteral("0.0000"))
         << ColumnSpec::number(kFees, QStringLiteral("服务费(元)"), QStringLiteral("0.00"), 70)
                .moneySumFooter(MoneyUnit::Yuan, QStringLiteral("0.00"));
    return cols;
}

QString pointLabel(const RowSet& rows, int row, Key level1, std::optional<Key> level2)
{
    // No separator goes between the two values, and a NULL key adds nothing to the label.
    QString label = keyText(rows, row, level1);
    if (level2)
        label += keyText(rows, row, *level2);
    return label;
}

} // namespace SaleStatistics
