/*
 * Holds a working copy of child rows, marks what is done to them and turns the marks into SQL when
 * the parent is saved. load() keeps the rows as the baseline and cancel() builds the entries from
 * it; setValue(), append() and remove() then leave their marks in the entries and in the list of
 * deleted keys. write() sends the marks to the database without clearing them, and
 * acceptChanges(), called after the commit, makes the current rows the new baseline.
 */
#include "widgets/ChildBatch.h"

#include <QRegularExpression>

#include <algorithm>

namespace {
// Table and column names come from code, never from input, but they are spliced into the statement
// text, so anything that is not a plain identifier is refused.
bool isIdentifier(const QString& name)
{
    // Compiled on first use and kept. An empty name fails too, because the first character class
    // needs one character.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

// Returns false in every case, so a caller can report and leave in one statement; a null `error`
// drops the text.
bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}
} // namespace

ChildBatch::ChildBatch(const QString& keyColumn) : m_key(keyColumn) {}

void ChildBatch::load(RowSet rows)
{
    m_loaded = std::move(rows);
    cancel();
}

// Columns that setValue() added since the baseline disappear here as well, since the column list
// is taken from it again.
void ChildBatch::cancel()
{
    m_columns = m_loaded.columns;
    m_entries.clear();
    m_entries.reserve(m_loaded.rows.size());
    for (const QList<QVariant>& row : std::as_const(m_loaded.rows)) {
        Entry e;
        e.values = row;
        // Keeps the rule that an entry has one value per column: a shorter row is filled with
        // invalid variants, so indexing by column number stays in range.
        e.values.resize(m_columns.size());
        m_entries.append(std::move(e));
    }
    m_deletedIds.clear();
}

// Names match without regard to case. With `add`, an unknown column goes to the end and every
// entry grows with it, so column numbers already stored in `changed` stay right.
int ChildBatch::columnIndex(const QString& name, bool add)
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    if (!add)
        return -1;
    m_columns.append(name);
    for (Entry& e : m_entries)
        e.values.resize(m_columns.size());
    return int(m_columns.size()) - 1;
}

// Repeats the search because columnIndex() is not const. An unknown column or a row out of range
// gives an invalid variant.
QVariant ChildBatch::value(int row, const QString& column) const
{
    if (row < 0 || row >= m_entries.size())
        return {};
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].compare(column, Qt::CaseInsensitive) == 0)
            return m_entries[row].values.value(i);
    return {};
}

RowSet ChildBatch::rows() const
{
    RowSet out;
    out.columns = m_columns;
    out.rows.reserve(m_entries.size());
    for (const Entry& e : m_entries)
        out.rows.append(e.values);
    return out;
}

int ChildBatch::append(const QVariantMap& values)
{
    Entry e;
    e.state = State::Inserted;
    // The entry has to be in the list before setValue() runs, which finds it by row number and may
    // widen all entries for a new column.
    m_entries.append(e);
    const int row = int(m_entries.size()) - 1;
    m_entries[row].values.resize(m_columns.size());
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        setValue(row, it.key(), it.value());
    return row;
}

// Setting a value marks the column as changed even if the value is the same as before. An inserted
// row stays Inserted, so it is written by one INSERT.
void ChildBatch::setValue(int row, const QString& column, const QVariant& value)
{
    if (row < 0 || row >= m_entries.size())
        return;
    const int c = columnIndex(column, true);
    Entry& e = m_entries[row];
    e.values[c] = value;
    e.changed.insert(c);
    if (e.state == State::Unchanged)
        e.state = State::Modified;
}

// The rows behind the removed one move up by one number. An appended row was never stored under a
// key from here, so it leaves without a DELETE.
void ChildBatch::remove(int row)
{
    if (row < 0 || row >= m_entries.size())
        return;
    const Entry& e = m_entries[row];
    if (e.state != State::Inserted) {
        const int k = columnIndex(m_key, false);
        if (k >= 0 && !e.values[k].isNull())
            m_deletedIds.append(e.values[k]);
    }
    m_entries.removeAt(row);
}

// Removed rows are no longer among the entries, so their keys are looked at first. Appending a row
// and removing it again leaves no change.
bool ChildBatch::hasChanges() const
{
    if (!m_deletedIds.isEmpty())
        return true;
    return std::any_of(m_entries.cbegin(), m_entries.cend(),
                       [](const Entry& e) { return e.state != State::Unchanged; });
}

