#pragma once

#include "results/ResultCorrection.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

// "成交数据核对校正": a result record's hammer total and fees, checked and corrected by hand or
// recomputed from the rate bands.
class TfrmSucDataRepair : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSucDataRepair(QWidget* parent = nullptr);

    bool ReadyData(qint64 resultId);
    bool SaveData();

    // The figures as the fields stand; nullopt when a field holds no amount.
    std::optional<ResultCorrection::Figures> figures() const;

    QLineEdit* EditTotal;
    QLineEdit* EditDvpCust;
    QLineEdit* EditPrvCust;
    QLineEdit* EditBXCust;
    QLineEdit* EditTLCust;
    QLineEdit* EditOtherCust;
    QPushButton* cmdAuto;
    QPushButton* cmdCalc;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

private:
    void showFigures(const ResultCorrection::Figures& f, bool withTotal);
    void cmdAutoClick();
    void cmdCalcClick();
    void cmdOKClick();

    SaleResult m_record;
};

// The results page's "核对校正" on record `resultId`: true when the clerk confirmed and it was stored.
// A record that cannot be read shows "读取数据发生错误！" and opens nothing.
bool CorrectResult(QWidget* parent, qint64 resultId);
