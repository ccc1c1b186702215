#pragma once

#include "imports/ImportDialog.h"

// The imports with a fixed template: one worksheet of a known name with known columns, no mapping.
// "选择…数据表" reads the workbook and shows the sheet, "导入(&L)" checks the columns and runs.
class FixedSheetImportDialog : public ImportDialog
{
    Q_OBJECT
public:
    struct Setup
    {
        QString caption;      // window title
        QString chooseText;   // "选择竞买人数据表"
        QString sheet;        // "竞买人"
        QString finishedText; // "数据导入完成！"
        bool closeWhenDone = false;
        // The first required column the sheet lacks; empty when all are there.
        std::function<QString(const Sheet::Table&)> missingColumn;
        std::function<Import::Outcome(const Sheet::Table&, const Import::Progress&)> run;
    };

    FixedSheetImportDialog(Setup setup, QWidget* parent = nullptr);

    // Reads `path` as if it had been chosen (the file dialog is the only difference).
    bool openWorkbook(const QString& path);
    void cmdOpenClick();
    void cmdImportClick();

    // Whether a run imported anything, for the caller's reload.
    bool importedAny() const { return m_importedAny; }

private:
    bool showSheet();

    Setup m_setup;
    const Sheet::Table* m_table = nullptr;
    bool m_importedAny = false;
    QPushButton* cmdOpen;
    QPushButton* cmdImport;
    QPushButton* cmdExit;
};
