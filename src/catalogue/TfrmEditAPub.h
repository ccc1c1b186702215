#pragma once

#include "catalogue/PubData.h"
#include "widgets/ChildBatch.h"

#include <QDialog>

class DataGrid;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "新增/修改公告（批次）信息": an announcement, its attached document and its display templates.
class TfrmEditAPub : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmEditAPub(QWidget* parent = nullptr);
    ~TfrmEditAPub() override;

    // Opens the editor for an announcement, or -1 for a new one; returns whether it saved. `savedId`
    // receives the announcement's ID after a save.
    static bool Execute(QWidget* parent, qint64 pubId, qint64* savedId = nullptr);

    bool ReadyData(qint64 pubId);
    bool SaveData();

    qint64 pubId() const { return m_rec.ID; }
    ChildBatch& models() { return m_models; }
    const Pub::AttachmentFiles& attachment() const { return m_files; }

    QLineEdit* EditPubCode;
    QLineEdit* EditPubTitle;
    QDateTimeEdit* dtSaleDate;
    QComboBox* cmdSaleAddress;
    QLineEdit* EditPMHName;
    QLineEdit* EditFJ;
    QPushButton* cmdSelFJ;
    QPushButton* cmdViewFJ;
    QPlainTextEdit* EditPubContent;
    DataGrid* DBGridEh1; // "启用数据模板"
    QPushButton* cmdSelModel;
    QPushButton* cmdImportHis;
    QPushButton* cmdSave;
    QPushButton* cmdClose;

    void done(int result) override;

private:
    void cmdSelFJClick();
    void cmdViewFJClick();
    void cmdSelModelClick();
    void cmdImportHisClick();
    bool cmdSaveClick(); // saves and keeps the files it made; false keeps the dialog open
    void showModels();
    bool eventFilter(QObject* watched, QEvent* event) override;

    Pub::Record m_rec;
    ChildBatch m_models;
    Pub::AttachmentFiles m_files;
    bool m_saved = false;
};
