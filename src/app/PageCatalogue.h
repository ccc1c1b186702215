#pragma once

#include <QWidget>

class CataloguePage;
class QCheckBox;
class QComboBox;
class QFrame;
class QMenu;

// Page 0 (TabSheet1): the title banner over the working catalogue (announcements and their lots).
class PageCatalogue : public QWidget
{
    Q_OBJECT
public:
    explicit PageCatalogue(QWidget* parent = nullptr);

    // The announcement list: loaded on first show of the page, kept open afterwards.
    bool pubListOpen() const;
    void ReadyPubList();
    void RreadyPubResList(qint64 pubId);
    void setLotGridMenu(QMenu* menu);

    CataloguePage* Catalogue;
    // The parts the main window sets up at start and hides in the remote-site edition.
    QCheckBox* chkIncludeHis;
    QComboBox* cmbResType1;
    QComboBox* cmbResStu;
    QFrame* Panel2; // announcement buttons
    QFrame* Panel5; // lot buttons
};
