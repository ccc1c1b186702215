#pragma once

#include "exchange/CentralDb.h"
#include "exchange/ExchangeWindow.h"

class ConnectionPage;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

// "异地拍卖数据上传": connect, then replace the central bids and results of the local announcements by
// the local ones in one central transaction.
class TfrmYiDiUpLoad : public ExchangeWindow
{
    Q_OBJECT
public:
    explicit TfrmYiDiUpLoad(QWidget* parent = nullptr);
    ~TfrmYiDiUpLoad() override;

    // Shows the window; returns whether an upload completed (the program must then end).
    static bool Execute(QWidget* parent);

    void LinkTest1();
    bool LinkTest2();
    void cmdNextClick(); // "下一步(上传数据)"
    void UpLoadData();
    void cmdCancelClick();

    bool uploaded() const { return m_uploaded; }
    int currentPage() const;

    QStackedWidget* PageControl1;
    ConnectionPage* TabSheet1;
    QWidget* TabSheet2;
    QPushButton* cmdNext;
    QPushButton* cmdCancel1;
    QLabel* lblUp;
    QPlainTextEdit* memoUp;
    QPushButton* cmdCancel2;

private:
    CentralDb m_central;
    bool m_uploaded = false;
};
