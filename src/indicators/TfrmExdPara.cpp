#include "indicators/TfrmExdPara.h"

#include "data/LotTypes.h"
#include "indicators/IndicatorData.h"
#include "indicators/TfrmExdParaPropertyEdit.h"
#include "indicators/TfrmExdParaTypeEdit.h"
#include "widgets/DataGrid.h"
#include "widgets/Prompt.h"
#include "widgets/WidgetHelpers.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString detailCaption(const QString& title)
{
    return QStringLiteral("拍品分类[") + title + QStringLiteral("]下的扩展参数指标");
}

} // namespace

TfrmExdPara::TfrmExdPara(Mode mode, int lotType, QWidget* parent) : QDialog(parent), m_mode(mode), m_lotType(lotType)
{
    setObjectName(QStringLiteral("frmExdPara"));
    setWindowTitle(QStringLiteral("拍品扩展参数指标管理"));
    resize(1100, 540);

    GroupBox1 = new QGroupBox(QStringLiteral("扩展参数分类"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    DBGridEh1 = new DataGrid(GroupBox1);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setColumns({
        ColumnSpec::text(QStringLiteral("ID"), QStringLiteral("编号"), 40),
        ColumnSpec::picked(QStringLiteral("UseForType"), QStringLiteral("拍品类型"),
                           ColumnSpec::indexedPickList(LotTypes::names(LotTypes::Labels::Short)), 70),
        ColumnSpec::text(QStringLiteral("Title"), QStringLiteral("标题"), 120),
    });
    DBGridEh1->setKeyField(QStringLiteral("ID"));
    cmdAddType = namedButton(GroupBox1, QStringLiteral("添加分类"), "cmdAddType");
    cmdEditType = namedButton(GroupBox1, QStringLiteral("修改分类"), "cmdEditType");
    cmdDelType = namedButton(GroupBox1, QStringLiteral("删除分类"), "cmdDelType");
    cmdSelType = namedButton(GroupBox1, QStringLiteral("选中(&S)"), "cmdSelType");
    auto* typeButtons = new QHBoxLayout;
    typeButtons->addWidget(cmdAddType);
    typeButtons->addWidget(cmdEditType);
    typeButtons->addWidget(cmdDelType);
    typeButtons->addWidget(cmdSelType);
    auto* left = new QVBoxLayout(GroupBox1);
    left->addWidget(DBGridEh1, 1);
    left->addLayout(typeButtons);

    GroupBox2 = new QGroupBox(detailCaption(QString()), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    DBGridEh2 = new DataGrid(GroupBox2);
    DBGridEh2->setObjectName(QStringLiteral("DBGridEh2"));
    DBGridEh2->setColumns({
        ColumnSpec::text(QStringLiteral("SortIdx"), QStringLiteral("序号"), 36),
        ColumnSpec::text(QStringLiteral("PropertyName"), QStringLiteral("指标名称"), 90),
        ColumnSpec::picked(QStringLiteral("PropertyType"), QStringLiteral("指标类型"),
                           ColumnSpec::indexedPickList(Indicator::kindNames()), 56),
        ColumnSpec::text(QStringLiteral("FormatStr"), QStringLiteral("格式"), 112),
        ColumnSpec::text(QStringLiteral("Unit"), QStringLiteral("单位"), 44),
        ColumnSpec::text(QStringLiteral("DefaultSelect"), QStringLiteral("默认选择参数"), 90),
        ColumnSpec::picked(QStringLiteral("HisSelect"), QStringLiteral("历史选择"),
                           ColumnSpec::indexedPickList(Indicator::historyNames()), 60),
        ColumnSpec::text(QStringLiteral("CalcStr"), QStringLiteral("计算公式"), 110),
        ColumnSpec::picked(QStringLiteral("NoNull"), QStringLiteral("必须填写"),
                           ColumnSpec::indexedPickList(Indicator::requiredNames()), 60),
        ColumnSpec::text(QStringLiteral("ID"), QStringLiteral("ID")).hide(),
    });
    DBGridEh2->setKeyField(QStringLiteral("ID"));
    cmdAdd = namedButton(GroupBox2, QStringLiteral("添加指标"), "cmdAdd");
    cmdEdit = namedButton(GroupBox2, QStringLiteral("修改指标"), "cmdEdit");
    cmdDel = namedButton(GroupBox2, QStringLiteral("删除指标"), "cmdDel");
    cmdSel = namedButton(GroupBox2, QStringLiteral("选中(&S)"), "cmdSel");
    auto* detailButtons = new QHBoxLayout;
    detailButtons->addWidget(cmdAdd);
    detailButtons->addWidget(cmdEdit);
    detailButtons->addWidget(cmdDel);
    detailButtons->addWidget(cmdSel);
    detailButtons->addStretch();
    auto* right = new QVBoxLayout(GroupBox2);
    right->addWidget(DBGridEh2, 1);
    right->addLayout(detailButtons);

    cmdExit = namedButton(this, QStringLiteral("退出(&X)"), "cmdExit");
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(cmdExit);

    auto* columns = new QHBoxLayout;
    columns->addWidget(GroupBox1, 1);
    columns->addWidget(GroupBox2, 3);
    auto* root = new QVBoxLayout(this);
    root->addLayout(columns, 1);
    root->addLayout(bottom);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N1 = PopupMenu1->addAction(QStringLiteral("向上移动"));
    N1->setObjectName(QStringLiteral("N1"));
    N2 = PopupMenu1->addAction(QStringLiteral("向下移动"));
    N2->setObjectName(QStringLiteral("N2"));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(500);

    const bool manage = m_mode == Mode::Manage;
    for (QPushButton* b : {cmdAddType, cmdEditType, cmdDelType, cmdAdd, cmdEdit, cmdDel})
        b->setVisible(manage);
    cmdSelType->setVisible(m_mode == Mode::PickCategory);
    cmdSel->setVisible(m_mode == Mode::PickIndicator);
    if (manage) {
        DBGridEh2->view()->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(DBGridEh2->view(), &QWidget::customContextMenuRequested, this,
                [this](const QPoint& pos) { PopupMenu1->popup(DBGridEh2->view()->viewport()->mapToGlobal(pos)); });
    }

    connect(DBGridEh1, &DataGrid::currentRowChanged, this, [this] { ReadyDetail(); });
    connect(DBGridEh1, &DataGrid::rowActivated, this, [this] {
        if (m_mode == Mode::Manage)
            cmdEditTypeClick();
        else if (m_mode == Mode::PickCategory)
            cmdSelTypeClick();
    });
    connect(DBGridEh2, &DataGrid::rowActivated, this, [this] {
        if (m_mode == Mode::Manage)
            cmdEditClick();
        else if (m_mode == Mode::PickIndicator)
            cmdSelClick();
    });
    connect(cmdAddType, &QPushButton::clicked, this, &TfrmExdPara::cmdAddTypeClick);
    connect(cmdEditType, &QPushButton::clicked, this, &TfrmExdPara::cmdEditTypeClick);
    connect(cmdDelType, &QPushButton::clicked, this, &TfrmExdPara::cmdDelTypeClick);
    connect(cmdSelType, &QPushButton::clicked, this, &TfrmExdPara::cmdSelTypeClick);
    connect(cmdAdd, &QPushButton::clicked, this, &TfrmExdPara::cmdAddClick);
    connect(cmdEdit, &QPushButton::clicked, this, &TfrmExdPara::cmdEditClick);
    connect(cmdDel, &QPushButton::clicked, this, &TfrmExdPara::cmdDelClick);
    connect(cmdSel, &QPushButton::clicked, this, &TfrmExdPara::cmdSelClick);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(N1, &QAction::triggered, this, &TfrmExdPara::N1Click);
    connect(N2, &QAction::triggered, this, &TfrmExdPara::N2Click);
    connect(Timer1, &QTimer::timeout, this, &TfrmExdPara::Timer1Timer);
}

bool TfrmExdPara::Execute(QWidget* parent)
{
    TfrmExdPara dlg(Mode::Manage, -1, parent);
    if (!dlg.ReadyData())
        return false;
    dlg.exec();
    return dlg.changed();
}

bool TfrmExdPara::PickCategory(QWidget* parent, int lotType, qint64& id, bool* nothingToPick)
{
    if (nothingToPick)
        *nothingToPick = false;
    TfrmExdPara dlg(Mode::PickCategory, lotType, parent);
    if (!dlg.ReadyData())
        return false;
    // An empty picker would only have to be closed again.
    if (dlg.DBGridEh1->rowCount() == 0) {
        if (nothingToPick)
            *nothingToPick = true;
        return false;
    }
    if (dlg.exec() != QDialog::Accepted || dlg.chosenCategory() < 0)
        return false;
    id = dlg.chosenCategory();
    return true;
}

bool TfrmExdPara::PickIndicator(QWidget* parent, QString& name)
{
    TfrmExdPara dlg(Mode::PickIndicator, -1, parent);
    if (!dlg.ReadyData() || dlg.exec() != QDialog::Accepted || dlg.chosenIndicator().isEmpty())
        return false;
    name = dlg.chosenIndicator();
    return true;
}

void TfrmExdPara::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_mode == Mode::PickCategory && !event->spontaneous())
        Timer1->start();
}

void TfrmExdPara::Timer1Timer()
{
    Timer1->stop();
    if (m_mode == Mode::PickCategory && DBGridEh1->rowCount() == 1) {
        DBGridEh1->setCurrentRow(0);
        cmdSelTypeClick();
    }
}

bool TfrmExdPara::ReadyData()
{
    RowSet rs;
    if (!Indicator::loadCategories(rs, m_mode == Mode::PickCategory ? m_lotType : -1)) {
        Prompt::critical(this, QStringLiteral("读取数据库发生错误！"));
        return false;
    }
    DBGridEh1->setRowSet(std::move(rs)); // the indicators follow through currentRowChanged
    return true;
}

bool TfrmExdPara::ReadyDetail()
{
    const qint64 id = currentCategoryId();
    GroupBox2->setTitle(
        detailCaption(id < 0 ? QString() : DBGridEh1->currentValue(QStringLiteral("Title")).toString()));
    RowSet rs;
    if (id >= 0 && !Indicator::loadDefinitions(id, rs)) {
        Prompt::critical(this, QStringLiteral("读取数据库发生错误！"));
        return false;
    }
    DBGridEh2->setRowSet(std::move(rs));
    return true;
}

qint64 TfrmExdPara::currentCategoryId() const
{
    return DBGridEh1->currentRow() < 0 ? -1 : DBGridEh1->currentValue(QStringLiteral("ID")).toLongLong();
}

qint64 TfrmExdPara::currentIndicatorId() const
{
    return DBGridEh2->currentRow() < 0 ? -1 : DBGridEh2->currentValue(QStringLiteral("ID")).toLongLong();
}

void TfrmExdPara::cmdAddTypeClick()
{
    qint64 id = -1;
    if (!TfrmExdParaTypeEdit::Execute(this, -1, &id))
        return;
    m_changed = true;
    if (ReadyData())
        DBGridEh1->locate(QStringLiteral("ID"), id);
}

void TfrmExdPara::cmdEditTypeClick()
{
    const qint64 id = currentCategoryId();
    if (id < 0 || !TfrmExdParaTypeEdit::Execute(this, id))
        return;
    m_changed = true;
    ReadyData();
}

void TfrmExdPara::cmdDelTypeClick()
{
    const qint64 id = currentCategoryId();
    if (id < 0)
        return;
    const QString hasChildren = QStringLiteral("选定分类包含下级指标，请先删除指标，再删除分类！");
    if (DBGridEh2->rowCount() > 0) {
        Prompt::warning(this, hasChildren);
        return;
    }
    if (Prompt::question(this, QStringLiteral("您确认删除选定扩展参数分类吗？")) != QMessageBox::Yes)
        return;
    switch (Indicator::deleteCategory(id)) {
    case Indicator::DeleteResult::HasDefinitions:
        Prompt::warning(this, hasChildren);
        ReadyDetail();
        return;
    case Indicator::DeleteResult::Failed:
        Prompt::critical(this, QStringLiteral("删除数据发生错误！"));
        return;
    case Indicator::DeleteResult::Deleted:
        m_changed = true;
        ReadyData();
        return;
    }
}

void TfrmExdPara::cmdSelTypeClick()
{
    const qint64 id = currentCategoryId();
    if (id < 0)
        return;
    m_chosenCategory = id;
    accept();
}

void TfrmExdPara::cmdAddClick()
{
    const qint64 mainId = currentCategoryId();
    if (mainId < 0) {
        Prompt::warning(this, QStringLiteral("请首先增加扩展参数分类！"));
        return;
    }
    qint64 id = -1;
    if (!TfrmExdParaPropertyEdit::Execute(this, mainId, -1, &id))
        return;
    m_changed = true;
    if (ReadyDetail())
        DBGridEh2->locate(QStringLiteral("ID"), id);
}

void TfrmExdPara::cmdEditClick()
{
    const qint64 id = currentIndicatorId();
    if (id < 0 || !TfrmExdParaPropertyEdit::Execute(this, currentCategoryId(), id))
        return;
    m_changed = true;
    ReadyDetail();
}

void TfrmExdPara::cmdDelClick()
{
    const qint64 id = currentIndicatorId();
    if (id < 0)
        return;
    if (Prompt::question(this, QStringLiteral("您确认删除选定扩展参数指标吗？")) != QMessageBox::Yes)
        return;
    if (!Indicator::deleteDefinition(id)) {
        Prompt::critical(this, QStringLiteral("删除数据发生错误！"));
        return;
    }
    m_changed = true;
    ReadyDetail();
}

void TfrmExdPara::cmdSelClick()
{
    if (DBGridEh2->currentRow() < 0)
        return;
    m_chosenIndicator = DBGridEh2->currentValue(QStringLiteral("PropertyName")).toString();
    accept();
}

void TfrmExdPara::N1Click()
{
    moveCurrent(true);
}

void TfrmExdPara::N2Click()
{
    moveCurrent(false);
}

void TfrmExdPara::moveCurrent(bool up)
{
    const int row = DBGridEh2->currentRow();
    if (row < 0 || (up && row == 0) || (!up && row == DBGridEh2->rowCount() - 1))
        return;
    const qint64 id = currentIndicatorId();
    if (!Indicator::moveDefinition(id, up)) {
        Prompt::critical(this, QStringLiteral("存储数据发生错误！"));
        return;
    }
    m_changed = true;
    if (ReadyDetail())
        DBGridEh2->locate(QStringLiteral("ID"), id);
}
