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
#include <QVBoxLayout>

TfrmHP::TfrmHP(Mode mode, qint64 pubId, QWidget* parent) : QDialog(parent), m_mode(mode), m_pubId(pubId)
{
    setObjectName(QStringLiteral("frmHP"));
    setWindowTitle(mode == Mode::Pick
                       ? QStringLiteral("选择公告[") + QString::number(pubId) + QStringLiteral("]竞价牌号")
                       : QStringLiteral("竞价牌号信息管理"));
    resize(520, 520);

    EditFind = new QLineEdit(this);
    EditFind->setObjectName(QStringLiteral("EditFind"));
    // Digits only: the box looks up one paddle number.
    EditFind->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), EditFind));
    EditFind->installEventFilter(this);
    cmdFind = namedButton(this, QStringLiteral("查找"), "cmdFind");
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("号牌编码"), this));
    top->addWidget(EditFind, 1);
    top->addWidget(cmdFind);

    DBGridEh1 = new DataGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setColumns({
        ColumnSpec::text(QStringLiteral("ID"), QStringLiteral("ID")).hide(),
        ColumnSpec::text(QStringLiteral("HPCode"), QStringLiteral("号牌编码"), 220).align(Qt::AlignCenter),
        ColumnSpec::picked(QStringLiteral("UseStu"), QStringLiteral("启用状态"),
                           ColumnSpec::indexedPickList(Paddle::useStuLabels()), 150)
            .align(Qt::AlignCenter),
    });
    DBGridEh1->setKeyField(QStringLiteral("ID"));
    DBGridEh1->view()->horizontalHeader()->setStretchLastSection(true);
    // Not through the shared sort toggle: this list always sorts ascending.
    connect(DBGridEh1->view()->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { DBGridEh1->sortByColumn(column, Qt::AscendingOrder); });

    cmdAdd = namedButton(this, QStringLiteral("新增(&A)"), "cmdAdd");
    cmdEdit = namedButton(this, QStringLiteral("修改(&E)"), "cmdEdit");
    cmdDel = namedButton(this, QStringLiteral("删除(&D)"), "cmdDel");
    cmdImport = namedButton(this, QStringLiteral("从Excel导入号牌"), "cmdImport");
    cmdImport->setMinimumWidth(cmdImport->fontMetrics().horizontalAdvance(cmdImport->text()) + 24);
    cmdSelect = namedButton(this, QStringLiteral("选中(&S)"), "cmdSelect");
    cmdExit = namedButton(this, QStringLiteral("退出(&X)"), "cmdExit");
    const bool manages = mode == Mode::Manage;
    for (QPushButton* b : {cmdAdd, cmdEdit, cmdDel})
        b->setVisible(manages);
    cmdSelect->setVisible(!manages);
    cmdImport->setEnabled(manages); // the stock changes only where it is managed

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

    connect(cmdFind, &QPushButton::clicked, this, &TfrmHP::cmdFindClick);
    connect(EditFind, &QLineEdit::returnPressed, this, &TfrmHP::cmdFindClick);
    connect(cmdAdd, &QPushButton::clicked, this, &TfrmHP::cmdAddClick);
    connect(cmdEdit, &QPushButton::clicked, this, &TfrmHP::cmdEditClick);
    connect(cmdDel, &QPushButton::clicked, this, &TfrmHP::cmdDelClick);
    connect(cmdSelect, &QPushButton::clicked, this, &TfrmHP::cmdSelectClick);
    connect(cmdImport, &QPushButton::clicked, this, [this] {
        TfrmExcelLoadIn::Execute(this);
        ReadyData();
    });
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGridEh1, &DataGrid::rowActivated, this, &TfrmHP::DBGridEh1DblClick);
    // No EnterToNextControl here: Enter finds in the box and picks or edits in the grid.
}

void TfrmHP::Manage(QWidget* parent)
{
    TfrmHP dlg(Mode::Manage, -1, parent);
    if (dlg.ReadyData())
        dlg.exec();
}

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

bool TfrmHP::ReadyData()
{
    RowSet rs;
    const bool ok = m_mode == Mode::Pick ? Paddle::loadFree(rs, m_pubId) : Paddle::loadStock(rs);
    if (!ok) {
        Prompt::critical(this, QStringLiteral("读取数据发生错误！"));
        return false;
    }
    DBGridEh1->setRowSet(std::move(rs));
    return true;
}

bool TfrmHP::eventFilter(QObject* watched, QEvent* event)
{
    // Entering the box selects what it holds, so the next number replaces it; the mouse press that
    // gives the focus would drop that selection, so it is made once the event is through.
    if (watched == EditFind && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, EditFind, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}

void TfrmHP::cmdFindClick()
{
    const QString text = EditFind->text().trimmed();
    if (text.isEmpty())
        return;
    if (DBGridEh1->locate(QStringLiteral("HPCode"), text.toInt()))
        DBGridEh1->view()->setFocus();
}

void TfrmHP::cmdAddClick()
{
    qint64 newId = -1;
    if (!TfrmHPEdit::EditPaddle(this, -1, &newId))
        return;
    if (ReadyData())
        DBGridEh1->locate(QStringLiteral("ID"), newId);
}

void TfrmHP::cmdEditClick()
{
    if (DBGridEh1->currentRow() < 0) {
        Prompt::warning(this, QStringLiteral("没有资料可查看/修改！"));
        return;
    }
    if (TfrmHPEdit::EditPaddle(this, DBGridEh1->currentValue(QStringLiteral("ID")).toLongLong()))
        ReadyData();
}

void TfrmHP::cmdDelClick()
{
    if (DBGridEh1->currentRow() < 0) {
        Prompt::warning(this, QStringLiteral("没有可删除的信息！"));
        return;
    }
    const int code = DBGridEh1->currentValue(QStringLiteral("HPCode")).toInt();
    if (Prompt::question(this, QStringLiteral("您确认删除选定牌号信息[") + QString::number(code) +
                                   QStringLiteral("]吗？")) != QMessageBox::Yes)
        return;
    switch (Paddle::remove(DBGridEh1->currentValue(QStringLiteral("ID")).toLongLong(), code)) {
    case Paddle::DeleteResult::UsedByRegistrations:
        Prompt::warning(this, QStringLiteral("选定牌号资料已经在报名中使用，不能删除，但可以修改启用状态！"));
        return;
    case Paddle::DeleteResult::CountFailed:
        Prompt::critical(this, QStringLiteral("删除资料发生错误!"));
        return;
    case Paddle::DeleteResult::DeleteFailed:
        Prompt::critical(this, QStringLiteral("可能该信息已经被使用，不能删除！"));
        return;
    case Paddle::DeleteResult::Deleted:
        ReadyData();
        return;
    }
}

void TfrmHP::cmdSelectClick()
{
    if (DBGridEh1->currentRow() < 0)
        return;
    m_chosenId = DBGridEh1->currentValue(QStringLiteral("ID")).toLongLong();
    m_chosenCode = DBGridEh1->currentValue(QStringLiteral("HPCode")).toInt();
    m_cancelled = false;
    accept();
}

void TfrmHP::DBGridEh1DblClick()
{
    if (m_mode == Mode::Manage)
        cmdEditClick();
    else
        cmdSelectClick();
}
