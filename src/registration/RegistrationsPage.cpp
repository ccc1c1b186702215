/*
 * Shows the registrations in an upper grid, with the lots and joint bidders of the current row
 * below, and runs the user's operations on that row. Queries, timed reloads and deletions end in
 * ReadyRegData, which fills the upper grid; a change of its current row runs DBGridEh6AfterScroll,
 * which fills the lower two. Status changes are stored first and then patched into the one cell by
 * setCurrentValue, without a new query. Changes made elsewhere reach the page through a shared
 * flag that TimerRegTimer polls.
 */
#include "registration/RegistrationsPage.h"

#include "data/TDM.h"
#include "documents/TfrmPreview.h"
#include "registration/TfrmCLientList.h"
#include "registration/TfrmRegisterEdit.h"
#include "registration/TfrmRegisterLoadIn.h"
#include "widgets/DataGrid.h"
#include "widgets/Prompt.h"
#include "widgets/WidgetHelpers.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Builds a filter whose item index is the stored value, so labels must come in value order. "全部"
// lands behind them: with two labels it has index 2, which has to equal Registration::kAllStates.
QComboBox* statusCombo(const char* name, const QStringList& labels, int index, QWidget* parent)
{
    auto* c = named(new QComboBox(parent), name);
    c->addItems(labels);
    c->addItem(QStringLiteral("全部"));
    c->setCurrentIndex(index);
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return c;
}
} // namespace

RegistrationsPage::RegistrationsPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RegistrationsPage"));

    DBGridEh6 = named(new DataGrid(this), "DBGridEh6");
    DBGridEh6->setColumns(Registration::listColumns());
    DBGridEh6->setKeyField(QStringLiteral("ID"));
    DBGridEh6->setSortingEnabled(true);

    auto* split = named(new QSplitter(Qt::Vertical, this), "SplitterRegistrations");
    split->setChildrenCollapsible(false);
    split->addWidget(DBGridEh6);
    split->addWidget(buildLowerGrids());
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    split->setSizes({420, 170});

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(8, 6, 8, 6);
    root->addWidget(buildFilterBar());
    root->addWidget(split, 1);
    root->addWidget(buildButtons());

    TimerReg = new QTimer(this);
    TimerReg->setObjectName(QStringLiteral("TimerReg"));
    TimerReg->setInterval(100);
    connect(TimerReg, &QTimer::timeout, this, &RegistrationsPage::TimerRegTimer);

    connect(DBGridEh6, &DataGrid::currentRowChanged, this, &RegistrationsPage::DBGridEh6AfterScroll);
    connect(DBGridEh6, &DataGrid::rowActivated, this, &RegistrationsPage::cmdEditRegClick);
    // Needs the lower grids and the buttons, so it runs after they are built. With no current row
    // it gives the lower grids their empty sets and turns the refund button off.
    DBGridEh6AfterScroll();
    TimerReg->start();
}

QWidget* RegistrationsPage::buildFilterBar()
{
    auto* bar = named(new QWidget(this), "PanelRegFilter");
    EditDvpName = named(new QLineEdit(bar), "EditDvpName");
    EditDvpName->setMinimumWidth(160);
    cmdSelDvp = named(new QToolButton(bar), "cmdSelDvp");
    cmdSelDvp->setText(QStringLiteral("..."));
    EditPubNo = named(new QLineEdit(bar), "EditPubNo");
    EditPubNo->setMaximumWidth(130);
    cmbZGQRPrinted = statusCombo("cmbZGQRPrinted", Registration::printedLabels(), Registration::kAllStates, bar);
    // Starts on the first label, stored value 0, so the list opens with the registrations whose
    // deposit has not been returned.
    cmbBZJStu = statusCombo("cmbBZJStu", Registration::depositLabels(), 0, bar);
    cmdQuery = named(new QPushButton(QStringLiteral("查询/刷新(&Q)"), bar), "cmdQuery");

    auto* lay = new QHBoxLayout(bar);
    lay->setContentsMargins(0, 0, 0, 4);
    lay->addWidget(new QLabel(QStringLiteral("报名人"), bar));
    lay->addWidget(EditDvpName);
    lay->addWidget(cmdSelDvp);
    lay->addSpacing(10);
    lay->addWidget(new QLabel(QStringLiteral("公告号"), bar));
    lay->addWidget(EditPubNo);
    lay->addSpacing(10);
    lay->addWidget(new QLabel(QStringLiteral("通知书"), bar));
    lay->addWidget(cmbZGQRPrinted);
    lay->addSpacing(10);
    lay->addWidget(new QLabel(QStringLiteral("保证金"), bar));
    lay->addWidget(cmbBZJStu);
    lay->addSpacing(10);
    lay->addWidget(cmdQuery);
    lay->addStretch(1);

    connect(EditDvpName, &QLineEdit::returnPressed, this, &RegistrationsPage::cmdQueryClick);
    connect(EditPubNo, &QLineEdit::returnPressed, this, &RegistrationsPage::cmdQueryClick);
    // activated comes only from a choice by the user, not from setCurrentIndex, so code that sets
    // a filter starts no query.
    connect(cmbZGQRPrinted, &QComboBox::activated, this, &RegistrationsPage::cmdQueryClick);
    connect(cmbBZJStu, &QComboBox::activated, this, &RegistrationsPage::cmdQueryClick);
    connect(cmdQuery, &QPushButton::clicked, this, &RegistrationsPage::cmdQueryClick);
    connect(cmdSelDvp, &QToolButton::clicked, this, &RegistrationsPage::cmdSelDvpClick);
    // QLineEdit has no signal for a double click; eventFilter catches it and opens the bidder
    // list.
    EditDvpName->installEventFilter(this);
    return bar;
}

