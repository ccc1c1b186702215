#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QFrame;
class QMenu;

// Page 0 (TabSheet1): announcements and their lots.
class PageCatalogue : public QWidget
{
    Q_OBJECT
public:
    explicit PageCatalogue(QWidget* parent = nullptr);

    // The announcement list: loaded on first show of the page, kept open afterwards.
    bool pubListOpen() const { return m_pubListOpen; }
    void ReadyPubList();
    void setLotGridMenu(QMenu* menu);

    QCheckBox* chkIncludeHis;
    QComboBox* cmbResType1;
    QComboBox* cmbResStu;
    QFrame* Panel2; // announcement buttons
    QFrame* Panel5; // lot buttons
    QFrame* DBGridEh1;
    QFrame* DBGridEh2;

private:
    bool m_pubListOpen = false;
};
