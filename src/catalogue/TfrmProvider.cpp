#include "catalogue/TfrmProvider.h"

#include "common/Pinyin.h"
#include "widgets/EditorButtons.h"
#include "widgets/Prompt.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QLineEdit* namedEdit(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}
} // namespace

TfrmProvider::TfrmProvider(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmProvider"));
    setWindowTitle(QStringLiteral("新增拍品提供方信息"));

    EditName = namedEdit(this, "EditName");
    EditCode = namedEdit(this, "EditCode");
    EditLinkName = namedEdit(this, "EditLinkName");
    EditSFCode = namedEdit(this, "EditSFCode");
    EditAddress = namedEdit(this, "EditAddress");
    EditPostCode = namedEdit(this, "EditPostCode");
    EditTel = namedEdit(this, "EditTel");
    EditMobile = namedEdit(this, "EditMobile");
    EditEmail = namedEdit(this, "EditEmail");
    EditHomePage = namedEdit(this, "EditHomePage");
    EditBank = namedEdit(this, "EditBank");
    EditBankNo = namedEdit(this, "EditBankNo");
    EditName->setMaxLength(150);
    EditAddress->setMaxLength(100);

    // Two columns of label + field; long texts (name, address, web site) span the whole row.
    auto* grid = new QGridLayout;
    int row = 0;
    auto wide = [&](const QString& caption, QLineEdit* edit) {
        grid->addWidget(new QLabel(caption, this), row, 0);
        grid->addWidget(edit, row, 1, 1, 3);
        ++row;
    };
    auto pair = [&](const QString& c1, QLineEdit* e1, const QString& c2, QLineEdit* e2) {
        grid->addWidget(new QLabel(c1, this), row, 0);
        grid->addWidget(e1, row, 1);
        grid->addWidget(new QLabel(c2, this), row, 2);
        grid->addWidget(e2, row, 3);
        ++row;
    };
    wide(QStringLiteral("资源提供方名称"), EditName);
    pair(QStringLiteral("资源提供方简码"), EditCode, QStringLiteral("联系人"), EditLinkName);
    pair(QStringLiteral("身份证号"), EditSFCode, QStringLiteral("邮政编码"), EditPostCode);
    wide(QStringLiteral("联系地址"), EditAddress);
    pair(QStringLiteral("办公电话"), EditTel, QStringLiteral("移动电话"), EditMobile);
    pair(QStringLiteral("电子邮件"), EditEmail, QStringLiteral("网址"), EditHomePage);
    pair(QStringLiteral("开户银行"), EditBank, QStringLiteral("银行帐号"), EditBankNo);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnMinimumWidth(1, 180);
    grid->setColumnMinimumWidth(3, 180);

    const EditorButtons buttons = addEditorButtons(this, [this] { return SaveData(); });
    cmdSave = buttons.save;
    cmdCancel = buttons.cancel;

    auto* root = new QVBoxLayout(this);
    root->addLayout(grid);
    root->addStretch();
    root->addLayout(buttons.layout);

    connect(EditName, &QLineEdit::textChanged, this, &TfrmProvider::EditNameChange);
}

// Both a read error and a cancel return false without touching savedId. The ID is fetched after
// exec, when m_rec already holds the saved record.
bool TfrmProvider::Execute(QWidget* parent, qint64 id, qint64* savedId)
{
    TfrmProvider dlg(parent);
    if (!dlg.ReadyData(id))
        return false;
    if (dlg.exec() != QDialog::Accepted)
        return false;
    if (savedId)
        *savedId = dlg.savedId();
    return true;
}

// Only a read error stops the editor from opening. A record that is not found is no failure: the
// dialog turns into the form for a new consignor.
bool TfrmProvider::ReadyData(qint64 id)
{
    Provider::Record rec;
    switch (Provider::load(id, rec)) {
    case Provider::LoadResult::Error:
        Prompt::critical(this, QStringLiteral("读取数据发生错误！"));
        return false;
    case Provider::LoadResult::NotFound:
        setWindowTitle(QStringLiteral("新增拍品提供方信息"));
        // An empty record also drops the requested id, so a later save carries the default ID and
        // not that of a row that was not found.
        m_rec = Provider::Record();
        break;
    case Provider::LoadResult::Found:
        setWindowTitle(QStringLiteral("查看/修改拍品提供方信息"));
        m_rec = rec;
        break;
    }
    // The name first: its change refills the code, which then gets the stored value.
    EditName->setText(m_rec.Name);
    EditCode->setText(m_rec.Code);
    EditLinkName->setText(m_rec.LinkName);
    // This is the only field trimmed on loading. As SaveData reads the fields, the outer blanks
    // are gone from the next save as well.
    EditSFCode->setText(m_rec.SFCode.trimmed());
    EditAddress->setText(m_rec.Address);
    EditPostCode->setText(m_rec.PostCode);
    EditTel->setText(m_rec.Tel);
    EditMobile->setText(m_rec.Mobile);
    EditEmail->setText(m_rec.Email);
    EditHomePage->setText(m_rec.HomePage);
    EditBank->setText(m_rec.Bank);
    EditBankNo->setText(m_rec.BankNo);
    EditName->setFocus();
    return true;
}

// The code is rebuilt from the whole name at each change, so a code typed by hand lasts only until
// the name changes again.
void TfrmProvider::EditNameChange()
{
    EditCode->setText(HanziInitials(EditName->text()));
}

// The record starts empty and takes nothing but the ID from m_rec. A member added to
// Provider::Record needs a line here and in ReadyData, otherwise each save would pass its default
// value.
Provider::Record TfrmProvider::fromFields() const
{
    Provider::Record rec;
    rec.ID = m_rec.ID;
    rec.Name = EditName->text();
    rec.Code = EditCode->text();
    rec.LinkName = EditLinkName->text();
    rec.SFCode = EditSFCode->text();
    rec.Address = EditAddress->text();
    rec.PostCode = EditPostCode->text();
    rec.Tel = EditTel->text();
    rec.Mobile = EditMobile->text();
    rec.Email = EditEmail->text();
    rec.HomePage = EditHomePage->text();
    rec.Bank = EditBank->text();
    rec.BankNo = EditBankNo->text();
    return rec;
}

bool TfrmProvider::SaveData()
{
    Provider::Record rec = fromFields();
    // One problem is reported at a time, and nothing is stored until the result is Ok. The switch
    // has no default, so a new Check value without its own case would fall through to the save.
    switch (Provider::check(rec)) {
    case Provider::Check::NameEmpty:
        Prompt::warning(this, QStringLiteral("拍品提供方名称不能为空！"));
        EditName->setFocus();
        return false;
    case Provider::Check::LinkNameEmpty:
        Prompt::warning(this, QStringLiteral("联系人名称不能为空！"));
        EditLinkName->setFocus();
        return false;
    case Provider::Check::PhoneEmpty:
        Prompt::warning(this, QStringLiteral("办公电话与移动电话至少有一个不能为空！"));
        EditLinkName->setFocus();
        return false;
    case Provider::Check::Ok:
        break;
    }
    if (!Provider::save(rec)) {
        Prompt::critical(this, QStringLiteral("编码必须是唯一的！"));
        return false;
    }
    // savedId() reads m_rec, so it must take over the record after the save and before
    // cmdSaveClick accepts the dialog. When the save fails, m_rec keeps the loaded state.
    m_rec = rec;
    return true;
}
