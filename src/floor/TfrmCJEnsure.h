#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Hammer confirmation: the clerk confirms the winning paddle.
class TfrmCJEnsure : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmCJEnsure(QWidget* parent = nullptr);

    // `code` in: the pre-filled paddle; out: the confirmed paddle, trimmed. False when cancelled.
    static bool Execute(QWidget* parent, QString& code);

    QString code() const;

private:
    void cmdOKClick();

    QLabel* lblText;
    QLabel* lblCode;
    QLineEdit* EditCode;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};
