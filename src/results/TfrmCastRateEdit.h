#pragma once

#include "results/FeeCalculator.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

// One fee band of a lot type: bounds in whole 万元, rates in percent.
class TfrmCastRateEdit : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmCastRateEdit(QWidget* parent = nullptr);

    // Opens the band `bandId`, or a new band of `resType` when it is -1. Returns whether it was
    // stored; `savedId` receives the band's ID then.
    static bool Execute(QWidget* parent, int resType, qint64 bandId, qint64* savedId = nullptr);

    bool ReadyData(int resType, qint64 bandId);
    bool SaveData();
    qint64 bandId() const { return m_band.id; }

private:
    void cmdMaxClick();
    void cmdMClick();

    FeeRates::Band m_band;

    QLineEdit* EditMinMoney;
    QLineEdit* EditMaxMoney;
    QPushButton* cmdMax;
    QPushButton* cmdM;
    QLineEdit* EditRate;
    QLineEdit* EditRateZR;
    QLineEdit* EditBXCust;
    QLineEdit* EditOtherCust;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};
