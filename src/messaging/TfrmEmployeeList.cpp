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

TfrmEmployeeList::TfrmEmployeeList(QWidget* parent) : ListDialog(Mode::Manage, AddEditDelete, parent)
{
    setObjectName(QStringLiteral("frmEmployeeList"));
    setWindowTitle(QStringLiteral("职员信息管理"));
    resize(760, 480);
    setNoRowTexts(QStringLiteral("没有资料可查看/修改！"), QStringLiteral("没有可删除的信息！"));
    cmdExit = exitButton();

    EditFind = named(new QLineEdit(this), "EditFind");
    EditFind->setMinimumWidth(240);
    cmdQuery = namedButton(this, QStringLiteral("查询/刷新(&Q)"), "cmdQuery");
    QHBoxLayout* top = searchRow();
    top->addWidget(new QLabel(QStringLiteral("姓名/邮件/手机"), this));
    top->addWidget(EditFind);
    top->addWidget(cmdQuery);
    top->addStretch(1);

    DBGridEh1->setColumns({
        ColumnSpec::text(QStringLiteral("ID"), QStringLiteral("ID")).hide(),
        ColumnSpec::text(QStringLiteral("Name"), QStringLiteral("姓名"), 120).countFooter(),
        ColumnSpec::text(QStringLiteral("EMail"), QStringLiteral("电子邮件"), 200),
        ColumnSpec::text(QStringLiteral("Mobile"), QStringLiteral("手机"), 120),
        ColumnSpec::text(QStringLiteral("Note"), QStringLiteral("备注"), 220),
    });
    DBGridEh1->setSortingEnabled(true);

    connect(cmdQuery, &QPushButton::clicked, this, &TfrmEmployeeList::ReadyData);
    connect(EditFind, &QLineEdit::returnPressed, this, &TfrmEmployeeList::ReadyData);
}

void TfrmEmployeeList::Manage(QWidget* parent)
{
    TfrmEmployeeList dlg(parent);
    if (dlg.ReadyData())
        dlg.exec();
}

bool TfrmEmployeeList::loadRows(RowSet& rows)
{
    return Staff::loadList(rows, EditFind->text());
}

bool TfrmEmployeeList::addRecord(qint64* newId)
{
    return TfrmEmployee::Execute(this, -1, newId);
}

bool TfrmEmployeeList::editRecord(qint64 id)
{
    return TfrmEmployee::Execute(this, id);
}

bool TfrmEmployeeList::deleteRecord(qint64 id)
{
    const QString name = DBGridEh1->currentValue(QStringLiteral("Name")).toString();
    if (Prompt::question(this, QStringLiteral("您确认删除选定信息[") + name + QStringLiteral("]吗？")) !=
        QMessageBox::Yes)
        return false;
    if (!Staff::remove(id)) {
        Prompt::critical(this, QStringLiteral("删除数据发生错误！"));
        return false;
    }
    return true;
}
