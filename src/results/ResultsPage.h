#pragma once

#include "results/ResultsRegister.h"

#include <QWidget>

#include <functional>

class DataGrid;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;

// The results page of the main window: the filter bar, the result records with their footers and
// row colours, the bid history of the current record, and the follow-up work on a sold lot.
class ResultsPage : public QWidget
{
    Q_OBJECT
public:
    // Windows of other parts of the program, handed in by the main window. A button whose window is
    // not there stays disabled.
    struct Links
    {
        // "拍品详情": the lot viewer for lot `lotId` of announcement `pubId` / `pubCode`.
        std::function<void(QWidget*, qint64 lotId, qint64 pubId, const QString& pubCode)> showLot;
        // "打印成交   确认书": the sale confirmation of a result record.
        std::function<void(QWidget*, qint64 resultId)> printSaleLetter;
        // "打印最高报价确认书": the highest-bid confirmation of the latest bid.
        std::function<void(QWidget*, qint64 bidId, const QString& pubCode, const QString& resCode,
                           const QString& resName)>
            printHighBidLetter;
        // "打印服务费收缴核算单": the service-fee sheet of a result record, generated anew.
        std::function<void(QWidget*, qint64 resultId)> openServiceFeeSheet;
    };

    explicit ResultsPage(QWidget* parent = nullptr);

    void setLinks(Links links);
    // "发送Excel" of the two grids (the main window's PopupMenu2 and PopupMenu3).
    void setGridMenus(QMenu* results, QMenu* bids);

    Results::Filter filter() const;
    // The list query; a read error shows "读取成交数据发生错误！" and leaves the grid empty.
    bool ReadySaleSuccess(const Results::Filter& filter);
    void cmdQueryClick();

    qint64 currentId() const; // -1 on an empty list

    QDateEdit* dtStart;
    QDateEdit* dtEnd;
    QComboBox* cmbResType;
    QLineEdit* EditRes;
    QLineEdit* EditDvp;
    QComboBox* cmbSaleStu;
    QPushButton* cmdQuery;
    QGroupBox* GroupBoxSale;
    DataGrid* DBGridEh3;
    QPushButton* cmdPrintList;
    QPushButton* cmdResInfo;
    QPushButton* cmdPrintCJQR;
    QPushButton* cmdRepair;
    QPushButton* cmdPrintServerCust;
    QPushButton* cmdGiveUp;
    QGroupBox* GroupBoxDetail;
    DataGrid* DBGridEh4;
    QPushButton* cmdPrintHighPrice;

private:
    QWidget* buildFilterBar();
    QWidget* buildButtons();
    QWidget* buildDetail();

    void DBGridEh3AfterScroll();
    void cmdPrintListClick();
    void cmdResInfoClick();
    void cmdPrintCJQRClick();
    void cmdPrintHighPriceClick();
    void cmdRepairClick();
    void cmdPrintServerCustClick();
    void cmdGiveUpClick();

    Links m_links;
};
