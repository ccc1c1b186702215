#pragma once

#include <QWidget>

class QComboBox;
class QDateEdit;
class QMenu;
class ResultsPage;

// Page 2 (TabSheet7): the title banner over the results register.
class PageResults : public QWidget
{
    Q_OBJECT
public:
    explicit PageResults(QWidget* parent = nullptr);

    // "成交结果": the list query of the filter bar as it stands.
    void openPage();
    void setGridMenus(QMenu* results, QMenu* bids);

    ResultsPage* Sales;
    // The filters the main window sets up at start.
    QDateEdit* dtStart;
    QDateEdit* dtEnd;
    QComboBox* cmbResType;
    QComboBox* cmbSaleStu;
};
