#pragma once

#include "data/RowSet.h"

#include <QSet>
#include <QVariantMap>

// Child rows edited together with their parent (a lot's attachments, an announcement's templates)
// live here until the parent is saved. The dialog edits the batch; saving the parent then writes
// every pending insert, update and delete in the parent's transaction, with the parent's ID.
// Closing without saving simply drops the object.
class ChildBatch
{
public:
    explicit ChildBatch(const QString& keyColumn = QStringLiteral("ID"));

    // The existing child rows as loaded (they must carry the key column); drops all pending marks.
    void load(RowSet rows);

    int rowCount() const { return int(m_entries.size()); }
    const QStringList& columns() const { return m_columns; }
    QVariant value(int row, const QString& column) const;
    // The rows as they stand now, for showing in a grid.
    RowSet rows() const;

    // Appends a new row; columns not known yet are added. Returns its row number.
    int append(const QVariantMap& values = {});
    void setValue(int row, const QString& column, const QVariant& value);
    void remove(int row);

    bool hasChanges() const;
    bool isNew(int row) const;

    // Writes every pending row with bound parameters: deletes, then updates of the changed columns,
    // then inserts with `parentColumn` = `parentId`. Runs inside the caller's transaction and leaves
    // the marks in place, so that a save that is rolled back can be tried again; call
    // acceptChanges() once the transaction has committed. `db` defaults to the program's connection.
    bool write(const QString& table, const QString& parentColumn, qint64 parentId, QString* error = nullptr,
               const QSqlDatabase& db = Db::connection());
    // After a commit: inserted rows take the IDs they were given, and nothing is pending any more.
    void acceptChanges();
    // Back to the rows as loaded.
    void cancel();

private:
    enum class State
    {
        Unchanged,
        Inserted,
        Modified
    };
    struct Entry
    {
        QList<QVariant> values;
        State state = State::Unchanged;
        QSet<int> changed;
        QVariant writtenId;
    };

    int columnIndex(const QString& name, bool add);

    QString m_key;
    QStringList m_columns;
    QList<Entry> m_entries;
    QList<QVariant> m_deletedIds;
    RowSet m_loaded;
    qint64 m_pendingParent = 0;
    QString m_pendingParentColumn;
};
