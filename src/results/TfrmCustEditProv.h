#pragma once

#include "results/Settlement.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

// "委托方费用调整": the consignor's four fees of one sold lot, corrected while settling with him.
class TfrmCustEditProv : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmCustEditProv(QWidget* parent = nullptr);

    bool ReadyData(qint64 resultId);
    bool SaveData();

    QLineEdit* EditPrvCust;
    QLineEdit* EditBXCust;
    QLineEdit* EditTLCust;
    QLineEdit* EditOtherCust;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

private:
    qint64 m_id = -1;
};

// The seller settlement's "调整费用" on result `resultId`: true when the clerk confirmed and it was
// stored. A result that cannot be read shows "读取数据发生错误！" and opens nothing.
bool AdjustConsignorFees(QWidget* parent, qint64 resultId);
