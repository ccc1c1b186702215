#pragma once

#include "floor/LadderData.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

// One band of a dynamic increment ladder: bounds in 万元, the rule and the equal step in yuan.
class TfrmDTJJJTEdit : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmDTJJJTEdit(QWidget* parent = nullptr);

    // Opens the band `bandId` of the template, or a new band when it is -1. Returns whether it was
    // stored; `savedId` receives the band's ID then.
    static bool Execute(QWidget* parent, qint64 templateId, qint64 bandId, qint64* savedId = nullptr);

    bool ReadyData(qint64 templateId, qint64 bandId);
    bool SaveData();
    qint64 bandId() const { return m_band.id; }

private:
    void cmdMaxClick();
    void cmdMClick();

    Ladder::Band m_band;

    QLineEdit* EditMinMoney;
    QLineEdit* EditMaxMoney;
    QPushButton* cmdMax;
    QPushButton* cmdM;
    QComboBox* cmbJTStyle;
    QLineEdit* EditJTStep;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};
