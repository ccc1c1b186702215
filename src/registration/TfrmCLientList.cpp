/*
 * Lists bidders in a dialog and lets the caller manage them, choose one, or both. ListDialog
 * supplies the window, and the overrides here supply the data: loadRows turns the search box and
 * area combo into a Bidder query, while the record methods hand over to the TfrmClient editor or
 * to Bidder::remove. The static entry points build the dialog on the stack, load it first and run
 * it modally only when that load succeeded.
 */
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

namespace {
// ManageAndPick leaves the switch and shares the final return, so the function returns a value on
// every path.
ListDialog::Mode listMode(TfrmCLientList::Mode mode)
{
    switch (mode) {
    case TfrmCLientList::Mode::Manage:
        return ListDialog::Mode::Manage;
    case TfrmCLientList::Mode::SelectOnly:
        return ListDialog::Mode::Pick;
    case TfrmCLientList::Mode::ManageAndPick:
        break;
    }
    return ListDialog::Mode::ManageAndPick;
}
} // namespace

// The mode goes to the base class and into the title but is not stored here. EditFind and cmbArea
// have to exist before the first load, because loadRows reads both.
TfrmCLientList::TfrmCLientList(Mode mode, QWidget* parent) : ListDialog(listMode(mode), AddEditDelete, parent)
{
    setObjectName(QStringLiteral("frmCLientList"));
    setWindowTitle(mode == Mode::SelectOnly ? QStringLiteral("选择受让人信息") : QStringLiteral("竞买人信息管理"));
    resize(900, 540);
    setNoRowTexts(QStringLiteral("没有资料可查看/修改！"), QStringLiteral("没有可删除的信息！"));

    EditFind = named(new QLineEdit(this), "EditFind");
    cmbArea = named(new QComboBox(this), "cmbArea");
    cmbArea->addItems(Bidder::listAreaLabels());
    // Appended after the area labels, so its index equals their number: with three labels it would
    // be 3. loadRows passes the bare index on, so the order of the entries decides what is
    // queried.
    cmbArea->addItem(QStringLiteral("全部"));
    cmbArea->setCurrentIndex(Bidder::kAllAreas);
    cmdQuery = namedButton(this, QStringLiteral("查询(&Q)"), "cmdQuery");
    QHBoxLayout* top = searchRow();
    top->addWidget(new QLabel(QStringLiteral("竟买人名称/简码"), this));
    EditFind->setMinimumWidth(260);
    top->addWidget(EditFind);
    top->addWidget(new QLabel(QStringLiteral("区域类别"), this));
    top->addWidget(cmbArea);
    top->addWidget(cmdQuery);
    top->addStretch(1);

    // Fields are looked up by name elsewhere: deleteRecord and chosenName both read "Name".
    // AreaClass is shown through the same labels that fill the combo above.
    DBGridEh1->setColumns({
        ColumnSpec::text(QStringLiteral("ID"), QStringLiteral("ID")).hide(),
        ColumnSpec::text(QStringLiteral("Name"), QStringLiteral("竟买人名称"), 220),
        ColumnSpec::text(QStringLiteral("Code"), QStringLiteral("竟买人简码"), 100),
        ColumnSpec::text(QStringLiteral("City"), QStringLiteral("总部所在地"), 200),
        ColumnSpec::picked(QStringLiteral("AreaClass"), QStringLiteral("区域类别"),
                           ColumnSpec::indexedPickList(Bidder::listAreaLabels()), 120),
        ColumnSpec::text(QStringLiteral("Address"), QStringLiteral("联系地址"), 220),
        ColumnSpec::text(QStringLiteral("PostCode"), QStringLiteral("邮政编码"), 70),
        ColumnSpec::text(QStringLiteral("HomePage"), QStringLiteral("网址"), 230),
    });
    DBGridEh1->setSortingEnabled(true);

    cmdImport = addExtraButton(QStringLiteral("从Excel导入"), "cmdImport", true);
    // The list is reloaded whatever the outcome of the import, as no result is looked at.
    connect(cmdImport, &QPushButton::clicked, this, [this] {
        TfrmJMRLoadIn::Execute(this);
        ReadyData();
    });

    connect(cmdQuery, &QPushButton::clicked, this, &TfrmCLientList::ReadyData);
    connect(EditFind, &QLineEdit::returnPressed, this, &TfrmCLientList::ReadyData);
    // activated reports only a choice made by the user, so preselecting an entry in code starts no
    // query.
    connect(cmbArea, &QComboBox::activated, this, &TfrmCLientList::ReadyData);
}

void TfrmCLientList::ManageBidders(QWidget* parent)
{
    TfrmCLientList dlg(Mode::Manage, parent);
    if (dlg.ReadyData())
        dlg.exec();
}

// The result of exec is ignored; isCancelled decides. `id` and `name` are written only on success,
// so after a failed load or a cancel the caller's values stand unchanged.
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

bool TfrmCLientList::loadRows(RowSet& rows)
{
    return Bidder::loadList(rows, EditFind->text(), cmbArea->currentIndex());
}

// The id -1 asks the editor for a new bidder; `newId` is filled only when the editor was accepted.
bool TfrmCLientList::addRecord(qint64* newId)
{
    return TfrmClient::EditBidder(this, -1, newId);
}

bool TfrmCLientList::editRecord(qint64 id)
{
    return TfrmClient::EditBidder(this, id);
}

// The name in the question comes from the grid's current row while the removal goes by `id`, so
// both must mean the same bidder. Nothing is removed before the clerk answers yes, and only the
// Deleted result returns true.
bool TfrmCLientList::deleteRecord(qint64 id)
{
    const QString name = DBGridEh1->currentValue(QStringLiteral("Name")).toString();
    if (Prompt::question(this, QStringLiteral("您确认删除选定信息[") + name + QStringLiteral("]吗？")) !=
        QMessageBox::Yes)
        return false;
    switch (Bidder::remove(id)) {
    case Bidder::DeleteResult::UsedByRegistrations:
        Prompt::warning(this, QStringLiteral("选定受让人资料已经在报名信息中使用，不能删除！"));
        return false;
    case Bidder::DeleteResult::UsedBySales:
        Prompt::warning(this, QStringLiteral("选定受让人资料已经在交易信息中使用，不能删除！"));
        return false;
    case Bidder::DeleteResult::CountFailed:
        Prompt::critical(this, QStringLiteral("删除受让人资料发生错误!"));
        return false;
    case Bidder::DeleteResult::DeleteFailed:
        Prompt::critical(this, QStringLiteral("可能该信息已经被使用，不能删除！"));
        return false;
    case Bidder::DeleteResult::Deleted:
        return true;
    }
    // Reached only by a result without a case above, which then counts as not deleted.
    return false;
}
