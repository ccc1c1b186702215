#pragma once

#include "widgets/ListDialog.h"

class QLineEdit;
class QPushButton;

// "职员信息管理": the staff list with add, edit and delete.
class TfrmEmployeeList : public ListDialog
{
    Q_OBJECT
public:
    explicit TfrmEmployeeList(QWidget* parent = nullptr);

    static void Manage(QWidget* parent);

    QLineEdit* EditFind;
    QPushButton* cmdQuery;
    QPushButton* cmdExit;

protected:
    bool loadRows(RowSet& rows) override;
    bool addRecord(qint64* newId) override;
    bool editRecord(qint64 id) override;
    bool deleteRecord(qint64 id) override;
};
