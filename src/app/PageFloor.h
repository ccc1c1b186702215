#pragma once

#include <QWidget>

class DataGrid;
class FloorPage;
class ProjectionLink;
class QComboBox;
class QFrame;
class QPushButton;

// Page 1 (TabSheet2): the title banner over the live floor.
class PageFloor : public QWidget
{
    Q_OBJECT
public:
    PageFloor(ProjectionLink& link, QWidget* parent = nullptr);

    FloorPage* floor() const { return Floor; }

    FloorPage* Floor;
    // The parts the main window sets up at start (they live in Floor).
    QFrame* Panel11; // bid entry
    QComboBox* cmb2580Unit;
    QComboBox* cmbDyJJGZ;
    QPushButton* cmdDec;
    DataGrid* DBGridEh4; // lot queue
};
