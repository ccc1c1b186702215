/*
 * Corrects the total and the five fees of one stored result. CorrectResult opens the dialog only
 * after ReadyData has loaded the record into m_record and the fields. The clerk may edit the
 * fields directly or have the fees worked out from the typed total; either way only the confirm
 * button stores, through figures and SaveData. The total is shown and read in units of ten
 * thousand yuan, the fees in yuan, so each field must use the same unit in both directions.
 */
#include "results/TfrmSucDataRepair.h"

#include "common/NumberFormat.h"
#include "platform/Shell.h"
#include "widgets/BandFields.h"
#include "widgets/EnterToNextControl.h"
#include "widgets/Prompt.h"
#include "widgets/WidgetHelpers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Four decimals in units of ten thousand show the total down to one yuan: 0.0001 is 1 yuan.
const QString kWan = QStringLiteral("0.0000");
const QString kYuan = QStringLiteral("0.00");

// The unit decides what the number means: "12.5" is 125000 yuan as Wan but 12.50 yuan as Yuan.
// Empty when the text does not parse.
std::optional<Money> amountOf(const QLineEdit* edit, MoneyUnit unit)
{
    return Money::parse(CleanNumberText(edit->text()), unit);
}

} // namespace

TfrmSucDataRepair::TfrmSucDataRepair(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSucDataRepair"));
    setWindowTitle(QStringLiteral("成交数据核对校正"));

    EditTotal = named(new QLineEdit(this), "EditTotal");
    // The total takes four decimals to match its larger unit; the fees below take two.
    SetupDecimalField(EditTotal, 9, 4);
    EditDvpCust = named(new QLineEdit(this), "EditDvpCust");
    EditPrvCust = named(new QLineEdit(this), "EditPrvCust");
    EditBXCust = named(new QLineEdit(this), "EditBXCust");
    EditTLCust = named(new QLineEdit(this), "EditTLCust");
    EditOtherCust = named(new QLineEdit(this), "EditOtherCust");
    for (QLineEdit* e : {EditDvpCust, EditPrvCust, EditBXCust, EditTLCust, EditOtherCust})
        SetupDecimalField(e, 9, 2);
    for (QLineEdit* e : {EditTotal, EditDvpCust, EditPrvCust, EditBXCust, EditTLCust, EditOtherCust}) {
        e->setAlignment(Qt::AlignRight);
        SelectZeroOnClick(e);
    }

    auto* grid = new QGridLayout;
    const auto addRow = [&](int row, const QString& caption, QLineEdit* edit, const QString& unit) {
        grid->addWidget(new QLabel(caption, this), row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(new QLabel(unit, this), row, 2);
    };
    addRow(0, QStringLiteral("成交总额"), EditTotal, QStringLiteral("万元"));
    addRow(1, QStringLiteral("竞买人佣金"), EditDvpCust, QStringLiteral("元"));
    addRow(2, QStringLiteral("委托方佣金"), EditPrvCust, QStringLiteral("元"));
    addRow(3, QStringLiteral("保险费"), EditBXCust, QStringLiteral("元"));
    addRow(4, QStringLiteral("图录费"), EditTLCust, QStringLiteral("元"));
    addRow(5, QStringLiteral("其他费"), EditOtherCust, QStringLiteral("元"));
    grid->setColumnMinimumWidth(1, 180);

    cmdAuto = namedButton(this, QStringLiteral("自动计算"), "cmdAuto");
    cmdCalc = namedButton(this, QStringLiteral("计算器"), "cmdCalc");
    cmdOK = namedButton(this, QStringLiteral("确认"), "cmdOK");
    cmdCancel = namedButton(this, QStringLiteral("取消"), "cmdCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdAuto);
    buttons->addWidget(cmdCalc);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto* root = new QVBoxLayout(this);
    root->addLayout(grid);
    root->addSpacing(6);
    root->addLayout(buttons);

    connect(cmdAuto, &QPushButton::clicked, this, &TfrmSucDataRepair::cmdAutoClick);
    connect(cmdCalc, &QPushButton::clicked, this, &TfrmSucDataRepair::cmdCalcClick);
    connect(cmdOK, &QPushButton::clicked, this, &TfrmSucDataRepair::cmdOKClick);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    EnterToNextControl(this);
    FitTitle(this);
}

bool TfrmSucDataRepair::ReadyData(qint64 resultId)
{
    std::optional<SaleResult> record;
    // A failed read and a record that does not exist end in the same message.
    if (!CurrentResult::byId(resultId, record) || !record) {
        Prompt::critical(this, QStringLiteral("读取数据发生错误！"));
        return false;
    }
    // Kept for later steps: cmdAutoClick needs its type, SaveData its ID and quantity.
    m_record = *record;
    showFigures(ResultCorrection::fromRecord(m_record), true);
    return true;
}

// Writes the figures into the fields. Without withTotal the total field is left alone, so the
// clerk's own entry is not rewritten when only the fees were calculated.
void TfrmSucDataRepair::showFigures(const ResultCorrection::Figures& f, bool withTotal)
{
    if (withTotal)
        EditTotal->setText(f.total.format(kWan, MoneyUnit::Wan));
    EditDvpCust->setText(f.buyerFee.format(kYuan, MoneyUnit::Yuan));
    EditPrvCust->setText(f.consignorFee.format(kYuan, MoneyUnit::Yuan));
    EditBXCust->setText(f.insurance.format(kYuan, MoneyUnit::Yuan));
    EditTLCust->setText(f.catalogue.format(kYuan, MoneyUnit::Yuan));
    EditOtherCust->setText(f.other.format(kYuan, MoneyUnit::Yuan));
}

// Reads all six fields and gives nothing if a single one fails to parse, so a partly valid set
// never reaches the store.
std::optional<ResultCorrection::Figures> TfrmSucDataRepair::figures() const
{
    const auto total = amountOf(EditTotal, MoneyUnit::Wan);
    const auto buyer = amountOf(EditDvpCust, MoneyUnit::Yuan);
    const auto consignor = amountOf(EditPrvCust, MoneyUnit::Yuan);
    const auto insurance = amountOf(EditBXCust, MoneyUnit::Yuan);
    const auto catalogue = amountOf(EditTLCust, MoneyUnit::Yuan);
    const auto other = amountOf(EditOtherCust, MoneyUnit::Yuan);
    if (!total || !buyer || !consignor || !insurance || !catalogue || !other)
        return std::nullopt;
    // Filled by position, total first and then the fees in the order of the rows on screen. All
    // are Money, so a wrong order would go unnoticed by the compiler.
    return ResultCorrection::Figures{*total, *buyer, *consignor, *insurance, *catalogue, *other};
}

void TfrmSucDataRepair::cmdAutoClick()
{
    // Only the total has to be valid here; the fee fields are about to be replaced and may hold
    // anything.
    const auto total = amountOf(EditTotal, MoneyUnit::Wan);
    if (!total) {
        Prompt::warning(this, QStringLiteral("请输入正确的成交总额！"));
        EditTotal->setFocus();
        return;
    }
    // Works from the total as typed, not the stored one, together with the loaded record's type.
    const auto fees = ResultCorrection::autoFees(m_record.ResTYpe, *total);
    if (!fees) {
        Prompt::critical(this, QStringLiteral("读取数据发生错误！"));
        return;
    }
    // Overwrites the five fee fields, including amounts entered by hand. Nothing is stored until
    // the clerk confirms.
    showFigures(*fees, false);
}

void TfrmSucDataRepair::cmdCalcClick()
{
    const QString calculator = Shell::calculatorProgram();
    // The program is started only if one was found; a missing program and a failed start give the
    // same message.
    if (calculator.isEmpty() || !ShellOpen(calculator))
        Prompt::information(this, QStringLiteral("系统中没有可以使用的计算器程序！"));
}

bool TfrmSucDataRepair::SaveData()
{
    const auto f = figures();
    if (!f) {
        Prompt::warning(this, QStringLiteral("请输入正确的金额！"));
        return false;
    }
    // The quantity is passed on as loaded, since this dialog has no field for it.
    if (!ResultCorrection::save(m_record.ID, m_record.Qty, *f)) {
        Prompt::critical(this, QStringLiteral("存储数据发生错误！"));
        return false;
    }
    return true;
}

void TfrmSucDataRepair::cmdOKClick()
{
    // A refused or failed save keeps the dialog open with the entries in place.
    if (SaveData())
        accept();
}

// True only when the figures were stored: a failed load returns before the dialog opens, and
// cancelling does not count as accepted.
bool CorrectResult(QWidget* parent, qint64 resultId)
{
    TfrmSucDataRepair dlg(parent);
    if (!dlg.ReadyData(resultId))
        return false;
    return dlg.exec() == QDialog::Accepted;
}
