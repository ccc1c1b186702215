/*
 * Holds query results as a table for Qt views, turning stored values into text, alignment, colours
 * and footers through column specs. A change of specs or rows first maps spec columns to positions
 * in the row set, then computes the footers from that map, and announces them once the reset has
 * ended. Reads of a cell by spec column go through the same map, so a missing field or a short row
 * reads as null. Sorting builds a permutation from precomputed keys, physically moves the rows and
 * then re-points persistent indexes.
 */
#include "widgets/RowSetModel.h"

#include "common/NumberFormat.h"

#include <QCollator>
#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <vector>

namespace {
// One shared null value gives functions that return a const reference something lasting to refer
// to when there is no cell.
const QVariant& nullValue()
{
    static const QVariant v;
    return v;
}

// Bool counts as integral here, so valuesEqual() matches true with 1; isNumber() takes it out
// again for sums, alignment and numeric sorting.
bool isIntegral(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// Pick-list keys and lookups compare the value's text; booleans read as 0/1 like the database's.
QString keyText(const QVariant& v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return v.toString();
}

// Tries the stored types first, then text from the most specific pattern to the plain date. A date
// without a time becomes the start of that day. Text that fits no pattern gives an invalid result,
// which formatValue() takes as a sign to show the value as it is.
QDateTime toDateTime(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return v.toDateTime();
    case QMetaType::QDate:
        return v.toDate().startOfDay();
    default:
        break;
    }
    const QString s = v.toString().trimmed();
    QDateTime dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime::fromString(s, Qt::ISODate);
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(s, QStringLiteral("yyyy-MM-dd"));
        if (d.isValid())
            dt = d.startOfDay();
    }
    return dt;
}

// The value of a numeric variant without the general conversion machinery: the SQLite driver hands
// back qlonglong and double, and sorting and sums read every row.
double numberOf(const QVariant& v)
{
    // The casts are valid only because the type id has been matched first: constData() points at
    // an object of exactly that type. An integer beyond 2^53 may be rounded on its way to double.
    switch (v.typeId()) {
    case QMetaType::Double:
        return *static_cast<const double*>(v.constData());
    case QMetaType::LongLong:
        return double(*static_cast<const qlonglong*>(v.constData()));
    case QMetaType::Int:
        return *static_cast<const int*>(v.constData());
    default:
        return v.toDouble();
    }
}

// Accepts real numbers and text that reads as one, so " 12.50 " gives 12.5 while "1,234", an empty
// text, a bool and a null all fail. `out` is written only on success, so callers keep their own
// value otherwise.
bool toNumber(const QVariant& v, double* out)
{
    if (RowSetModel::isNumber(v)) {
        *out = numberOf(v);
        return true;
    }
    if (v.typeId() != QMetaType::QString)
        return false;
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    if (ok)
        *out = d;
    return ok;
}

// The sum of an amount column, each stored value taken as an exact amount in `unit`. Empty when a
// value is out of range or the total overflows.
QString exactSum(const RowSet& data, int src, MoneyUnit unit, const QString& pattern)
{
    // With src at -1 the loop is skipped and the untouched starting sum is formatted.
    Money sum;
    if (src >= 0) {
        for (const QList<QVariant>& row : data.rows) {
            double d = 0;
            // A missing or non-numeric cell adds nothing, unlike an amount that cannot be
            // represented, which blanks the whole footer below instead of showing a partial total.
            if (src >= row.size() || !toNumber(row[src], &d))
                continue;
            const std::optional<Money> amount = Money::from(d, unit);
            const std::optional<Money> next = amount ? checkedSum(sum, *amount) : std::nullopt;
            if (!next)
                return {};
            sum = *next;
        }
    }
    if (!pattern.isEmpty())
        return sum.format(pattern, unit);
    return sum.format(unit == MoneyUnit::Wan ? QStringLiteral("0.########") : QStringLiteral("0.####"), unit);
}

