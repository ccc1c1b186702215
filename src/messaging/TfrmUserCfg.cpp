#include "messaging/TfrmUserCfg.h"

#include "widgets/EnterToNextControl.h"
#include "widgets/Prompt.h"
#include "widgets/WidgetHelpers.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmUserCfg::TfrmUserCfg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmUserCfg"));
    setWindowTitle(QStringLiteral("配置我的短信帐户信息"));
    EditEntID = named(new QLineEdit(this), "EditEntID");
    EditUsername = named(new QLineEdit(this), "EditUsername");
    EdituserPass = named(new QLineEdit(this), "EdituserPass");
    EdituserPass->setEchoMode(QLineEdit::Password);
    cmdSave = namedButton(this, QStringLiteral("保存(&S)"), "cmdSave");
    cmdCancel = namedButton(this, QStringLiteral("取消(&X)"), "cmdCancel");

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("企业ID"), EditEntID);
    form->addRow(QStringLiteral("用户名称"), EditUsername);
    form->addRow(QStringLiteral("登陆密码"), EdituserPass);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    auto* root = new QVBoxLayout(this);
    root->addLayout(form);
    root->addLayout(buttons);
    setMinimumWidth(360);
    FitTitle(this);
    EnterToNextControl(this);

    connect(cmdSave, &QPushButton::clicked, this, &TfrmUserCfg::cmdSaveClick);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool TfrmUserCfg::Execute(QWidget* parent, QString& entId, QString& user, QString& pass)
{
    TfrmUserCfg dlg(parent);
    dlg.EditEntID->setText(entId);
    dlg.EditUsername->setText(user);
    dlg.EdituserPass->setText(pass);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    entId = dlg.EditEntID->text().trimmed();
    user = dlg.EditUsername->text().trimmed();
    pass = dlg.EdituserPass->text();
    return true;
}

void TfrmUserCfg::cmdSaveClick()
{
    const std::pair<QLineEdit*, const char*> required[] = {
        {EditEntID, "请输入企业ID！"}, {EditUsername, "请输用户名！"}, {EdituserPass, "请输入登陆密码！"}};
    for (const auto& [edit, message] : required) {
        if (edit->text().trimmed().isEmpty()) {
            Prompt::warning(this, QString::fromUtf8(message));
            edit->setFocus();
            return;
        }
    }
    accept();
}
