/*
 * Adds two buttons to the settlement window for the buyer side: one calls ReadyParties for the
 * chosen announcement, the other asks for a new commission on the current detail row and stores
 * it. The lists, the current row and the amount prompt come from SettlementWindow.
 */
#include "results/TfrmJSQuery.h"

#include "widgets/DataGrid.h"
#include "widgets/Prompt.h"
#include "widgets/WidgetHelpers.h"

#include <QGroupBox>
#include <QLayout>
#include <QPushButton>

TfrmJSQuery::TfrmJSQuery(QWidget* parent) : SettlementWindow(Settlement::Side::Buyer, parent)
{
    setObjectName(QStringLiteral("frmJSQuery"));
    cmdRefreshHP = namedButton(GroupBoxParty, QStringLiteral("刷新号牌"), "cmdRefreshHP");
    cmdRefreshHP->setToolTip(QStringLiteral("交易现场，本号牌可能随时更新"));
    GroupBoxParty->layout()->addWidget(cmdRefreshHP);
    cmdAdjustFee = addButton(QStringLiteral("调整佣金"), "cmdAdjustFee");

    connect(cmdRefreshHP, &QPushButton::clicked, this, &TfrmJSQuery::cmdRefreshHPClick);
    connect(cmdAdjustFee, &QPushButton::clicked, this, &TfrmJSQuery::cmdAdjustFeeClick);
}

void TfrmJSQuery::Execute(QWidget* parent)
{
    TfrmJSQuery dlg(parent);
    dlg.exec();
}

void TfrmJSQuery::cmdRefreshHPClick()
{
    if (pubId() < 0) {
        Prompt::information(this, QStringLiteral("请首先选择公告！"));
        return;
    }
    ReadyParties();
}

void TfrmJSQuery::cmdAdjustFeeClick()
{
    if (DBGridEh2->rowCount() == 0) {
        Prompt::information(this, QStringLiteral("没有选定的记录！"));
        return;
    }
    Money fee;
    // The row's present commission goes along with the question; a false answer leaves before
    // anything is stored.
    if (!askAmount(QStringLiteral("请输入新的佣金："),
                   Money::yuanOrZero(currentDetail(QStringLiteral("DVPCustTotal")).toDouble()), fee))
        return;
    if (!Settlement::setBuyerFee(currentDetail(QStringLiteral("ID")).toLongLong(), fee))
        Prompt::critical(this, QStringLiteral("存储数据过程中出现错误！"));
    // Runs after a failed store as well, so the details are read again either way.
    ReadyDetail();
}
