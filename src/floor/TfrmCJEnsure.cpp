/*
 * Asks the clerk to confirm the hammer and the winning paddle, and hands the paddle back as text.
 * Execute fills in the expected paddle, runs the dialog and writes to the caller's string only
 * after acceptance. The OK handler accepts any non-empty number; it does not look the paddle up.
 */
#include "floor/TfrmCJEnsure.h"

#include "widgets/Prompt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

TfrmCJEnsure::TfrmCJEnsure(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCJEnsure"));
    setWindowTitle(QStringLiteral("成交确认提示"));

    lblText = new QLabel(QStringLiteral("您确认当前拍卖已经成功完成吗？"), this);
    lblText->setObjectName(QStringLiteral("lblText"));
    lblCode = new QLabel(QStringLiteral("成交竞买人号牌为："), this);
    lblCode->setObjectName(QStringLiteral("lblCode"));
    EditCode = new QLineEdit(this);
    EditCode->setObjectName(QStringLiteral("EditCode"));
    // Digits only; editing keys (backspace) stay available.
    EditCode->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), EditCode));
    cmdOK = new QPushButton(QStringLiteral("确认"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("取消"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Without this, Cancel would become the default button while it has the focus. As it is, Enter
    // still confirms.
    cmdCancel->setAutoDefault(false);

    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(lblCode);
    codeRow->addWidget(EditCode, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* root = new QVBoxLayout(this);
    root->addWidget(lblText);
    root->addLayout(codeRow);
    root->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, &TfrmCJEnsure::cmdOKClick);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // One field: Enter goes to the default button and confirms at once, which the floor needs.
}

QString TfrmCJEnsure::code() const
{
    return EditCode->text().trimmed();
}

bool TfrmCJEnsure::Execute(QWidget* parent, QString& code)
{
    TfrmCJEnsure dlg(parent);
    dlg.EditCode->setText(code.trimmed());
    // With the text selected, typing another number replaces the suggested paddle instead of
    // adding digits to it.
    dlg.EditCode->selectAll();
    // On cancel the caller's `code` keeps its old value, including any surrounding spaces.
    if (dlg.exec() != QDialog::Accepted)
        return false;
    code = dlg.code();
    return true;
}

void TfrmCJEnsure::cmdOKClick()
{
    // The validator's pattern also matches empty text, so an empty field has to be caught here.
    // Returning without accept() keeps the dialog open for another try.
    if (code().isEmpty()) {
        Prompt::warning(this, QStringLiteral("请输入成交号牌！"));
        EditCode->setFocus();
        return;
    }
    accept();
}
