#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "职员信息": one staff member's name, e-mail, mobile and note.
class TfrmEmployee : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmEmployee(QWidget* parent = nullptr);

    // Edits the row `id`, or a new one for -1. True when saved; a new row's ID lands in `newId`.
    static bool Execute(QWidget* parent, qint64 id, qint64* newId = nullptr);

    bool ReadyData(qint64 id);
    bool SaveData();

    QLineEdit* EditName;
    QLineEdit* EditEMail;
    QLineEdit* EditMobile;
    QPlainTextEdit* EditNote;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;

private:
    qint64 m_id = -1;
};
