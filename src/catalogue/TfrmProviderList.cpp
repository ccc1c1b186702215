#include "catalogue/TfrmProviderList.h"

#include "catalogue/ProviderData.h"
#include "catalogue/TfrmProvider.h"
#include "catalogue/TfrmWTRLoadIn.h"
#include "widgets/DataGrid.h"
#include "widgets/Prompt.h"
#include "widgets/WidgetHelpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmProviderList::TfrmProviderList(bool pickMode, QWidget* parent) : QDialog(parent), m_pickMode(pickMode)
{
    setObjectName(QStringLiteral("frmProviderList"));
    setWindowTitle(pickMode ? QStringLiteral("选择拍品提供方信息") : QStringLiteral("拍品提供方(委托人)信息管理"));
    resize(960, 540);

    EditFind = new QLineEdit(this);
    EditFind->setObjectName(QStringLiteral("EditFind"));
    cmdQuery = namedButton(this, QStringLiteral("查询(&Q)"), "cmdQuery");
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("提供方名称/简码"), this));
    EditFind->setMinimumWidth(260);
    top->addWidget(EditFind);
    top->addWidget(cmdQuery);
    top->addStretch(1);

    DBGridEh1 = new DataGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setColumns({
        ColumnSpec::text(QStringLiteral("ID"), QStringLiteral("ID")).hide(),
        ColumnSpec::text(QStringLiteral("Name"), QStringLiteral("拍品提供方名称"), 200),
        ColumnSpec::text(QStringLiteral("Code"), QStringLiteral("拍品提供方简码"), 100),
        ColumnSpec::text(QStringLiteral("LinkName"), QStringLiteral("联系人"), 80),
        ColumnSpec::text(QStringLiteral("SFCode"), QStringLiteral("身份证"), 150),
        ColumnSpec::text(QStringLiteral("Address"), QStringLiteral("联系地址"), 200),
        ColumnSpec::text(QStringLiteral("PostCode"), QStringLiteral("邮政编码"), 70),
        ColumnSpec::text(QStringLiteral("Tel"), QStringLiteral("办公电话"), 110),
        ColumnSpec::text(QStringLiteral("Mobile"), QStringLiteral("移动电话"), 110),
        ColumnSpec::text(QStringLiteral("Email"), QStringLiteral("电子邮件"), 140),
        ColumnSpec::text(QStringLiteral("HomePage"), QStringLiteral("网络主页"), 140),
    });
    DBGridEh1->setKeyField(QStringLiteral("ID"));
    DBGridEh1->setSortingEnabled(true);

    cmdAdd = namedButton(this, QStringLiteral("新增(&A)"), "cmdAdd");
    cmdEdit = namedButton(this, QStringLiteral("修改(&E)"), "cmdEdit");
    cmdDel = namedButton(this, QStringLiteral("删除(&D)"), "cmdDel");
    cmdImport = namedButton(this, QStringLiteral("从Excel导入"), "cmdImport");
    cmdSelect = namedButton(this, QStringLiteral("选中(&S)"), "cmdSelect");
    cmdSelect->setVisible(pickMode);
    cmdExit = namedButton(this, QStringLiteral("退出(&X)"), "cmdExit");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdAdd);
    buttons->addWidget(cmdEdit);
    buttons->addWidget(cmdDel);
    buttons->addWidget(cmdImport);
    buttons->addStretch();
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdExit);

    auto* root = new QVBoxLayout(this);
    root->addLayout(top);
    root->addWidget(DBGridEh1, 1);
    root->addLayout(buttons);

    connect(cmdQuery, &QPushButton::clicked, this, &TfrmProviderList::cmdQueryClick);
    connect(EditFind, &QLineEdit::returnPressed, this, &TfrmProviderList::cmdQueryClick);
    connect(cmdAdd, &QPushButton::clicked, this, &TfrmProviderList::cmdAddClick);
    connect(cmdImport, &QPushButton::clicked, this, [this] {
        TfrmWTRLoadIn::Execute(this);
        ReadyData();
    });
    connect(cmdEdit, &QPushButton::clicked, this, &TfrmProviderList::cmdEditClick);
    connect(cmdDel, &QPushButton::clicked, this, &TfrmProviderList::cmdDelClick);
    connect(cmdSelect, &QPushButton::clicked, this, &TfrmProviderList::cmdSelectClick);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGridEh1, &DataGrid::rowActivated, this, &TfrmProviderList::DBGridEh1DblClick);
}

bool TfrmProviderList::Pick(QWidget* parent, qint64& id, QString& name)
{
    TfrmProviderList dlg(true, parent);
    if (!dlg.ReadyData())
        return false;
    dlg.exec();
    if (dlg.isCancelled() || dlg.chosenId() <= 0)
        return false;
    id = dlg.chosenId();
    name = dlg.chosenName();
    return true;
}

void TfrmProviderList::Manage(QWidget* parent)
{
    TfrmProviderList dlg(false, parent);
    if (dlg.ReadyData())
        dlg.exec();
}

bool TfrmProviderList::ReadyData()
{
    RowSet rs;
    if (!Provider::loadList(rs, EditFind->text())) {
        Prompt::critical(this, QStringLiteral("读取数据发生错误！"));
        return false;
    }
    DBGridEh1->setRowSet(std::move(rs));
    return true;
}

void TfrmProviderList::cmdQueryClick()
{
    ReadyData();
}

void TfrmProviderList::cmdAddClick()
{
    qint64 newId = -1;
    if (!TfrmProvider::Execute(this, -1, &newId))
        return;
    if (ReadyData())
        DBGridEh1->locate(QStringLiteral("ID"), newId);
}

void TfrmProviderList::cmdEditClick()
{
    if (DBGridEh1->currentRow() < 0) {
        Prompt::warning(this, QStringLiteral("没有资料可查看/修改！"));
        return;
    }
    if (TfrmProvider::Execute(this, DBGridEh1->currentValue(QStringLiteral("ID")).toLongLong()))
        ReadyData();
}

void TfrmProviderList::cmdDelClick()
{
    if (DBGridEh1->currentRow() < 0) {
        Prompt::warning(this, QStringLiteral("没有可删除的信息！"));
        return;
    }
    const QString name = DBGridEh1->currentValue(QStringLiteral("Name")).toString();
    if (Prompt::question(this, QStringLiteral("您确认删除选定信息[") + name + QStringLiteral("]吗？")) !=
        QMessageBox::Yes)
        return;
    switch (Provider::remove(DBGridEh1->currentValue(QStringLiteral("ID")).toLongLong())) {
    case Provider::DeleteResult::UsedByLots:
        Prompt::warning(this, QStringLiteral("选定拍品提供方资料已经在拍品管理中使用，不能删除！"));
        return;
    case Provider::DeleteResult::CountFailed:
        Prompt::critical(this, QStringLiteral("删除拍品提供方资料发生错误!"));
        return;
    case Provider::DeleteResult::DeleteFailed:
        Prompt::critical(this, QStringLiteral("可能该信息已经被使用，不能删除！"));
        return;
    case Provider::DeleteResult::Deleted:
        ReadyData();
        return;
    }
}

void TfrmProviderList::cmdSelectClick()
{
    if (DBGridEh1->currentRow() < 0)
        return;
    m_chosenId = DBGridEh1->currentValue(QStringLiteral("ID")).toLongLong();
    m_chosenName = DBGridEh1->currentValue(QStringLiteral("Name")).toString();
    m_cancelled = false;
    accept();
}

void TfrmProviderList::DBGridEh1DblClick()
{
    if (m_pickMode)
        cmdSelectClick();
    else
        cmdEditClick();
}
