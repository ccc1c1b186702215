#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// "编辑目标发送短信序列": the number list edited by hand through the file "tmp.txt".
class TfrmTgtMobileEdit : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmTgtMobileEdit(const QString& file, QWidget* parent = nullptr);

    // Fills the memo from `file`; "保存(&S)" writes it back. True when saved.
    static bool Execute(QWidget* parent, const QString& file);

    QPlainTextEdit* Memo1;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;

private:
    void cmdSaveClick();
    QString m_file;
};
