#pragma once

#include "results/SaleStatistics.h"

#include <QDialog>

class DataGrid;
class QButtonGroup;
class QChart;
class QChartView;
class QCheckBox;
class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;
class QTabWidget;

// "成交统计": the sold lots grouped by one or two keys, as a table with footers and as a bar, line or
// pie chart; the table printed or sent to a spreadsheet, the chart printed or saved as a picture.
class TfrmSaleCount : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSaleCount(QWidget* parent = nullptr);

    // The main window's "成交分项统计": modal, gone once closed.
    static void Execute(QWidget* parent);

    // The keys as the two button groups stand (nullopt: "不分类").
    SaleStatistics::Key level1() const;
    std::optional<SaleStatistics::Key> level2() const;
    void setKeys(SaleStatistics::Key level1, std::optional<SaleStatistics::Key> level2);

    // "统计". False when refused (same keys) or the query failed; the message is shown.
    bool cmdCountClick();
    // Rebuilds the chart from the table for the chosen kind and value.
    void rebuildChart();
    // The title the table's print and spreadsheet carry: that of the last count.
    QString reportTitle() const { return m_title; }
    // Draws the chart on one page of `printer`. False when it cannot be printed.
    bool printChart(QPrinter* printer);

    QButtonGroup* GroupLevel1;
    QButtonGroup* GroupLevel2;
    QPushButton* cmdCount;
    QPushButton* cmdPreview;
    QPushButton* cmdExcel;
    QPushButton* cmdClose;
    QLabel* LabelTitle;
    QTabWidget* PageControl1;
    DataGrid* DBGridEh1;
    QComboBox* cmbChartType;
    QComboBox* cmbValue;
    QCheckBox* chk3D;
    QCheckBox* chkLegend;
    QPushButton* cmdChartPrint;
    QPushButton* cmdChartFile;
    QChartView* ChartView;

private:
    QWidget* buildKeys();
    QWidget* buildChartPage();
    void cmdPreviewClick();
    void cmdExcelClick();
    void cmdChartPrintClick();
    void cmdChartFileClick();

    QChart* m_chart = nullptr;
    SaleStatistics::Key m_countedLevel1 = SaleStatistics::Key::Year;
    std::optional<SaleStatistics::Key> m_countedLevel2;
    QString m_title;
};