// A null equals only another null, not an empty text. Integers are compared as 64-bit values,
// because 9007199254740992 and 9007199254740993 would be the same double. If at least one side is
// a number the other may be numeric text, so 5 matches "5.0"; two texts are compared literally, so
// "5" does not match "5.0".
bool valuesEqual(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    if (isIntegral(a) && isIntegral(b))
        return a.toLongLong() == b.toLongLong();
    if (RowSetModel::isNumber(a) || RowSetModel::isNumber(b)) {
        double x = 0, y = 0;
        if (toNumber(a, &x) && toNumber(b, &y))
            return x == y;
    }
    return a.toString() == b.toString();
}

// Texts made only of characters that collate as one weight each, without accents (ASCII, Han
// ideographs, CJK and full-width punctuation), compare under the collator exactly as the strings of
// their characters' ranks compare. Ranking the few distinct characters of a column with the collator
// and comparing rank strings is several times faster than full ICU sort keys for 100,000 rows.
bool isSingleWeightChar(char16_t c)
{
    // One character outside these ranges, such as an accented letter or a tab, sends the whole
    // column to the full sort keys in sort(). A range may be added only if its characters meet the
    // condition above, or the two paths would order texts differently.
    return (c >= 0x20 && c <= 0x7E) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x3000 && c <= 0x3011) || (c >= 0x3014 && c <= 0x301F) || (c >= 0xFF01 && c <= 0xFF5E) ||
           c == 0x00B7 || c == 0x00D7 || c == 0x2014 || c == 0x2018 || c == 0x2019 || c == 0x201C || c == 0x201D ||
           (c >= 0xFFE0 && c <= 0xFFE6);
}

// All keys of a column in one buffer: key i is bytes [offsets[i], offsets[i + 1]), two per character,
// big-endian, so that comparing bytes compares ranks.
struct RankKeys
{
    std::vector<unsigned char> bytes;
    // Holds one entry more than there are keys, so that the last key also has an end offset.
    std::vector<size_t> offsets;

    // Compares the common length first; if that is equal, the shorter key comes first, so "ab"
    // precedes "abc" and an empty text precedes any other. Equal keys give false both ways round,
    // which lets a stable sort keep their order. High byte first matters: rank 258 is stored as 01
    // 02 and rank 3 as 00 03, and with the bytes swapped 258 would come first.
    bool less(int a, int b) const
    {
        const size_t la = offsets[size_t(a) + 1] - offsets[size_t(a)];
        const size_t lb = offsets[size_t(b) + 1] - offsets[size_t(b)];
        const int c =
            std::memcmp(bytes.data() + offsets[size_t(a)], bytes.data() + offsets[size_t(b)], std::min(la, lb));
        return c < 0 || (c == 0 && la < lb);
    }
};

// For the texts "b" and "Aa" under a collator that ignores case, the distinct characters sort as
// A, a, b and get ranks 1, 1 and 2. The keys become 00 02 and 00 01 00 01, with offsets 0, 2 and
// 6, so "Aa" sorts before "b". When it returns false, `keys` is only partly filled and must not be
// used.
bool characterRankKeys(const std::vector<QStringView>& texts, const QCollator& collator, RankKeys& keys)
{
    // One pass over the strings copies their characters into the key buffer; the ranks are then
    // written over them in place, on contiguous memory.
    size_t total = 0;
    for (QStringView t : texts)
        total += size_t(t.size());
    std::vector<char16_t> units(total);
    keys.offsets.resize(texts.size() + 1);
    std::vector<quint16> rank(0x10000, 0);
    std::vector<char16_t> distinct;
    size_t pos = 0;
    for (size_t i = 0; i < texts.size(); ++i) {
        keys.offsets[i] = pos * 2;
        for (QChar qc : texts[i]) {
            const char16_t c = qc.unicode();
            units[pos++] = c;
            if (rank[c])
                continue;
            if (!isSingleWeightChar(c))
                return false;
            // At this stage 1 merely marks the character as seen, so that it enters `distinct`
            // once; the real rank replaces it after sorting.
            rank[c] = 1;
            distinct.push_back(c);
        }
    }
    keys.offsets[texts.size()] = pos * 2;
    std::sort(distinct.begin(), distinct.end(),
              [&](char16_t a, char16_t b) { return collator.compare(QStringView(&a, 1), QStringView(&b, 1)) < 0; });
    // Characters the collator cannot tell apart (a and A) share a rank.
    quint16 next = 0;
    for (size_t i = 0; i < distinct.size(); ++i) {
        // Comparing with the previous character is enough, since sorting has put characters that
        // collate equal next to each other.
        if (i == 0 || collator.compare(QStringView(&distinct[i - 1], 1), QStringView(&distinct[i], 1)) != 0)
            ++next;
        rank[distinct[i]] = next;
    }
    keys.bytes.resize(total * 2);
    unsigned char* out = keys.bytes.data();
    for (size_t k = 0; k < total; ++k) {
        const quint16 r = rank[units[k]];
        out[2 * k] = static_cast<unsigned char>(r >> 8);
        out[2 * k + 1] = static_cast<unsigned char>(r & 0xFF);
    }
    return true;
}
} // namespace

