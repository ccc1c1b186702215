#pragma once

#include "widgets/RowSetModel.h"

#include <QWidget>

class QScrollBar;
class QTableView;
class GridFooter;

// The list grid of every screen: a read-only, row-selecting table over a RowSetModel with an optional
// footer row (counts, sums, texts) that stays under its columns while they resize and scroll.
// Title clicks sort through the program-wide SortToggle when sorting is enabled.
class DataGrid : public QWidget
{
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    void setColumns(const QList<ColumnSpec>& columns);
    // Loads a list (pass with std::move). The current row is kept on the same key when a key field
    // is set and the key is still there; otherwise the first row becomes current. currentRowChanged
    // is emitted once afterwards, whatever the row.
    void setRowSet(RowSet rowSet);
    void clear(); // back to "not loaded"
    bool isLoaded() const;

    RowSetModel* model() const { return m_model; }
    QTableView* view() const { return m_view; }

    void setKeyField(const QString& field) { m_keyField = field; }
    QString keyField() const { return m_keyField; }

    void setSortingEnabled(bool on);
    bool isSortingEnabled() const { return m_sortingEnabled; }
    // What a title click does, after the toggle has given the direction.
    void sortByColumn(int column, Qt::SortOrder order);

    int currentRow() const; // -1 when none
    bool setCurrentRow(int row);
    // Makes the first row whose `field` equals `value` current; false (and no change) when none.
    bool locate(const QString& field, const QVariant& value);
    QVariant currentValue(const QString& field) const;
    int rowCount() const;

    bool isColumnVisible(int column) const;
    void setColumnVisible(int column, bool visible);
    QList<int> visibleColumns() const; // model columns in screen order
    int columnWidth(int column) const;

    // Where the footer cell of a column lies, in this widget's coordinates (empty when not shown).
    QRect footerCellRect(int column) const;
    QWidget* footer() const;

signals:
    void currentRowChanged(int row);
    void rowActivated(int row); // double click or Enter
    void sorted(int column, Qt::SortOrder order);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onTitleClicked(int column);
    void applyColumnLayout(const QList<int>& keepWidths);
    // A column is never narrower than its title, whatever width a screen gave it: the titles are
    // measured in the header's current font and style (a skin may make them bold and padded).
    void widenToTitles();
    void updateFooter();
    void syncScrollBar();

    RowSetModel* m_model = nullptr;
    QTableView* m_view = nullptr;
    GridFooter* m_footer = nullptr;
    QScrollBar* m_hbar = nullptr;
    QString m_keyField;
    QList<bool> m_hidden;
    bool m_sortingEnabled = false;
    bool m_loading = false;
    int m_lastRow = -1;
};
