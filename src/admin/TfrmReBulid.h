#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

// The rebuild dialog: what to clear, a last warning, then the deletions.
class TfrmReBulid : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmReBulid(QWidget* parent = nullptr);

    // Shows the dialog; returns whether data was deleted (the program must then end).
    static bool Execute(QWidget* parent);

    void cmkYWClick();
    void chkJBClick();
    void cmdReBuildClick();
    bool rebuilt() const { return m_rebuilt; }

    QLabel* lblWarning;
    QLabel* lblWarningText;
    QCheckBox* cmkYW;
    QCheckBox* chkJB;
    QPushButton* cmdReBuild;
    QPushButton* cmdCancel;

private:
    bool m_rebuilt = false;
};
