#pragma once

#include <QDateTime>
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTimeEdit;

// The countdown's caption and target time (today).
class TfrmSelectTime : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSelectTime(QWidget* parent = nullptr);

    // Out: the caption (it contains "倒计时") and today's date with the chosen time. False when
    // cancelled.
    static bool Execute(QWidget* parent, QString& caption, QDateTime& target);

    QString caption() const;
    QDateTime target() const; // Clock's today with the picked time

private:
    void cmdOKClick();

    QComboBox* cmbCaption;
    QTimeEdit* dtpTime;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};
