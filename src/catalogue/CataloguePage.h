#pragma once

#include "catalogue/LotData.h"

#include <QWidget>

class DataGrid;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;

// The working catalogue of page 0: the announcement list with its buttons on top, the paddles of
// the current lot at the lower left and the lot list with its filter bar and buttons at the lower
// right. The main window hosts it and routes ReadyPubList / RreadyPubResList to it.
class CataloguePage : public QWidget
{
    Q_OBJECT
public:
    explicit CataloguePage(QWidget* parent = nullptr);

    // The announcement list; "open" once a load has succeeded.
    void ReadyPubList();
    bool pubListOpen() const;
    // The lots of an announcement through the filter bar.
    void RreadyPubResList(qint64 pubId);
    // The lot grid's popup menu (its items Excel1, N24, N26 are connected here).
    void setLotGridMenu(QMenu* menu);
    // The paddle list of the current lot ("参与竞拍号牌") belongs to registration: the main window
    // puts it in its box here and has it follow lotPaddlesRequested.
    void setLotPaddlePanel(QWidget* panel);

    qint64 currentPubId() const;  // -1 when none
    QString currentPubCode() const;
    qint64 currentLotId() const;  // -1 when none
    int currentLotStatus() const; // -1 when none

    // Handlers, callable by the main window and by tests.
    void cmdAddPubClick();
    void cmdEditAPubClick();
    void cmdDelAPubClick();
    void cmdAddResClick();
    void cmdEditAResClick();
    void cmdDelAResClick();
    void cmdCXClick();
    void cmdPrintResClick();
    void cmdResToExcelClick();
    void SpeedButton12Click();
    void SpeedButton14Click();
    void SpeedButton15Click();
    void N26Click();

    QGroupBox* GroupBoxPub;
    QCheckBox* chkIncludeHis;
    DataGrid* DBGridEh1; // on dsPub
    QFrame* Panel2;
    QPushButton* cmdAddPub;
    QPushButton* cmdEditAPub;
    QPushButton* cmdDelAPub;

    QGroupBox* GroupBoxHP;

    QGroupBox* GroupBoxRes;
    QFrame* Panel24;
    QComboBox* cmbResType1;
    QLineEdit* EditPPName;
    QLineEdit* EditWTR;
    QToolButton* SpeedButton12;
    QComboBox* cmbResStu;
    QPushButton* Button5;
    DataGrid* DBGridEh2; // on dsRes
    QFrame* Panel5;
    QPushButton* cmdAddRes;
    QPushButton* cmdEditARes;
    QPushButton* cmdDelARes;
    QPushButton* cmdPrintRes;
    QPushButton* cmdResToExcel;
    QPushButton* cmdCX;
    QPushButton* SpeedButton7;
    QPushButton* SpeedButton14;
    QPushButton* SpeedButton15;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The current lot changed (pubId, lotId; both -1 when there is none): the paddle list follows it.
    void lotPaddlesRequested(qint64 pubId, qint64 lotId);

private:
    void buildPubBox();
    void buildPaddleBox();
    void buildLotBox();
    void dsPubAfterScroll();
    void dsResAfterScroll();
    void closeLotList();
    void reloadLots();
    Lots::Filter filter() const;
    QString lotTitle() const;

    bool m_pubListOpen = false;
    qint64 m_lotPubId = -1; // the announcement whose lots are listed
};
