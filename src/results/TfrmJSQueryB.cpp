/*
 * Adds two ways of changing fees to the settlement window for the seller side. One sets a single
 * catalogue fee on a batch of results, the other opens the four-fee dialog for the current row.
 * After a change either path calls ReadyDetail.
 */
#include "results/TfrmJSQueryB.h"

#include "results/TfrmCustEditProv.h"
#include "widgets/DataGrid.h"
#include "widgets/Prompt.h"

#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>

TfrmJSQueryB::TfrmJSQueryB(QWidget* parent) : SettlementWindow(Settlement::Side::Seller, parent)
{
    setObjectName(QStringLiteral("frmJSQueryB"));
    // Lets several rows be selected at once, which the batch change in chosenResults depends on.
    DBGridEh2->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cmdBatchTL = addButton(QStringLiteral("批量调整图录费"), "cmdBatchTL");
    cmdBatchTL->setToolTip(QStringLiteral("拖动选择一批记录，设置图录费为一指定数值"));
    cmdAdjustFee = addButton(QStringLiteral("调整费用"), "cmdAdjustFee");

    connect(cmdBatchTL, &QPushButton::clicked, this, &TfrmJSQueryB::cmdBatchTLClick);
    connect(cmdAdjustFee, &QPushButton::clicked, this, &TfrmJSQueryB::cmdAdjustFeeClick);
}

void TfrmJSQueryB::Execute(QWidget* parent)
{
    TfrmJSQueryB dlg(parent);
    dlg.exec();
}

QList<qint64> TfrmJSQueryB::chosenResults() const
{
    QList<qint64> ids;
    const QModelIndexList selected = DBGridEh2->view()->selectionModel()->selectedRows();
    for (const QModelIndex& index : selected)
        ids << DBGridEh2->model()->value(index.row(), QStringLiteral("ID")).toLongLong();
    // With no full row selected, the current row stands in; with no current row either, the list
    // stays empty.
    if (ids.isEmpty() && DBGridEh2->currentRow() >= 0)
        ids << currentDetail(QStringLiteral("ID")).toLongLong();
    return ids;
}

void TfrmJSQueryB::cmdBatchTLClick()
{
    if (DBGridEh2->rowCount() == 0) {
        Prompt::information(this, QStringLiteral("没有选定的记录！"));
        return;
    }
    Money fee;
    // The current row's fee goes along with the question, yet the answer applies to every chosen
    // row.
    if (!askAmount(QStringLiteral("请输入新的图录费："),
                   Money::yuanOrZero(currentDetail(QStringLiteral("TLCust")).toDouble()), fee))
        return;
    if (!Settlement::setCatalogueFee(chosenResults(), fee))
        Prompt::critical(this, QStringLiteral("存储数据过程中出现错误！"));
    ReadyDetail();
}

void TfrmJSQueryB::cmdAdjustFeeClick()
{
    if (DBGridEh2->rowCount() == 0)
        return;
    // False covers both a cancelled dialog and a failed read; neither changed anything, so no
    // reload is needed.
    if (AdjustConsignorFees(this, currentDetail(QStringLiteral("ID")).toLongLong()))
        ReadyDetail();
}
