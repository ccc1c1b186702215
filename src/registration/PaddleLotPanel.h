#pragma once

#include <QWidget>

class DataGrid;
class QPushButton;

// The catalogue page's list of the paddles taking part in the current lot ("参与竞拍号牌"), with the
// button that opens the lot's hand-kept paddle list. The page calls RreadyHPList whenever its current
// lot changes and closeList when it has no announcement or lot any more.
class PaddleLotPanel : public QWidget
{
    Q_OBJECT
public:
    explicit PaddleLotPanel(QWidget* parent = nullptr);

    // Shows the paddles of announcement `pubId`'s registrations that take part in lot `resId`.
    // Without a lot (either ID below 0) the list is closed. A read error shows its message and
    // leaves the list closed.
    void RreadyHPList(qint64 pubId, qint64 resId);
    void closeList();

    qint64 pubId() const { return m_pubId; }
    qint64 lotId() const { return m_resId; }
    DataGrid* grid() const { return DBGridHP; }

signals:
    // The lot's hand-kept paddle list was saved through "选择号牌".
    void lotPaddlesSaved(qint64 resId);

private:
    void cmdSelHPClick();

    qint64 m_pubId = -1;
    qint64 m_resId = -1;

    DataGrid* DBGridHP;
    QPushButton* cmdSelHP;
};