bool ChildBatch::isNew(int row) const
{
    return row >= 0 && row < m_entries.size() && m_entries[row].state == State::Inserted;
}

bool ChildBatch::write(const QString& table, const QString& parentColumn, qint64 parentId, QString* error,
                       const QSqlDatabase& db)
{
    // Names are checked before the first statement runs, so a bad one fails with nothing written.
    if (!isIdentifier(table) || !isIdentifier(parentColumn) || !isIdentifier(m_key))
        return fail(error, QStringLiteral("invalid table or column name"));
    for (const QString& c : std::as_const(m_columns))
        if (!isIdentifier(c))
            return fail(error, QStringLiteral("invalid column name: %1").arg(c));
    const int key = columnIndex(m_key, false);
    const int parent = columnIndex(parentColumn, false);

    for (const QVariant& id : std::as_const(m_deletedIds)) {
        if (!Db::exec(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ") + m_key + QStringLiteral("=?"),
                      {id}, error, nullptr, nullptr, db))
            return false;
    }

    // One pass in row order, so updates and inserts mix as the rows do. The ID from an earlier try
    // is dropped first, as that try may have been rolled back.
    for (Entry& e : m_entries) {
        e.writtenId = QVariant();
        if (e.state == State::Modified) {
            if (key < 0 || e.values[key].isNull())
                return fail(error, QStringLiteral("a changed row of %1 has no %2").arg(table, m_key));
            QStringList sets;
            SqlParams params;
            for (int c : std::as_const(e.changed)) {
                // The key goes into the WHERE clause alone. If columns 1 and 3 (A and B) changed,
                // the text ends in "SET A=?,B=? WHERE ID=?", in either order of A and B, with the
                // key bound last.
                if (c == key)
                    continue;
                sets << m_columns[c] + QStringLiteral("=?");
                params << e.values[c];
            }
            if (sets.isEmpty())
                continue;
            params << e.values[key];
            if (!Db::exec(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets.join(QLatin1Char(',')) +
                              QStringLiteral(" WHERE ") + m_key + QStringLiteral("=?"),
                          params, error, nullptr, nullptr, db))
                return false;
        } else if (e.state == State::Inserted) {
            // The parent column leads the list, so a row appended without values still gives a
            // valid statement with one column and one mark.
            QStringList names{parentColumn};
            SqlParams params{parentId};
            // Only the columns this row was given, so that the table's defaults fill the rest.
            QList<int> cols(e.changed.cbegin(), e.changed.cend());
            // A QSet has no fixed order; sorting gives rows with the same columns the same
            // statement text.
            std::sort(cols.begin(), cols.end());
            for (int c : std::as_const(cols)) {
                if (c == key || c == parent)
                    continue;
                names << m_columns[c];
                params << e.values[c];
            }
            QStringList marks(names.size(), QStringLiteral("?"));
            QVariant newId;
            if (!Db::exec(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + names.join(QLatin1Char(',')) +
                              QStringLiteral(") VALUES (") + marks.join(QLatin1Char(',')) + QLatin1Char(')'),
                          params, error, &newId, nullptr, db))
                return false;
            e.writtenId = newId;
        }
    }
    // The parent column of every row reads the parent's ID from now on (shown again after acceptChanges).
    m_pendingParent = parentId;
    // A non-empty name tells acceptChanges() that a write got through to its end.
    m_pendingParentColumn = parentColumn;
    return true;
}

void ChildBatch::acceptChanges()
{
    // After a write the key and parent columns are added if the rows lacked them, so that the new
    // IDs have a place to go. Without one, no column is added.
    const int key = m_pendingParentColumn.isEmpty() ? columnIndex(m_key, false) : columnIndex(m_key, true);
    const int parent = m_pendingParentColumn.isEmpty() ? -1 : columnIndex(m_pendingParentColumn, true);
    for (Entry& e : m_entries) {
        if (e.state == State::Inserted && e.writtenId.isValid() && key >= 0)
            e.values[key] = e.writtenId;
        if (parent >= 0)
            e.values[parent] = m_pendingParent;
        e.state = State::Unchanged;
        e.changed.clear();
        e.writtenId = QVariant();
    }
    m_deletedIds.clear();
    // Taken after the IDs are filled in, so a later cancel() returns to the rows as saved.
    m_loaded = rows();
    m_pendingParentColumn.clear();
}
