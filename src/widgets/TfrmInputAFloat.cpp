#include "widgets/TfrmInputAFloat.h"

#include "common/NumberFormat.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

TfrmInputAFloat::TfrmInputAFloat(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmInputAFloat"));
    setWindowTitle(QStringLiteral("输入小数"));

    lblPrompt = new QLabel(QStringLiteral("输入小数"), this);
    lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    EditValue = new QLineEdit(QStringLiteral("0.00"), this);
    EditValue->setObjectName(QStringLiteral("EditValue"));
    cmdOK = new QPushButton(QStringLiteral("确认"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("取消"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* root = new QVBoxLayout(this);
    root->addWidget(lblPrompt);
    root->addWidget(EditValue);
    root->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // One field: Enter goes to the default button and confirms at once, which the floor needs.
}

void TfrmInputAFloat::setup(const QString& prompt, const QString& mask, double value)
{
    if (!prompt.isEmpty()) {
        setWindowTitle(prompt);
        lblPrompt->setText(prompt);
    }
    int decimals = 2;
    if (!mask.isEmpty()) {
        const NumberMask m = parseNumberMask(mask);
        if (m.decimals > 0)
            decimals = m.decimals;
        // The initial value is shown as it stands even when the mask has fewer decimals.
        EditValue->setValidator(new QRegularExpressionValidator(maskPattern(m), EditValue));
    }
    // As many places as the caller's field has: a start price of 0.4567 万元 is not shown as 0.46.
    m_initial = value;
    m_initialText = FormatFloat(QStringLiteral("0.") + QString(decimals, u'0'), value);
    EditValue->setText(m_initialText);
    EditValue->selectAll();
}

double TfrmInputAFloat::value() const
{
    // Confirmed as shown: the caller's value, not its rounded text.
    if (EditValue->text() == m_initialText)
        return m_initial;
    return CleanNumberText(EditValue->text()).toDouble();
}

bool TfrmInputAFloat::Execute(QWidget* parent, const QString& prompt, const QString& mask, double& value)
{
    TfrmInputAFloat dlg(parent);
    dlg.setup(prompt, mask, value);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    value = dlg.value();
    return true;
}
