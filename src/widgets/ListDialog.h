#pragma once

#include "data/RowSet.h"

#include <QDialog>

class DataGrid;
class QHBoxLayout;
class QLayout;
class QPushButton;
class QVBoxLayout;

// The list dialog of the basic-data screens: an optional search row, the grid, and one button row
// with "新增(&A)", "修改(&E)", "删除(&D)" (and a screen's extra buttons) on the left and "选中(&S)" and
// "退出(&X)" on the right. It manages the records, picks one, or both. A screen sets its columns and
// fills the hooks; the dialog does the rest: the current-row checks, reloading after a change (the
// added record becomes current), picking, and a double click or Enter that edits when managing and
// chooses when picking. Rows are identified by their "ID" field.
class ListDialog : public QDialog
{
    Q_OBJECT
public:
    enum class Mode
    {
        Manage,        // add, edit, delete; "选中(&S)" hidden
        Pick,          // "选中(&S)" and exit only
        ManageAndPick, // every button
    };
    enum Button
    {
        Add = 1,
        Edit = 2,
        Delete = 4,
        AddEditDelete = Add | Edit | Delete,
    };

    // Runs the list query; a read error shows its message (setReadError) and leaves the rows as they were.
    bool ReadyData();

    Mode mode() const { return m_mode; }
    bool isCancelled() const { return !m_picked; }
    // Whether a hook reported a stored change while the dialog was open.
    bool changed() const { return m_changed; }
    // A field of the chosen row, once "选中(&S)" (or a double click) chose one; invalid before.
    QVariant chosen(const QString& field) const;
    qint64 chosenId() const { return isCancelled() ? -1 : chosen(QStringLiteral("ID")).toLongLong(); }

    QPushButton* exitButton() const { return m_exit; }

protected:
    // `buttons` says which of add/edit/delete exist; "选中(&S)" and the exit button always do (the exit
    // button is named `exitName`).
    ListDialog(Mode mode, int buttons, QWidget* parent, const char* exitName = "cmdExit");

    // The read error's message ("读取数据发生错误！" as an error unless set).
    void setReadError(const QString& text, bool asWarning = false);
    // What "修改" and "删除" say without a current row; without these texts they stay silent.
    void setNoRowTexts(const QString& noRowToEdit, const QString& noRowToDelete);
    // The row above the grid, made on first use; the screen adds its search fields to it.
    QHBoxLayout* searchRow();
    // An extra button after "删除(&D)"; `manageOnly` hides it when the dialog only picks.
    QPushButton* addExtraButton(const QString& caption, const char* name, bool manageOnly);
    // Puts `body` where the grid was (a screen that frames the grid or sets something beside it; the
    // screen places DBGridEh1 inside `body` itself).
    void setBody(QLayout* body);
    qint64 currentId() const; // -1 without a current row

    // The hooks. loadRows fills the list; false is a read error. addRecord and editRecord open the
    // editor and return whether it stored something (`newId`: the added row, shown afterwards).
    // deleteRecord asks, deletes and reports its own errors; true when the list must be reloaded.
    virtual bool loadRows(RowSet& rows) = 0;
    virtual bool addRecord(qint64* newId);
    virtual bool editRecord(qint64 id);
    virtual bool deleteRecord(qint64 id);

    void cmdAddClick();
    void cmdEditClick();
    void cmdDelClick();
    void cmdSelectClick();
    void DBGridEh1DblClick();

public:
    // The components, named as given (cmdAdd, cmdEdit, cmdDel null when not asked for).
    DataGrid* DBGridEh1;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDel = nullptr;
    QPushButton* cmdSelect;

private:
    Mode m_mode;
    QString m_readError = QStringLiteral("读取数据发生错误！");
    bool m_readErrorIsWarning = false;
    QString m_noRowToEdit;
    QString m_noRowToDelete;
    bool m_picked = false;
    bool m_changed = false;
    QPushButton* m_exit;
    QVBoxLayout* m_root;
    QHBoxLayout* m_search = nullptr;
    QHBoxLayout* m_buttons;
    int m_extraAt; // where the next extra button goes in m_buttons
};