RowSetModel::RowSetModel(QObject* parent) : QAbstractTableModel(parent) {}

// A null of a numeric type is not a number, so it is left out of sums and grouped with the empty
// values when sorting. Bool is excluded too, so a column of booleans sorts by its text.
bool RowSetModel::isNumber(const QVariant& v)
{
    if (v.isNull())
        return false;
    const int t = v.typeId();
    return t == QMetaType::Double || t == QMetaType::Float || (isIntegral(v) && t != QMetaType::Bool);
}

void RowSetModel::setColumns(const QList<ColumnSpec>& columns)
{
    beginResetModel();
    m_specs = columns;
    m_autoColumns = columns.isEmpty();
    // The remembered sort column is an index into the old specs and would point at an unrelated
    // column now. The rows themselves stay in their present order.
    m_sortColumn = -1;
    // The mapping must come before the footers, which read both the specs and the source
    // positions.
    mapColumns();
    computeFooters();
    endResetModel();
    emit footersChanged();
}

int RowSetModel::columnOf(const QString& field) const
{
    // Field names match without regard to case; if two specs show the same field, the first one
    // wins.
    for (int i = 0; i < m_specs.size(); ++i)
        if (m_specs[i].field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void RowSetModel::setRowSet(RowSet rowSet)
{
    beginResetModel();
    m_data = std::move(rowSet);
    m_loaded = true;
    // New rows arrive in their own order, so no column counts as sorted until sort() is called
    // again.
    m_sortColumn = -1;
    mapColumns();
    computeFooters();
    endResetModel();
    emit footersChanged();
}

void RowSetModel::clear()
{
    beginResetModel();
    m_data = RowSet();
    m_loaded = false;
    m_sortColumn = -1;
    // Explicit specs survive and their footers are recomputed over no rows; automatic columns are
    // rebuilt from the now empty row set.
    mapColumns();
    computeFooters();
    endResetModel();
    emit footersChanged();
}

// Has to run after each change of specs or row set, so that m_source keeps exactly one entry per
// spec. Looking the names up once here spares each cell access a search by name.
void RowSetModel::mapColumns()
{
    if (m_autoColumns) {
        m_specs.clear();
        for (const QString& name : std::as_const(m_data.columns))
            m_specs.append(ColumnSpec::text(name, name));
    }
    m_source.resize(m_specs.size());
    for (int i = 0; i < m_specs.size(); ++i)
        m_source[i] = m_data.columnIndex(m_specs[i].field);
}

void RowSetModel::computeFooters()
{
    m_footers = QStringList(m_specs.size(), QString());
    for (int c = 0; c < m_specs.size(); ++c) {
        const ColumnSpec& spec = m_specs[c];
        switch (spec.footer) {
        case FooterKind::None:
            break;
        case FooterKind::Text:
            m_footers[c] = spec.footerText;
            break;
        case FooterKind::Count:
            m_footers[c] = spec.footerFormat.isEmpty() ? QString::number(m_data.rowCount())
                                                       : FormatFloat(spec.footerFormat, double(m_data.rowCount()));
            break;
        case FooterKind::Sum: {
            // A sum without a footer pattern of its own borrows the column's number format, so the
            // total looks like the cells above it.
            const QString& pattern = spec.footerFormat.isEmpty() ? spec.format : spec.footerFormat;
            const int src = m_source[c];
            if (spec.moneyUnit) {
                m_footers[c] = exactSum(m_data, src, *spec.moneyUnit, pattern);
                break;
            }
            double sum = 0;
            if (src >= 0) {
                for (const QList<QVariant>& row : std::as_const(m_data.rows)) {
                    double d = 0;
                    // Short rows and values that are not numeric are skipped, so one stray text
                    // does not spoil the total.
                    if (src < row.size() && toNumber(row[src], &d))
                        sum += d;
                }
            }
            // Fifteen significant digits hide the noise of binary addition: 0.1 + 0.2 shows as
            // 0.3, not 0.30000000000000004.
            m_footers[c] = pattern.isEmpty() ? QString::number(sum, 'g', 15) : FormatFloat(pattern, sum);
            break;
        }
        }
    }
}

int RowSetModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent means a cell, and cells of a table have no children; Qt's item model
    // convention asks for 0 there.
    return parent.isValid() ? 0 : m_data.rowCount();
}

int RowSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_specs.size());
}

