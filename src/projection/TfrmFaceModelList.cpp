#include "projection/TfrmFaceModelList.h"

#include "display/DisplayTemplateStore.h"
#include "projection/ProjectionLauncher.h"
#include "widgets/DataGrid.h"
#include "widgets/EnterToNextControl.h"
#include "widgets/Prompt.h"

#include <QPushButton>

// The position in the list is the ModelType value, and the numeral in the text repeats it: type 5
// finds "5:竞价显示". Other dialogs look names up by this index, so an entry must not be moved or left
// out.
QStringList TfrmFaceModelList::categoryNames()
{
    return {QStringLiteral("0:系统名称"), QStringLiteral("1:承办信息"), QStringLiteral("2:拍卖纪律"),
            QStringLiteral("3:拍卖规则"), QStringLiteral("4:拍品资料"), QStringLiteral("5:竞价显示"),
            QStringLiteral("6:流拍显示"), QStringLiteral("7:交易成功"), QStringLiteral("8:中场提示")};
}

namespace {
ListDialog::Mode listMode(TfrmFaceModelList::Mode mode)
{
    return mode == TfrmFaceModelList::Mode::Manage ? ListDialog::Mode::Manage : ListDialog::Mode::Pick;
}
} // namespace

TfrmFaceModelList::TfrmFaceModelList(Mode mode, int modelType, QWidget* parent)
    : ListDialog(listMode(mode), AddEditDelete, parent, "cmdClose"), m_mode(mode), m_modelType(modelType)
{
    setObjectName(QStringLiteral("frmFaceModelList"));
    setWindowTitle(QStringLiteral("拍卖显示模板管理"));
    resize(560, 420);
    setReadError(QStringLiteral("读取数据发生错误！"), true);

    DBGridEh1->setColumns({
        ColumnSpec::text(QStringLiteral("ModelName"), QStringLiteral("模板名称"), 240),
        ColumnSpec::picked(QStringLiteral("ModelType"), QStringLiteral("模板分类"),
                           ColumnSpec::indexedPickList(categoryNames()), 120),
        ColumnSpec::picked(QStringLiteral("IncludePIC"), QStringLiteral("包含图片"),
                           {{QStringLiteral("1"), QStringLiteral("√")}}, 70)
            .align(Qt::AlignCenter),
    });

    // In the category picker "修改(&E)" stays, as "查看模板".
    if (m_mode == Mode::PickOfType) {
        cmdEdit->setVisible(true);
        cmdEdit->setText(QStringLiteral("查看模板"));
    }
    // Enter on a button presses it here (Enter between fields is for the rest).
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(true);
    EnterToNextControl(this);
}

bool TfrmFaceModelList::loadRows(RowSet& rs)
{
    return DisplayTemplateStore::list(rs, m_mode == Mode::PickOfType ? m_modelType : -1);
}

bool TfrmFaceModelList::addRecord(qint64*)
{
    return editDisplayTemplate(this, -1, false);
}

bool TfrmFaceModelList::editRecord(qint64 id)
{
    // In the category picker the button views the template; nothing can change there.
    const bool readOnly = m_mode != Mode::Manage;
    return editDisplayTemplate(this, id, readOnly) && !readOnly;
}

bool TfrmFaceModelList::deleteTemplate(qint64 id)
{
    return DisplayTemplateStore::remove(id);
}

bool TfrmFaceModelList::deleteRecord(qint64 id)
{
    if (Prompt::question(this, QStringLiteral("您确认删除选定的模板吗？")) != QMessageBox::Yes)
        return false;
    if (!deleteTemplate(id))
        Prompt::warning(this, QStringLiteral("删除数据发生错误！"));
    return true;
}

void TfrmFaceModelList::Manage(QWidget* parent)
{
    TfrmFaceModelList dlg(Mode::Manage, -1, parent);
    // When this is false ReadyData has already told the user why, so nothing more is shown.
    if (dlg.ReadyData())
        dlg.exec();
}

// `id` is written only after a confirmed choice; a failed read and a cancelled dialog both return
// false and leave it alone.
bool TfrmFaceModelList::PickAny(QWidget* parent, qint64& id)
{
    TfrmFaceModelList dlg(Mode::PickAny, -1, parent);
    if (!dlg.ReadyData() || dlg.exec() != QDialog::Accepted)
        return false;
    id = dlg.chosenId();
    return true;
}

bool TfrmFaceModelList::PickOfType(QWidget* parent, int modelType, qint64& id, QString& name)
{
    TfrmFaceModelList dlg(Mode::PickOfType, modelType, parent);
    // As in PickAny, both outputs keep the caller's values unless a row was chosen.
    if (!dlg.ReadyData() || dlg.exec() != QDialog::Accepted)
        return false;
    id = dlg.chosenId();
    name = dlg.chosenName();
    return true;
}
