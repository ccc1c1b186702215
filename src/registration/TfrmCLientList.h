#pragma once

#include "widgets/ListDialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// The bidder list: manages bidders and, in the pick variants, chooses one.
class TfrmCLientList : public ListDialog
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

    QString chosenName() const { return chosen(QStringLiteral("Name")).toString(); }

protected:
    bool loadRows(RowSet& rows) override;
    bool addRecord(qint64* newId) override;
    bool editRecord(qint64 id) override;
    bool deleteRecord(qint64 id) override;

private:
    static bool pick(QWidget* parent, Mode mode, qint64& id, QString& name);

    QLineEdit* EditFind;
    QComboBox* cmbArea;
    QPushButton* cmdQuery;
    QPushButton* cmdImport;
};