// The returned reference points into the row storage and holds only until the rows are changed or
// replaced. Callers need no range checks of their own, since a bad position, an unmapped column or
// a short row yields the shared null.
const QVariant& RowSetModel::cell(int row, int column) const
{
    if (row < 0 || row >= m_data.rows.size() || column < 0 || column >= m_source.size())
        return nullValue();
    const int src = m_source[column];
    const QList<QVariant>& r = m_data.rows[row];
    if (src < 0 || src >= r.size())
        return nullValue();
    return r[src];
}

// The steps run in order of precedence. A pick list decides alone, and a key it lacks shows as
// blank instead of exposing the code. A number format or date pattern that cannot read the value
// lets it fall through, so a text such as "n/a" in a formatted column still appears as "n/a".
QString RowSetModel::formatValue(const ColumnSpec& spec, const QVariant& v)
{
    if (!spec.pickList.isEmpty()) {
        if (v.isNull())
            return {};
        const QString key = keyText(v);
        for (const PickItem& item : spec.pickList)
            if (item.key == key)
                return item.text;
        return {};
    }
    if (v.isNull())
        return {};
    if (!spec.format.isEmpty()) {
        double d = 0;
        if (toNumber(v, &d))
            return FormatFloat(spec.format, d);
    }
    if (!spec.dateFormat.isEmpty()) {
        const QDateTime dt = toDateTime(v);
        if (dt.isValid())
            return dt.toString(spec.dateFormat);
    }
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

QString RowSetModel::displayText(int row, int column) const
{
    if (column < 0 || column >= m_specs.size())
        return {};
    return formatValue(m_specs[column], cell(row, column));
}

// Pick-list columns are refused even when they store numbers, because the number is a key while
// the user sees the item's text. On false `out` is left untouched.
bool RowSetModel::numberValue(int row, int column, double* out) const
{
    if (column < 0 || column >= m_specs.size() || !m_specs[column].pickList.isEmpty())
        return false;
    const QVariant& v = cell(row, column);
    if (isNumber(v)) {
        *out = numberOf(v);
        return true;
    }
    // A formatted column holds numbers even where the database handed back text.
    return !m_specs[column].format.isEmpty() && toNumber(v, out);
}

QVariant RowSetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return displayText(index.row(), index.column());
    case RawValueRole:
        return cell(index.row(), index.column());
    case Qt::TextAlignmentRole: {
        const ColumnSpec& spec = m_specs[index.column()];
        Qt::Alignment a = spec.alignment;
        // The spec's own alignment wins. Without one, a column with a number format is
        // right-aligned throughout, empty cells included, while an unformatted column decides cell
        // by cell from the value's type.
        if (!(a & Qt::AlignHorizontal_Mask)) {
            const bool numeric =
                spec.pickList.isEmpty() && (!spec.format.isEmpty() || isNumber(cell(index.row(), index.column())));
            a |= numeric ? Qt::AlignRight : Qt::AlignLeft;
        }
        if (!(a & Qt::AlignVertical_Mask))
            a |= Qt::AlignVCenter;
        return QVariant::fromValue(a);
    }
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
        // The callback runs for both roles, so background and text colour are derived from the
        // same answer. A background of RGB 255, 192, 203 has lightness 223 and gets black text; at
        // 128 or below the text is white.
        const QColor back = m_rowColor ? m_rowColor(*this, index.row()) : QColor();
        if (!back.isValid())
            return {};
        // A light status colour under a dark skin's light text would be unreadable.
        if (role == Qt::ForegroundRole)
            return QColor(back.lightness() > 128 ? Qt::black : Qt::white);
        return back;
    }
    default:
        return {};
    }
}

