#pragma once

#include "results/SettlementWindow.h"

// "卖方结算查询": what each consignor receives for his sold lots of one announcement after the house's
// fees, the catalogue fee set for a batch of lots, the four fees adjusted, and his statement
// (BasicExcel/JS_B.html).
class TfrmJSQueryB : public SettlementWindow
{
    Q_OBJECT
public:
    explicit TfrmJSQueryB(QWidget* parent = nullptr);

    // The main window's "卖方结算": modal, gone once closed.
    static void Execute(QWidget* parent);

    // The result IDs "批量调整图录费" changes: the selected rows, or the current row when none is.
    QList<qint64> chosenResults() const;

    QPushButton* cmdBatchTL;
    QPushButton* cmdAdjustFee;

private:
    void cmdBatchTLClick();
    void cmdAdjustFeeClick();
};
