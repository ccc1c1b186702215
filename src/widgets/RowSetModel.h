#pragma once

#include "data/RowSet.h"
#include "widgets/GridColumns.h"

#include <QAbstractTableModel>
#include <QColor>

#include <functional>

// The one table model behind every list grid: a RowSet held in memory, shown through column specs
// (caption, number format, pick list, footer). Read-only; sorting rearranges the rows in memory.
class RowSetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // The cell's value as loaded, for code that needs the key rather than the text shown.
    static constexpr int RawValueRole = Qt::UserRole + 1;
    // A title as the column spec gives it. On screen a "|" in it starts a second title line ("成交|号牌"
    // shows 成交 over 号牌); printing and export take the caption as it stands.
    static constexpr int CaptionRole = Qt::UserRole + 2;

    // The background of a whole row (a status colour); an invalid colour leaves the grid's own.
    using RowColor = std::function<QColor(const RowSetModel& model, int row)>;

    explicit RowSetModel(QObject* parent = nullptr);

    // Replaces the column specs. With none, every RowSet column is shown as it is.
    void setColumns(const QList<ColumnSpec>& columns);
    const QList<ColumnSpec>& columns() const { return m_specs; }
    const ColumnSpec& column(int column) const { return m_specs.at(column); }
    int columnOf(const QString& field) const; // spec index; -1 when no column shows that field

    // Takes the rows over (pass with std::move; nothing is copied per cell) and recomputes footers.
    void setRowSet(RowSet rowSet);
    // Drops the rows; the model is then "not loaded" again, as before the first query ran.
    void clear();
    bool isLoaded() const { return m_loaded; }
    const RowSet& rowSet() const { return m_data; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Stable sort by one column: numbers numerically, everything else by text in Chinese collation;
    // empty values first when ascending. Persistent indexes follow their rows.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }

    // Changes one loaded value in place (a status the screen has just stored) and recomputes the
    // footers; the row keeps its place. False when the row or field does not exist.
    bool setValue(int row, const QString& field, const QVariant& value);

    // Raw values: by spec column, or by any RowSet column name (also those no spec shows).
    QVariant value(int row, int column) const;
    QVariant value(int row, const QString& field) const;
    // The text a cell shows (format, date pattern or pick list applied).
    QString displayText(int row, int column) const;
    // The number a spreadsheet should receive for the cell; false when it is not a number.
    bool numberValue(int row, int column, double* out) const;

    // First row at or after `from` whose `field` equals `value` (numbers compared as numbers);
    // -1 when none.
    int findRow(const QString& field, const QVariant& value, int from = 0) const;

    void setRowColor(RowColor color);

    bool hasFooter() const;
    QString footerText(int column) const;

    // Shared by the grid and the exports: how one value of a column reads on screen.
    static QString formatValue(const ColumnSpec& spec, const QVariant& value);
    static bool isNumber(const QVariant& value);

signals:
    void footersChanged();

private:
    void mapColumns();
    void computeFooters();
    const QVariant& cell(int row, int column) const;

    RowColor m_rowColor;
    QList<ColumnSpec> m_specs;
    bool m_autoColumns = true;
    RowSet m_data;
    QList<int> m_source; // spec column -> RowSet column, -1 when the RowSet lacks the field
    QStringList m_footers;
    bool m_loaded = false;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};
