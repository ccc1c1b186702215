#pragma once

#include "exchange/CentralDb.h"
#include "exchange/ExchangeWindow.h"
#include "exchange/RemoteDownload.h"

class ConnectionPage;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;

// "异地拍卖数据下载": connect, clear the local data, tick the announcements, download. The clearing and
// the download are one local transaction, so leaving the wizard anywhere before the end keeps the
// local database as it was.
class TfrmYiDiDownLoad : public ExchangeWindow
{
    Q_OBJECT
public:
    explicit TfrmYiDiDownLoad(QWidget* parent = nullptr);
    ~TfrmYiDiDownLoad() override;

    // Shows the window; returns whether a download completed (the program must then end).
    static bool Execute(QWidget* parent);

    void LinkTest1();
    bool LinkTest2();
    void cmdNext1Click(); // "下一步(清除本地数据)"
    void DealDatabase();
    void cmdPriorClick(); // "上一步(设置SQL 连接参数)"
    void cmdNext2Click(); // "下一步(下载数据)"
    void cmdCancelClick();

    bool downloaded() const { return m_downloaded; }
    QList<qint64> tickedAnnouncements() const;
    int currentPage() const;

    QStackedWidget* PageControl1;
    ConnectionPage* TabSheet1;
    QWidget* TabSheet2;
    QWidget* TabSheet3;
    QPushButton* cmdNext1;
    QPushButton* cmdCancel1;
    QLabel* lblHint;
    QTableWidget* DBGridEh1;
    QPushButton* cmdNext2;
    QPushButton* cmdCancel2;
    QPushButton* cmdPrior;
    QLabel* lblDown;
    QPlainTextEdit* memoDown;
    QPushButton* cmdCancel3;

protected:
    void abandon() override;

private:
    QWidget* buildClearPage();
    void fillAnnouncements(const RowSet& rs);

    CentralDb m_central;
    RemoteDownload m_download;
    bool m_downloaded = false;
};
