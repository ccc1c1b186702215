#pragma once

#include "documents/TablePrintJob.h"

#include <QDialog>

class DataGrid;
class QAction;
class QLabel;
class QPrinter;
class QPrintPreviewWidget;
class QTableWidget;

// "打印预览窗口": a list on screen as a printed table, with zoom, page navigation, printing and
// saving as PDF. Each use opens a new modal window that is gone once closed.
class TfrmPreview : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmPreview(const TablePrintJob& job, QWidget* parent = nullptr);
    ~TfrmPreview() override;

    // A data grid as the clerk sees it: formatted cells, pick-list texts, the footer row.
    // A grid that has not been loaded shows "无查询结果！" and opens no window.
    static void PrintDataGrid(QWidget* parent, const QString& title, const DataGrid* grid);
    // A text grid; see jobFromStringGrid for where the headings come from.
    static void PrintStringGrid(QWidget* parent, const QString& title, const QTableWidget* grid);
    static void PrintJob(QWidget* parent, const TablePrintJob& job);

    // What the entry points print, for callers that want the table without the window.
    static TablePrintJob jobFromDataGrid(const QString& title, const DataGrid* grid);
    static TablePrintJob jobFromStringGrid(const QString& title, const QTableWidget* grid);

    QPrintPreviewWidget* previewWidget() const { return m_preview; }
    QPrinter* printer() const { return m_printer; }

private:
    void buildToolBar();
    void paintPages(QPrinter* printer);
    void updatePageLabel();
    void syncOrientation();
    void cmdPrintClick();
    void cmdSavePdfClick();

    TablePrintJob m_job;
    QPrinter* m_printer = nullptr;
    QPrintPreviewWidget* m_preview = nullptr;
    QLabel* m_pageLabel = nullptr;
    QAction* m_portrait = nullptr;
    QAction* m_landscape = nullptr;
};
