#pragma once

#include <QDialog>

class DataGrid;
class QLabel;
class QPushButton;
class QTableWidget;

// "拍卖成果表": the announcements on the left; the results table of the current one on the right, with
// its total row and sale rate, printed or sent to a spreadsheet.
class TfrmPMCGList : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmPMCGList(QWidget* parent = nullptr);

    // The main window's "拍卖成果表": modal, gone once closed.
    static void Execute(QWidget* parent);

    bool ReadyPubList();
    // Builds the table of the current announcement; "读取数据库发生错误！" on a read error.
    bool ReadyTable();

    DataGrid* DBGridEh1;
    QLabel* LabelTitle;
    QTableWidget* StringGrid1;
    QPushButton* cmdPrint;
    QPushButton* cmdExcel;
    QPushButton* cmdClose;

private:
    void cmdPrintClick();
    void cmdExcelClick();
};
