#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// Changes the administrator password: the old one, the new one twice.
class TfrmChangePass : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmChangePass(QWidget* parent = nullptr);

    // Returns whether the password was changed.
    static bool Execute(QWidget* parent);

    // Checks the old password and the repeated new one, then stores it; false keeps the dialog open.
    bool SaveData();

    QLineEdit* EditSouPass;
    QLineEdit* EditNewPass;
    QLineEdit* EditNewPassEnsure;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};
