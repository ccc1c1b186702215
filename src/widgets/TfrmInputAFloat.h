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
    // what the number mask `mask` ("999999.99;1;_") allows and starts at `value` with the mask's
    // decimals (two when it has none). `value` out: the confirmed number, exactly the one given when
    // the field was confirmed unchanged. False when cancelled.
    static bool Execute(QWidget* parent, const QString& prompt, const QString& mask, double& value);

    void setup(const QString& prompt, const QString& mask, double value = 0);
    double value() const;

private:
    double m_initial = 0;
    QString m_initialText;
    QLabel* lblPrompt;
    QLineEdit* EditValue;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};
