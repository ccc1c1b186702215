#pragma once

#include "documents/LetterWindow.h"

class QLineEdit;

// "查看/修改服务费收缴核算单": the service-fee sheet of one result, DB/ServerCustDoc/<result ID>.RVF, for
// the buyer or the consignor, whoever pays.
class TfrmServerCustDoc : public LetterWindow
{
    Q_OBJECT
public:
    explicit TfrmServerCustDoc(QWidget* parent = nullptr);

    QLineEdit* EditBillID;
    QLineEdit* EditDvpName;
    QLineEdit* EditProvName;

protected:
    void showRecord() override;
    bool readInputs(LetterValues::Inputs& inputs) override;
};

// Opens the sheet of result `resultId`; returns whether it was saved.
bool OpenServiceFeeSheet(QWidget* parent, qint64 resultId, bool generate);
