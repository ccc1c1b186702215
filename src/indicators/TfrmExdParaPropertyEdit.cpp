#include "indicators/TfrmExdParaPropertyEdit.h"

#include "widgets/EditorButtons.h"
#include "widgets/Prompt.h"
#include "widgets/WidgetHelpers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QComboBox* listBox(QWidget* parent, const char* name, const QStringList& items, bool editable)
{
    auto* c = named(new QComboBox(parent), name);
    c->setEditable(editable);
    c->addItems(items);
    c->setCurrentIndex(-1);
    return c;
}

} // namespace

TfrmExdParaPropertyEdit::TfrmExdParaPropertyEdit(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmExdParaPropertyEdit"));
    setWindowTitle(QStringLiteral("新增/修改扩展参数指标"));

    EditFieldName = named(new QLineEdit(this), "EditFieldName");
    cmbFieldType = listBox(this, "cmbFieldType", Indicator::kindNames(), false);
    EditFormatStr = listBox(this, "EditFormatStr", Indicator::formatChoices(), true);
    cmbUnit = listBox(this, "cmbUnit", Indicator::unitChoices(), true);
    EditDefaultSelect = named(new QLineEdit(this), "EditDefaultSelect");
    cmbHisSelect = listBox(this, "cmbHisSelect", Indicator::historyNames(), false);
    EditCalcStr = named(new QLineEdit(this), "EditCalcStr");
    cmbNoNull = listBox(this, "cmbNoNull", Indicator::requiredNames(), false);
    EditFieldName->setMinimumWidth(280);

    auto* grid = new QGridLayout;
    int r = 0;
    const auto add = [&](const QString& caption, QWidget* field, const QString& hint = QString()) {
        grid->addWidget(new QLabel(caption, this), r, 0);
        grid->addWidget(field, r, 1);
        if (!hint.isEmpty())
            grid->addWidget(new QLabel(hint, this), r, 2);
        ++r;
    };
    add(QStringLiteral("指标名称"), EditFieldName);
    add(QStringLiteral("指标类型"), cmbFieldType);
    add(QStringLiteral("格式"), EditFormatStr);
    add(QStringLiteral("单    位"), cmbUnit);
    add(QStringLiteral("默认选择"), EditDefaultSelect, QStringLiteral("用;分隔"));
    add(QStringLiteral("历史选择"), cmbHisSelect);
    add(QStringLiteral("计算公式"), EditCalcStr);
    add(QStringLiteral("必须填写"), cmbNoNull);
    grid->setColumnStretch(1, 1);

    const EditorButtons buttons = addEditorButtons(
        this, [this] { return SaveData(); }, QStringLiteral("保存(&S)"), "cmdSave");
    cmdSave = buttons.save;
    cmdCancel = buttons.cancel;

    auto* root = new QVBoxLayout(this);
    root->addLayout(grid);
    root->addLayout(buttons.layout);
}

bool TfrmExdParaPropertyEdit::Execute(QWidget* parent, qint64 mainId, qint64 id, qint64* savedId)
{
    TfrmExdParaPropertyEdit dlg(parent);
    if (!dlg.ReadyData(mainId, id))
        return false;
    if (dlg.exec() != QDialog::Accepted)
        return false;
    if (savedId)
        *savedId = dlg.definitionId();
    return true;
}

bool TfrmExdParaPropertyEdit::ReadyData(qint64 mainId, qint64 id)
{
    m_definition = Indicator::Definition();
    m_definition.mainId = mainId;
    if (id >= 0 && !Indicator::readDefinition(id, m_definition)) {
        Prompt::critical(this, QStringLiteral("读取数据库发生错误！"));
        return false;
    }
    const Indicator::Definition& d = m_definition;
    EditFieldName->setText(d.name);
    cmbFieldType->setCurrentIndex(d.propertyType);
    EditFormatStr->setEditText(d.formatStr);
    cmbUnit->setEditText(d.unit);
    EditDefaultSelect->setText(d.defaultSelect);
    cmbHisSelect->setCurrentIndex(d.hisSelect);
    EditCalcStr->setText(d.calcStr);
    cmbNoNull->setCurrentIndex(d.noNull); // a new one has no choice, which counts as "否"
    return true;
}

bool TfrmExdParaPropertyEdit::SaveData()
{
    if (EditFieldName->text().trimmed().isEmpty()) {
        Prompt::warning(this, QStringLiteral("指标名称必须输入！"));
        EditFieldName->setFocus();
        return false;
    }
    Indicator::Definition d = m_definition;
    d.name = EditFieldName->text();
    d.propertyType = cmbFieldType->currentIndex();
    d.formatStr = EditFormatStr->currentText();
    d.unit = cmbUnit->currentText();
    d.defaultSelect = EditDefaultSelect->text();
    d.hisSelect = cmbHisSelect->currentIndex();
    d.calcStr = EditCalcStr->text();
    d.noNull = cmbNoNull->currentIndex();
    if (!Indicator::saveDefinition(d)) {
        Prompt::critical(this, QStringLiteral("存储数据发生错误！"));
        return false;
    }
    m_definition = d;
    return true;
}
