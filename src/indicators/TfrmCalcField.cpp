/*
 * Lists the calculated parameters in a ListDialog and supplies the steps that depend on the data:
 * loading the rows, adding, editing and deleting. Execute() and Pick() open the same dialog in its
 * two modes, and both call ReadyData() before exec(), giving up when it fails. Adding and editing
 * go through TfrmCalcFieldEdit, while deletion is done here after a confirmation.
 */
#include "indicators/TfrmCalcField.h"

#include "indicators/IndicatorData.h"
#include "indicators/TfrmCalcFieldEdit.h"
#include "widgets/DataGrid.h"
#include "widgets/Prompt.h"

#include <QPushButton>

TfrmCalcField::TfrmCalcField(bool pickMode, QWidget* parent)
    : ListDialog(pickMode ? Mode::Pick : Mode::Manage, AddEditDelete, parent)
{
    setObjectName(QStringLiteral("frmCalcField"));
    setWindowTitle(QStringLiteral("计算参数管理"));
    resize(760, 440);
    setReadError(QStringLiteral("读取数据库发生错误！"));
    cmdAdd->setText(QStringLiteral("添加指标"));
    cmdEdit->setText(QStringLiteral("修改指标"));
    cmdDel->setText(QStringLiteral("删除指标"));

    // PropertyType is stored as a number and shown as the kind name at that index, so the order of
    // kindNames() matters. The ID column is hidden but still part of the grid.
    DBGridEh1->setColumns({
        ColumnSpec::text(QStringLiteral("PropertyName"), QStringLiteral("指标名称"), 140),
        ColumnSpec::picked(QStringLiteral("PropertyType"), QStringLiteral("指标类型"),
                           ColumnSpec::indexedPickList(Indicator::kindNames()), 70),
        ColumnSpec::text(QStringLiteral("FormatStr"), QStringLiteral("格式"), 80),
        ColumnSpec::text(QStringLiteral("Unit"), QStringLiteral("单位"), 60),
        ColumnSpec::text(QStringLiteral("CalcStr"), QStringLiteral("计算公式"), 320),
        ColumnSpec::text(QStringLiteral("ID"), QStringLiteral("ID")).hide(),
    });
}

bool TfrmCalcField::Execute(QWidget* parent)
{
    TfrmCalcField dlg(false, parent);
    if (!dlg.ReadyData())
        return false;
    // The dialog's own result is ignored; what counts for the caller is whether the list was
    // changed.
    dlg.exec();
    return dlg.changed();
}

bool TfrmCalcField::Pick(QWidget* parent, QString& name)
{
    TfrmCalcField dlg(true, parent);
    // An empty name counts as no choice, and `name` is left untouched whenever false is returned.
    if (!dlg.ReadyData() || dlg.exec() != QDialog::Accepted || dlg.chosenName().isEmpty())
        return false;
    name = dlg.chosenName();
    return true;
}

bool TfrmCalcField::loadRows(RowSet& rows)
{
    return Indicator::loadCalcFields(rows);
}

bool TfrmCalcField::addRecord(qint64* newId)
{
    // The id -1 asks the editor for a new parameter; `newId` is written only when that was stored.
    return TfrmCalcFieldEdit::Execute(this, -1, newId);
}

bool TfrmCalcField::editRecord(qint64 id)
{
    return TfrmCalcFieldEdit::Execute(this, id);
}

bool TfrmCalcField::deleteRecord(qint64 id)
{
    // Declining and a failed delete both return false, but only the failure shows a message.
    if (Prompt::question(this, QStringLiteral("您确认删除选定计算参数指标吗？")) != QMessageBox::Yes)
        return false;
    if (!Indicator::deleteCalcField(id)) {
        Prompt::critical(this, QStringLiteral("删除数据发生错误！"));
        return false;
    }
    return true;
}
