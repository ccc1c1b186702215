#include "registration/TfrmCLientList.h"

#include "registration/BidderData.h"
#include "registration/TfrmClient.h"
#include "registration/TfrmJMRLoadIn.h"
#include "widgets/DataGrid.h"
#include "widgets/Prompt.h"
#include "widgets/WidgetHelpers.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmCLientList::TfrmCLientList(Mode mode, QWidget* parent) : QDialog(parent), m_mode(mode)
{
    setObjectName(QStringLiteral("frmCLientList"));
    setWindowTitle(mode == Mode::SelectOnly ? QStringLiteral("选择受让人信息") : QStringLiteral("竞买人信息管理"));
    resize(900, 540);

    EditFind = new QLineEdit(this);
    EditFind->setObjectName(QStringLiteral("EditFind"));
    cmbArea = new QComboBox(this);
    cmbArea->setObjectName(QStringLiteral("cmbArea"));
    cmbArea->addItems(Bidder::listAreaLabels());
    cmbArea->addItem(QStringLiteral("全部"));
    cmbArea->setCurrentIndex(Bidder::kAllAreas);
    cmdQuery = namedButton(this, QStringLiteral("查询(&Q)"), "cmdQuery");
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("竟买人名称/简码"), this));
    EditFind->setMinimumWidth(260);
    top->addWidget(EditFind);
    top->addWidget(new QLabel(QStringLiteral("区域类别"), this));
    top->addWidget(cmbArea);
    top->addWidget(cmdQuery);
    top->addStretch(1);

    DBGridEh1 = new DataGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setColumns({
        ColumnSpec::text(QStringLiteral("ID"), QStringLiteral("ID")).hide(),
        ColumnSpec::text(QStringLiteral("Name"), QStringLiteral("竟买人名称"), 220),
        ColumnSpec::text(QStringLiteral("Code"), QStringLiteral("竟买人简码"), 100),
        ColumnSpec::text(QStringLiteral("City"), QStringLiteral("总部所在地"), 140),
        ColumnSpec::picked(QStringLiteral("AreaClass"), QStringLiteral("区域类别"),
                           ColumnSpec::indexedPickList(Bidder::listAreaLabels()), 120),
        ColumnSpec::text(QStringLiteral("Address"), QStringLiteral("联系地址"), 220),
        ColumnSpec::text(QStringLiteral("PostCode"), QStringLiteral("邮政编码"), 70),
        ColumnSpec::text(QStringLiteral("HomePage"), QStringLiteral("网址"), 140),
    });
    DBGridEh1->setKeyField(QStringLiteral("ID"));
    DBGridEh1->setSortingEnabled(true);

    cmdAdd = namedButton(this, QStringLiteral("新增(&A)"), "cmdAdd");
    cmdEdit = namedButton(this, QStringLiteral("修改(&E)"), "cmdEdit");
    cmdDel = namedButton(this, QStringLiteral("删除(&D)"), "cmdDel");
    cmdImport = namedButton(this, QStringLiteral("从Excel导入"), "cmdImport");
    cmdSelect = namedButton(this, QStringLiteral("选中(&S)"), "cmdSelect");
    cmdExit = namedButton(this, QStringLiteral("退出(&X)"), "cmdExit");
    const bool manages = mode != Mode::SelectOnly;
    for (QPushButton* b : {cmdAdd, cmdEdit, cmdDel, cmdImport})
        b->setVisible(manages);
    cmdSelect->setVisible(mode != Mode::Manage);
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

    connect(cmdQuery, &QPushButton::clicked, this, &TfrmCLientList::cmdQueryClick);
    connect(cmdImport, &QPushButton::clicked, this, [this] {
        TfrmJMRLoadIn::Execute(this);
        cmdQueryClick();
    });
    connect(EditFind, &QLineEdit::returnPressed, this, &TfrmCLientList::cmdQueryClick);
    connect(cmbArea, &QComboBox::activated, this, &TfrmCLientList::cmdQueryClick);
    connect(cmdAdd, &QPushButton::clicked, this, &TfrmCLientList::cmdAddClick);
    connect(cmdEdit, &QPushButton::clicked, this, &TfrmCLientList::cmdEditClick);
    connect(cmdDel, &QPushButton::clicked, this, &TfrmCLientList::cmdDelClick);
    connect(cmdSelect, &QPushButton::clicked, this, &TfrmCLientList::cmdSelectClick);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGridEh1, &DataGrid::rowActivated, this, &TfrmCLientList::DBGridEh1DblClick);
}

