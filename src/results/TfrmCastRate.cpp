/*
 * Maintains the fee bands of one lot type at a time. The row selected in the type list is the only
 * selector: its index is the type number under which bands are loaded, added and edited. Storage
 * goes through FeeRates, and adding and editing are left to TfrmCastRateEdit.
 */
#include "results/TfrmCastRate.h"

#include "data/LotTypes.h"
#include "results/FeeCalculator.h"
#include "results/TfrmCastRateEdit.h"
#include "widgets/DataGrid.h"
#include "widgets/Prompt.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

TfrmCastRate::TfrmCastRate(QWidget* parent) : ListDialog(Mode::Manage, AddEditDelete, parent)
{
    setObjectName(QStringLiteral("frmCastRate"));
    setWindowTitle(QStringLiteral("服务费收取比例设定"));
    resize(980, 460);
    setNoRowTexts(QStringLiteral("没有资料可查看/修改！"), QStringLiteral("没有可删除的信息！"));

    auto* GroupBox1 = new QGroupBox(QStringLiteral("服务费类型"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    lstResType = new QListWidget(GroupBox1);
    lstResType->setObjectName(QStringLiteral("lstResType"));
    // The order of these names matters, since currentResType returns the list row itself as the
    // type number.
    lstResType->addItems(LotTypes::feeNames());
    lstResType->setFixedWidth(130);
    auto* left = new QVBoxLayout(GroupBox1);
    left->addWidget(lstResType);

    auto* GroupBox2 = new QGroupBox(QStringLiteral("收费比例阶梯定义"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    const QString pct = QStringLiteral("0.00");
    // The hidden ID column keeps the band's key in the grid without showing it. The upper bound is
    // a text column, unlike the lower one, so it is right-aligned explicitly.
    DBGridEh1->setColumns({
        ColumnSpec::text(QStringLiteral("ID"), QStringLiteral("ID")).hide(),
        ColumnSpec::number(QStringLiteral("MinMoney"), QStringLiteral(">= 金额下限(万元)"), QStringLiteral("0"), 120),
        ColumnSpec::text(QStringLiteral("MaxText"), QStringLiteral("< 金额上限(万元)"), 120)
            .align(Qt::AlignRight | Qt::AlignVCenter),
        ColumnSpec::number(QStringLiteral("Rate"), QStringLiteral("竞买方收费比例(%)"), pct, 125),
        ColumnSpec::number(QStringLiteral("RateZR"), QStringLiteral("委托方收费比例(%)"), pct, 125),
        ColumnSpec::number(QStringLiteral("BXCust"), QStringLiteral("保险费比例(%)"), pct, 100),
        ColumnSpec::number(QStringLiteral("OtherCust"), QStringLiteral("其他费比例(%)"), pct, 100),
    });
    DBGridEh1->setParent(GroupBox2);
    auto* right = new QVBoxLayout(GroupBox2);
    right->addWidget(DBGridEh1);

    auto* columns = new QHBoxLayout;
    columns->addWidget(GroupBox1);
    columns->addWidget(GroupBox2, 1);
    setBody(columns);

    // Selected before the signal is connected, so construction loads nothing; Execute makes the
    // first load and can react when it fails.
    lstResType->setCurrentRow(0);
    connect(lstResType, &QListWidget::currentRowChanged, this, [this] { ReadyData(); });
}

bool TfrmCastRate::Execute(QWidget* parent)
{
    TfrmCastRate dlg(parent);
    // If the bands cannot be loaded the dialog is never shown, and the caller gets the same false
    // as for no change.
    if (!dlg.ReadyData())
        return false;
    dlg.exec();
    return dlg.changed();
}

int TfrmCastRate::currentResType() const
{
    // QListWidget reports -1 when no row is current; that falls back to type 0, while row 2 stays
    // 2.
    return qMax(0, lstResType->currentRow());
}

bool TfrmCastRate::loadRows(RowSet& rows)
{
    return FeeRates::loadForGrid(currentResType(), rows);
}

bool TfrmCastRate::addRecord(qint64* newId)
{
    // -1 asks the editor for a new band of the selected type; `newId` is set only when that band
    // was stored.
    return TfrmCastRateEdit::Execute(this, currentResType(), -1, newId);
}

bool TfrmCastRate::editRecord(qint64 id)
{
    return TfrmCastRateEdit::Execute(this, currentResType(), id);
}

bool TfrmCastRate::deleteRecord(qint64 id)
{
    // Any answer but Yes, closing the box included, returns false before the band is touched.
    if (Prompt::question(this, QStringLiteral("您确认删除选定信息吗？")) != QMessageBox::Yes)
        return false;
    if (!FeeRates::remove(id)) {
        Prompt::critical(this, QStringLiteral("可能该信息已经被使用，不能删除！"));
        return false;
    }
    return true;
}
