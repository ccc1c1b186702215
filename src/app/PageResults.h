/*
 * Declares the results page, whose widgets are public so that the main window can set their
 * starting values.
 */
#pragma once

#include <QWidget>

class QComboBox;
class QDateEdit;
class QFrame;
class QMenu;

// Page 2 (TabSheet7): results register.
class PageResults : public QWidget
{
    Q_OBJECT
public:
    explicit PageResults(QWidget* parent = nullptr);

    QDateEdit* dtStart;
    QDateEdit* dtEnd;
    QComboBox* cmbResType;
    QComboBox* cmbSaleStu;
    QFrame* DBGridEh3;
};
