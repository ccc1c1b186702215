/*
 * Lists the letter templates in a grid and either maintains them or lets a caller pick one. The
 * mode has to be set before ReadyData, because it decides which query fills the grid, and
 * ReadyData has to succeed before the window is run. In management mode the buttons lead to the
 * template editor or to a deletion, after which the list is read again. In pick mode the chosen
 * row is kept in two members that the static entry point reads once the dialog has closed.
 */
#include "documents/TfrmWordModel.h"

#include "documents/TfrmWordModelEdit.h"
#include "widgets/DataGrid.h"
#include "widgets/Prompt.h"
#include "widgets/WidgetHelpers.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TfrmWordModel::TfrmWordModel(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmWordModel"));
    setWindowTitle(QStringLiteral("文档模板管理"));
    resize(720, 460);

    DBGridEh1 = named(new DataGrid(this), "DBGridEh1");
    DBGridEh1->setKeyField(QStringLiteral("ID"));
    using C = ColumnSpec;
    // UseType and ResType are stored as numbers that are positions in these name lists; the editor
    // saves its combo index from the same lists. Reordering a list would therefore relabel the
    // rows already stored.
    DBGridEh1->setColumns({
        C::text(QStringLiteral("ModelName"), QStringLiteral("模板名称"), 260),
        C::picked(QStringLiteral("UseType"), QStringLiteral("模板分类"),
                  C::indexedPickList(LetterTemplates::kindNames()), 140),
        C::picked(QStringLiteral("ResType"), QStringLiteral("适用类型"),
                  C::indexedPickList(LetterTemplates::windowLotTypeNames()), 110),
        C::picked(QStringLiteral("NowUse"), QStringLiteral("启用状态"),
                  {{QStringLiteral("0"), QStringLiteral("禁用")}, {QStringLiteral("1"), QStringLiteral("√")}}, 70)
            .align(Qt::AlignCenter),
    });

    cmdAdd = namedButton(this, QStringLiteral("新增(&A)"), "cmdAdd");
    cmdEdit = namedButton(this, QStringLiteral("修改(&E)"), "cmdEdit");
    cmdDelete = namedButton(this, QStringLiteral("删除(&D)"), "cmdDelete");
    cmdSelect = namedButton(this, QStringLiteral("选中(&S)"), "cmdSelect");
    cmdClose = namedButton(this, QStringLiteral("退出(&X)"), "cmdClose");
    cmdSelect->setVisible(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdAdd);
    buttons->addWidget(cmdEdit);
    buttons->addWidget(cmdDelete);
    buttons->addStretch();
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdClose);
    auto* root = new QVBoxLayout(this);
    root->addWidget(DBGridEh1, 1);
    root->addLayout(buttons);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(80);

    connect(cmdAdd, &QPushButton::clicked, this, &TfrmWordModel::cmdAddClick);
    connect(cmdEdit, &QPushButton::clicked, this, &TfrmWordModel::cmdEditClick);
    connect(cmdDelete, &QPushButton::clicked, this, &TfrmWordModel::cmdDeleteClick);
    connect(cmdSelect, &QPushButton::clicked, this, &TfrmWordModel::cmdSelectClick);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGridEh1, &DataGrid::rowActivated, this, &TfrmWordModel::rowActivated);
    // Exactly one row is taken without asking. With none, or with two or more, the window stays
    // open for the user.
    connect(Timer1, &QTimer::timeout, this, [this] {
        if (DBGridEh1->rowCount() == 1)
            cmdSelectClick();
    });
}

void TfrmWordModel::Manage(QWidget* parent, IndicatorPicker pickIndicator)
{
    TfrmWordModel dlg(parent);
    dlg.setIndicatorPicker(std::move(pickIndicator));
    if (!dlg.ReadyData())
        return;
    dlg.exec();
}

bool TfrmWordModel::PickTemplate(QWidget* parent, int resType, LetterTemplates::Kind kind, qint64& id, QString& name)
{
    TfrmWordModel dlg(parent);
    dlg.setPickMode(resType, kind);
    if (!dlg.ReadyData())
        return false;
    // An id below 0 means that no row was taken. id and name are written only on success, so the
    // caller's variables keep their values when this returns false.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedId() < 0)
        return false;
    id = dlg.selectedId();
    name = dlg.selectedName();
    return true;
}

void TfrmWordModel::setPickMode(int resType, LetterTemplates::Kind kind)
{
    m_pick = true;
    m_resType = resType;
    m_kind = kind;
    for (QPushButton* b : {cmdAdd, cmdEdit, cmdDelete})
        b->setVisible(false);
    cmdSelect->setVisible(true);
}

// The rows go into a local set first, so after a read error the grid still shows its earlier list.
bool TfrmWordModel::ReadyData()
{
    RowSet rs;
    const bool ok = m_pick ? LetterTemplates::loadOffered(m_resType, m_kind, rs) : LetterTemplates::loadAll(rs);
    if (!ok) {
        Prompt::critical(this, QStringLiteral("读取数据发生错误！"));
        return false;
    }
    DBGridEh1->setRowSet(std::move(rs));
    return true;
}

void TfrmWordModel::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The timer starts here and not in ReadyData because exec resets the dialog's result and shows
    // the window; an accept before that would be lost. m_shown limits this to the first show, as
    // Qt also sends show events when a minimised window is restored.
    if (m_pick && !m_shown)
        Timer1->start();
    m_shown = true;
}

void TfrmWordModel::rowActivated()
{
    if (m_pick)
        cmdSelectClick();
    else
        cmdEditClick();
}

void TfrmWordModel::editTemplate(qint64 id)
{
    // A cancelled editor changes nothing, so the list is read again only after a save.
    if (TfrmWordModelEdit::Execute(this, id, m_pickIndicator))
        ReadyData();
}

void TfrmWordModel::cmdAddClick()
{
    editTemplate(-1);
}

void TfrmWordModel::cmdEditClick()
{
    const QVariant id = DBGridEh1->currentValue(QStringLiteral("ID"));
    // Without a current row the value is invalid and the click does nothing; toLongLong would
    // otherwise turn it into 0, which the editor treats as an existing id.
    if (id.isValid())
        editTemplate(id.toLongLong());
}

void TfrmWordModel::cmdDeleteClick()
{
    const QVariant id = DBGridEh1->currentValue(QStringLiteral("ID"));
    if (!id.isValid())
        return;
    if (Prompt::question(this, QStringLiteral("您确认删除选定的模板吗？")) != QMessageBox::Yes)
        return;
    if (!LetterTemplates::remove(id.toLongLong())) {
        Prompt::critical(this, QStringLiteral("删除数据发生错误！"));
        return;
    }
    ReadyData();
}

void TfrmWordModel::cmdSelectClick()
{
    const QVariant id = DBGridEh1->currentValue(QStringLiteral("ID"));
    if (!id.isValid())
        return;
    // Both values must be set before accept, since PickTemplate reads them as soon as exec
    // returns.
    m_selectedId = id.toLongLong();
    m_selectedName = DBGridEh1->currentValue(QStringLiteral("ModelName")).toString();
    accept();
}
