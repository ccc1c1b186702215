#include "projection/TfrmModelSelect.h"

#include "display/DisplayTemplateStore.h"
#include "projection/ProjectionLauncher.h"
#include "projection/TfrmFaceModelList.h"
#include "widgets/ChildBatch.h"
#include "widgets/EnterToNextControl.h"
#include "widgets/Prompt.h"
#include "widgets/WidgetHelpers.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// The ModelID values as a set, for membership tests: duplicates collapse and row order is lost.
QSet<qint64> boundModelIds(const ChildBatch& batch)
{
    QSet<qint64> ids;
    for (int r = 0; r < batch.rowCount(); ++r)
        ids.insert(batch.value(r, QStringLiteral("ModelID")).toLongLong());
    return ids;
}
} // namespace

// Keeps a reference to the batch, not a copy, so the batch has to outlive the dialog.
TfrmModelSelect::TfrmModelSelect(ChildBatch& pubModels, QWidget* parent) : QDialog(parent), m_batch(pubModels)
{
    setObjectName(QStringLiteral("frmModelSelect"));
    setWindowTitle(QStringLiteral("选择需要应用的模板"));
    resize(600, 440);

    DBGridEh1 = named(new QTableWidget(0, 4, this), "DBGridEh1");
    DBGridEh1->setHorizontalHeaderLabels({QStringLiteral("选中状态"), QStringLiteral("模板名称"),
                                          QStringLiteral("模板分类"), QStringLiteral("包含图片")});
    DBGridEh1->verticalHeader()->setVisible(false);
    DBGridEh1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridEh1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Stops typing into the text cells. The check boxes still toggle, as they depend on the item
    // flags set in ReadyData.
    DBGridEh1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridEh1->setColumnWidth(0, 70);
    DBGridEh1->setColumnWidth(1, 240);
    DBGridEh1->setColumnWidth(2, 120);
    DBGridEh1->horizontalHeader()->setStretchLastSection(true);

    cmdDefault = named(new QPushButton(QStringLiteral("默认选择"), this), "cmdDefault");
    cmdView = named(new QPushButton(QStringLiteral("查看选定模板"), this), "cmdView");
    cmdOK = named(new QPushButton(QStringLiteral("确认(&E)"), this), "cmdOK");
    cmdCancel = named(new QPushButton(QStringLiteral("取消(&X)"), this), "cmdCancel");
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter would then press one
    // of them.
    for (QPushButton* b : {cmdDefault, cmdView, cmdOK, cmdCancel})
        b->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdDefault);
    buttons->addWidget(cmdView);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* root = new QVBoxLayout(this);
    root->addWidget(DBGridEh1, 1);
    root->addLayout(buttons);

    connect(cmdDefault, &QPushButton::clicked, this, &TfrmModelSelect::cmdDefaultClick);
    connect(cmdView, &QPushButton::clicked, this, &TfrmModelSelect::cmdViewClick);
    connect(cmdOK, &QPushButton::clicked, this, &TfrmModelSelect::cmdOKClick);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    EnterToNextControl(this);
}

// False stands for a failed read as well as for a cancelled dialog; the batch is unchanged in both
// cases.
bool TfrmModelSelect::Execute(QWidget* parent, ChildBatch& pubModels)
{
    TfrmModelSelect dlg(pubModels, parent);
    if (!dlg.ReadyData())
        return false;
    return dlg.exec() == QDialog::Accepted;
}

bool TfrmModelSelect::ReadyData()
{
    RowSet rs;
    if (!DisplayTemplateStore::list(rs)) {
        Prompt::warning(this, QStringLiteral("读取数据发生错误！"));
        return false;
    }
    m_models = std::move(rs);
    const QSet<qint64> bound = boundModelIds(m_batch);
    const QStringList categories = TfrmFaceModelList::categoryNames();
    DBGridEh1->setRowCount(m_models.rowCount());
    for (int r = 0; r < m_models.rowCount(); ++r) {
        auto* check = new QTableWidgetItem;
        check->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        DBGridEh1->setItem(r, 0, check);
        setChecked(r, bound.contains(m_models.value(r, QStringLiteral("ID")).toLongLong()));
        DBGridEh1->setItem(r, 1, new QTableWidgetItem(m_models.value(r, QStringLiteral("ModelName")).toString()));
        DBGridEh1->setItem(
            r, 2, new QTableWidgetItem(categories.value(m_models.value(r, QStringLiteral("ModelType")).toInt())));
        auto* pic = new QTableWidgetItem(
            m_models.value(r, QStringLiteral("IncludePIC")).toInt() == 1 ? QStringLiteral("√") : QString());
        pic->setTextAlignment(Qt::AlignCenter);
        DBGridEh1->setItem(r, 3, pic);
    }
    if (m_models.rowCount() > 0)
        DBGridEh1->selectRow(0);
    return true;
}

