/*
 * Shows the service-fee sheet of one auction result on top of LetterWindow, with a read-only
 * header naming the bill, the buyer and the consignor.
 */
#include "documents/TfrmServerCustDoc.h"

#include "documents/LetterMaking.h"
#include "widgets/WidgetHelpers.h"

#include <QFormLayout>
#include <QLineEdit>

TfrmServerCustDoc::TfrmServerCustDoc(QWidget* parent)
    : LetterWindow(Kind::ServiceFee, QStringLiteral("选择模版并生成服务费收缴核算单"), parent)
{
    setObjectName(QStringLiteral("frmServerCustDoc"));
    setWindowTitle(QStringLiteral("查看/修改服务费收缴核算单"));
    EditBillID = named(new QLineEdit(this), "EditBillID");
    EditDvpName = named(new QLineEdit(this), "EditDvpName");
    EditProvName = named(new QLineEdit(this), "EditProvName");
    for (QLineEdit* e : {EditBillID, EditDvpName, EditProvName})
        e->setReadOnly(true);
    headerLayout()->addRow(QStringLiteral("交易单号"), EditBillID);
    headerLayout()->addRow(QStringLiteral("竞买人"), EditDvpName);
    headerLayout()->addRow(QStringLiteral("提供方"), EditProvName);
}

void TfrmServerCustDoc::showRecord()
{
    EditBillID->setText(record().billId);
    EditDvpName->setText(record().buyer);
    EditProvName->setText(record().consignor);
}

// The header has no field for the payer, so it is derived again from the record on each call.
// Nothing the user does in the header can change it, and the call never refuses.
bool TfrmServerCustDoc::readInputs(LetterValues::Inputs& inputs)
{
    inputs.payer = LetterMaking::proposedInputs(record()).payer;
    return true;
}

bool OpenServiceFeeSheet(QWidget* parent, qint64 resultId, bool generate)
{
    TfrmServerCustDoc dlg(parent);
    // run is reached only after ReadyData has succeeded; a failed load returns false.
    return dlg.ReadyData(resultId, generate) && dlg.run();
}
