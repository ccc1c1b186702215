/*
 * Edits the sale confirmation of one auction result on top of LetterWindow. showRecord fills the
 * header from the record, and readInputs hands back the contract date alone, so text typed into
 * the other header fields does not reach the inputs here.
 */
#include "documents/TfrmSaleEnsureEdit.h"

#include "documents/LetterMaking.h"
#include "widgets/WidgetHelpers.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QLineEdit>

TfrmSaleEnsureEdit::TfrmSaleEnsureEdit(QWidget* parent)
    : LetterWindow(Kind::Sale, QStringLiteral("选择模版并生成成交确认书"), parent)
{
    setObjectName(QStringLiteral("frmSaleEnsureEdit"));
    setWindowTitle(QStringLiteral("新增/修改成交确认书"));
    EditBillID = named(new QLineEdit(this), "EditBillID");
    EditCode = named(new QLineEdit(this), "EditCode");
    EditTitle = named(new QLineEdit(this), "EditTitle");
    EditTitle->setReadOnly(true);
    dtHT = named(new QDateEdit(this), "dtHT");
    dtHT->setCalendarPopup(true);
    dtHT->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    headerLayout()->addRow(QStringLiteral("交易单号"), EditBillID);
    headerLayout()->addRow(QStringLiteral("拍品编码"), EditCode);
    headerLayout()->addRow(QStringLiteral("拍品名称"), EditTitle);
    headerLayout()->addRow(QStringLiteral("约定合同签定时间"), dtHT);
}

bool TfrmSaleEnsureEdit::Execute(QWidget* parent, qint64 resultId, bool generate)
{
    TfrmSaleEnsureEdit dlg(parent);
    return dlg.ReadyData(resultId, generate) && dlg.run();
}

void TfrmSaleEnsureEdit::showRecord()
{
    EditBillID->setText(record().billId);
    EditCode->setText(record().resCode);
    EditTitle->setText(record().resName);
    // QDateEdit ignores an invalid date, so a proposal without one leaves the date already in the
    // box.
    dtHT->setDate(LetterMaking::proposedInputs(record()).contractDate);
}

bool TfrmSaleEnsureEdit::readInputs(LetterValues::Inputs& inputs)
{
    // The box holds a valid date at all times, so there is no blank case to refuse and the answer
    // is always true.
    inputs.contractDate = dtHT->date();
    return true;
}
