#pragma once

#include "catalogue/ProviderData.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

// Adds or edits one consignor.
class TfrmProvider : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmProvider(QWidget* parent = nullptr);

    // Opens the consignor `id` (-1 for a new one) modally; returns whether it saved. `savedId`
    // receives the row's ID after a save. A read error shows its message and the editor does not open.
    static bool Execute(QWidget* parent, qint64 id, qint64* savedId = nullptr);

    bool ReadyData(qint64 id);
    bool SaveData();

    qint64 savedId() const { return m_rec.ID; }

private:
    void EditNameChange();
    Provider::Record fromFields() const;

    Provider::Record m_rec;

    QLineEdit* EditName;
    QLineEdit* EditCode;
    QLineEdit* EditLinkName;
    QLineEdit* EditSFCode;
    QLineEdit* EditAddress;
    QLineEdit* EditPostCode;
    QLineEdit* EditTel;
    QLineEdit* EditMobile;
    QLineEdit* EditEmail;
    QLineEdit* EditHomePage;
    QLineEdit* EditBank;
    QLineEdit* EditBankNo;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;
};
