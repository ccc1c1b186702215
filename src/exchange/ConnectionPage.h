#pragma once

#include "exchange/ServerConfig.h"

#include <QWidget>

class CentralDb;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// The first page of both exchange windows: the central database's server, user and password, and
// "测试连接". The deployment settings of ServerConfig.CFG (driver, port, database) ride along unseen.
class ConnectionPage : public QWidget
{
    Q_OBJECT
public:
    explicit ConnectionPage(QWidget* parent = nullptr);

    // Fills the boxes from ServerConfig.CFG.
    void ReadyData();
    CentralSettings settings() const;

    // Connects `central` with the boxes' values, closing any previous connection first. On success the
    // settings are saved (and, when `announce`, the success is shown); a failure shows the driver's
    // text and returns false.
    bool linkTest(CentralDb& central, bool announce);
    // A window's navigation button, at the right of the page's bottom row.
    QPushButton* addButton(const QString& caption, const char* name);

    QLabel* lblCaption;
    QLineEdit* EditServerNAME;
    QLineEdit* EditUserName;
    QLineEdit* EditPassWord;
    QPushButton* cmdTest;

private:
    QHBoxLayout* m_buttons;
    CentralSettings m_settings;
};
