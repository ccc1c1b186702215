#pragma once

#include "imports/ColumnMapping.h"

#include <QWidget>

class QPushButton;
class QTableWidget;

// A mapping of target fields to worksheet columns, with "对应设定" (pick the current row's column
// from the worksheet's titles) and "自动对应" (map every row whose caption is a column title).
class MappingGrid : public QWidget
{
    Q_OBJECT
public:
    enum class Layout
    {
        KeyFields, // "指标名称", "字段名称", "指标类型", "对应Excel列"; unique and required flags hidden
        Indicators, // name, kind, "对应Excel列"
    };
    explicit MappingGrid(Layout layout, QWidget* parent = nullptr);

    void setMapping(const ColumnMapping& mapping);
    const ColumnMapping& mapping() const { return m_mapping; }
    // The worksheet's column titles; empty while no worksheet is open.
    void setSheetColumns(const QStringList& columns);
    void autoMap();
    // Maps the current row (tests, and the popup's choice).
    void mapCurrentRow(const QString& column);

    QTableWidget* table() const { return m_table; }
    QPushButton* mapButton() const { return m_cmdMap; }
    QPushButton* autoButton() const { return m_cmdAuto; }

private:
    void refresh();
    void cmdMapClick();

    Layout m_layout;
    ColumnMapping m_mapping;
    QStringList m_columns;
    QTableWidget* m_table;
    QPushButton* m_cmdMap;
    QPushButton* m_cmdAuto;
};
