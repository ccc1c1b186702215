#pragma once

#include "data/SysParams.h"

#include <QDialog>
#include <QImage>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The system parameter dialog: the house's own data and the switches of the floor, fees and shell.
class Tfrmpara : public QDialog
{
    Q_OBJECT
public:
    explicit Tfrmpara(QWidget* parent = nullptr);

    // Loads the row, shows the dialog modally and returns whether it saved. A read error shows its
    // message and the dialog does not open.
    static bool Execute(QWidget* parent);

    bool ReadyData();
    bool SaveData();

    static QString backgroundPath(); // DB/HPSelectBack/HPSelectBack.JPG

private:
    void cmdSelectBackClick();
    void cmdGridColorClick();
    void setGridColor(int winColor);
    void showBackground();

    Para::EditableRow m_row;
    int m_gridColor = 0x5AD1A4;
    QImage m_back;

    QLineEdit* EditEntName;
    QLineEdit* EditAddress;
    QLineEdit* EditOrderCity;
    QLineEdit* EditOrderCitySmp;
    QLineEdit* EditBankName;
    QLineEdit* EditBankNo;
    QCheckBox* chkCanUseDec;
    QCheckBox* chkJJHPNoReg;
    QLineEdit* EditTLCust;
    QComboBox* cmbServerCustStyle;
    QComboBox* cmbUseCJZS;
    QCheckBox* chkCheckZCRInfo;
    QCheckBox* chkSHowHisPubOnStart;
    QCheckBox* chkHintAutoBakOnClose;
    QPlainTextEdit* Memo1;
    QLabel* ImageBMBack;
    QPushButton* cmdSave;
    QPushButton* cmdClose;
};
