#include "indicators/TfrmCalcField.h"

#include "indicators/IndicatorData.h"
#include "indicators/TfrmCalcFieldEdit.h"
#include "widgets/DataGrid.h"
#include "widgets/Prompt.h"
#include "widgets/WidgetHelpers.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfrmCalcField::TfrmCalcField(bool pickMode, QWidget* parent) : QDialog(parent), m_pickMode(pickMode)
{
    setObjectName(QStringLiteral("frmCalcField"));
    setWindowTitle(QStringLiteral("计算参数管理"));
    resize(760, 440);

    DBGridEh1 = new DataGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setColumns({
        ColumnSpec::text(QStringLiteral("PropertyName"), QStringLiteral("指标名称"), 140),
        ColumnSpec::picked(QStringLiteral("PropertyType"), QStringLiteral("指标类型"),
                           ColumnSpec::indexedPickList(Indicator::kindNames()), 70),
        ColumnSpec::text(QStringLiteral("FormatStr"), QStringLiteral("格式"), 80),
        ColumnSpec::text(QStringLiteral("Unit"), QStringLiteral("单位"), 60),
        ColumnSpec::text(QStringLiteral("CalcStr"), QStringLiteral("计算公式"), 320),
        ColumnSpec::text(QStringLiteral("ID"), QStringLiteral("ID")).hide(),
    });
    DBGridEh1->setKeyField(QStringLiteral("ID"));

    cmdAdd = namedButton(this, QStringLiteral("添加指标"), "cmdAdd");
    cmdEdit = namedButton(this, QStringLiteral("修改指标"), "cmdEdit");
    cmdDel = namedButton(this, QStringLiteral("删除指标"), "cmdDel");
    cmdSelect = namedButton(this, QStringLiteral("选中(&S)"), "cmdSelect");
    cmdExit = namedButton(this, QStringLiteral("退出(&X)"), "cmdExit");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdAdd);
    buttons->addWidget(cmdEdit);
    buttons->addWidget(cmdDel);
    buttons->addStretch();
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdExit);
    auto* root = new QVBoxLayout(this);
    root->addWidget(DBGridEh1, 1);
    root->addLayout(buttons);

    cmdAdd->setVisible(!m_pickMode);
    cmdEdit->setVisible(!m_pickMode);
    cmdDel->setVisible(!m_pickMode);
    cmdSelect->setVisible(m_pickMode);

    connect(DBGridEh1, &DataGrid::rowActivated, this, [this] {
        if (m_pickMode)
            cmdSelectClick();
        else
            cmdEditClick();
    });
    connect(cmdAdd, &QPushButton::clicked, this, &TfrmCalcField::cmdAddClick);
    connect(cmdEdit, &QPushButton::clicked, this, &TfrmCalcField::cmdEditClick);
    connect(cmdDel, &QPushButton::clicked, this, &TfrmCalcField::cmdDelClick);
    connect(cmdSelect, &QPushButton::clicked, this, &TfrmCalcField::cmdSelectClick);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
}

bool TfrmCalcField::Execute(QWidget* parent)
{
    TfrmCalcField dlg(false, parent);
    if (!dlg.ReadyData())
        return false;
    dlg.exec();
    return dlg.changed();
}

bool TfrmCalcField::Pick(QWidget* parent, QString& name)
{
    TfrmCalcField dlg(true, parent);
    if (!dlg.ReadyData() || dlg.exec() != QDialog::Accepted || dlg.chosenName().isEmpty())
        return false;
    name = dlg.chosenName();
    return true;
}

bool TfrmCalcField::ReadyData()
{
    RowSet rs;
    if (!Indicator::loadCalcFields(rs)) {
        Prompt::critical(this, QStringLiteral("读取数据库发生错误！"));
        return false;
    }
    DBGridEh1->setRowSet(std::move(rs));
    return true;
}

void TfrmCalcField::cmdAddClick()
{
    qint64 id = -1;
    if (!TfrmCalcFieldEdit::Execute(this, -1, &id))
        return;
    m_changed = true;
    if (ReadyData())
        DBGridEh1->locate(QStringLiteral("ID"), id);
}

void TfrmCalcField::cmdEditClick()
{
    if (DBGridEh1->currentRow() < 0)
        return;
    if (!TfrmCalcFieldEdit::Execute(this, DBGridEh1->currentValue(QStringLiteral("ID")).toLongLong()))
        return;
    m_changed = true;
    ReadyData();
}

void TfrmCalcField::cmdDelClick()
{
    if (DBGridEh1->currentRow() < 0)
        return;
    if (Prompt::question(this, QStringLiteral("您确认删除选定计算参数指标吗？")) != QMessageBox::Yes)
        return;
    if (!Indicator::deleteCalcField(DBGridEh1->currentValue(QStringLiteral("ID")).toLongLong())) {
        Prompt::critical(this, QStringLiteral("删除数据发生错误！"));
        return;
    }
    m_changed = true;
    ReadyData();
}

void TfrmCalcField::cmdSelectClick()
{
    if (DBGridEh1->currentRow() < 0)
        return;
    m_chosenName = DBGridEh1->currentValue(QStringLiteral("PropertyName")).toString();
    accept();
}
