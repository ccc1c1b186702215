#pragma once

#include "display/FloorTypes.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

// Editor of the latest bid record: paddle, total and unit price (10,000 yuan). A typed total sets the
// unit price (total ÷ quantity), a typed unit price sets the total (price × quantity), a changed paddle
// recomputes the unit price from the total; a computed value never triggers the other computation.
class TfrmEditASaleDetail : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmEditASaleDetail(QWidget* parent = nullptr);

    // Opens on `bid` with the lot's quantity; on save the row is updated and `saved` holds the bid
    // with the stored paddle, total and unit price. False when cancelled.
    static bool Execute(QWidget* parent, const FloorBid& bid, double qty, FloorBid& saved);

    void ReadyData(const FloorBid& bid, double qty);
    bool SaveData();
    const FloorBid& savedBid() const { return m_bid; }

private:
    void totalEdited();
    void priceEdited();
    void cmdSaveClick();

    FloorBid m_bid;
    double m_qty = 0;

    QLineEdit* EditHPCode;
    QLineEdit* EditTotal;
    QLineEdit* EditPrice;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;
};
