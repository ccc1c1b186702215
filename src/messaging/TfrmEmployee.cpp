#include "messaging/TfrmEmployee.h"

#include "messaging/StaffData.h"
#include "widgets/EnterToNextControl.h"
#include "widgets/Prompt.h"
#include "widgets/WidgetHelpers.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmEmployee::TfrmEmployee(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEmployee"));
    setWindowTitle(QStringLiteral("职员信息"));
    EditName = named(new QLineEdit(this), "EditName");
    EditEMail = named(new QLineEdit(this), "EditEMail");
    EditMobile = named(new QLineEdit(this), "EditMobile");
    EditNote = named(new QPlainTextEdit(this), "EditNote");
    EditNote->setMaximumHeight(80);
    cmdSave = namedButton(this, QStringLiteral("保存(&S)"), "cmdSave");
    cmdCancel = namedButton(this, QStringLiteral("取消(&X)"), "cmdCancel");
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("姓名"), EditName);
    form->addRow(QStringLiteral("电子邮件"), EditEMail);
    form->addRow(QStringLiteral("手机"), EditMobile);
    form->addRow(QStringLiteral("备注"), EditNote);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    auto* root = new QVBoxLayout(this);
    root->addLayout(form);
    root->addLayout(buttons);
    setMinimumWidth(380);
    EnterToNextControl(this);
    connect(cmdSave, &QPushButton::clicked, this, [this] {
        if (SaveData())
            accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool TfrmEmployee::Execute(QWidget* parent, qint64 id, qint64* newId)
{
    TfrmEmployee dlg(parent);
    if (!dlg.ReadyData(id))
        return false;
    if (dlg.exec() != QDialog::Accepted)
        return false;
    if (newId)
        *newId = dlg.m_id;
    return true;
}

bool TfrmEmployee::ReadyData(qint64 id)
{
    m_id = id;
    if (id < 0)
        return true;
    Staff::Record rec;
    switch (Staff::load(id, rec)) {
    case Staff::LoadResult::Error:
        Prompt::critical(this, QStringLiteral("读取数据发生错误！"));
        return false;
    case Staff::LoadResult::NotFound:
        Prompt::warning(this, QStringLiteral("该职员资料已经不存在！"));
        return false;
    case Staff::LoadResult::Found:
        break;
    }
    EditName->setText(rec.Name);
    EditEMail->setText(rec.EMail);
    EditMobile->setText(rec.Mobile);
    EditNote->setPlainText(rec.Note);
    return true;
}

bool TfrmEmployee::SaveData()
{
    Staff::Record rec;
    rec.ID = m_id;
    rec.Name = EditName->text();
    rec.EMail = EditEMail->text();
    rec.Mobile = EditMobile->text();
    rec.Note = EditNote->toPlainText();
    switch (Staff::check(rec)) {
    case Staff::Check::NameEmpty:
        Prompt::warning(this, QStringLiteral("请输入职员姓名！"));
        EditName->setFocus();
        return false;
    case Staff::Check::EMailInvalid:
        Prompt::warning(this, QStringLiteral("电子邮件地址不正确！"));
        EditEMail->setFocus();
        return false;
    case Staff::Check::MobileInvalid:
        Prompt::warning(this, QStringLiteral("手机号码不正确！"));
        EditMobile->setFocus();
        return false;
    case Staff::Check::Ok:
        break;
    }
    if (!Staff::save(rec)) {
        Prompt::critical(this, QStringLiteral("存储数据发生错误！"));
        return false;
    }
    m_id = rec.ID;
    return true;
}
