#include "indicators/TfrmExdParaTypeEdit.h"

#include "data/LotTypes.h"
#include "widgets/EditorButtons.h"
#include "widgets/Prompt.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmExdParaTypeEdit::TfrmExdParaTypeEdit(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmExdParaTypeEdit"));
    setWindowTitle(QStringLiteral("新增/修改扩展参数分类"));

    cmbUseForType = new QComboBox(this);
    cmbUseForType->setObjectName(QStringLiteral("cmbUseForType"));
    cmbUseForType->addItems(LotTypes::names(LotTypes::Labels::Short));
    EditTitle = new QLineEdit(this);
    EditTitle->setObjectName(QStringLiteral("EditTitle"));
    EditTitle->setMinimumWidth(260);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("扩展参数所属分类"), this), 0, 0);
    grid->addWidget(cmbUseForType, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("扩展参数标题"), this), 1, 0);
    grid->addWidget(EditTitle, 1, 1);

    const EditorButtons buttons = addEditorButtons(
        this, [this] { return SaveData(); }, QStringLiteral("保存(&S)"), "cmdSave");
    cmdSave = buttons.save;
    cmdCancel = buttons.cancel;

    auto* root = new QVBoxLayout(this);
    root->addLayout(grid);
    root->addLayout(buttons.layout);
}

bool TfrmExdParaTypeEdit::Execute(QWidget* parent, qint64 id, qint64* savedId)
{
    TfrmExdParaTypeEdit dlg(parent);
    if (!dlg.ReadyData(id))
        return false;
    if (dlg.exec() != QDialog::Accepted)
        return false;
    if (savedId)
        *savedId = dlg.categoryId();
    return true;
}

bool TfrmExdParaTypeEdit::ReadyData(qint64 id)
{
    m_category = Indicator::Category();
    if (id >= 0 && !Indicator::readCategory(id, m_category)) {
        Prompt::critical(this, QStringLiteral("读取数据库发生错误！"));
        return false;
    }
    cmbUseForType->setCurrentIndex(m_category.useForType);
    EditTitle->setText(m_category.title);
    return true;
}

bool TfrmExdParaTypeEdit::SaveData()
{
    Indicator::Category c = m_category;
    c.useForType = cmbUseForType->currentIndex();
    c.title = EditTitle->text();
    if (!Indicator::saveCategory(c)) {
        Prompt::critical(this, QStringLiteral("存储数据发生错误！"));
        return false;
    }
    m_category = c;
    return true;
}
