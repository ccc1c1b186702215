#pragma once

#include "documents/LetterWindow.h"

class QLineEdit;

// "查看/修改竞买资格确认书": the qualification notice of one registration, DB/RegisterEnDoc/<ID>.RVF.
// Going through the print preview marks the registration's notice as printed.
class TfrmRegZGEnsureEdit : public LetterWindow
{
    Q_OBJECT
public:
    explicit TfrmRegZGEnsureEdit(QWidget* parent = nullptr);

    QLineEdit* EditBillID;
    QLineEdit* EditDvpName;
    QLineEdit* EditSaleAddress;

protected:
    void showRecord() override;
    bool readInputs(LetterValues::Inputs& inputs) override;
    void cmdPreviewClick() override;
};

// Opens the notice of registration `registrationId`; returns whether it was saved.
bool OpenQualificationNotice(QWidget* parent, qint64 registrationId, bool generate);
