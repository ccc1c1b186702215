#pragma once

#include "documents/LetterWindow.h"

class QDateEdit;
class QLineEdit;

// "新增/修改成交确认书": the sale confirmation of one result, DB/SaleEnDoc/<result ID>.RVF. The agreed
// contract date starts ten days after the result and is read when the letter is generated.
class TfrmSaleEnsureEdit : public LetterWindow
{
    Q_OBJECT
public:
    explicit TfrmSaleEnsureEdit(QWidget* parent = nullptr);

    static bool Execute(QWidget* parent, qint64 resultId, bool generate);

    QLineEdit* EditBillID;
    QLineEdit* EditCode;
    QLineEdit* EditTitle;
    QDateEdit* dtHT;

protected:
    void showRecord() override;
    bool readInputs(LetterValues::Inputs& inputs) override;
};
