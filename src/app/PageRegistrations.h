#pragma once

#include <QWidget>

class DataGrid;
class QComboBox;
class QFrame;
class RegistrationsPage;

// Page 3 (TabSheet3): the title banner over the registrations and deposits.
class PageRegistrations : public QWidget
{
    Q_OBJECT
public:
    explicit PageRegistrations(QWidget* parent = nullptr);

    // "竞投登记": the query with the deposit filter only.
    void openPage();

    RegistrationsPage* Registrations;
    // The parts the main window sets up at start and hides in the remote-site edition.
    QComboBox* cmbZGQRPrinted;
    QComboBox* cmbBZJStu;
    QFrame* Panel21; // registration buttons
    DataGrid* DBGridEh6;
};