QWidget* RegistrationsPage::buildLowerGrids()
{
    auto* w = new QWidget(this);
    auto* lay = new QHBoxLayout(w);
    lay->setContentsMargins(0, 0, 0, 0);

    GroupBoxRegRes = named(new QGroupBox(QStringLiteral("选定报名记录对应报名资源"), w), "GroupBoxRegRes");
    DBGridRegRes = named(new DataGrid(GroupBoxRegRes), "DBGridRegRes");
    DBGridRegRes->setColumns(Registration::lotColumns());
    (new QVBoxLayout(GroupBoxRegRes))->addWidget(DBGridRegRes);

    GroupBoxRegUnion = named(new QGroupBox(QStringLiteral("选定报名记录对应联合竟价方"), w), "GroupBoxRegUnion");
    DBGridRegUnion = named(new DataGrid(GroupBoxRegUnion), "DBGridRegUnion");
    DBGridRegUnion->setColumns(Registration::unionColumns());
    (new QVBoxLayout(GroupBoxRegUnion))->addWidget(DBGridRegUnion);

    lay->addWidget(GroupBoxRegRes, 3);
    lay->addWidget(GroupBoxRegUnion, 2);
    return w;
}

QFrame* RegistrationsPage::buildButtons()
{
    Panel21 = named(new QFrame(this), "Panel21");
    auto* lay = new QHBoxLayout(Panel21);
    lay->setContentsMargins(0, 4, 0, 0);
    // Buttons appear in the row in the order of the calls below.
    const auto add = [this, lay](const char* name, const QString& caption) {
        auto* b = named(new QPushButton(caption, Panel21), name);
        lay->addWidget(b);
        return b;
    };
    cmdAddReg = add("cmdAddReg", QStringLiteral("新增(&A)"));
    cmdEditReg = add("cmdEditReg", QStringLiteral("修改(&E)"));
    cmdDelReg = add("cmdDelReg", QStringLiteral("删除(&D)"));
    cmdPrintRegList = add("cmdPrintRegList", QStringLiteral("打印列表"));
    cmdPrintZGQR = add("cmdPrintZGQR", QStringLiteral("打印竞买资格确认通知"));
    cmdChangeCanBuy = add("cmdChangeCanBuy", QStringLiteral("变更资格"));
    cmdBZJBack = add("cmdBZJBack", QStringLiteral("退保证金确认"));
    cmdImportReg = add("cmdImportReg", QStringLiteral("导入报名信息"));
    lay->addStretch(1);
    // The qualification notice comes from the main window; the registration import with its own screen.
    cmdPrintZGQR->setEnabled(false);

    connect(cmdAddReg, &QPushButton::clicked, this, &RegistrationsPage::cmdAddRegClick);
    connect(cmdEditReg, &QPushButton::clicked, this, &RegistrationsPage::cmdEditRegClick);
    connect(cmdDelReg, &QPushButton::clicked, this, &RegistrationsPage::cmdDelRegClick);
    connect(cmdPrintRegList, &QPushButton::clicked, this, &RegistrationsPage::cmdPrintRegListClick);
    connect(cmdPrintZGQR, &QPushButton::clicked, this, &RegistrationsPage::cmdPrintZGQRClick);
    connect(cmdChangeCanBuy, &QPushButton::clicked, this, &RegistrationsPage::cmdChangeCanBuyClick);
    connect(cmdBZJBack, &QPushButton::clicked, this, &RegistrationsPage::cmdBZJBackClick);
    // The import sets RegistrationsChanged; the refresh timer reloads the list.
    connect(cmdImportReg, &QPushButton::clicked, this, [this] { TfrmRegisterLoadIn::Execute(this); });
    return Panel21;
}

