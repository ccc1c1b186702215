#pragma once

#include "messaging/SendWindow.h"
#include "messaging/SmsRun.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

// "短信群发": one text message to every number of the list through the vendor's SMS service.
// Modeless at the right edge of the screen, freed on close; the list buttons and closing are
// blocked while a run goes on.
class TfrmSMSSend : public SendWindow
{
    Q_OBJECT
public:
    explicit TfrmSMSSend(QWidget* parent = nullptr);
    ~TfrmSMSSend() override;

    static TfrmSMSSend* Open(QWidget* parent);

    // SMS.ini, the number list and the message text of the last session.
    void ReadyData() override;
    // Writes them back; false when a file could not be written.
    bool SaveData() override;
    bool isSending() const override { return m_run->isRunning(); }
    SmsRun* run() const { return m_run; }

    // Account
    QLineEdit* EditEntID;
    QLineEdit* EditUsername;
    QLineEdit* EdituserPass;
    QPushButton* cmdUserCfg;
    QLabel* LabelBalance;
    QPushButton* cmdBalance;
    QPushButton* cmdClose;
    QPushButton* cmdSize;
    QTabWidget* PageControl1;
    // Send page
    QPlainTextEdit* memTerms;
    QCheckBox* chkAgree;
    QListWidget* ListBox1;
    QPushButton* cmdAllBidders;
    QPushButton* cmdAllProviders;
    QPushButton* cmdImport;
    QPushButton* cmdClearAll;
    QPushButton* cmdManual;
    QPushButton* cmdRegistered;
    QAction* mnuDelete;
    QPlainTextEdit* me_content;
    QLabel* LabelLength;
    QPushButton* cmdSend;
    QPushButton* cmdStop;
    QLabel* StatusBar1;
    // Top-up and account pages
    QLabel* LabelBalance2;
    QPushButton* cmdBalance2;
    QPushButton* cmdBuy;
    QPushButton* cmdRelogin;

protected:
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildSendPage();
    QWidget* buildTopUpPage();
    QWidget* buildAccountPage();

    // TfrmSMSSendList.cpp: the list sources, the check and the run.
    void fillList(bool (*source)(QStringList&));
    void cmdRegisteredClick();
    void cmdImportClick();
    void cmdManualClick();
    void mnuDeleteClick();
    void takeList(const QStringList& lines);
    void showCount();
    void refreshList();
    void cmdSendClick();
    void cmdBalanceClick();
    void cmdUserCfgClick();
    void cmdSizeClick();
    void showStatus(const QString& text, SmsRun::Tone tone);
    void showBalance(qint64 balance);
    void runningChanged(bool running);
    void contentChanged();

    SmsRun* m_run;
    QWidget* m_sidePanel;
};
