#pragma once

#include <QDialog>

class DataGrid;
class QLineEdit;
class QPushButton;

// The consignor list: manages consignors and, in picker mode, chooses one.
class TfrmProviderList : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmProviderList(bool pickMode, QWidget* parent = nullptr);

    // Picker: returns true when a consignor was chosen; `id` and `name` then hold it. The choice
    // counts only when the ID is greater than 0.
    static bool Pick(QWidget* parent, qint64& id, QString& name);
    // The basic-data list: add, edit and delete consignors.
    static void Manage(QWidget* parent);

    // Runs the list query; a read error shows its message.
    bool ReadyData();

    bool isCancelled() const { return m_cancelled; }
    qint64 chosenId() const { return m_chosenId; }
    QString chosenName() const { return m_chosenName; }

private:
    void cmdQueryClick();
    void cmdAddClick();
    void cmdEditClick();
    void cmdDelClick();
    void cmdSelectClick();
    void DBGridEh1DblClick();

    bool m_pickMode;
    bool m_cancelled = true;
    qint64 m_chosenId = -1;
    QString m_chosenName;

    QLineEdit* EditFind;
    DataGrid* DBGridEh1;
    QPushButton* cmdQuery;
    QPushButton* cmdAdd;
    QPushButton* cmdEdit;
    QPushButton* cmdDel;
    QPushButton* cmdImport;
    QPushButton* cmdSelect;
    QPushButton* cmdExit;
};
