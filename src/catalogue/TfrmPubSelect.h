#pragma once

#include <QDialog>

class DataGrid;
class QPushButton;

// "选择公告": every announcement, newest first; a double click, Enter or "选中(&S)" chooses.
class TfrmPubSelect : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmPubSelect(QWidget* parent = nullptr);

    // Shows the picker modally; returns whether an announcement was chosen and gives its ID, code
    // and title. A read error shows its message and nothing opens.
    static bool Execute(QWidget* parent, qint64& id, QString& pubCode, QString& pubTitle);

    bool ReadyData();

    DataGrid* DBGridEh1;
    QPushButton* cmdSelect;
    QPushButton* cmdClose;

private:
    void cmdSelectClick();

    qint64 m_id = -1;
    QString m_code;
    QString m_title;
};
