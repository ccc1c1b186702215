#pragma once

#include <QDialog>

class DataGrid;
class QGroupBox;
class QPushButton;

// Dynamic increment ladders: the templates on the left, the bands of the current one on the right.
// Every change is stored as it is made.
class TfrmDTJJJT : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmDTJJJT(QWidget* parent = nullptr);

    // Shows the screen modally; returns whether anything was stored.
    static bool Execute(QWidget* parent);

    bool ReadyData();   // the templates (and the bands of the current one)
    bool ReadyDetail(); // the bands of the current template
    bool changed() const { return m_changed; }

private:
    void cmdAddMainClick();
    void cmdEditMainClick();
    void cmdDelMainClick();
    void cmdAddClick();
    void cmdEditClick();
    void cmdDelClick();
    qint64 currentTemplateId() const;
    bool askName(const QString& initial, QString& name);

    bool m_changed = false;

    DataGrid* DBGridEh1; // templates
    DataGrid* DBGridEh2; // bands
    QGroupBox* GroupBox2;
    QPushButton* cmdAddMain;
    QPushButton* cmdEditMain;
    QPushButton* cmdDelMain;
    QPushButton* cmdAdd;
    QPushButton* cmdEdit;
    QPushButton* cmdDel;
    QPushButton* cmdExit;
};
