#pragma once

#include "imports/ImportDialog.h"

class MappingGrid;
class QComboBox;

// The paddle import: the numbers of one worksheet column become paddles of the stock.
class TfrmExcelLoadIn : public ImportDialog
{
    Q_OBJECT
public:
    explicit TfrmExcelLoadIn(QWidget* parent = nullptr);

    static bool Execute(QWidget* parent); // whether any paddle was added

    bool openWorkbook(const QString& path); // as if chosen in the file dialog
    void cmdOpenClick();
    void cmdInitClick();
    void cmdImportClick();

    MappingGrid* mappingGrid() const { return GridMapping; }
    bool importedAny() const { return m_importedAny; }

private:
    void cmbTablesChange();
    void enableImport(bool enabled);

    const Sheet::Table* m_table = nullptr;
    bool m_importedAny = false;

    QPushButton* cmdOpen;
    QComboBox* cmbTables;
    MappingGrid* GridMapping;
    QPushButton* cmdInit;
    QPushButton* cmdImport;
    QPushButton* cmdExit;
};
