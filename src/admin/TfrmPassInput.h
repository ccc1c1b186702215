#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// A masked password prompt; the caller sets the caption and the hint.
class TfrmPassInput : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmPassInput(QWidget* parent = nullptr);

    // Shows the prompt; returns whether the user confirmed, with the typed text in `text`.
    static bool Execute(QWidget* parent, const QString& caption, const QString& hint, QString& text);

    QLabel* lblHint;
    QLineEdit* EditPass;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};
