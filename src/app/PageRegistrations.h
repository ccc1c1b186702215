#pragma once

#include <QWidget>

class QComboBox;
class QFrame;

// Page 3 (TabSheet3): registrations and deposits.
class PageRegistrations : public QWidget
{
    Q_OBJECT
public:
    explicit PageRegistrations(QWidget* parent = nullptr);

    QComboBox* cmbZGQRPrinted;
    QComboBox* cmbBZJStu;
    QFrame* Panel21; // registration buttons
    QFrame* DBGridEh6;
};
