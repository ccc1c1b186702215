#pragma once

#include "catalogue/LotImport.h"
#include "imports/ImportDialog.h"

class MappingGrid;
class QComboBox;
class QLineEdit;

// The lot import of one announcement: lot type and templates, the workbook and its worksheet, the
// key-field and indicator mappings, then the run.
class TfrmPPLoadIn : public ImportDialog
{
    Q_OBJECT
public:
    explicit TfrmPPLoadIn(qint64 pubId, QWidget* parent = nullptr);

    // Shows the window modally; returns whether any lot was imported.
    static bool Execute(QWidget* parent, qint64 pubId);

    // Reads `path` as if it had been chosen in the file dialog.
    bool openWorkbook(const QString& path);
    void cmdOpenClick();
    void cmdImportClick();

    MappingGrid* basicGrid() const { return GridBasic; }
    MappingGrid* indicatorGrid() const { return GridIndicators; }
    bool importedAny() const { return m_importedAny; }

private:
    void cmbResTypeChange();
    void cmbTablesChange();
    void pickTemplate(int modelType, qint64& id, QLineEdit* box);
    void rebuildMappings();

    qint64 m_pubId;
    qint64 m_jjModelId = -1;
    qint64 m_cjModelId = -1;
    qint64 m_lpModelId = -1;
    const Sheet::Table* m_table = nullptr;
    QList<LotImport::Picture> m_pictures;
    bool m_importedAny = false;

    QComboBox* cmbResType;
    QLineEdit* EditJJModelName;
    QLineEdit* EditCJModelName;
    QLineEdit* EditLPModelName;
    QPushButton* cmdOpen;
    QComboBox* cmbTables;
    MappingGrid* GridBasic;
    MappingGrid* GridIndicators;
    QPushButton* cmdImport;
    QPushButton* cmdExit;
};
