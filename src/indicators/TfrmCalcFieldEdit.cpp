/*
 * Edits one calculated parameter and helps to build its formula from placeholders. Execute() runs
 * the whole cycle: ReadyData() loads m_field and fills the widgets, SaveData() stores the input
 * and copies it back to m_field, and fieldId() then yields the id for the caller. The insert
 * commands only change the text of EditCalcStr, so nothing they do is stored before SaveData().
 */
#include "indicators/TfrmCalcFieldEdit.h"

#include "indicators/TfrmExdPara.h"
#include "widgets/EditorButtons.h"
#include "widgets/Prompt.h"
#include "widgets/WidgetHelpers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The one place that gives placeholders their form: "单价" becomes "[<单价>]". It adds four characters
// to the name.
QString placeholder(const QString& name)
{
    return QStringLiteral("[<") + name + QStringLiteral(">]");
}

} // namespace

// Each entry is both the menu caption and the name written into the formula. Rewording one changes
// the placeholders inserted from then on, while formulas already stored keep the old name.
QStringList TfrmCalcFieldEdit::commonFields()
{
    return {QStringLiteral("公告编号"),    QStringLiteral("公告标题"), QStringLiteral("拍卖日期"),
            QStringLiteral("拍卖地点"),    QStringLiteral("交易序号"), QStringLiteral("拍品编码"),
            QStringLiteral("拍品名称"),    QStringLiteral("拍品类型"), QStringLiteral("数量"),
            QStringLiteral("单位"),        QStringLiteral("竟价单位"), QStringLiteral("起始价"),
            QStringLiteral("增价幅度"),    QStringLiteral("号牌"),     QStringLiteral("单价"),
            QStringLiteral("总价"),        QStringLiteral("当前日期"), QStringLiteral("主办单位名称"),
            QStringLiteral("主办单位地址")};
}

QStringList TfrmCalcFieldEdit::functions()
{
    return {QStringLiteral("金额小写转大写"), QStringLiteral("日期小写转大写")};
}

TfrmCalcFieldEdit::TfrmCalcFieldEdit(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCalcFieldEdit"));
    setWindowTitle(QStringLiteral("新增/修改计算参数"));

    EditFieldName = named(new QLineEdit(this), "EditFieldName");
    cmbFieldType = named(new QComboBox(this), "cmbFieldType");
    // The position in this list is the stored property type: ReadyData() sets it as the index and
    // SaveData() reads it back, so the items must not be sorted or filtered.
    cmbFieldType->addItems(Indicator::kindNames());
    EditFormatStr = named(new QComboBox(this), "EditFormatStr");
    EditFormatStr->setEditable(true);
    EditFormatStr->addItems(Indicator::calcFormatChoices());
    // Filling an empty combo box selects its first item; -1 undoes that, so no format is suggested
    // as if it had been entered. The unit box below is treated the same way.
    EditFormatStr->setCurrentIndex(-1);
    cmbUnit = named(new QComboBox(this), "cmbUnit");
    cmbUnit->setEditable(true);
    cmbUnit->addItems(Indicator::unitChoices());
    cmbUnit->setCurrentIndex(-1);
    EditCalcStr = named(new QLineEdit(this), "EditCalcStr");
    EditCalcStr->setMinimumWidth(360);

    cmdInsExd = named(new QPushButton(QStringLiteral("插入扩展指标"), this), "cmdInsExd");
    cmdInsCommon = named(new QPushButton(QStringLiteral("插入常用指标"), this), "cmdInsCommon");
    PopupMenu1 = named(new QMenu(this), "PopupMenu1");
    for (const QString& caption : commonFields()) {
        QAction* a = PopupMenu1->addAction(caption);
        // `caption` is captured by value because the loop's reference is gone by the time the
        // action is triggered.
        connect(a, &QAction::triggered, this, [this, caption] { insertAtCursor(caption); });
    }
    QMenu* fnMenu = PopupMenu1->addMenu(QStringLiteral("函数"));
    fnMenu->setObjectName(QStringLiteral("N20"));
    for (const QString& caption : functions()) {
        QAction* a = fnMenu->addAction(caption);
        connect(a, &QAction::triggered, this, [this, caption] { insertAtStart(caption); });
    }
    // With a menu set, the button opens it by itself, so cmdInsCommon needs no clicked handler.
    cmdInsCommon->setMenu(PopupMenu1);
    for (QPushButton* b : {cmdInsExd, cmdInsCommon}) {
        // Push buttons in a QDialog are auto-default, so without this Enter could trigger an
        // insert button instead of saving.
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus); // the formula keeps its cursor while a placeholder is chosen
    }

    auto* grid = new QGridLayout;
    int r = 0;
    // `r` is captured by reference and moves on with each call. After the five fields it is 5, the
    // row where the insert buttons are placed under the formula.
    const auto add = [&](const QString& caption, QWidget* field) {
        grid->addWidget(new QLabel(caption, this), r, 0);
        grid->addWidget(field, r, 1);
        ++r;
    };
    add(QStringLiteral("指标名称"), EditFieldName);
    add(QStringLiteral("指标类型"), cmbFieldType);
    add(QStringLiteral("格式"), EditFormatStr);
    add(QStringLiteral("单    位"), cmbUnit);
    add(QStringLiteral("计算公式"), EditCalcStr);
    auto* inserts = new QHBoxLayout;
    inserts->addWidget(cmdInsExd);
    inserts->addWidget(cmdInsCommon);
    inserts->addStretch();
    grid->addLayout(inserts, r, 1);
    grid->setColumnStretch(1, 1);

    const EditorButtons buttons = addEditorButtons(
        this, [this] { return SaveData(); }, QStringLiteral("保存(&S)"), "cmdSave");
    cmdSave = buttons.save;
    cmdCancel = buttons.cancel;

    auto* root = new QVBoxLayout(this);
    root->addLayout(grid);
    root->addLayout(buttons.layout);

    connect(cmdInsExd, &QPushButton::clicked, this, &TfrmCalcFieldEdit::cmdInsExdClick);
}

