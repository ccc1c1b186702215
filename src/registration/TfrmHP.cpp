/*
 * Lists paddles in one of two roles, as the managed stock or as the free paddles of one
 * announcement. The base ListDialog supplies the list behaviour and the overrides here supply the
 * rows and the add, edit and delete steps. The mode given to the constructor decides which query
 * loadRows uses, the window title and whether importing is enabled. Adding and editing go through
 * TfrmHPEdit, and PickFreePaddle reads the chosen number after the dialog has closed.
 */
#include "registration/TfrmHP.h"

#include "registration/PaddleData.h"
#include "registration/TfrmExcelLoadIn.h"
#include "registration/TfrmHPEdit.h"
#include "widgets/DataGrid.h"
#include "widgets/Prompt.h"
#include "widgets/WidgetHelpers.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QTimer>

// This class's own Mode hides the base's enum of the same name, so the value is translated for the
// base constructor. `pubId` is kept for loadRows, which reads it when picking.
TfrmHP::TfrmHP(Mode mode, qint64 pubId, QWidget* parent)
    : ListDialog(mode == Mode::Pick ? ListDialog::Mode::Pick : ListDialog::Mode::Manage, AddEditDelete, parent),
      m_pubId(pubId)
{
    setObjectName(QStringLiteral("frmHP"));
    setWindowTitle(mode == Mode::Pick
                       ? QStringLiteral("选择公告[") + QString::number(pubId) + QStringLiteral("]竞价牌号")
                       : QStringLiteral("竞价牌号信息管理"));
    resize(520, 520);
    setNoRowTexts(QStringLiteral("没有资料可查看/修改！"), QStringLiteral("没有可删除的信息！"));

    EditFind = named(new QLineEdit(this), "EditFind");
    // Digits only: the box looks up one paddle number.
    EditFind->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), EditFind));
    EditFind->installEventFilter(this);
    cmdFind = namedButton(this, QStringLiteral("查找"), "cmdFind");
    QHBoxLayout* top = searchRow();
    top->addWidget(new QLabel(QStringLiteral("号牌编码"), this));
    top->addWidget(EditFind, 1);
    top->addWidget(cmdFind);

    DBGridEh1->setColumns({
        ColumnSpec::text(QStringLiteral("ID"), QStringLiteral("ID")).hide(),
        ColumnSpec::text(QStringLiteral("HPCode"), QStringLiteral("号牌编码"), 220).align(Qt::AlignCenter),
        ColumnSpec::picked(QStringLiteral("UseStu"), QStringLiteral("启用状态"),
                           ColumnSpec::indexedPickList(Paddle::useStuLabels()), 150)
            .align(Qt::AlignCenter),
    });
    DBGridEh1->view()->horizontalHeader()->setStretchLastSection(true);
    // Not through the shared sort toggle: this list always sorts ascending.
    connect(DBGridEh1->view()->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { DBGridEh1->sortByColumn(column, Qt::AscendingOrder); });

    // The import button stays in the picker too, disabled there: the stock changes only where it is managed.
    cmdImport = addExtraButton(QStringLiteral("从Excel导入号牌"), "cmdImport", false);
    SetEnabledWithHint(cmdImport, mode == Mode::Manage, QStringLiteral("请在“基本信息\\号牌基本信息”中导入号牌"));
    // The list is read again whatever Execute returns, so the grid shows the stock as it stands
    // after the import window closes.
    connect(cmdImport, &QPushButton::clicked, this, [this] {
        TfrmExcelLoadIn::Execute(this);
        ReadyData();
    });
    // Leaves 24 pixels beyond the caption: a text 130 pixels wide gives a button at least 154
    // wide.
    cmdImport->setMinimumWidth(cmdImport->fontMetrics().horizontalAdvance(cmdImport->text()) + 24);

    connect(cmdFind, &QPushButton::clicked, this, &TfrmHP::cmdFindClick);
    connect(EditFind, &QLineEdit::returnPressed, this, &TfrmHP::cmdFindClick);
    // No EnterToNextControl here: Enter finds in the box and picks or edits in the grid.
}

void TfrmHP::Manage(QWidget* parent)
{
    // The -1 is never used as an announcement, since loadRows ignores it in this mode.
    TfrmHP dlg(Mode::Manage, -1, parent);
    if (dlg.ReadyData())
        dlg.exec();
}

// `hpCode` is written only when a paddle was chosen; on a failed read or a cancel the caller's
// value stays.
bool TfrmHP::PickFreePaddle(QWidget* parent, qint64 pubId, int& hpCode)
{
    TfrmHP dlg(Mode::Pick, pubId, parent);
    if (!dlg.ReadyData())
        return false;
    dlg.exec();
    if (dlg.isCancelled())
        return false;
    hpCode = dlg.chosenCode();
    return true;
}

bool TfrmHP::loadRows(RowSet& rows)
{
    // mode() returns the base's value, hence the comparison with ListDialog::Mode and not with
    // this class's enum.
    return mode() == ListDialog::Mode::Pick ? Paddle::loadFree(rows, m_pubId) : Paddle::loadStock(rows);
}

bool TfrmHP::eventFilter(QObject* watched, QEvent* event)
{
    // Entering the box selects what it holds, so the next number replaces it; the mouse press that
    // gives the focus would drop that selection, so it is made once the event is through.
    if (watched == EditFind && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, EditFind, &QLineEdit::selectAll);
    // The event is passed on, not swallowed, so the box still receives its focus normally.
    return ListDialog::eventFilter(watched, event);
}

// The text is compared as a number, so \"007\" finds paddle 7. An empty box does nothing. The
// focus moves to the grid only on a hit; after a miss it stays in the box for another try.
void TfrmHP::cmdFindClick()
{
    const QString text = EditFind->text().trimmed();
    if (text.isEmpty())
        return;
    if (DBGridEh1->locate(QStringLiteral("HPCode"), text.toInt()))
        DBGridEh1->view()->setFocus();
}

bool TfrmHP::addRecord(qint64* newId)
{
    // The id -1 opens the editor for a new paddle, and `newId` receives its ID after a save.
    return TfrmHPEdit::EditPaddle(this, -1, newId);
}

bool TfrmHP::editRecord(qint64 id)
{
    return TfrmHPEdit::EditPaddle(this, id);
}

// The number comes from the grid's current row while `id` comes from the caller, so both must
// belong to the same row: the question names the number, and remove gets the two together.
bool TfrmHP::deleteRecord(qint64 id)
{
    const int code = DBGridEh1->currentValue(QStringLiteral("HPCode")).toInt();
    if (Prompt::question(this, QStringLiteral("您确认删除选定牌号信息[") + QString::number(code) +
                                   QStringLiteral("]吗？")) != QMessageBox::Yes)
        return false;
    // Only Deleted returns true. A paddle held by registrations is kept, and the message points to
    // changing its enabled state instead.
    switch (Paddle::remove(id, code)) {
    case Paddle::DeleteResult::UsedByRegistrations:
        Prompt::warning(this, QStringLiteral("选定牌号资料已经在报名中使用，不能删除，但可以修改启用状态！"));
        return false;
    case Paddle::DeleteResult::CountFailed:
        Prompt::critical(this, QStringLiteral("删除资料发生错误!"));
        return false;
    case Paddle::DeleteResult::DeleteFailed:
        Prompt::critical(this, QStringLiteral("可能该信息已经被使用，不能删除！"));
        return false;
    case Paddle::DeleteResult::Deleted:
        return true;
    }
    // Reached only by a result outside the cases above, which counts as not deleted.
    return false;
}