void TfrmCLientList::ManageBidders(QWidget* parent)
{
    TfrmCLientList dlg(Mode::Manage, parent);
    if (dlg.ReadyData())
        dlg.exec();
}

bool TfrmCLientList::pick(QWidget* parent, Mode mode, qint64& id, QString& name)
{
    TfrmCLientList dlg(mode, parent);
    if (!dlg.ReadyData())
        return false;
    dlg.exec();
    if (dlg.isCancelled())
        return false;
    id = dlg.chosenId();
    name = dlg.chosenName();
    return true;
}

bool TfrmCLientList::PickBidder(QWidget* parent, qint64& id, QString& name)
{
    return pick(parent, Mode::SelectOnly, id, name);
}

bool TfrmCLientList::PickOrManageBidder(QWidget* parent, qint64& id, QString& name)
{
    return pick(parent, Mode::ManageAndPick, id, name);
}

bool TfrmCLientList::ReadyData()
{
    RowSet rs;
    if (!Bidder::loadList(rs, EditFind->text(), cmbArea->currentIndex())) {
        Prompt::critical(this, QStringLiteral("读取数据发生错误！"));
        return false;
    }
    DBGridEh1->setRowSet(std::move(rs));
    return true;
}

void TfrmCLientList::cmdQueryClick()
{
    ReadyData();
}

void TfrmCLientList::cmdAddClick()
{
    qint64 newId = -1;
    if (!TfrmClient::EditBidder(this, -1, &newId))
        return;
    if (ReadyData())
        DBGridEh1->locate(QStringLiteral("ID"), newId);
}

void TfrmCLientList::cmdEditClick()
{
    if (DBGridEh1->currentRow() < 0) {
        Prompt::warning(this, QStringLiteral("没有资料可查看/修改！"));
        return;
    }
    if (TfrmClient::EditBidder(this, DBGridEh1->currentValue(QStringLiteral("ID")).toLongLong()))
        ReadyData();
}

void TfrmCLientList::cmdDelClick()
{
    if (DBGridEh1->currentRow() < 0) {
        Prompt::warning(this, QStringLiteral("没有可删除的信息！"));
        return;
    }
    const QString name = DBGridEh1->currentValue(QStringLiteral("Name")).toString();
    if (Prompt::question(this, QStringLiteral("您确认删除选定信息[") + name + QStringLiteral("]吗？")) !=
        QMessageBox::Yes)
        return;
    switch (Bidder::remove(DBGridEh1->currentValue(QStringLiteral("ID")).toLongLong())) {
    case Bidder::DeleteResult::UsedByRegistrations:
        Prompt::warning(this, QStringLiteral("选定受让人资料已经在报名信息中使用，不能删除！"));
        return;
    case Bidder::DeleteResult::UsedBySales:
        Prompt::warning(this, QStringLiteral("选定受让人资料已经在交易信息中使用，不能删除！"));
        return;
    case Bidder::DeleteResult::CountFailed:
        Prompt::critical(this, QStringLiteral("删除受让人资料发生错误!"));
        return;
    case Bidder::DeleteResult::DeleteFailed:
        Prompt::critical(this, QStringLiteral("可能该信息已经被使用，不能删除！"));
        return;
    case Bidder::DeleteResult::Deleted:
        ReadyData();
        return;
    }
}

void TfrmCLientList::cmdSelectClick()
{
    if (DBGridEh1->currentRow() < 0)
        return;
    m_chosenId = DBGridEh1->currentValue(QStringLiteral("ID")).toLongLong();
    m_chosenName = DBGridEh1->currentValue(QStringLiteral("Name")).toString();
    m_cancelled = false;
    accept();
}

void TfrmCLientList::DBGridEh1DblClick()
{
    if (m_mode == Mode::Manage)
        cmdEditClick();
    else
        cmdSelectClick();
}