void TfrmModelSelect::setChecked(int row, bool on)
{
    if (QTableWidgetItem* item = DBGridEh1->item(row, 0))
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

// One entry for each grid row in grid order, so the index also fits m_models; a cell without an
// item counts as unchecked.
QList<bool> TfrmModelSelect::checkedStates() const
{
    QList<bool> out;
    for (int r = 0; r < DBGridEh1->rowCount(); ++r)
        out.append(DBGridEh1->item(r, 0) && DBGridEh1->item(r, 0)->checkState() == Qt::Checked);
    return out;
}

QList<bool> TfrmModelSelect::defaultChoice(const QList<int>& modelTypes, QList<bool> checked)
{
    // Brings the marks to one per template; entries added at the end are false.
    checked.resize(modelTypes.size());
    // Only neighbours are compared, so the types must come sorted, as the query delivers them.
    // Types 0,0,1,1,3 mark indexes 2 and 4: the zeros equal the starting value, then 1 and 3 each
    // differ from the type before. Unsorted 1,2,1 would mark all three.
    int previous = 0;
    for (int i = 0; i < modelTypes.size(); ++i) {
        if (modelTypes[i] != previous) {
            checked[i] = true;
            previous = modelTypes[i];
        }
    }
    return checked;
}

// Works by template ID in two passes, removal and then appending. With templates 3, 4 and 7
// listed, only 4 checked, and 3 and 9 bound, row 3 is removed, 9 stays because it is not listed,
// and 4 is appended.
void TfrmModelSelect::applyChoice(ChildBatch& pubModels, const RowSet& models, const QList<bool>& checked)
{
    QSet<qint64> wanted;
    for (int r = 0; r < models.rowCount(); ++r)
        if (checked.value(r))
            wanted.insert(models.value(r, QStringLiteral("ID")).toLongLong());
    // Separates "unchecked" from "not in the list": a bound template the list does not hold could
    // not be unchecked by the user, so its row is kept.
    QSet<qint64> listed;
    for (int r = 0; r < models.rowCount(); ++r)
        listed.insert(models.value(r, QStringLiteral("ID")).toLongLong());

    // Bound templates that lost their mark lose their rows (from the back, so row numbers hold).
    for (int r = pubModels.rowCount() - 1; r >= 0; --r) {
        const qint64 id = pubModels.value(r, QStringLiteral("ModelID")).toLongLong();
        if (listed.contains(id) && !wanted.contains(id))
            pubModels.remove(r);
    }
    // Read after the removals, so it names just the rows that stay. Those rows are not rewritten
    // and keep their UseStep and ModelName even when the template has changed since.
    const QSet<qint64> bound = boundModelIds(pubModels);
    for (int r = 0; r < models.rowCount(); ++r) {
        const qint64 id = models.value(r, QStringLiteral("ID")).toLongLong();
        if (!checked.value(r) || bound.contains(id))
            continue;
        pubModels.append({{QStringLiteral("MainID"), -1},
                          {QStringLiteral("UseStep"), models.value(r, QStringLiteral("ModelType")).toInt()},
                          {QStringLiteral("ModelID"), id},
                          {QStringLiteral("ModelName"), models.value(r, QStringLiteral("ModelName")).toString()}});
    }
}

void TfrmModelSelect::cmdViewClick()
{
    const int row = DBGridEh1->currentRow();
    // Covers an empty list, where the current row is -1, and keeps the row number valid for
    // m_models.
    if (row < 0 || row >= m_models.rowCount())
        return;
    editDisplayTemplate(this, m_models.value(row, QStringLiteral("ID")).toLongLong(), true);
}

// Builds the types in grid order and starts from the present marks, so templates the user has
// already checked stay checked. The batch is not touched until cmdOKClick.
void TfrmModelSelect::cmdDefaultClick()
{
    QList<int> types;
    for (int r = 0; r < m_models.rowCount(); ++r)
        types.append(m_models.value(r, QStringLiteral("ModelType")).toInt());
    const QList<bool> marks = defaultChoice(types, checkedStates());
    for (int r = 0; r < marks.size(); ++r)
        setChecked(r, marks[r]);
}

void TfrmModelSelect::cmdOKClick()
{
    applyChoice(m_batch, m_models, checkedStates());
    accept();
}
