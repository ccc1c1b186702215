#pragma once

#include "messaging/SendWindow.h"

class MailRun;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

// "邮件群发管理": one plain-text mail to every line of the address list. Modeless, freed on close;
// closing and the list buttons are blocked while a run goes on.
class TfrmMsgSend : public SendWindow
{
    Q_OBJECT
public:
    explicit TfrmMsgSend(QWidget* parent = nullptr);
    ~TfrmMsgSend() override;

    // Shows the window (the open one when there is one) and hands it back.
    static TfrmMsgSend* Open(QWidget* parent);

    // Reads comm.ini into the boxes.
    void ReadyData() override;
    // Writes the boxes to comm.ini; false when the file or the password could not be written.
    bool SaveData() override;
    bool isSending() const override;

    QLineEdit* le_smtp;
    QLineEdit* le_port;
    QCheckBox* cb_authentication;
    QLineEdit* le_user;
    QLineEdit* le_pass;
    QLineEdit* le_email;
    QListWidget* ListBox1;
    QAction* mnuImport;
    QAction* mnuClear;
    QLineEdit* le_title;
    QPlainTextEdit* me_content;
    QPushButton* cmdRegistered;
    QPushButton* cmdAllBidders;
    QPushButton* cmdAllProviders;
    QPushButton* cmdAllStaff;
    QPushButton* cmdSend;
    QPushButton* cmdStop;
    QPushButton* cmdExit;
    QLabel* StatusBar1;

private:
    void cmdRegisteredClick();
    void fillList(bool (*source)(QStringList&));
    void setList(const QStringList& lines);
    void mnuImportClick();
    void cmdSendClick();
    void cmdStopClick();
    void lineDone(int index, int lastIndex, const QString& line, const QString& error);
    void runFinished(int end, const QString& error, int sent, int failed);
    void setSending(bool on);

    MailRun* m_run;
};
