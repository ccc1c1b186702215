/*
 * Runs a modal dialog in which the clerk corrects the four consignor fees of one result.
 * AdjustConsignorFees builds the dialog and has ReadyData fill the fields and keep the result ID;
 * the confirm button then has SaveData parse the fields and store them under that ID. ReadyData
 * has to succeed first, because m_id stays -1 until it does. Cancelling closes the dialog without
 * storing.
 */
#include "results/TfrmCustEditProv.h"

#include "common/NumberFormat.h"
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

// Takes the field's text as yuan. The result is empty when the cleaned text does not parse, so
// callers must test it before use.
std::optional<Money> amountOf(const QLineEdit* edit)
{
    return Money::parse(CleanNumberText(edit->text()), MoneyUnit::Yuan);
}

} // namespace

TfrmCustEditProv::TfrmCustEditProv(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCustEditProv"));
    setWindowTitle(QStringLiteral("委托方费用调整"));

    EditPrvCust = named(new QLineEdit(this), "EditPrvCust");
    EditBXCust = named(new QLineEdit(this), "EditBXCust");
    EditTLCust = named(new QLineEdit(this), "EditTLCust");
    EditOtherCust = named(new QLineEdit(this), "EditOtherCust");
    auto* grid = new QGridLayout;
    int row = 0;
    for (const auto& [caption, edit] :
         {std::pair{QStringLiteral("委托方佣金"), EditPrvCust}, std::pair{QStringLiteral("保险费"), EditBXCust},
          std::pair{QStringLiteral("图录费"), EditTLCust}, std::pair{QStringLiteral("其他费"), EditOtherCust}}) {
        SetupDecimalField(edit, 9, 2);
        edit->setAlignment(Qt::AlignRight);
        SelectZeroOnClick(edit);
        grid->addWidget(new QLabel(caption, this), row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(new QLabel(QStringLiteral("元"), this), row, 2);
        ++row;
    }
    grid->setColumnMinimumWidth(1, 180);

    cmdOK = namedButton(this, QStringLiteral("确认"), "cmdOK");
    cmdCancel = namedButton(this, QStringLiteral("取消"), "cmdCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* root = new QVBoxLayout(this);
    root->addLayout(grid);
    root->addSpacing(6);
    root->addLayout(buttons);

    // Accepts only after a successful store; on failure the dialog stays open with the typed
    // values for another try.
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        if (SaveData())
            accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    EnterToNextControl(this);
    FitTitle(this);
}

bool TfrmCustEditProv::ReadyData(qint64 resultId)
{
    Settlement::ConsignorFees fees;
    if (!Settlement::readConsignorFees(resultId, fees)) {
        Prompt::critical(this, QStringLiteral("读取数据发生错误！"));
        return false;
    }
    // Set only once the read has succeeded, so a failed read leaves both the ID and the fields as
    // they were.
    m_id = resultId;
    const QString yuan = QStringLiteral("0.00");
    EditPrvCust->setText(fees.consignorFee.format(yuan, MoneyUnit::Yuan));
    EditBXCust->setText(fees.insurance.format(yuan, MoneyUnit::Yuan));
    EditTLCust->setText(fees.catalogue.format(yuan, MoneyUnit::Yuan));
    EditOtherCust->setText(fees.other.format(yuan, MoneyUnit::Yuan));
    return true;
}

bool TfrmCustEditProv::SaveData()
{
    const auto prv = amountOf(EditPrvCust);
    const auto bx = amountOf(EditBXCust);
    const auto tl = amountOf(EditTLCust);
    const auto other = amountOf(EditOtherCust);
    // All four fields are parsed before anything is stored, so one bad amount stores none of them.
    if (!prv || !bx || !tl || !other) {
        Prompt::warning(this, QStringLiteral("请输入正确的金额！"));
        return false;
    }
    // The fees go by position: commission, insurance, catalogue, other. All four are Money, so a
    // swapped pair would still compile.
    if (!Settlement::saveConsignorFees(m_id, {*prv, *bx, *tl, *other})) {
        Prompt::critical(this, QStringLiteral("存储数据发生错误！"));
        return false;
    }
    return true;
}

bool AdjustConsignorFees(QWidget* parent, qint64 resultId)
{
    TfrmCustEditProv dlg(parent);
    if (!dlg.ReadyData(resultId))
        return false;
    return dlg.exec() == QDialog::Accepted;
}
