#pragma once

#include "floor/RatesData.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

// Exchange rates: what 100 US dollars, Hong Kong dollars and euros cost in RMB yuan.
class TfrmWHBL : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmWHBL(QWidget* parent = nullptr);

    // Loads the row and shows the dialog modally; returns whether it saved. A read error shows its
    // message and the dialog does not open.
    static bool Execute(QWidget* parent);

    bool ReadyData();
    bool SaveData();

private:
    Rates::EditableRates m_rates;

    QLineEdit* EditUSD;
    QLineEdit* EditHKD;
    QLineEdit* EditEUR;
    QPushButton* cmdSave;
    QPushButton* cmdClose;
};
