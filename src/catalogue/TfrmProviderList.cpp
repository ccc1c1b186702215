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

TfrmProviderList::TfrmProviderList(bool pickMode, QWidget* parent)
    : ListDialog(pickMode ? Mode::ManageAndPick : Mode::Manage, AddEditDelete, parent)
{
    setObjectName(QStringLiteral("frmProviderList"));
    setWindowTitle(pickMode ? QStringLiteral("选择拍品提供方信息") : QStringLiteral("拍品提供方(委托人)信息管理"));
    resize(960, 540);
    setNoRowTexts(QStringLiteral("没有资料可查看/修改！"), QStringLiteral("没有可删除的信息！"));

    EditFind = named(new QLineEdit(this), "EditFind");
    cmdQuery = namedButton(this, QStringLiteral("查询(&Q)"), "cmdQuery");
    QHBoxLayout* top = searchRow();
    top->addWidget(new QLabel(QStringLiteral("提供方名称/简码"), this));
    EditFind->setMinimumWidth(260);
    top->addWidget(EditFind);
    top->addWidget(cmdQuery);
    top->addStretch(1);

    DBGridEh1->setColumns({
        ColumnSpec::text(QStringLiteral("ID"), QStringLiteral("ID")).hide(),
        ColumnSpec::text(QStringLiteral("Name"), QStringLiteral("拍品提供方名称"), 190),
        ColumnSpec::text(QStringLiteral("Code"), QStringLiteral("拍品提供方简码"), 100),
        ColumnSpec::text(QStringLiteral("LinkName"), QStringLiteral("联系人"), 70),
        ColumnSpec::text(QStringLiteral("SFCode"), QStringLiteral("身份证"), 140),
        ColumnSpec::text(QStringLiteral("Address"), QStringLiteral("联系地址"), 180),
        ColumnSpec::text(QStringLiteral("PostCode"), QStringLiteral("邮政编码"), 70),
        ColumnSpec::text(QStringLiteral("Tel"), QStringLiteral("办公电话"), 100),
        ColumnSpec::text(QStringLiteral("Mobile"), QStringLiteral("移动电话"), 100),
        ColumnSpec::text(QStringLiteral("Email"), QStringLiteral("电子邮件"), 160),
        ColumnSpec::text(QStringLiteral("HomePage"), QStringLiteral("网络主页"), 130),
    });
    DBGridEh1->setSortingEnabled(true);

    cmdImport = addExtraButton(QStringLiteral("从Excel导入"), "cmdImport", true);
    connect(cmdImport, &QPushButton::clicked, this, [this] {
        TfrmWTRLoadIn::Execute(this);
        ReadyData();
    });

    connect(cmdQuery, &QPushButton::clicked, this, &TfrmProviderList::ReadyData);
    connect(EditFind, &QLineEdit::returnPressed, this, &TfrmProviderList::ReadyData);
}

// Leaves id and name untouched unless a choice was made, so the caller's earlier values survive a
// cancel or a failed load.
bool TfrmProviderList::Pick(QWidget* parent, qint64& id, QString& name)
{
    TfrmProviderList dlg(true, parent);
    if (!dlg.ReadyData())
        return false;
    dlg.exec();
    // The result of exec is not needed, because m_cancelled starts as true and only cmdSelectClick
    // clears it. Leaving by the exit button or Escape therefore counts as a cancel. An ID of 0 or
    // below is refused even when its row was selected.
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

bool TfrmProviderList::loadRows(RowSet& rows)
{
    return Provider::loadList(rows, EditFind->text());
}

bool TfrmProviderList::addRecord(qint64* newId)
{
    return TfrmProvider::Execute(this, -1, newId);
}

bool TfrmProviderList::editRecord(qint64 id)
{
    return TfrmProvider::Execute(this, id);
}

bool TfrmProviderList::deleteRecord(qint64 id)
{
    const QString name = DBGridEh1->currentValue(QStringLiteral("Name")).toString();
    if (Prompt::question(this, QStringLiteral("您确认删除选定信息[") + name + QStringLiteral("]吗？")) !=
        QMessageBox::Yes)
        return false;
    switch (Provider::remove(id)) {
    case Provider::DeleteResult::UsedByLots:
        Prompt::warning(this, QStringLiteral("选定拍品提供方资料已经在拍品管理中使用，不能删除！"));
        return false;
    case Provider::DeleteResult::CountFailed:
        Prompt::critical(this, QStringLiteral("删除拍品提供方资料发生错误!"));
        return false;
    case Provider::DeleteResult::DeleteFailed:
        Prompt::critical(this, QStringLiteral("可能该信息已经被使用，不能删除！"));
        return false;
    case Provider::DeleteResult::Deleted:
        return true;
    }
    return false;
}
