/*
 * Asks for a password in a single masked field and hands the typed text back. Execute builds the
 * dialog, sets its texts, waits for it to close and copies the field out; judging the password is
 * left to the caller.
 */
#include "admin/TfrmPassInput.h"

#include "widgets/WidgetHelpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmPassInput::TfrmPassInput(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPassInput"));
    setMinimumWidth(300);
    lblHint = named(new QLabel(this), "lblHint");
    EditPass = named(new QLineEdit(this), "EditPass");
    EditPass->setEchoMode(QLineEdit::Password);
    // The mask shows "*" like the house's other programs.
    EditPass->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    cmdOK = named(new QPushButton(QStringLiteral("确认(&E)"), this), "cmdOK");
    // As the default button it takes Enter typed in the field, so the keyboard ends in the same
    // accept as a click.
    cmdOK->setDefault(true);
    cmdCancel = namedButton(this, QStringLiteral("取消(&X)"), "cmdCancel");

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* root = new QVBoxLayout(this);
    root->addWidget(lblHint);
    root->addWidget(EditPass);
    root->addLayout(buttons);

    // One field: Enter confirms.
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool TfrmPassInput::Execute(QWidget* parent, const QString& caption, const QString& hint, QString& text)
{
    TfrmPassInput dlg(parent);
    dlg.setWindowTitle(caption);
    FitTitle(&dlg);
    dlg.lblHint->setText(hint);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    // Written on confirmation only: after a cancel the caller's string keeps its former content.
    text = dlg.EditPass->text();
    return true;
}
