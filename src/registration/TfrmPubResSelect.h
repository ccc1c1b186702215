#pragma once

#include "data/RowSet.h"

#include <QDialog>
#include <QSet>

class ChildBatch;
class QPushButton;
class QTableWidget;

// "公告[code]的可报名拍品": the lots of one announcement with a tick each; confirming makes the
// ticked lots the registration's lot list. The ticks live only in this dialog (nothing is marked
// in TRes), so two editors choosing lots at the same time do not disturb each other.
class TfrmPubResSelect : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmPubResSelect(const QString& pubCode, QWidget* parent = nullptr);

    // Lists the announcement's lots, those in `listed` ticked. A read error shows its message.
    bool ReadyData(qint64 pubId, const QSet<qint64>& listed);
    // Rows of the lot list that are ticked, in list order.
    QList<int> tickedRows() const;
    const RowSet& lots() const { return m_lots; }

    QTableWidget* DBGridEh1;
    QPushButton* cmdSelAll;
    QPushButton* cmdSelNone;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

private:
    void setAllTicks(bool on);
    void toggleRow(int row);

    RowSet m_lots;
};

// Lets the clerk choose the lots of a registration for announcement `pubId` (shown by its code).
// When confirmed, `lots` holds exactly the ticked lots and the result is true; otherwise, and on a
// read error, `lots` is unchanged.
bool PickRegistrationLots(QWidget* parent, qint64 pubId, const QString& pubCode, ChildBatch& lots);
