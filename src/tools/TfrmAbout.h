#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The about box: the house's name, the installed update and the vendor's site behind the two text labels.
class TfrmAbout : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget* parent = nullptr);

    static void Execute(QWidget* parent);

    // A click on the name or the address label.
    void lblLinkClick();

    QLabel* imgLogo;
    QLabel* lblTitle;
    QLabel* lblVersion;
    QLabel* lblEntName;
    QLabel* lblAddress;
    QLabel* lblOther;
    QPushButton* cmdClose;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
