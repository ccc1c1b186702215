#pragma once

#include <QDialog>

class ChildBatch;
class QLineEdit;
class QPushButton;

// Adds or edits one contact person of a bidder, inside the bidder editor's contact batch.
class TfrmEditALinker : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmEditALinker(QWidget* parent = nullptr);

    // With `editCurrent` shows row `currentRow` of `contacts` and writes the fields back into it on
    // confirm; otherwise starts empty and appends a row on confirm. Returns whether it confirmed.
    // Nothing reaches the database here: the batch is written when the bidder is saved.
    static bool EditContact(QWidget* parent, ChildBatch& contacts, bool editCurrent, int currentRow = -1);

    void showRow(const ChildBatch& contacts, int row);
    // Copies the fields into `row`, or into a new row when `row` < 0; returns the row written.
    int storeRow(ChildBatch& contacts, int row) const;

private:
    bool checkFields(); // the name is required

    QLineEdit* EditName;
    QLineEdit* EditDuty;
    QLineEdit* EditSFCode;
    QLineEdit* EditEmail;
    QLineEdit* EditWorkTel;
    QLineEdit* EditMobile;
    QLineEdit* EditFax;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;
};
