/*
 * Edits one contact row of a ChildBatch in a modal dialog. EditContact drives it: an existing row
 * is copied into the edit boxes by showRow, the dialog runs, and storeRow copies the boxes back
 * once it was accepted. The batch stays untouched until then, so cancelling needs no undo.
 * checkFields is handed to the shared editor buttons as the check for saving.
 */
#include "registration/TfrmEditALinker.h"

#include "widgets/ChildBatch.h"
#include "widgets/EditorButtons.h"
#include "widgets/Prompt.h"
#include "widgets/WidgetHelpers.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QLineEdit* namedEdit(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMinimumWidth(220);
    return e;
}
} // namespace

TfrmEditALinker::TfrmEditALinker(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEditALinker"));
    setWindowTitle(QStringLiteral("新增/修改联系人信息"));
    FitTitle(this);

    EditName = namedEdit(this, "EditName");
    EditDuty = namedEdit(this, "EditDuty");
    EditSFCode = namedEdit(this, "EditSFCode");
    EditEmail = namedEdit(this, "EditEmail");
    EditWorkTel = namedEdit(this, "EditWorkTel");
    EditMobile = namedEdit(this, "EditMobile");
    EditFax = namedEdit(this, "EditFax");
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("姓名"), EditName);
    form->addRow(QStringLiteral("职务"), EditDuty);
    form->addRow(QStringLiteral("身 份 证"), EditSFCode);
    form->addRow(QStringLiteral("电子邮件"), EditEmail);
    form->addRow(QStringLiteral("办公电话"), EditWorkTel);
    form->addRow(QStringLiteral("移动电话"), EditMobile);
    form->addRow(QStringLiteral("传真"), EditFax);

    const EditorButtons buttons = addEditorButtons(this, [this] { return checkFields(); });
    cmdSave = buttons.save;
    cmdCancel = buttons.cancel;

    auto* root = new QVBoxLayout(this);
    root->addLayout(form);
    root->addLayout(buttons.layout);
}

// The range check applies to editing alone, so the default `currentRow` of -1 is fine for adding.
// With three contacts, editing row 3 or row -1 returns false and no dialog is shown.
bool TfrmEditALinker::EditContact(QWidget* parent, ChildBatch& contacts, bool editCurrent, int currentRow)
{
    if (editCurrent && (currentRow < 0 || currentRow >= contacts.rowCount()))
        return false;
    TfrmEditALinker dlg(parent);
    if (editCurrent)
        dlg.showRow(contacts, currentRow);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    // Passing -1 makes storeRow append. Appending this late means that a cancelled add leaves no
    // empty row in the batch.
    dlg.storeRow(contacts, editCurrent ? currentRow : -1);
    return true;
}

void TfrmEditALinker::showRow(const ChildBatch& contacts, int row)
{
    EditName->setText(contacts.value(row, QStringLiteral("Name")).toString());
    EditDuty->setText(contacts.value(row, QStringLiteral("Duty")).toString());
    // Trimmed because storeRow writes one space for an empty code; without this the box would open
    // with an invisible blank in it.
    EditSFCode->setText(contacts.value(row, QStringLiteral("SFCode")).toString().trimmed());
    EditEmail->setText(contacts.value(row, QStringLiteral("Email")).toString());
    EditWorkTel->setText(contacts.value(row, QStringLiteral("WorkTel")).toString());
    EditMobile->setText(contacts.value(row, QStringLiteral("Mobile")).toString());
    EditFax->setText(contacts.value(row, QStringLiteral("Fax")).toString());
}

// The column names must stay the same as in showRow, otherwise a value would be read from one
// column and written to another.
int TfrmEditALinker::storeRow(ChildBatch& contacts, int row) const
{
    if (row < 0)
        row = contacts.append();
    const QString sfCode = EditSFCode->text();
    contacts.setValue(row, QStringLiteral("Name"), EditName->text());
    contacts.setValue(row, QStringLiteral("Duty"), EditDuty->text());
    // An empty box is stored as a single space, never as an empty text; showRow turns it back into
    // an empty box.
    contacts.setValue(row, QStringLiteral("SFCode"), sfCode.isEmpty() ? QStringLiteral(" ") : sfCode);
    contacts.setValue(row, QStringLiteral("Email"), EditEmail->text());
    contacts.setValue(row, QStringLiteral("WorkTel"), EditWorkTel->text());
    contacts.setValue(row, QStringLiteral("Mobile"), EditMobile->text());
    contacts.setValue(row, QStringLiteral("Fax"), EditFax->text());
    return row;
}

bool TfrmEditALinker::checkFields()
{
    // The trim serves the test only: a name of blanks is refused, while storeRow writes an
    // accepted name as typed.
    if (EditName->text().trimmed().isEmpty()) {
        Prompt::warning(this, QStringLiteral("请输入联系人姓名！"));
        EditName->setFocus();
        return false;
    }
    return true;
}
