/*
 * Replaces the administrator password through a small modal form. Execute runs the dialog, and its
 * confirm button calls SaveData, which checks the old password against the parameters held in
 * memory, compares the two new entries, and only then stores the new value, first in the database
 * and then in memory.
 */
#include "admin/TfrmChangePass.h"

#include "admin/ManagerPassword.h"
#include "data/SysParams.h"
#include "widgets/EditorButtons.h"
#include "widgets/Prompt.h"
#include "widgets/WidgetHelpers.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmChangePass::TfrmChangePass(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmChangePass"));
    setWindowTitle(QStringLiteral("修改密码"));
    setMinimumWidth(320);
    // Character 42 is "*", so typed text shows as asterisks.
    const auto masked = [this](const char* name) {
        auto* e = named(new QLineEdit(this), name);
        e->setEchoMode(QLineEdit::Password);
        e->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
        return e;
    };
    EditSouPass = masked("EditSouPass");
    EditNewPass = masked("EditNewPass");
    EditNewPassEnsure = masked("EditNewPassEnsure");

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("原密码"), EditSouPass);
    form->addRow(QStringLiteral("新密码"), EditNewPass);
    form->addRow(QStringLiteral("确认新密码"), EditNewPassEnsure);
    const EditorButtons buttons = addEditorButtons(
        this, [this] { return SaveData(); }, QStringLiteral("确认(&E)"), "cmdOK");
    cmdOK = buttons.save;
    cmdCancel = buttons.cancel;
    auto* root = new QVBoxLayout(this);
    root->addLayout(form);
    root->addLayout(buttons.layout);
}

bool TfrmChangePass::SaveData()
{
    SysParams& para = Para::current();
    if (!ManagerPassword::matches(EditSouPass->text(), para.ManagerPass)) {
        Prompt::warning(this, QStringLiteral("原密码输入错误！"));
        EditSouPass->setFocus();
        return false;
    }
    // The comparison is exact: nothing is trimmed, so a stray space in one entry counts as a
    // mismatch.
    if (EditNewPass->text() != EditNewPassEnsure->text()) {
        Prompt::warning(this, QStringLiteral("新密码与确认新密码不一致！"));
        EditNewPass->setFocus();
        return false;
    }
    QString stored;
    if (!ManagerPassword::store(EditNewPass->text(), &stored)) {
        Prompt::critical(this, QStringLiteral("密码修改失败！"));
        return false;
    }
    // The copy in memory has to follow the database; otherwise the next change in this session
    // would test the old password against the value just replaced.
    para.ManagerPass = stored;
    Prompt::information(this, QStringLiteral("密码修改成功。"));
    return true;
}

bool TfrmChangePass::Execute(QWidget* parent)
{
    TfrmChangePass dlg(parent);
    return dlg.exec() == QDialog::Accepted;
}
