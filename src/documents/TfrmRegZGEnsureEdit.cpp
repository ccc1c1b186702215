/*
 * Edits the qualification notice of one registration on top of LetterWindow. showRecord fills the
 * three header fields from the loaded record and the proposed inputs, and readInputs passes just
 * the sale address on to the letter, so the other two fields do not change what is generated from
 * here. A preview has a side effect on the registration, which is marked as printed.
 */
#include "documents/TfrmRegZGEnsureEdit.h"

#include "documents/LetterMaking.h"
#include "widgets/Prompt.h"
#include "widgets/WidgetHelpers.h"

#include <QFormLayout>
#include <QLineEdit>

TfrmRegZGEnsureEdit::TfrmRegZGEnsureEdit(QWidget* parent)
    : LetterWindow(Kind::Qualification, QStringLiteral("选择模版并生成竞买资格确认通知书"), parent)
{
    setObjectName(QStringLiteral("frmRegZGEnsureEdit"));
    setWindowTitle(QStringLiteral("查看/修改竞买资格确认书"));
    EditBillID = named(new QLineEdit(this), "EditBillID");
    EditDvpName = named(new QLineEdit(this), "EditDvpName");
    EditDvpName->setReadOnly(true);
    EditSaleAddress = named(new QLineEdit(this), "EditSaleAddress");
    headerLayout()->addRow(QStringLiteral("报名单号"), EditBillID);
    headerLayout()->addRow(QStringLiteral("报名人"), EditDvpName);
    headerLayout()->addRow(QStringLiteral("拍卖地点"), EditSaleAddress);
}

void TfrmRegZGEnsureEdit::showRecord()
{
    EditBillID->setText(record().billId);
    EditDvpName->setText(record().buyer);
    EditSaleAddress->setText(LetterMaking::proposedInputs(record()).saleAddress);
}

// Returns false and leaves inputs untouched while the address is blank. The text is trimmed first,
// so spaces alone count as blank.
bool TfrmRegZGEnsureEdit::readInputs(LetterValues::Inputs& inputs)
{
    if (EditSaleAddress->text().trimmed().isEmpty()) {
        Prompt::warning(this, QStringLiteral("请首先输入拍卖地点，以便自动生成竞买资格确认信息！"));
        EditSaleAddress->setFocus();
        return false;
    }
    inputs.saleAddress = EditSaleAddress->text().trimmed();
    return true;
}

void TfrmRegZGEnsureEdit::cmdPreviewClick()
{
    LetterWindow::cmdPreviewClick();
    // Marked printed once the notice went through the preview, printed or not; a failed write only
    // leaves the mark as it was.
    LetterMaking::markNoticePrinted(recordId());
}

bool OpenQualificationNotice(QWidget* parent, qint64 registrationId, bool generate)
{
    TfrmRegZGEnsureEdit dlg(parent);
    // The && keeps run from starting when ReadyData fails; the caller then gets false, the same as
    // for a notice that was not saved.
    return dlg.ReadyData(registrationId, generate) && dlg.run();
}
