/*
 * Shows a ColumnMapping in a read-only table and changes it through two buttons. The data lives in
 * m_mapping and the table is only a picture of it: setMapping, autoMap and mapCurrentRow change
 * m_mapping and then call refresh. The worksheet titles in m_columns feed both the popup menu and
 * the automatic mapping, so setSheetColumns has to be called before either button is of use.
 */
#include "imports/MappingGrid.h"

#include "widgets/Prompt.h"
#include "widgets/WidgetHelpers.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

MappingGrid::MappingGrid(Layout layout, QWidget* parent) : QWidget(parent), m_layout(layout)
{
    m_table = named(new QTableWidget(this), "GridMapping");
    // The order of the titles fixes the column numbers that refresh writes to: six for KeyFields,
    // three for Indicators. Change both places together.
    const QStringList titles =
        layout == Layout::KeyFields
            ? QStringList{QStringLiteral("指标名称"),    QStringLiteral("字段名称"),       QStringLiteral("指标类型"),
                          QStringLiteral("对应Excel列"), QStringLiteral("唯一性关键字段"), QStringLiteral("必填字段")}
            : QStringList{QStringLiteral("指标名称"), QStringLiteral("指标类型"), QStringLiteral("对应Excel列")};
    m_table->setColumnCount(int(titles.size()));
    m_table->setHorizontalHeaderLabels(titles);
    if (layout == Layout::KeyFields) {
        // The unique and required flags are still filled in by refresh, so they can be read from
        // table() although they are not shown.
        m_table->setColumnHidden(4, true);
        m_table->setColumnHidden(5, true);
    }
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->verticalHeader()->setDefaultSectionSize(22);
    m_table->horizontalHeader()->setStretchLastSection(layout == Layout::Indicators);
    m_table->setColumnWidth(0, 100);
    if (layout == Layout::Indicators)
        m_table->setColumnWidth(1, 60);

    m_cmdMap = namedButton(this, QStringLiteral("对应设定"), "cmdMap");
    m_cmdAuto = namedButton(this, QStringLiteral("自动对应"), "cmdAutoMap");
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_cmdMap);
    buttons->addWidget(m_cmdAuto);
    buttons->addStretch();
    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(m_table, 1);
    root->addLayout(buttons);

    connect(m_cmdMap, &QPushButton::clicked, this, &MappingGrid::cmdMapClick);
    connect(m_cmdAuto, &QPushButton::clicked, this, &MappingGrid::autoMap);
}

void MappingGrid::setMapping(const ColumnMapping& mapping)
{
    m_mapping = mapping;
    refresh();
}

void MappingGrid::setSheetColumns(const QStringList& columns)
{
    // Existing assignments in m_mapping are left as they are, even if the new sheet lacks their
    // columns.
    m_columns = columns;
}

void MappingGrid::autoMap()
{
    m_mapping.autoMap(m_columns);
    refresh();
}

void MappingGrid::mapCurrentRow(const QString& column)
{
    // currentRow is -1 when nothing is current, and then the choice is dropped.
    const int row = m_table->currentRow();
    if (row < 0 || row >= m_mapping.rowCount())
        return;
    m_mapping.rows[row].column = column;
    refresh();
    m_table->selectRow(row);
}

void MappingGrid::cmdMapClick()
{
    if (m_columns.isEmpty()) {
        Prompt::information(this, QStringLiteral("请首先选择源Excel数据文件，然后再指定列对应关系。"));
        return;
    }
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("PopupColumns"));
    // The column title is captured by value, so each action keeps its own. exec blocks until the
    // menu closes, which lets the menu live on the stack.
    for (const QString& c : m_columns)
        menu.addAction(c, this, [this, c] { mapCurrentRow(c); });
    menu.exec(m_cmdMap->mapToGlobal(QPoint(0, m_cmdMap->height())));
}

void MappingGrid::refresh()
{
    // Read before setRowCount, because removing rows can change the table's current row.
    const int current = m_table->currentRow();
    m_table->setRowCount(m_mapping.rowCount());
    auto set = [this](int r, int c, const QString& text) {
        auto* item = m_table->item(r, c);
        // Items are created once and then reused. setItem passes ownership to the table, which
        // deletes them when their rows go.
        if (!item) {
            item = new QTableWidgetItem;
            m_table->setItem(r, c, item);
        }
        item->setText(text);
    };
    for (int r = 0; r < m_mapping.rowCount(); ++r) {
        const MappingRow& m = m_mapping.rows[r];
        if (m_layout == Layout::KeyFields) {
            set(r, 0, m.caption);
            set(r, 1, m.field);
            set(r, 2, m.kind);
            set(r, 3, m.column);
            set(r, 4, m.unique ? QStringLiteral("Y") : QStringLiteral("N"));
            set(r, 5, m.required ? QStringLiteral("Y") : QStringLiteral("N"));
        } else {
            set(r, 0, m.caption);
            set(r, 1, m.kind);
            set(r, 2, m.column);
        }
    }
    // Keeps the clerk's row selected across a refresh, or picks the first row when none was
    // current. With row 2 current and five rows, row 2 is selected again.
    if (current >= 0 && current < m_mapping.rowCount())
        m_table->selectRow(current);
    else if (m_mapping.rowCount() > 0 && current < 0)
        m_table->selectRow(0);
}
