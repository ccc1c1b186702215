#pragma once

#include "registration/BidderData.h"
#include "widgets/ChildBatch.h"

#include <QDialog>

class DataGrid;
class QComboBox;
class QLineEdit;
class QPushButton;

// Adds or edits one bidder with its contact persons. The contacts are held in memory and written
// together with the bidder, in one transaction, when the clerk confirms.
class TfrmClient : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmClient(QWidget* parent = nullptr);

    // Opens bidder `id` (-1 for a new one) modally; returns whether it saved. `savedId` receives the
    // bidder's ID after a save. A read error shows its message and the editor does not open.
    static bool EditBidder(QWidget* parent, qint64 id, qint64* savedId = nullptr);

    bool ReadyData(qint64 id);
    bool SaveData();

    qint64 savedId() const { return m_rec.ID; }
    const ChildBatch& contacts() const { return m_contacts; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void EditNameChange();
    void EditNameExit();
    void cmbAreaClassChange();
    void cmdSelectAreaClick();
    void cmdAddLinkerClick();
    void cmdEditLinkerClick();
    void cmdDelLinkerClick();
    void showContacts();

    Bidder::Record m_rec;
    ChildBatch m_contacts;

    QLineEdit* EditName;
    QLineEdit* EditCode;
    QComboBox* cmbAreaClass;
    QLineEdit* EditCity;
    QPushButton* cmdSelectArea;
    QLineEdit* EditAddress;
    QLineEdit* EditPostCode;
    QLineEdit* EditHomePage;
    DataGrid* DBGridLinker;
    QPushButton* cmdAddLinker;
    QPushButton* cmdEditLinker;
    QPushButton* cmdDelLinker;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;
};
