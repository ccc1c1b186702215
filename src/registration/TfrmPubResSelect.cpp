/*
 * Shows an announcement's lots in a table with a check box per row and turns the ticks into a
 * registration's lot list. PickRegistrationLots runs the whole exchange: it passes in the IDs
 * already listed, ReadyData loads the lots and sets the ticks, and after a confirm the ticked rows
 * replace the caller's batch. Table row r and row r of `m_lots` are the same lot, and the row
 * numbers handed over depend on that.
 */
#include "registration/TfrmPubResSelect.h"

#include "common/NumberFormat.h"
#include "registration/RegistrationEditData.h"
#include "widgets/ChildBatch.h"
#include "widgets/EnterToNextControl.h"
#include "widgets/Prompt.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The order must match the header labels and the width array in the constructor. ColumnCount stays
// last, so that it equals the number of columns, here 8.
enum Column
{
    ColTick,
    ColSort,
    ColCode,
    ColName,
    ColDeposit,
    ColUnit,
    ColStart,
    ColStep,
    ColumnCount
};

QPushButton* button(const QString& caption, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // Push buttons in a QDialog are auto-default, so Enter in the table could press one of them.
    // Turning that off leaves Enter to EnterToNextControl.
    b->setAutoDefault(false);
    return b;
}

QTableWidgetItem* cell(const QString& text, bool number = false)
{
    auto* item = new QTableWidgetItem(text);
    // Setting the flags outright drops the editable and checkable ones that a new item carries;
    // the tick column builds its own item for that reason.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (number)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}
} // namespace

TfrmPubResSelect::TfrmPubResSelect(const QString& pubCode, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPubResSelect"));
    setWindowTitle(QStringLiteral("公告[") + pubCode + QStringLiteral("]的可报名拍品"));
    resize(980, 480); // the name column stretches: room for a land lot's full name

    DBGridEh1 = new QTableWidget(0, ColumnCount, this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setHorizontalHeaderLabels({QStringLiteral("选中状态"), QStringLiteral("交易序号"),
                                          QStringLiteral("拍品编码"), QStringLiteral("拍品名称"),
                                          QStringLiteral("保证金(万元)"), QStringLiteral("竟价单位"),
                                          QStringLiteral("起叫价"), QStringLiteral("增价幅度")});
    DBGridEh1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridEh1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridEh1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridEh1->verticalHeader()->setDefaultSectionSize(22);
    DBGridEh1->verticalHeader()->hide();
    DBGridEh1->horizontalHeader()->setStretchLastSection(false);
    const int widths[ColumnCount] = {66, 66, 110, 250, 95, 66, 90, 90};
    for (int c = 0; c < ColumnCount; ++c)
        DBGridEh1->setColumnWidth(c, widths[c]);
    // From here on the name column takes the width left over, so its 250 above does not last.
    DBGridEh1->horizontalHeader()->setSectionResizeMode(ColName, QHeaderView::Stretch);

    cmdSelAll = button(QStringLiteral("全选"), "cmdSelAll", this);
    cmdSelNone = button(QStringLiteral("全不选"), "cmdSelNone", this);
    cmdOK = button(QStringLiteral("确认"), "cmdOK", this);
    cmdCancel = button(QStringLiteral("取消"), "cmdCancel", this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSelAll);
    buttons->addWidget(cmdSelNone);
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* root = new QVBoxLayout(this);
    root->addWidget(DBGridEh1, 1);
    root->addLayout(buttons);

    connect(cmdSelAll, &QPushButton::clicked, this, [this] { setAllTicks(true); });
    connect(cmdSelNone, &QPushButton::clicked, this, [this] { setAllTicks(false); });
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // A click on the tick toggles it by itself; a double click anywhere else in the row does too.
    connect(DBGridEh1, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (column != ColTick)
            toggleRow(row);
    });
    EnterToNextControl(this);
}

// Has to succeed before the dialog is shown. The rows are read into a local first, so after an
// error `m_lots` and the table are as before. An announcement without lots is no error: the table
// is just empty.
bool TfrmPubResSelect::ReadyData(qint64 pubId, const QSet<qint64>& listed)
{
    RowSet rs;
    if (!Registration::loadPubLots(pubId, rs)) {
        Prompt::critical(this, QStringLiteral("读取数据发生错误！"));
        return false;
    }
    m_lots = std::move(rs);
    const QString money = QStringLiteral("0.0000");
    DBGridEh1->setRowCount(m_lots.rowCount());
    for (int r = 0; r < m_lots.rowCount(); ++r) {
        const auto v = [this, r](const char* column) { return m_lots.value(r, QLatin1String(column)); };
        auto* tick = new QTableWidgetItem;
        tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // An ID in `listed` that is not among these lots gets no row and so no tick. After a
        // confirm it is therefore gone from the registration, for example when the announcement
        // was changed in between.
        tick->setCheckState(listed.contains(v("ID").toLongLong()) ? Qt::Checked : Qt::Unchecked);
        DBGridEh1->setItem(r, ColTick, tick);
        DBGridEh1->setItem(r, ColSort, cell(v("PMSort").toString(), true));
        DBGridEh1->setItem(r, ColCode, cell(v("ResCode").toString()));
        DBGridEh1->setItem(r, ColName, cell(v("ResName").toString()));
        // Amounts are shown with four decimals and aligned right: 12.5 appears as 12.5000.
        DBGridEh1->setItem(r, ColDeposit, cell(FormatFloat(money, v("ErnMoney").toDouble()), true));
        // Only 1 means yuan; every other value, 0 included, is shown as ten thousand yuan.
        DBGridEh1->setItem(r, ColUnit,
                           cell(v("MoneyUnit").toInt() == 1 ? QStringLiteral("元") : QStringLiteral("万元")));
        DBGridEh1->setItem(r, ColStart, cell(FormatFloat(money, v("MoneyStart").toDouble()), true));
        DBGridEh1->setItem(r, ColStep, cell(FormatFloat(money, v("MoneyStep").toDouble()), true));
    }
    if (m_lots.rowCount() > 0)
        DBGridEh1->setCurrentCell(0, ColName);
    return true;
}

// Each row has a tick item, because ReadyData creates one for every row it adds. With four lots
// and ticks on the first and third, the result is 0 and 2.
QList<int> TfrmPubResSelect::tickedRows() const
{
    QList<int> rows;
    for (int r = 0; r < DBGridEh1->rowCount(); ++r)
        if (DBGridEh1->item(r, ColTick)->checkState() == Qt::Checked)
            rows << r;
    return rows;
}

void TfrmPubResSelect::setAllTicks(bool on)
{
    for (int r = 0; r < DBGridEh1->rowCount(); ++r)
        DBGridEh1->item(r, ColTick)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void TfrmPubResSelect::toggleRow(int row)
{
    // item() returns null for a cell without an item, hence the test before use.
    if (QTableWidgetItem* tick = DBGridEh1->item(row, ColTick))
        tick->setCheckState(tick->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

bool PickRegistrationLots(QWidget* parent, qint64 pubId, const QString& pubCode, ChildBatch& lots)
{
    TfrmPubResSelect dlg(pubCode, parent);
    // The order matters: after a failed read the dialog is never shown, and `lots` is not touched
    // before the clerk confirms.
    if (!dlg.ReadyData(pubId, Registration::listedLotIds(lots)) || dlg.exec() != QDialog::Accepted)
        return false;
    // The row numbers index the dialog's own lot list, so the two are passed together. Confirming
    // without a tick still counts as confirmed and passes no rows.
    Registration::replaceLots(lots, dlg.lots(), dlg.tickedRows());
    return true;
}
