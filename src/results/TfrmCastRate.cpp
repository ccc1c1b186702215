#include "results/TfrmCastRate.h"

#include "data/LotTypes.h"
#include "results/FeeCalculator.h"
#include "results/TfrmCastRateEdit.h"
#include "widgets/DataGrid.h"
#include "widgets/Prompt.h"
#include "widgets/WidgetHelpers.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrmCastRate::TfrmCastRate(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCastRate"));
    setWindowTitle(QStringLiteral("服务费收取比例设定"));
    resize(980, 460);

    auto* GroupBox1 = new QGroupBox(QStringLiteral("服务费类型"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    lstResType = new QListWidget(GroupBox1);
    lstResType->setObjectName(QStringLiteral("lstResType"));
    lstResType->addItems(LotTypes::feeNames());
    lstResType->setFixedWidth(130);
    auto* left = new QVBoxLayout(GroupBox1);
    left->addWidget(lstResType);

    auto* GroupBox2 = new QGroupBox(QStringLiteral("收费比例阶梯定义"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    DBGridEh1 = new DataGrid(GroupBox2);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    const QString pct = QStringLiteral("0.00");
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
    DBGridEh1->setKeyField(QStringLiteral("ID"));
    auto* right = new QVBoxLayout(GroupBox2);
    right->addWidget(DBGridEh1);

    cmdAdd = namedButton(this, QStringLiteral("新增(&A)"), "cmdAdd");
    cmdEdit = namedButton(this, QStringLiteral("修改(&E)"), "cmdEdit");
    cmdDel = namedButton(this, QStringLiteral("删除(&D)"), "cmdDel");
    cmdExit = namedButton(this, QStringLiteral("退出(&X)"), "cmdExit");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdAdd);
    buttons->addWidget(cmdEdit);
    buttons->addWidget(cmdDel);
    buttons->addStretch();
    buttons->addWidget(cmdExit);

    auto* columns = new QHBoxLayout;
    columns->addWidget(GroupBox1);
    columns->addWidget(GroupBox2, 1);
    auto* root = new QVBoxLayout(this);
    root->addLayout(columns, 1);
    root->addLayout(buttons);

    lstResType->setCurrentRow(0);
    connect(lstResType, &QListWidget::currentRowChanged, this, [this] { ReadyData(); });
    connect(DBGridEh1, &DataGrid::rowActivated, this, &TfrmCastRate::cmdEditClick);
    connect(cmdAdd, &QPushButton::clicked, this, &TfrmCastRate::cmdAddClick);
    connect(cmdEdit, &QPushButton::clicked, this, &TfrmCastRate::cmdEditClick);
    connect(cmdDel, &QPushButton::clicked, this, &TfrmCastRate::cmdDelClick);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
}

bool TfrmCastRate::Execute(QWidget* parent)
{
    TfrmCastRate dlg(parent);
    if (!dlg.ReadyData())
        return false;
    dlg.exec();
    return dlg.changed();
}

int TfrmCastRate::currentResType() const
{
    return qMax(0, lstResType->currentRow());
}

bool TfrmCastRate::ReadyData()
{
    RowSet rs;
    if (!FeeRates::loadForGrid(currentResType(), rs)) {
        Prompt::critical(this, QStringLiteral("读取数据发生错误！"));
        return false;
    }
    DBGridEh1->setRowSet(std::move(rs));
    return true;
}

void TfrmCastRate::cmdAddClick()
{
    qint64 id = -1;
    if (!TfrmCastRateEdit::Execute(this, currentResType(), -1, &id))
        return;
    m_changed = true;
    if (ReadyData())
        DBGridEh1->locate(QStringLiteral("ID"), id);
}

void TfrmCastRate::cmdEditClick()
{
    if (DBGridEh1->currentRow() < 0) {
        Prompt::warning(this, QStringLiteral("没有资料可查看/修改！"));
        return;
    }
    if (!TfrmCastRateEdit::Execute(this, currentResType(), DBGridEh1->currentValue(QStringLiteral("ID")).toLongLong()))
        return;
    m_changed = true;
    ReadyData();
}

void TfrmCastRate::cmdDelClick()
{
    if (DBGridEh1->currentRow() < 0) {
        Prompt::warning(this, QStringLiteral("没有可删除的信息！"));
        return;
    }
    if (Prompt::question(this, QStringLiteral("您确认删除选定信息吗？")) != QMessageBox::Yes)
        return;
    if (!FeeRates::remove(DBGridEh1->currentValue(QStringLiteral("ID")).toLongLong())) {
        Prompt::critical(this, QStringLiteral("可能该信息已经被使用，不能删除！"));
        return;
    }
    m_changed = true;
    ReadyData();
}
