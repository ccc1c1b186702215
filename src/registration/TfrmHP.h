#pragma once

#include <QDialog>

class DataGrid;
class QLineEdit;
class QPushButton;

// The paddle stock: managed from the basic-data menu, or searched for a free paddle of one
// announcement by the registration editor.
class TfrmHP : public QDialog
{
    Q_OBJECT
public:
    enum class Mode
    {
        Manage, // add, edit, delete; a double click edits
        Pick,   // the announcement's free paddles; a double click chooses
    };

    // `pubId` only matters for picking.
    explicit TfrmHP(Mode mode, qint64 pubId = -1, QWidget* parent = nullptr);

    // The basic-data list of paddles ("号牌基本信息").
    static void Manage(QWidget* parent);
    // Choose an enabled paddle that no registration of announcement `pubId` holds. Returns true when
    // one was chosen; `hpCode` then holds its number.
    static bool PickFreePaddle(QWidget* parent, qint64 pubId, int& hpCode);

    // Runs the list query; a read error shows its message.
    bool ReadyData();

    bool isCancelled() const { return m_cancelled; }
    qint64 chosenId() const { return m_chosenId; }
    int chosenCode() const { return m_chosenCode; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cmdFindClick();
    void cmdAddClick();
    void cmdEditClick();
    void cmdDelClick();
    void cmdSelectClick();
    void DBGridEh1DblClick();

    Mode m_mode;
    qint64 m_pubId;
    bool m_cancelled = true;
    qint64 m_chosenId = -1;
    int m_chosenCode = 0;

    QLineEdit* EditFind;
    QPushButton* cmdFind;
    DataGrid* DBGridEh1;
    QPushButton* cmdAdd;
    QPushButton* cmdEdit;
    QPushButton* cmdDel;
    QPushButton* cmdImport;
    QPushButton* cmdSelect;
    QPushButton* cmdExit;
};
