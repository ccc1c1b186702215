/*
 * Maintains the increment-ladder templates and the bands of each in a master-detail dialog. The
 * left grid lists the templates, and a change of its current row reloads the right grid with that
 * template's bands. Each button handler checks the selection, lets the Ladder functions or the
 * band editor store the change, records it in m_changed and reloads the grid concerned. Execute
 * reports to the caller whether anything was changed.
 */
#include "floor/TfrmDTJJJT.h"

#include "floor/LadderData.h"
#include "floor/TfrmDTJJJTEdit.h"
#include "widgets/DataGrid.h"
#include "widgets/Prompt.h"
#include "widgets/WidgetHelpers.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QPushButton>
#include <QVBoxLayout>

TfrmDTJJJT::TfrmDTJJJT(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDTJJJT"));
    setWindowTitle(QStringLiteral("分段动态竞价阶梯"));
    resize(900, 480);

    auto* GroupBox1 = new QGroupBox(QStringLiteral("竞价阶梯模板"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    DBGridEh1 = new DataGrid(GroupBox1);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setColumns({
        ColumnSpec::text(QStringLiteral("ID"), QStringLiteral("编号"), 50),
        ColumnSpec::text(QStringLiteral("JTName"), QStringLiteral("竞价阶梯模板名称"), 180),
    });
    // The handlers read this field to learn which template is current, and cmdAddMainClick finds a
    // new template by it.
    DBGridEh1->setKeyField(QStringLiteral("ID"));
    cmdAddMain = namedButton(GroupBox1, QStringLiteral("添加分类"), "cmdAddMain");
    cmdEditMain = namedButton(GroupBox1, QStringLiteral("修改分类"), "cmdEditMain");
    cmdDelMain = namedButton(GroupBox1, QStringLiteral("删除分类"), "cmdDelMain");
    auto* mainButtons = new QHBoxLayout;
    mainButtons->addWidget(cmdAddMain);
    mainButtons->addWidget(cmdEditMain);
    mainButtons->addWidget(cmdDelMain);
    auto* left = new QVBoxLayout(GroupBox1);
    left->addWidget(DBGridEh1, 1);
    left->addLayout(mainButtons);

    GroupBox2 = new QGroupBox(QStringLiteral("拍品分类[]下的扩展参数指标"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    DBGridEh2 = new DataGrid(GroupBox2);
    DBGridEh2->setObjectName(QStringLiteral("DBGridEh2"));
    // The band ID is hidden from the clerk but must stay among the row's fields, because editing,
    // deleting and locating a band all go by it. The upper bound and the style are shown from text
    // fields rather than as raw numbers.
    DBGridEh2->setColumns({
        ColumnSpec::text(QStringLiteral("ID"), QStringLiteral("ID")).hide(),
        ColumnSpec::number(QStringLiteral("MinMoney"), QStringLiteral(">= 金额下限(万元)"), QStringLiteral("0"), 120),
        ColumnSpec::text(QStringLiteral("MaxText"), QStringLiteral("< 金额上限(万元)"), 120)
            .align(Qt::AlignRight | Qt::AlignVCenter),
        ColumnSpec::text(QStringLiteral("StyleText"), QStringLiteral("竞价阶梯"), 90),
        ColumnSpec::number(QStringLiteral("JTStep"), QStringLiteral("等幅阶梯金额"), QStringLiteral("0"), 100),
    });
    DBGridEh2->setKeyField(QStringLiteral("ID"));
    cmdAdd = namedButton(GroupBox2, QStringLiteral("添加指标"), "cmdAdd");
    cmdEdit = namedButton(GroupBox2, QStringLiteral("修改指标"), "cmdEdit");
    cmdDel = namedButton(GroupBox2, QStringLiteral("删除指标"), "cmdDel");
    auto* bandButtons = new QHBoxLayout;
    bandButtons->addWidget(cmdAdd);
    bandButtons->addWidget(cmdEdit);
    bandButtons->addWidget(cmdDel);
    bandButtons->addStretch();
    auto* right = new QVBoxLayout(GroupBox2);
    right->addWidget(DBGridEh2, 1);
    right->addLayout(bandButtons);

    cmdExit = namedButton(this, QStringLiteral("退出(&X)"), "cmdExit");
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(cmdExit);

    auto* columns = new QHBoxLayout;
    columns->addWidget(GroupBox1, 2);
    columns->addWidget(GroupBox2, 3);
    auto* root = new QVBoxLayout(this);
    root->addLayout(columns, 1);
    root->addLayout(bottom);

    // This connection is what keeps the two grids in step: ReadyData fills only the left one and
    // relies on the signal for the right one.
    connect(DBGridEh1, &DataGrid::currentRowChanged, this, [this] { ReadyDetail(); });
    // Activating a band row does the same as pressing the edit button.
    connect(DBGridEh2, &DataGrid::rowActivated, this, &TfrmDTJJJT::cmdEditClick);
    connect(cmdAddMain, &QPushButton::clicked, this, &TfrmDTJJJT::cmdAddMainClick);
    connect(cmdEditMain, &QPushButton::clicked, this, &TfrmDTJJJT::cmdEditMainClick);
    connect(cmdDelMain, &QPushButton::clicked, this, &TfrmDTJJJT::cmdDelMainClick);
    connect(cmdAdd, &QPushButton::clicked, this, &TfrmDTJJJT::cmdAddClick);
    connect(cmdEdit, &QPushButton::clicked, this, &TfrmDTJJJT::cmdEditClick);
    connect(cmdDel, &QPushButton::clicked, this, &TfrmDTJJJT::cmdDelClick);
    // Closing through reject() does not discard anything, since each change is stored at once and
    // Execute ignores the dialog's result code.
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
}

bool TfrmDTJJJT::Execute(QWidget* parent)
{
    TfrmDTJJJT dlg(parent);
    // The templates are loaded before the dialog is shown. If that fails, ReadyData has already
    // told the user and the dialog does not open; the false returned then also means that nothing
    // was changed.
    if (!dlg.ReadyData())
        return false;
    dlg.exec();
    return dlg.changed();
}

bool TfrmDTJJJT::ReadyData()
{
    RowSet rs;
    // On a failed query the grid is left with the rows it had.
    if (!Ladder::loadTemplates(rs)) {
        Prompt::critical(this, QStringLiteral("读取数据发生错误！"));
        return false;
    }
    DBGridEh1->setRowSet(std::move(rs)); // reloads the bands through currentRowChanged
    return true;
}

bool TfrmDTJJJT::ReadyDetail()
{
    const qint64 id = currentTemplateId();
    // With no template selected, as when the last one has been deleted, the band grid is emptied
    // so that it shows no bands of a former selection. This counts as success.
    if (id < 0) {
        DBGridEh2->setRowSet(RowSet{});
        return true;
    }
    RowSet rs;
    if (!Ladder::loadBands(id, rs)) {
        Prompt::critical(this, QStringLiteral("读取数据发生错误！"));
        return false;
    }
    DBGridEh2->setRowSet(std::move(rs));
    return true;
}

// Returns -1 when no row is current; callers test for a negative ID before they use it.
qint64 TfrmDTJJJT::currentTemplateId() const
{
    if (DBGridEh1->currentRow() < 0)
        return -1;
    return DBGridEh1->currentValue(QStringLiteral("ID")).toLongLong();
}

bool TfrmDTJJJT::askName(const QString& initial, QString& name)
{
    bool ok = false;
    name = QInputDialog::getText(this, QStringLiteral("请输入模板名称"), QStringLiteral("请输入模板名称："),
                                 QLineEdit::Normal, initial, &ok);
    // An empty name is treated like Cancel: the callers return without a message and store
    // nothing.
    return ok && !name.isEmpty();
}

void TfrmDTJJJT::cmdAddMainClick()
{
    QString name;
    if (!askName(QString(), name))
        return;
    qint64 id = -1;
    if (!Ladder::addTemplate(name, &id)) {
        Prompt::critical(this, QStringLiteral("存储数据发生错误！"));
        return;
    }
    // Set before the reload, so a stored template is still reported to the caller when reading the
    // list back fails.
    m_changed = true;
    // The new ID is looked up only in a freshly loaded list, since the old rows do not contain it.
    if (ReadyData())
        DBGridEh1->locate(QStringLiteral("ID"), id);
}

void TfrmDTJJJT::cmdEditMainClick()
{
    const qint64 id = currentTemplateId();
    if (id < 0)
        return;
    QString name;
    // The present name is offered for editing. Confirming it unchanged still runs the rename and
    // counts as a change.
    if (!askName(DBGridEh1->currentValue(QStringLiteral("JTName")).toString(), name))
        return;
    if (!Ladder::renameTemplate(id, name)) {
        Prompt::critical(this, QStringLiteral("存储数据发生错误！"));
        return;
    }
    m_changed = true;
    ReadyData();
}

void TfrmDTJJJT::cmdDelMainClick()
{
    const qint64 id = currentTemplateId();
    if (id < 0)
        return;
    // A template must be empty before it can go. This check on the loaded rows spares the clerk a
    // pointless confirmation question.
    if (DBGridEh2->rowCount() > 0) {
        Prompt::warning(this, QStringLiteral("模板下有资料！"));
        return;
    }
    const QString name = DBGridEh1->currentValue(QStringLiteral("JTName")).toString();
    if (Prompt::question(this, QStringLiteral("您确认删除选定信息[") + name + QStringLiteral("]吗？")) !=
        QMessageBox::Yes)
        return;
    // deleteTemplate can still answer HasBands although the grid showed none, for instance when
    // bands were added after it was loaded. In that case the bands are read again so that the
    // clerk sees what blocks the deletion.
    switch (Ladder::deleteTemplate(id)) {
    case Ladder::DeleteResult::HasBands:
        Prompt::warning(this, QStringLiteral("模板下有资料！"));
        ReadyDetail();
        return;
    case Ladder::DeleteResult::Failed:
        Prompt::critical(this, QStringLiteral("删除数据发生错误！"));
        return;
    case Ladder::DeleteResult::Deleted:
        m_changed = true;
        ReadyData();
        return;
    }
}

// A band belongs to a template, so one must be selected first. The -1 passed to the editor stands
// for a new band, and the editor returns the stored ID in bandId so that the row can be located
// after the reload.
void TfrmDTJJJT::cmdAddClick()
{
    const qint64 id = currentTemplateId();
    if (id < 0) {
        Prompt::warning(this, QStringLiteral("请先增加竞价阶梯模板名称！"));
        return;
    }
    qint64 bandId = -1;
    if (!TfrmDTJJJTEdit::Execute(this, id, -1, &bandId))
        return;
    m_changed = true;
    if (ReadyDetail())
        DBGridEh2->locate(QStringLiteral("ID"), bandId);
}

// Also reached by activating a row, so it checks for a current band itself. When the editor
// returns false, neither the change flag nor the grid is touched.
void TfrmDTJJJT::cmdEditClick()
{
    if (DBGridEh2->currentRow() < 0) {
        Prompt::warning(this, QStringLiteral("没有资料可查看/修改！"));
        return;
    }
    if (!TfrmDTJJJTEdit::Execute(this, currentTemplateId(), DBGridEh2->currentValue(QStringLiteral("ID")).toLongLong()))
        return;
    m_changed = true;
    ReadyDetail();
}

// Only the bands are reloaded after a deletion, as the template list does not depend on them. A
// failed delete leaves the grid and m_changed as they were.
void TfrmDTJJJT::cmdDelClick()
{
    if (DBGridEh2->currentRow() < 0) {
        Prompt::warning(this, QStringLiteral("没有可删除的信息！"));
        return;
    }
    if (Prompt::question(this, QStringLiteral("您确认删除选定信息吗？")) != QMessageBox::Yes)
        return;
    if (!Ladder::deleteBand(DBGridEh2->currentValue(QStringLiteral("ID")).toLongLong())) {
        Prompt::critical(this, QStringLiteral("可能该信息已经被使用，不能删除！"));
        return;
    }
    m_changed = true;
    ReadyDetail();
}
