#pragma once

#include <QDialog>

class DataGrid;
class QLineEdit;
class QPushButton;

// "职员信息管理": the staff list with add, edit and delete.
class TfrmEmployeeList : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmEmployeeList(QWidget* parent = nullptr);

    static void Manage(QWidget* parent);
    bool ReadyData();

    QLineEdit* EditFind;
    DataGrid* DBGridEh1;
    QPushButton* cmdQuery;
    QPushButton* cmdAdd;
    QPushButton* cmdEdit;
    QPushButton* cmdDel;
    QPushButton* cmdExit;

private:
    void cmdAddClick();
    void cmdEditClick();
    void cmdDelClick();
};
