#pragma once

#include <QDialog>

class DataGrid;
class QListWidget;
class QPushButton;

// Fee bands per lot type: the types on the left, the shown type's bands on the right.
class TfrmCastRate : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmCastRate(QWidget* parent = nullptr);

    // Shows the screen modally (on type 0); returns whether anything was stored.
    static bool Execute(QWidget* parent);

    bool ReadyData(); // the bands of the selected type
    int currentResType() const;
    bool changed() const { return m_changed; }

private:
    void cmdAddClick();
    void cmdEditClick();
    void cmdDelClick();

    bool m_changed = false;

    QListWidget* lstResType;
    DataGrid* DBGridEh1;
    QPushButton* cmdAdd;
    QPushButton* cmdEdit;
    QPushButton* cmdDel;
    QPushButton* cmdExit;
};
