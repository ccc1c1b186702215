#include "messaging/TfrmEmployeeList.h"

#include "messaging/StaffData.h"
#include "messaging/TfrmEmployee.h"
#include "widgets/DataGrid.h"
#include "widgets/Prompt.h"
#include "widgets/WidgetHelpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmEmployeeList::TfrmEmployeeList(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEmployeeList"));
    setWindowTitle(QStringLiteral("职员信息管理"));
    resize(760, 480);

    EditFind = named(new QLineEdit(this), "EditFind");
    EditFind->setMinimumWidth(240);
    cmdQuery = namedButton(this, QStringLiteral("查询/刷新(&Q)"), "cmdQuery");
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("姓名/邮件/手机"), this));
    top->addWidget(EditFind);
    top->addWidget(cmdQuery);
    top->addStretch(1);

    DBGridEh1 = named(new DataGrid(this), "DBGridEh1");
    DBGridEh1->setColumns({
        ColumnSpec::text(QStringLiteral("ID"), QStringLiteral("ID")).hide(),
        ColumnSpec::text(QStringLiteral("Name"), QStringLiteral("姓名"), 120).countFooter(),
        ColumnSpec::text(QStringLiteral("EMail"), QStringLiteral("电子邮件"), 200),
        ColumnSpec::text(QStringLiteral("Mobile"), QStringLiteral("手机"), 120),
        ColumnSpec::text(QStringLiteral("Note"), QStringLiteral("备注"), 220),
    });
    DBGridEh1->setKeyField(QStringLiteral("ID"));
    DBGridEh1->setSortingEnabled(true);

    cmdAdd = namedButton(this, QStringLiteral("新增(&A)"), "cmdAdd");
    cmdEdit = namedButton(this, QStringLiteral("修改(&E)"), "cmdEdit");
    cmdDel = namedButton(this, QStringLiteral("删除(&D)"), "cmdDel");
    cmdExit = namedButton(this, QStringLiteral("退出(&X)"), "cmdExit");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdAdd, cmdEdit, cmdDel})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(cmdExit);

    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(DBGridEh1, 1);
    root->addLayout(buttons);

    connect(cmdQuery, &QPushButton::clicked, this, &TfrmEmployeeList::ReadyData);
    connect(EditFind, &QLineEdit::returnPressed, this, &TfrmEmployeeList::ReadyData);
    connect(cmdAdd, &QPushButton::clicked, this, &TfrmEmployeeList::cmdAddClick);
    connect(cmdEdit, &QPushButton::clicked, this, &TfrmEmployeeList::cmdEditClick);
    connect(cmdDel, &QPushButton::clicked, this, &TfrmEmployeeList::cmdDelClick);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGridEh1, &DataGrid::rowActivated, this, &TfrmEmployeeList::cmdEditClick);
}

void TfrmEmployeeList::Manage(QWidget* parent)
{
    TfrmEmployeeList dlg(parent);
    if (dlg.ReadyData())
        dlg.exec();
}

bool TfrmEmployeeList::ReadyData()
{
    RowSet rs;
    if (!Staff::loadList(rs, EditFind->text())) {
        Prompt::critical(this, QStringLiteral("读取数据发生错误！"));
        return false;
    }
    DBGridEh1->setRowSet(std::move(rs));
    return true;
}

void TfrmEmployeeList::cmdAddClick()
{
    qint64 newId = -1;
    if (TfrmEmployee::Execute(this, -1, &newId) && ReadyData())
        DBGridEh1->locate(QStringLiteral("ID"), newId);
}

void TfrmEmployeeList::cmdEditClick()
{
    if (DBGridEh1->currentRow() < 0) {
        Prompt::warning(this, QStringLiteral("没有资料可查看/修改！"));
        return;
    }
    const qint64 id = DBGridEh1->currentValue(QStringLiteral("ID")).toLongLong();
    if (TfrmEmployee::Execute(this, id) && ReadyData())
        DBGridEh1->locate(QStringLiteral("ID"), id);
}

void TfrmEmployeeList::cmdDelClick()
{
    if (DBGridEh1->currentRow() < 0) {
        Prompt::warning(this, QStringLiteral("没有可删除的信息！"));
        return;
    }
    const QString name = DBGridEh1->currentValue(QStringLiteral("Name")).toString();
    if (Prompt::question(this, QStringLiteral("您确认删除选定信息[") + name + QStringLiteral("]吗？")) !=
        QMessageBox::Yes)
        return;
    if (!Staff::remove(DBGridEh1->currentValue(QStringLiteral("ID")).toLongLong())) {
        Prompt::critical(this, QStringLiteral("删除数据发生错误！"));
        return;
    }
    ReadyData();
}
