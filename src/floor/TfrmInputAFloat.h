#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Asks for one decimal number in a masked field.
class TfrmInputAFloat : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmInputAFloat(QWidget* parent = nullptr);

    // The caption and the label show `prompt` (an empty prompt keeps "输入小数"); the field takes
    // what the number mask `mask` ("999999.99;1;_") allows. `value` out: the confirmed number.
    // False when cancelled.
    static bool Execute(QWidget* parent, const QString& prompt, const QString& mask, double& value);

    void setup(const QString& prompt, const QString& mask);
    double value() const;

private:
    QLabel* lblPrompt;
    QLineEdit* EditValue;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};
