#pragma once

#include <QWidget>

class QComboBox;
class QFrame;
class QPushButton;

// Page 1 (TabSheet2): the live floor.
class PageFloor : public QWidget
{
    Q_OBJECT
public:
    explicit PageFloor(QWidget* parent = nullptr);

    QFrame* PanelBidHost;
    QFrame* Panel11; // bid entry
    QComboBox* cmb2580Unit;
    QComboBox* cmbDyJJGZ;
    QPushButton* cmdDec;
    QFrame* DBGridEh4;
};
