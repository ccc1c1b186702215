#pragma once

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

// Converts every bitmap of a chosen folder into a JPEG file next to it.
class TfrmBMPToJPG : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmBMPToJPG(QWidget* parent = nullptr);

    static void Execute(QWidget* parent);

    void cmdSelectDirClick();
    void cmdStartClick();

    QLineEdit* EditPath;
    QPushButton* cmdSelectDir;
    QGroupBox* GroupBox1;
    QListWidget* lstFiles;
    QPushButton* cmdStart;
    QPushButton* cmdExit;
};