// The combo indexes go into the filter unchanged, as they are the stored values or kAllStates.
Registration::Filter RegistrationsPage::filter() const
{
    Registration::Filter f;
    f.bidder = EditDvpName->text();
    f.pubNo = EditPubNo->text();
    f.printed = cmbZGQRPrinted->currentIndex();
    f.deposit = cmbBZJStu->currentIndex();
    return f;
}

// Fills the upper grid from the database. When the read fails the user is told and the grid keeps
// the rows it had.
bool RegistrationsPage::ReadyRegData(const Registration::Filter& filter)
{
    RowSet rs;
    if (!Registration::loadList(rs, filter)) {
        Prompt::critical(this, QStringLiteral("读取数据发生错误！"));
        return false;
    }
    DBGridEh6->setRowSet(std::move(rs));
    return true;
}

void RegistrationsPage::cmdQueryClick()
{
    ReadyRegData(filter());
}

// Loads the list by the deposit filter alone: bidder, announcement number and notice state keep
// the defaults of Filter, even if the bar shows something else. cmdQueryClick is the one that
// applies the whole bar.
void RegistrationsPage::openPage()
{
    Registration::Filter f;
    f.deposit = cmbBZJStu->currentIndex();
    ReadyRegData(f);
}

// Gives -1 when there is no current row; callers test for a negative ID before they act on it.
qint64 RegistrationsPage::currentId() const
{
    const QVariant id = DBGridEh6->currentValue(QStringLiteral("ID"));
    return id.isValid() ? id.toLongLong() : -1;
}

void RegistrationsPage::DBGridEh6AfterScroll()
{
    const qint64 id = currentId();
    // A refund can be confirmed only once: the button is on just while the stored state is 0.
    cmdBZJBack->setEnabled(id >= 0 && DBGridEh6->currentValue(QStringLiteral("BZJStu")).toInt() == 0);
    // Read errors of the lower grids leave them empty; the list above is what matters.
    RowSet lots, unions;
    // Also called with -1 when no row is current, which clears what the grids showed for the row
    // before.
    Registration::loadLots(id, lots);
    Registration::loadUnions(id, unions);
    DBGridRegRes->setRowSet(std::move(lots));
    DBGridRegUnion->setRowSet(std::move(unions));
}

bool RegistrationsPage::eventFilter(QObject* watched, QEvent* event)
{
    // The event is not swallowed: it goes on to the base class, so the edit field still handles
    // the double click itself.
    if (watched == EditDvpName && event->type() == QEvent::MouseButtonDblClick)
        cmdSelDvpClick();
    return QWidget::eventFilter(watched, event);
}

void RegistrationsPage::cmdSelDvpClick()
{
    qint64 id = -1;
    QString name;
    if (!TfrmCLientList::PickBidder(this, id, name))
        return;
    // Only the name is used, not the ID, because the filter searches by text. Bidders whose name
    // contains the chosen one are therefore listed too.
    EditDvpName->setText(name);
    cmdQueryClick();
}

// Stores the function that opens a notice and turns the print button on; an empty function turns
// it off again. Editors get the function when they are opened, so one opened earlier keeps what it
// was given then.
void RegistrationsPage::setNoticeOpener(NoticeOpener open)
{
    m_openNotice = std::move(open);
    cmdPrintZGQR->setEnabled(bool(m_openNotice));
}

void RegistrationsPage::cmdAddRegClick()
{
    // -1 asks for a new registration. The result may be null, so it is tested before the notice
    // function is handed on. The list is not reloaded here; that is left to the refresh timer.
    if (TfrmRegisterEdit* editor = TfrmRegisterEdit::EditRegistration(this, -1))
        editor->setNoticeOpener(m_openNotice);
}

// Serves both the button and the activation of a row in the grid, and does nothing without a
// current row.
void RegistrationsPage::cmdEditRegClick()
{
    const qint64 id = currentId();
    if (id < 0)
        return;
    if (TfrmRegisterEdit* editor = TfrmRegisterEdit::EditRegistration(this, id))
        editor->setNoticeOpener(m_openNotice);
}

void RegistrationsPage::cmdPrintZGQRClick()
{
    const qint64 id = currentId();
    if (id < 0) {
        Prompt::warning(this, QStringLiteral("没有可打印的记录！"));
        return;
    }
    if (!m_openNotice)
        return;
    m_openNotice(this, id);
    // The preview may have marked the notice printed.
    const QString printed = TDM::GetDataBySQL(QStringLiteral("Select ZGQRPrinted from TRegisterMain where ID=?"), {id});
    // An empty answer means that there is no value to show, so the cell keeps its old one instead
    // of falling back to 0.
    if (!printed.isEmpty())
        setCurrentValue(QStringLiteral("ZGQRPrinted"), printed.toInt());
}

