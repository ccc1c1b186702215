#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// "配置我的短信帐户信息": the three account values of the SMS service.
class TfrmUserCfg : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmUserCfg(QWidget* parent = nullptr);

    // Prefilled with the given values; true when saved, the values then changed in place.
    static bool Execute(QWidget* parent, QString& entId, QString& user, QString& pass);

    QLineEdit* EditEntID;
    QLineEdit* EditUsername;
    QLineEdit* EdituserPass;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;

private:
    void cmdSaveClick();
};
