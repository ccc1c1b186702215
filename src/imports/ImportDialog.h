#pragma once

#include "imports/ImportRun.h"
#include "imports/Workbook.h"

#include <QDialog>

#include <functional>

class DataGrid;
class QLabel;
class QProgressBar;
class QPushButton;

// What every import window shares: choosing the workbook, the preview grid, and the run with its
// progress bar and cancel button, during which the window's other controls are disabled and it
// cannot be closed.
class ImportDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ImportDialog(QWidget* parent = nullptr);

    const Sheet::Workbook& workbook() const { return m_workbook; }

    // Refused while a run is going: Escape, "退出(&X)" and the title bar's close wait for it.
    void reject() override;

protected:
    // The file dialog "选择用来导入的数据文件" starting in `startDir`, then the workbook is read; a file
    // that cannot be read shows "确认选择的数据文件是正确的数据文件！". False when nothing was read.
    bool chooseWorkbook(const QString& startDir);
    // Shows a worksheet in the preview grid (nullptr empties it).
    void showPreview(const Sheet::Table* table);

    // Runs `body` with the progress shown; `total` is the row count. The controls named by
    // setRunControls are disabled meanwhile and given back their states afterwards.
    Import::Outcome runWithProgress(int total, const std::function<Import::Outcome(const Import::Progress&)>& body);
    // After a run: the skip report written to tmp.txt and opened, and the closing message.
    void finishRun(const Import::Outcome& outcome, const QString& finished);
    // The skip report alone; a report that cannot be written is said.
    void showReport(const QStringList& report);

    void closeEvent(QCloseEvent* event) override;

    DataGrid* m_preview;
    QWidget* m_progressPanel;
    QProgressBar* m_progress;
    QLabel* m_progressLabel;
    QPushButton* m_cmdCancel;

private:
    Sheet::Workbook m_workbook;
    bool m_running = false;
    bool m_cancelRequested = false;
};
