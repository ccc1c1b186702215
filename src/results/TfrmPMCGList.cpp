/*
 * Shows a results table for whichever announcement is current in the list on the left. Execute
 * opens the window only if ReadyPubList could load the announcements; from then on each change of
 * the current row runs ReadyTable, which clears the grid, builds the table and copies it in cell
 * by cell. Print and spreadsheet output take the title label and the grid as they stand, so they
 * carry what the last ReadyTable left there.
 */
#include "results/TfrmPMCGList.h"

#include "documents/TfrmPreview.h"
#include "results/AuctionResultTable.h"
#include "widgets/DataGrid.h"
#include "widgets/ExcelExport.h"
#include "widgets/Prompt.h"
#include "widgets/WidgetHelpers.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

TfrmPMCGList::TfrmPMCGList(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPMCGList"));
    setWindowTitle(QStringLiteral("拍卖成果表"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(1100, 620);

    auto* pubBox = named(new QGroupBox(QStringLiteral("拍卖公告列表"), this), "GroupBoxPub");
    DBGridEh1 = named(new DataGrid(pubBox), "DBGridEh1");
    DBGridEh1->setColumns({ColumnSpec::text(QStringLiteral("PubCode"), QStringLiteral("公告号"), 90),
                           ColumnSpec::text(QStringLiteral("PMHName"), QStringLiteral("公告主题"), 150)});
    DBGridEh1->setKeyField(QStringLiteral("ID"));
    auto* pubLay = new QVBoxLayout(pubBox);
    pubLay->setContentsMargins(4, 4, 4, 4);
    pubLay->addWidget(DBGridEh1);

    auto* tableBox = new QWidget(this);
    LabelTitle = named(new QLabel(tableBox), "LabelTitle");
    LabelTitle->setAlignment(Qt::AlignCenter);
    QFont tf = LabelTitle->font();
    tf.setPointSizeF(tf.pointSizeF() * 1.4);
    tf.setBold(true);
    LabelTitle->setFont(tf);
    StringGrid1 = named(new QTableWidget(tableBox), "StringGrid1");
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->verticalHeader()->hide();
    StringGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    auto* tableLay = new QVBoxLayout(tableBox);
    tableLay->setContentsMargins(0, 0, 0, 0);
    tableLay->addWidget(LabelTitle);
    tableLay->addWidget(StringGrid1, 1);

    auto* split = new QSplitter(Qt::Horizontal, this);
    split->setChildrenCollapsible(false);
    split->addWidget(pubBox);
    split->addWidget(tableBox);
    // Extra width goes to the results table when the window grows; the announcement list keeps its
    // size.
    split->setStretchFactor(1, 1);
    split->setSizes({260, 840});

    cmdPrint = namedButton(this, QStringLiteral("打印"), "cmdPrint");
    cmdExcel = namedButton(this, QStringLiteral("发送Excel"), "cmdExcel");
    cmdClose = namedButton(this, QStringLiteral("退出(&X)"), "cmdClose");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdExcel);
    buttons->addWidget(cmdClose);
    auto* root = new QVBoxLayout(this);
    root->addWidget(split, 1);
    root->addLayout(buttons);

    // Connected here, before Execute loads the list, so a row made current by that load can
    // already fill the table.
    connect(DBGridEh1, &DataGrid::currentRowChanged, this, [this] { ReadyTable(); });
    connect(cmdPrint, &QPushButton::clicked, this, &TfrmPMCGList::cmdPrintClick);
    connect(cmdExcel, &QPushButton::clicked, this, &TfrmPMCGList::cmdExcelClick);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmPMCGList::Execute(QWidget* parent)
{
    TfrmPMCGList dlg(parent);
    if (dlg.ReadyPubList())
        dlg.exec();
}

bool TfrmPMCGList::ReadyPubList()
{
    RowSet rs;
    if (!AuctionResultTable::loadAnnouncements(rs)) {
        Prompt::critical(this, QStringLiteral("读取数据库发生错误！"));
        return false;
    }
    // The loaded rows are moved into the grid, so rs must not be read after this.
    DBGridEh1->setRowSet(std::move(rs));
    return true;
}

bool TfrmPMCGList::ReadyTable()
{
    // Emptied before anything can fail, so a read error never leaves the previous announcement's
    // figures on screen. clear() removes items and headers but keeps the dimensions, hence the
    // separate row count.
    StringGrid1->clear();
    StringGrid1->setRowCount(0);
    LabelTitle->clear();
    // No current announcement is not an error: the table is simply left empty.
    if (DBGridEh1->currentRow() < 0)
        return true;
    AuctionResultTable::Table table;
    if (!AuctionResultTable::build(DBGridEh1->currentValue(QStringLiteral("ID")).toLongLong(), table)) {
        Prompt::critical(this, QStringLiteral("读取数据库发生错误！"));
        return false;
    }
    LabelTitle->setText(table.title);
    // The column count comes before the labels, because labels are applied only to columns that
    // exist.
    StringGrid1->setColumnCount(int(table.header.size()));
    QStringList labels;
    // Works on a copy of each heading, since replace() edits in place. A heading "A|B" is shown as
    // A above B.
    for (QString h : std::as_const(table.header))
        labels << h.replace(u'|', u'\n');
    StringGrid1->setHorizontalHeaderLabels(labels);
    // Rows must exist before setItem is called; the grid then owns each item.
    StringGrid1->setRowCount(int(table.rows.size()));
    using namespace AuctionResultTable;
    for (int r = 0; r < table.rows.size(); ++r) {
        for (int c = 0; c < table.header.size(); ++c) {
            auto* item = new QTableWidgetItem(table.rows[r].value(c));
            // Right-aligns the quantity and the run of columns from StartPrice to Bids. This leans
            // on the order of the column constants, so a text column placed inside that run would
            // be right-aligned too.
            const bool number = c == Qty || (c >= StartPrice && c <= Bids);
            item->setTextAlignment((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            StringGrid1->setItem(r, c, item);
        }
    }
    // One width per column, in column order. The loop reads ColumnCount entries, so a new column
    // needs its width here or the read runs past the twelve given.
    const int widths[] = {60, 110, 180, 78, 54, 100, 100, 100, 100, 60, 60, 120};
    for (int c = 0; c < ColumnCount; ++c)
        StringGrid1->setColumnWidth(c, widths[c]);
    return true;
}

void TfrmPMCGList::cmdPrintClick()
{
    TfrmPreview::PrintStringGrid(this, LabelTitle->text(), StringGrid1);
}

void TfrmPMCGList::cmdExcelClick()
{
    ExportStringGridToExcel(this, LabelTitle->text(), StringGrid1);
}