void RegistrationsPage::cmdDelRegClick()
{
    const qint64 id = currentId();
    if (id < 0) {
        Prompt::warning(this, QStringLiteral("没有可删除的信息！"));
        return;
    }
    // The number is read before the question, so that the user sees which registration is about to
    // go.
    const QString bill = DBGridEh6->currentValue(QStringLiteral("BillID")).toString();
    if (Prompt::question(this, QStringLiteral("您确认删除选定报名信息[") + bill + QStringLiteral("]吗？")) !=
        QMessageBox::Yes)
        return;
    if (!Registration::remove(id)) {
        Prompt::critical(this, QStringLiteral("可能该信息已经被使用，不能删除！"));
        return;
    }
    // Reloads with the whole filter bar, so the deleted row goes and the user's selection of rows
    // stays in force.
    cmdQueryClick();
}

void RegistrationsPage::cmdPrintRegListClick()
{
    TfrmPreview::PrintDataGrid(this, QStringLiteral("报名信息"), DBGridEh6);
}

// Changes one cell of the current row in the grid only; the caller must have stored the value
// already. Without a query the row stays in view even if it no longer fits the filter: a
// registration whose refund was just confirmed remains listed under "未退" until the next reload.
void RegistrationsPage::setCurrentValue(const QString& field, const QVariant& value)
{
    const int row = DBGridEh6->currentRow();
    const int column = DBGridEh6->model()->rowSet().columnIndex(field);
    // Either index is negative when there is no current row or the list has no such column;
    // writing to the row set would then go out of range.
    if (row < 0 || column < 0)
        return;
    // Works on a copy, which goes back through setRowSet so that the grid takes in the change.
    RowSet rs = DBGridEh6->model()->rowSet();
    rs.rows[row][column] = value;
    // Column and direction have to be read before setRowSet, as they are needed afterwards to
    // restore the marker.
    const int sortColumn = DBGridEh6->model()->sortColumn();
    const Qt::SortOrder order = DBGridEh6->model()->sortOrder();
    DBGridEh6->setRowSet(std::move(rs));
    // The rows are already in this order; the call only brings the title's sort marker back.
    if (sortColumn >= 0)
        DBGridEh6->sortByColumn(sortColumn, order);
}

// Switches the qualification to its opposite: a stored 1 becomes 0, and 0 becomes 1. The question
// is worded for the direction of the change.
void RegistrationsPage::cmdChangeCanBuyClick()
{
    const qint64 id = currentId();
    if (id < 0)
        return;
    const bool valid = DBGridEh6->currentValue(QStringLiteral("CanBuy")).toInt() != 0;
    const QString question = valid ? QStringLiteral("您确认取消选定报名记录的竞买资格吗？")
                                   : QStringLiteral("您确认恢复选定报名记录的竞买资格吗？");
    if (Prompt::question(this, question) != QMessageBox::Yes)
        return;
    const int canBuy = valid ? 0 : 1;
    // The database comes first, so the grid does not show a state that could not be stored.
    if (!Registration::setCanBuy(id, canBuy)) {
        Prompt::critical(this, QStringLiteral("存储数据发生错误，变更资格失败！"));
        return;
    }
    setCurrentValue(QStringLiteral("CanBuy"), canBuy);
}

// Goes one way only, from 0 to 1; this page has no step that takes a confirmed refund back.
void RegistrationsPage::cmdBZJBackClick()
{
    const qint64 id = currentId();
    if (id < 0)
        return;
    if (Prompt::question(this,
                         QStringLiteral("您确认选定报名记录已退保证金（或因落锤后放弃成交而不需退保证金）吗？")) !=
        QMessageBox::Yes)
        return;
    if (!Registration::confirmDepositRefund(id)) {
        Prompt::critical(this, QStringLiteral("存储数据发生错误！"));
        return;
    }
    setCurrentValue(QStringLiteral("BZJStu"), 1);
}

void RegistrationsPage::TimerRegTimer()
{
    // Taking the flag also clears it. A failed reload is therefore reported once and not again at
    // each tick, and a change that arrives during the reload sets the flag anew for a later tick.
    if (!Registration::takeRegistrationsChanged())
        return;
    // An error message in cmdQueryClick runs its own event loop, in which the timer would go on
    // firing and could start a second reload; it is stopped until the first is done.
    TimerReg->stop();
    cmdQueryClick();
    TimerReg->start();
}