// The field is looked up in the row set, not the specs, so a value that no column shows can be
// changed as well.
bool RowSetModel::setValue(int row, const QString& field, const QVariant& value)
{
    const int src = m_data.columnIndex(field);
    if (row < 0 || row >= m_data.rowCount() || src < 0 || src >= m_data.rows[row].size())
        return false;
    m_data.rows[row][src] = value;
    computeFooters();
    // The whole row is reported, not one cell, because the row colour callback may depend on the
    // changed value.
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    emit footersChanged();
    return true;
}

void RowSetModel::setRowColor(RowColor color)
{
    m_rowColor = std::move(color);
    // An empty model has no cells to span with valid indexes, so nothing is emitted; the colours
    // are asked for when rows arrive.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::BackgroundRole, Qt::ForegroundRole});
}

QVariant RowSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (section < 0 || section >= m_specs.size())
        return {};
    const ColumnSpec& spec = m_specs[section];
    const QString caption = spec.caption.isEmpty() ? spec.field : spec.caption;
    // replace() works in place, hence the copy: the caption itself must keep its "|" for
    // CaptionRole.
    if (role == Qt::DisplayRole)
        return QString(caption).replace(QLatin1Char('|'), QLatin1Char('\n'));
    if (role == CaptionRole)
        return caption;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return {};
}

QVariant RowSetModel::value(int row, int column) const
{
    return cell(row, column);
}

QVariant RowSetModel::value(int row, const QString& field) const
{
    return m_data.value(row, field);
}

// A negative `from` starts at row 0. To walk through all matches, pass the last result plus one.
// Searching for a null value finds the first null cell, as valuesEqual() defines it.
int RowSetModel::findRow(const QString& field, const QVariant& value, int from) const
{
    const int src = m_data.columnIndex(field);
    if (src < 0)
        return -1;
    for (int r = std::max(0, from); r < m_data.rowCount(); ++r) {
        const QList<QVariant>& row = m_data.rows[r];
        if (src < row.size() && valuesEqual(row[src], value))
            return r;
    }
    return -1;
}

bool RowSetModel::hasFooter() const
{
    return std::any_of(m_specs.cbegin(), m_specs.cend(),
                       [](const ColumnSpec& s) { return s.footer != FooterKind::None; });
}

QString RowSetModel::footerText(int column) const
{
    return column >= 0 && column < m_footers.size() ? m_footers[column] : QString();
}

void RowSetModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= m_specs.size())
        return;
    // Recorded before the early return, so the column counts as sorted even when there are too few
    // rows to rearrange or its field is missing.
    m_sortColumn = column;
    m_sortOrder = order;
    const int n = m_data.rowCount();
    const int src = m_source[column];
    if (n < 2 || src < 0)
        return;

    const size_t count = static_cast<size_t>(n);
    // perm[new position] = old row. It starts as the present order, which the stable text sorts
    // rely on for ties.
    std::vector<int> perm(count, 0);
    std::iota(perm.begin(), perm.end(), 0);
    const auto valueAt = [&](int r) -> const QVariant& {
        const QList<QVariant>& row = m_data.rows[r];
        return src < row.size() ? row[src] : nullValue();
    };

    // Keys are computed once; the comparisons then touch only plain numbers or byte strings.
    // Descending order compares the other way round, so that equal rows keep their present order.
    // Rows are separate heap blocks: each pass over them costs cache misses, so passes are few.
    const bool asc = order == Qt::AscendingOrder;
    std::vector<std::pair<double, int>> keyed; // (number, row) for a numeric column
    keyed.reserve(count);
    std::vector<int> empty;
    bool numeric = true;
    // One value that is neither null nor a number, even the text "12", makes the whole column sort
    // as text. The partly filled `keyed` and `empty` are then ignored, and the text branch reads
    // the rows afresh.
    for (int r = 0; r < n; ++r) {
        const QVariant& v = valueAt(r);
        if (v.isNull()) {
            empty.push_back(r);
        } else if (isNumber(v)) {
            keyed.emplace_back(numberOf(v), r);
        } else {
            numeric = false;
            break;
        }
    }
    if (numeric && keyed.empty())
        return; // nothing but empty values
    if (numeric) {
        // Empty values sort below every number. The pairs arrive in row order, so equal keys stay in it.
        if (asc)
            std::stable_sort(keyed.begin(), keyed.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
        else
            std::stable_sort(keyed.begin(), keyed.end(),
                             [](const auto& a, const auto& b) { return a.first > b.first; });
        // For the values 5, null, 2 in rows 0 to 2, `keyed` holds (5, 0) and (2, 2) and `empty`
        // holds row 1. Ascending gives perm 1, 2, 0; descending gives 0, 2, 1, with the empty row
        // last.
        size_t i = 0;
        if (asc)
            for (int r : empty)
                perm[i++] = r;
        for (const auto& k : keyed)
            perm[i++] = k.second;
        if (!asc)
            for (int r : empty)
                perm[i++] = r;
    } else {
        // Both text paths below use this one collator, so they agree on what counts as equal. With
        // case ignored, "a" and "A" tie and keep their present order.
        QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        // Views into the rows' own strings; only values of other types are converted (and kept).
        std::vector<QString> converted;
        converted.reserve(count);
        std::vector<QStringView> texts;
        texts.reserve(count);
        for (int r = 0; r < n; ++r) {
            const QVariant& v = valueAt(r);
            // The views borrow character data from the rows and from `converted`, so neither may
            // change until the keys are built.
            if (v.typeId() == QMetaType::QString) {
                texts.emplace_back(*static_cast<const QString*>(v.constData()));
            } else {
                // Nulls become empty texts, which puts them first when ascending and last when
                // descending, as in the numeric branch.
                converted.push_back(v.isNull() ? QString() : v.toString());
                texts.emplace_back(converted.back());
            }
        }
        RankKeys rankKeys;
        if (characterRankKeys(texts, collator, rankKeys)) {
            // Descending swaps the arguments instead of negating the result: a negated `less`
            // would claim that equal rows precede each other, which the standard sorts do not
            // allow.
            const auto less = [&](int a, int b) { return rankKeys.less(a, b); };
            if (asc)
                std::stable_sort(perm.begin(), perm.end(), less);
            else
                std::stable_sort(perm.begin(), perm.end(), [&](int a, int b) { return less(b, a); });
        } else {
            std::vector<QCollatorSortKey> keys;
            keys.reserve(count);
            for (QStringView t : texts)
                keys.push_back(collator.sortKey(t.toString()));
            const auto less = [&](int a, int b) { return keys[size_t(a)].compare(keys[size_t(b)]) < 0; };
            if (asc)
                std::stable_sort(perm.begin(), perm.end(), less);
            else
                std::stable_sort(perm.begin(), perm.end(), [&](int a, int b) { return less(b, a); });
        }
    }

    // Must be emitted before any row moves, so that views can take note of their positions. The
    // early returns above all come earlier, so this signal is matched by layoutChanged at the end.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> newRowOf(count);
    QList<QList<QVariant>> sorted;
    sorted.reserve(n);
    for (int i = 0; i < n; ++i) {
        // Builds the inverse of perm. With perm 1, 2, 0 the old row 0 is now at 2, row 1 at 0 and
        // row 2 at 1.
        newRowOf[size_t(perm[size_t(i)])] = i;
        // perm names each old row exactly once, so no row is read after it has been moved from.
        sorted.append(std::move(m_data.rows[perm[size_t(i)]]));
    }
    m_data.rows = std::move(sorted);
    // These indexes still carry the old row numbers, since moving the data does not touch them.
    // They have to be re-pointed before layoutChanged, or selections and the current cell would
    // end up on other records.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& idx : before)
        after.append(index(newRowOf[size_t(idx.row())], idx.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
