#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class RichTextEditor;

// "拍品文档附件编辑": a lot's document attachment, written in the program's rich-text editor and
// kept as DB/FJImage/<file name> (.RVF) in the stored document format.
class TfrmResFJDocEdit : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmResFJDocEdit(QWidget* parent = nullptr);

    // Opens the editor for attachment `id` (-1 for a new one) with its display name and file name
    // (empty for a new one: the editor makes one from the current moment). Returns whether it saved;
    // `name` and `fileName` then hold the saved ones. The read-only variant only shows the document.
    static bool Execute(QWidget* parent, qint64 id, QString& name, QString& fileName, bool readOnly = false);

    void ReadyData(qint64 id, const QString& name, const QString& fileName);
    bool SaveData();
    void setReadOnly(bool readOnly);

    QString name() const;
    QString fileName() const { return m_fileName; }
    RichTextEditor* editor() const { return RichViewEdit1; }

private:
    void cmdSaveClick();
    void cmdPrintClick();

    QString m_fileName;
    QLineEdit* EditPath;
    RichTextEditor* RichViewEdit1;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;
    QPushButton* cmdPrint;
    QPushButton* cmdExportDoc;
};
