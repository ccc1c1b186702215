#pragma once

#include "floor/FloorSession.h"

#include <QWidget>

#include <functional>

class DataGrid;
class QCheckBox;
class QComboBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class QToolButton;

// Page 1 of the main window, "拍卖现场录入": the clerk chooses an announcement, walks its lots, starts
// one at a time, takes bids and ends the lot with a hammer or a no-sale. The rules and the database
// work live in FloorSession; this widget reads its controls, calls it and shows the result.
class FloorPage : public QWidget
{
    Q_OBJECT
public:
    // `link` is how the page reaches the room screen; the main window owns it.
    explicit FloorPage(ProjectionLink& link, QWidget* parent = nullptr);
    ~FloorPage() override;

    FloorSession& session() { return m_session; }
    const FloorSession& session() const { return m_session; }
    FloorOptions options() const;
    FloorPeople people() const;
    bool lotRunning() const; // Panel11 shown

    // --- announcement and queue (FloorPageLots.cpp) ---
    void sbSelectPubClick();
    // The announcement chosen in the picker (also what sbSelectPubClick does after it).
    void choosePub(qint64 pubId, const QString& pubCode, const QString& pubTitle);
    void dsResNowSaleAfterScroll();
    void ReadyResSale(qint64 lotId);
    void ReadySaleDetailed();
    void cmdStartClick();
    void GridHPClick(int row, int column);
    void ResetGrid();
    void cmdEditStartPriceClick();
    void SpeedButton17Click(); // find
    void SpeedButton18Click(); // next

    // --- bids (FloorPageBids.cpp) ---
    void sbPubClick();
    void sbAddClick();
    void sbSEPARATORClick();
    void cmdDecClick();
    void ReadyNewPriceShow();
    void chk2580Click();
    void cmbDyJJGZClick();

    // --- ending and bid records (FloorPageEnding.cpp) ---
    void cmdCJClick();
    void cmdLowPriceClick();
    void cmdLPHCPClick();
    void SpeedButton20Click(); // delete latest
    void SpeedButton21Click(); // edit latest
    void SpeedButton22Click(); // resend latest price
    void SpeedButton19Click(); // clear bids
    void SpeedButton16Click(); // update paddle
    void SpeedButton32Click(); // results table on the projection (resultsTableRequested)
    void cmdLotInfoClick();    // key information of the lot (lotInfoRequested)

    // --- the print menu's letters (FloorPagePrint.cpp) ---
    // The letter windows are the documents' own; the main window hands in how to open them.
    struct LetterLinks
    {
        std::function<void(QWidget* owner, qint64 resultId)> printSaleLetter;
        std::function<void(QWidget* owner, qint64 bidId, const QString& pubCode, const QString& resCode,
                           const QString& resName)>
            printHighBidLetter;
    };
    void setLetterLinks(LetterLinks links) { m_letters = std::move(links); }
    void MenuItem2Click(); // "打印成交确认书": the selected lot's current sale
    void MenuItem3Click(); // "打印最高报价确认书": its latest bid

    // Announcement and lot header.
    QLineEdit* EditPubNo;
    QLineEdit* EditPubTitle;
    QToolButton* sbSelectPub;
    QComboBox* EditZCR;
    QComboBox* EditPMZC;
    QComboBox* EditJDR;
    QComboBox* EditJDJG;
    QComboBox* EditAddress;
    QLabel* Panel9;

    // Lot queue and its buttons.
    DataGrid* DBGridEh4;
    QPushButton* cmdStart;
    QPushButton* cmdEditStartPrice;
    QPushButton* cmdLPHCP;
    QPushButton* SpeedButton17;
    QPushButton* SpeedButton18;
    QCheckBox* chkPMStartTotal;
    QPushButton* cmdSHowXC;
    QPushButton* cmdPrintXC;
    QPushButton* SpeedButton32;
    QPushButton* cmdLotInfo; // "其他拍品关键信息"

    // Bid entry.
    QFrame* Panel11;
    QLineEdit* EditStep;
    QLabel* lblUnit2;
    QLabel* lblUnit;
    QLabel* lblUnitNext; // the unit beside the next price
    QCheckBox* chk2580;
    QComboBox* cmb2580Unit;
    QComboBox* cmbDyJJGZ;
    QPushButton* cmdDec;
    QToolButton* SpeedButton13;
    QFrame* PanelInput;
    QComboBox* cmbHP;
    QLineEdit* EditPrice;
    QLineEdit* EditNext;
    QLineEdit* EditMoneyStart; // hidden
    QToolButton* sbPub;
    QToolButton* sbAdd;
    QToolButton* sbSEPARATOR;
    QToolButton* SpeedButton16;
    QTableWidget* GridHP;

    // Results and bid records.
    QFrame* Panel10;
    QToolButton* SpeedButton20;
    QToolButton* SpeedButton21;
    QToolButton* SpeedButton22;
    QToolButton* SpeedButton19;
    QPushButton* cmdCJ;
    QPushButton* cmdLowPrice;
    DataGrid* DBGridEh5;

    // Hidden sources.
    QTableWidget* GridJD;
    QListWidget* ListAllHP;

signals:
    // The projection's windows are not the floor's: the main window answers these.
    void resultsTableRequested();
    void lotInfoRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildHeader(QWidget* host);
    QWidget* buildQueueSide();
    QWidget* buildBidSide();
    QFrame* buildBidEntry();
    QWidget* buildRecordBar();
    void connectHandlers();

    // Shared helpers of the handlers.
    void reloadQueueKeepingLot();
    void showBids();
    void setResultButtons();
    void layoutPaddleGrid();
    void fitQueueColumns();
    // EditPrice in the bidding unit; nothing (after the message) for a figure beyond the money range.
    std::optional<Money> typedPrice();
    bool yuanUnit() const; // lblUnit2 is not "万元"
    void showDisplayWriteError();
    // Desk::rememberPeople of the people fields, only when they differ from what was kept last.
    void keepPeople();
    bool FormKeyDown(QKeyEvent* event, QWidget* receiver);
    void EditPriceKeyPress();

    FloorSession m_session;
    LetterLinks m_letters;
    FloorPeople m_keptPeople; // as ArvFloor.ini holds them
    bool m_fillingLotList = false;
    bool m_keyPreview = false;
    QObject* m_preview = nullptr;
};
