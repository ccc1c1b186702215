#pragma once

#include "results/SettlementWindow.h"

// "买方结算管理": what each buyer owes for the lots he won in one announcement, his commission
// adjusted by hand, and his statement (BasicExcel/JS_A.html).
class TfrmJSQuery : public SettlementWindow
{
    Q_OBJECT
public:
    explicit TfrmJSQuery(QWidget* parent = nullptr);

    // The main window's "买方结算": modal, gone once closed.
    static void Execute(QWidget* parent);

    QPushButton* cmdRefreshHP;
    QPushButton* cmdAdjustFee;

private:
    void cmdRefreshHPClick();
    void cmdAdjustFeeClick();
};