bool TfrmCalcFieldEdit::Execute(QWidget* parent, qint64 id, qint64* savedId)
{
    TfrmCalcFieldEdit dlg(parent);
    if (!dlg.ReadyData(id))
        return false;
    if (dlg.exec() != QDialog::Accepted)
        return false;
    // `savedId` is written only after an accepted dialog; on cancel or a read error the caller's
    // variable keeps its value.
    if (savedId)
        *savedId = dlg.fieldId();
    return true;
}

bool TfrmCalcFieldEdit::ReadyData(qint64 id)
{
    // Starting from a default CalcField clears what an earlier call loaded. A negative id skips
    // the read and leaves these defaults for a new parameter.
    m_field = Indicator::CalcField();
    if (id >= 0 && !Indicator::readCalcField(id, m_field)) {
        Prompt::critical(this, QStringLiteral("读取数据库发生错误！"));
        return false;
    }
    EditFieldName->setText(m_field.name);
    cmbFieldType->setCurrentIndex(m_field.propertyType); // a new one: "文本"
    EditFormatStr->setEditText(m_field.formatStr);
    cmbUnit->setEditText(m_field.unit);
    EditCalcStr->setText(m_field.calcStr);
    return true;
}

bool TfrmCalcFieldEdit::SaveData()
{
    // Trimming serves only this test; the name is stored as typed.
    if (EditFieldName->text().trimmed().isEmpty()) {
        Prompt::warning(this, QStringLiteral("指标名称必须输入！"));
        EditFieldName->setFocus();
        return false;
    }
    // Working on a copy keeps m_field as it was when the store fails. Starting from m_field
    // carries over the id, which has no widget in the form.
    Indicator::CalcField f = m_field;
    f.name = EditFieldName->text();
    f.propertyType = cmbFieldType->currentIndex();
    f.formatStr = EditFormatStr->currentText();
    f.unit = cmbUnit->currentText();
    f.calcStr = EditCalcStr->text();
    if (!Indicator::saveCalcField(f)) {
        Prompt::critical(this, QStringLiteral("存储数据发生错误！"));
        return false;
    }
    m_field = f;
    return true;
}

void TfrmCalcFieldEdit::insertAtCursor(const QString& name)
{
    // insert() replaces selected text and leaves the cursor behind the new text. With "[<数量>]*"
    // and the cursor at its end, 7, choosing "单价" gives "[<数量>]*[<单价>]" and cursor 13, ready for
    // further typing.
    EditCalcStr->insert(placeholder(name));
    EditCalcStr->setFocus();
}

void TfrmCalcFieldEdit::insertAtStart(const QString& name)
{
    const QString marker = placeholder(name);
    // setText() moves the cursor to the end, so its position is saved first and then shifted by
    // the marker's length. For "[<总价>]" with the cursor at 6, the 11 characters of "[<金额小写转大写>]"
    // go in front and the cursor lands at 17, still behind the same character.
    const int pos = EditCalcStr->cursorPosition();
    EditCalcStr->setText(marker + EditCalcStr->text());
    EditCalcStr->setCursorPosition(pos + int(marker.size()));
    EditCalcStr->setFocus();
}

void TfrmCalcFieldEdit::cmdInsExdClick()
{
    QString name;
    // When the picker returns without a choice, the formula and its cursor stay as they are.
    if (TfrmExdPara::PickIndicator(this, name))
        insertAtCursor(name);
}
