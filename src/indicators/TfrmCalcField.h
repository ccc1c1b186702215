#pragma once

#include <QDialog>

class DataGrid;
class QPushButton;

// "计算参数管理": the calculated parameters, managed here or picked by the template editors.
class TfrmCalcField : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmCalcField(bool pickMode, QWidget* parent = nullptr);

    // The management list; returns whether anything was stored.
    static bool Execute(QWidget* parent);
    // The picker; returns whether a parameter was chosen (`name` then holds its PropertyName).
    static bool Pick(QWidget* parent, QString& name);

    bool ReadyData();

    bool changed() const { return m_changed; }
    QString chosenName() const { return m_chosenName; }

private:
    void cmdAddClick();
    void cmdEditClick();
    void cmdDelClick();
    void cmdSelectClick();

    bool m_pickMode;
    bool m_changed = false;
    QString m_chosenName;

    DataGrid* DBGridEh1;
    QPushButton* cmdAdd;
    QPushButton* cmdEdit;
    QPushButton* cmdDel;
    QPushButton* cmdSelect;
    QPushButton* cmdExit;
};
