#pragma once

#include <QDialog>

class DataGrid;
class QPushButton;

// "全国区县选择": picks a province and one of its cities; the clerk may also add, rename and delete
// cities here.
class TfrmCustAreaSelect : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmCustAreaSelect(QWidget* parent = nullptr);

    // Returns province + "\" + city, or an empty text when cancelled. When the provinces cannot be
    // read the message is shown and the picker does not open.
    static QString PickArea(QWidget* parent);

    bool ReadyData();
    QString chosenArea() const { return m_chosen; }

private:
    void loadCities();
    // The input box of adding and renaming; false when cancelled or left empty.
    bool askCityName(const QString& title, const QString& initial, QString& name);

    void cmdOKClick();
    void cmdAddClick();
    void cmdEditClick();
    void cmdDelClick();

    QString m_chosen;

    DataGrid* DBGridProvince;
    DataGrid* DBGridCity;
    QPushButton* cmdOK;
    QPushButton* cmdAdd;
    QPushButton* cmdEdit;
    QPushButton* cmdDel;
    QPushButton* cmdCancel;
};
