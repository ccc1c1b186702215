/*
 * Asks for the old password and twice for the new one, then stores the new one. cmdOKClick()
 * checks the old password first, then that both new entries agree, and only then writes to the
 * database. Each failure shows a message and leaves the dialog open for another try; accept() is
 * reached only after a successful store, and Execute() relies on that.
 */
#include "admin/TfrmChangePass.h"

#include "admin/ManagerPassword.h"
#include "data/SysParams.h"
#include "widgets/EnterToNextControl.h"
#include "widgets/Prompt.h"
#include "widgets/WidgetHelpers.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmChangePass::TfrmChangePass(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmChangePass"));
    setWindowTitle(QStringLiteral("修改密码"));
    setMinimumWidth(320);
    // Builds the three password fields alike; 42 is the character code of "*".
    const auto masked = [this](const char* name) {
        auto* e = named(new QLineEdit(this), name);
        e->setEchoMode(QLineEdit::Password);
        e->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
        return e;
    };
    EditSouPass = masked("EditSouPass");
    EditNewPass = masked("EditNewPass");
    EditNewPassEnsure = masked("EditNewPassEnsure");
    cmdOK = namedButton(this, QStringLiteral("确认(&E)"), "cmdOK");
    cmdCancel = namedButton(this, QStringLiteral("取消(&X)"), "cmdCancel");

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("原密码"), EditSouPass);
    form->addRow(QStringLiteral("新密码"), EditNewPass);
    form->addRow(QStringLiteral("确认新密码"), EditNewPassEnsure);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    // Given the dialog as parent, this becomes its layout and takes over the nested ones added
    // below.
    auto* root = new QVBoxLayout(this);
    root->addLayout(form);
    root->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, &TfrmChangePass::cmdOKClick);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    EnterToNextControl(this);
}

void TfrmChangePass::cmdOKClick()
{
    // A reference, so that the assignment further down changes the shared parameters and not a
    // copy.
    SysParams& para = Para::current();
    if (!ManagerPassword::matches(EditSouPass->text(), para.ManagerPass)) {
        Prompt::warning(this, QStringLiteral("原密码输入错误！"));
        EditSouPass->setFocus();
        return;
    }
    if (EditNewPass->text() != EditNewPassEnsure->text()) {
        Prompt::warning(this, QStringLiteral("新密码与确认新密码不一致！"));
        EditNewPass->setFocus();
        return;
    }
    QString stored;
    if (!ManagerPassword::store(EditNewPass->text(), &stored)) {
        Prompt::critical(this, QStringLiteral("密码修改失败！"));
        return;
    }
    // The parameters in memory must follow the database, or the next check in this run would still
    // compare with the old password.
    para.ManagerPass = stored;
    Prompt::information(this, QStringLiteral("密码修改成功。"));
    accept();
}

bool TfrmChangePass::Execute(QWidget* parent)
{
    TfrmChangePass dlg(parent);
    // Closing or cancelling gives Rejected, so Accepted means that the password was stored.
    return dlg.exec() == QDialog::Accepted;
}
