#pragma once

#include <QDialog>

class DataGrid;
class QComboBox;
class QLineEdit;
class QPushButton;

// The bidder list: manages bidders and, in the pick variants, chooses one.
class TfrmCLientList : public QDialog
{
    Q_OBJECT
public:
    enum class Mode
    {
        Manage,        // add, edit, delete; a double click edits
        SelectOnly,    // only "选中(&S)" and exit; a double click chooses
        ManageAndPick, // every button plus "选中(&S)"; a double click chooses
    };

    explicit TfrmCLientList(Mode mode, QWidget* parent = nullptr);

    // The basic-data list of bidders.
    static void ManageBidders(QWidget* parent);
    // Choose a bidder from the list without changing any (the registration page's filter). Returns
    // true when one was chosen; `id` and `name` then hold it.
    static bool PickBidder(QWidget* parent, qint64& id, QString& name);
    // Choose a bidder, adding or editing bidders on the way (the registration editor).
    static bool PickOrManageBidder(QWidget* parent, qint64& id, QString& name);

    // Runs the list query; a read error shows its message.
    bool ReadyData();

    bool isCancelled() const { return m_cancelled; }
    qint64 chosenId() const { return m_chosenId; }
    QString chosenName() const { return m_chosenName; }

private:
    static bool pick(QWidget* parent, Mode mode, qint64& id, QString& name);

    void cmdQueryClick();
    void cmdAddClick();
    void cmdEditClick();
    void cmdDelClick();
    void cmdSelectClick();
    void DBGridEh1DblClick();

    Mode m_mode;
    bool m_cancelled = true;
    qint64 m_chosenId = -1;
    QString m_chosenName;

    QLineEdit* EditFind;
    QComboBox* cmbArea;
    DataGrid* DBGridEh1;
    QPushButton* cmdQuery;
    QPushButton* cmdAdd;
    QPushButton* cmdEdit;
    QPushButton* cmdDel;
    QPushButton* cmdImport;
    QPushButton* cmdSelect;
    QPushButton* cmdExit;
};
