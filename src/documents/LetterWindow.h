#pragma once

#include "documents/LetterValues.h"

#include <QDialog>

class QFormLayout;
class QPushButton;
class RichTextEditor;

// What the four letter windows share: the record a letter belongs to, its file, the letter editor with
// the shared tools, and the buttons generate (pick a template and fill it), save, cancel, preview and
// print. A window is modal, made for one call; it tells whether the letter was saved.
//
// Generating never writes the file; only saving does, whole or not at all. Opened with the generate
// switch on, a record without a letter is generated as soon as the window first shows.
class LetterWindow : public QDialog
{
    Q_OBJECT
public:
    using Kind = LetterTemplates::Kind;

    LetterWindow(Kind kind, const QString& generateCaption, QWidget* parent = nullptr);

    // Reads the record and loads its letter. A read error shows "读取数据发生错误！"; false then and when
    // the record is not there (no message), and the window is not to be shown.
    bool ReadyData(qint64 id, bool generate);
    bool SaveData();
    // "选择模版并生成…": picks a template and fills it; the editor's content is replaced.
    void sbAutoProductClick();

    // Shows the window (once ReadyData succeeded) and returns whether the letter was saved.
    bool run();

    Kind kind() const { return m_kind; }
    qint64 recordId() const { return m_id; }
    const LetterValues::Record& record() const { return m_record; }
    QString letterPath() const;
    bool letterExists() const;
    RichTextEditor* editor() const { return RichViewEdit1; }

    QPushButton* sbAutoProduct;
    RichTextEditor* RichViewEdit1;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;
    QPushButton* cmdPreview;
    QPushButton* cmdPrint;

protected:
    // The window's own header boxes, filled from the record.
    QFormLayout* headerLayout() const { return m_header; }
    virtual void showRecord() {}
    // The values the clerk gives besides the record; false stops generating (a message was shown).
    virtual bool readInputs(LetterValues::Inputs& inputs);
    // The lot type templates are offered for; a read error is shown and stops generating.
    bool lotTypeForTemplates(int& resType);
    virtual void cmdPreviewClick();
    void showEvent(QShowEvent* event) override;

private:
    void cmdSaveClick();
    void cmdPrintClick();

    Kind m_kind;
    qint64 m_id = -1;
    bool m_generate = false;
    bool m_activated = false;
    LetterValues::Record m_record;
    QFormLayout* m_header;
};
