#include "projection/TfrmFaceModelList.h"

#include "display/DisplayTemplateStore.h"
#include "projection/ProjectionLauncher.h"
#include "widgets/DataGrid.h"
#include "widgets/EnterToNextControl.h"
#include "widgets/Prompt.h"
#include "widgets/WidgetHelpers.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

QStringList TfrmFaceModelList::categoryNames()
{
    return {QStringLiteral("0:系统名称"), QStringLiteral("1:承办信息"), QStringLiteral("2:拍卖纪律"),
            QStringLiteral("3:拍卖规则"), QStringLiteral("4:拍品资料"), QStringLiteral("5:竞价显示"),
            QStringLiteral("6:流拍显示"), QStringLiteral("7:交易成功"), QStringLiteral("8:中场提示")};
}

TfrmFaceModelList::TfrmFaceModelList(Mode mode, int modelType, QWidget* parent)
    : QDialog(parent), m_mode(mode), m_modelType(modelType)
{
    setObjectName(QStringLiteral("frmFaceModelList"));
    setWindowTitle(QStringLiteral("拍卖显示模板管理"));
    resize(560, 420);

    DBGridEh1 = named(new DataGrid(this), "DBGridEh1");
    DBGridEh1->setKeyField(QStringLiteral("ID"));
    DBGridEh1->setColumns({
        ColumnSpec::text(QStringLiteral("ModelName"), QStringLiteral("模板名称"), 240),
        ColumnSpec::picked(QStringLiteral("ModelType"), QStringLiteral("模板分类"),
                           ColumnSpec::indexedPickList(categoryNames()), 120),
        ColumnSpec::picked(QStringLiteral("IncludePIC"), QStringLiteral("包含图片"),
                           {{QStringLiteral("1"), QStringLiteral("√")}}, 70)
            .align(Qt::AlignCenter),
    });

    cmdAdd = named(new QPushButton(QStringLiteral("新增(&A)"), this), "cmdAdd");
    cmdEdit = named(new QPushButton(QStringLiteral("修改(&E)"), this), "cmdEdit");
    cmdDel = named(new QPushButton(QStringLiteral("删除(&D)"), this), "cmdDel");
    cmdSelect = named(new QPushButton(QStringLiteral("选中(&S)"), this), "cmdSelect");
    cmdClose = named(new QPushButton(QStringLiteral("退出(&X)"), this), "cmdClose");

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdAdd, cmdEdit, cmdDel})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdClose);
    auto* root = new QVBoxLayout(this);
    root->addWidget(DBGridEh1, 1);
    root->addLayout(buttons);

    switch (m_mode) {
    case Mode::Manage:
        cmdSelect->setVisible(false);
        break;
    case Mode::PickAny:
        cmdAdd->setVisible(false);
        cmdEdit->setVisible(false);
        cmdDel->setVisible(false);
        break;
    case Mode::PickOfType:
        cmdAdd->setVisible(false);
        cmdDel->setVisible(false);
        cmdEdit->setText(QStringLiteral("查看模板"));
        break;
    }

    connect(cmdAdd, &QPushButton::clicked, this, &TfrmFaceModelList::cmdAddClick);
    connect(cmdEdit, &QPushButton::clicked, this, &TfrmFaceModelList::cmdEditClick);
    connect(cmdDel, &QPushButton::clicked, this, &TfrmFaceModelList::cmdDelClick);
    connect(cmdSelect, &QPushButton::clicked, this, &TfrmFaceModelList::cmdSelectClick);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGridEh1, &DataGrid::rowActivated, this, &TfrmFaceModelList::rowActivated);
    EnterToNextControl(this);
}

bool TfrmFaceModelList::ReadyData()
{
    RowSet rs;
    if (!DisplayTemplateStore::list(rs, m_mode == Mode::PickOfType ? m_modelType : -1)) {
        Prompt::warning(this, QStringLiteral("读取数据发生错误！"));
        return false;
    }
    DBGridEh1->setRowSet(std::move(rs));
    return true;
}

void TfrmFaceModelList::rowActivated()
{
    if (m_mode == Mode::Manage)
        cmdEditClick();
    else
        cmdSelectClick();
}

void TfrmFaceModelList::cmdAddClick()
{
    if (editDisplayTemplate(this, -1, false))
        ReadyData();
}

void TfrmFaceModelList::cmdEditClick()
{
    if (DBGridEh1->currentRow() < 0)
        return;
    const qint64 id = DBGridEh1->currentValue(QStringLiteral("ID")).toLongLong();
    // In the category picker the button views the template; nothing can change there.
    const bool readOnly = m_mode != Mode::Manage;
    if (editDisplayTemplate(this, id, readOnly) && !readOnly)
        ReadyData();
}

bool TfrmFaceModelList::deleteTemplate(qint64 id)
{
    return DisplayTemplateStore::remove(id);
}

void TfrmFaceModelList::cmdDelClick()
{
    if (DBGridEh1->currentRow() < 0)
        return;
    if (Prompt::question(this, QStringLiteral("您确认删除选定的模板吗？")) != QMessageBox::Yes)
        return;
    if (!deleteTemplate(DBGridEh1->currentValue(QStringLiteral("ID")).toLongLong()))
        Prompt::warning(this, QStringLiteral("删除数据发生错误！"));
    ReadyData();
}

void TfrmFaceModelList::Manage(QWidget* parent)
{
    TfrmFaceModelList dlg(Mode::Manage, -1, parent);
    if (dlg.ReadyData())
        dlg.exec();
}

void TfrmFaceModelList::cmdSelectClick()
{
    if (DBGridEh1->currentRow() < 0)
        return;
    m_chosenId = DBGridEh1->currentValue(QStringLiteral("ID")).toLongLong();
    m_chosenName = DBGridEh1->currentValue(QStringLiteral("ModelName")).toString();
    accept();
}

bool TfrmFaceModelList::PickAny(QWidget* parent, qint64& id)
{
    TfrmFaceModelList dlg(Mode::PickAny, -1, parent);
    if (!dlg.ReadyData() || dlg.exec() != QDialog::Accepted)
        return false;
    id = dlg.chosenId();
    return true;
}

bool TfrmFaceModelList::PickOfType(QWidget* parent, int modelType, qint64& id, QString& name)
{
    TfrmFaceModelList dlg(Mode::PickOfType, modelType, parent);
    if (!dlg.ReadyData() || dlg.exec() != QDialog::Accepted)
        return false;
    id = dlg.chosenId();
    name = dlg.chosenName();
    return true;
}
