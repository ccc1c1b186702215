/*
 * Edits the three exchange rates, each entered as the RMB price of 100 units of the currency.
 * Execute loads the rates into m_rates before the modal loop starts, so a failed load keeps the
 * dialog from opening. The save button's callback runs SaveData, which reads the fields back and
 * writes them through Rates.
 */
#include "floor/TfrmWHBL.h"

#include "common/NumberFormat.h"
#include "widgets/BandFields.h"
#include "widgets/EditorButtons.h"
#include "widgets/Prompt.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmWHBL::TfrmWHBL(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmWHBL"));
    setWindowTitle(QStringLiteral("外汇比例设置"));
    setMinimumWidth(300);

    auto* grid = new QGridLayout;
    // Builds one row and hands back its edit field, which ReadyData and SaveData later reach
    // through the member it is assigned to.
    const auto addRow = [&](int row, const QString& caption, const char* name) {
        auto* edit = new QLineEdit(QStringLiteral("0.00"), this);
        edit->setObjectName(QLatin1String(name));
        SetupDecimalField(edit, 4, 2);
        edit->setFixedWidth(110);
        SelectZeroOnClick(edit);
        grid->addWidget(new QLabel(caption, this), row, 0, Qt::AlignRight);
        grid->addWidget(edit, row, 1);
        grid->addWidget(new QLabel(QStringLiteral("人民币"), this), row, 2);
        return edit;
    };
    EditUSD = addRow(0, QStringLiteral("100美圆="), "EditUSD");
    EditHKD = addRow(1, QStringLiteral("100港币="), "EditHKD");
    EditEUR = addRow(2, QStringLiteral("100欧圆="), "EditEUR");

    const EditorButtons buttons = addEditorButtons(
        this, [this] { return SaveData(); }, QStringLiteral("保存(&S)"), "cmdSave", QStringLiteral("关闭(&X)"),
        "cmdClose");
    cmdSave = buttons.save;
    cmdClose = buttons.cancel;

    auto* root = new QVBoxLayout(this);
    root->addLayout(grid);
    root->addLayout(buttons.layout);
}

bool TfrmWHBL::Execute(QWidget* parent)
{
    TfrmWHBL dlg(parent);
    if (!dlg.ReadyData())
        return false;
    return dlg.exec() == QDialog::Accepted;
}

bool TfrmWHBL::ReadyData()
{
    if (!Rates::readEditable(m_rates)) {
        Prompt::critical(this, QStringLiteral("读取数据库发生错误！"));
        return false;
    }
    // Without a stored row the fields keep the "0.00" the constructor put there.
    if (m_rates.exists) {
        EditUSD->setText(FormatFloat(QStringLiteral("0.00"), m_rates.values.USD));
        EditHKD->setText(FormatFloat(QStringLiteral("0.00"), m_rates.values.HKD));
        EditEUR->setText(FormatFloat(QStringLiteral("0.00"), m_rates.values.EUR));
    }
    return true;
}

bool TfrmWHBL::SaveData()
{
    // The edits go into a copy, so m_rates still holds the last loaded or saved state when the
    // write fails. Copying also carries over the members that have no field here, such as exists.
    Rates::EditableRates rates = m_rates;
    rates.values.USD = NumberFromText(EditUSD->text());
    rates.values.HKD = NumberFromText(EditHKD->text());
    rates.values.EUR = NumberFromText(EditEUR->text());
    if (!Rates::saveEditable(rates)) {
        Prompt::critical(this, QStringLiteral("保存数据发生错误！"));
        return false;
    }
    m_rates = rates;
    return true;
}
