/*
 * Lets the user enter server, user and password and try them on the caller's CentralDb.
 * ReadyData() loads the stored settings into m_settings and the boxes, settings() lays the boxes
 * over that copy, and linkTest() connects with the result and stores it once it has worked.
 * ReadyData() therefore has to run first, or the fields without a box would keep their defaults.
 */
#include "exchange/ConnectionPage.h"

#include "exchange/CentralDb.h"
#include "exchange/ExchangeWindow.h"
#include "widgets/Prompt.h"
#include "widgets/WidgetHelpers.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ConnectionPage::ConnectionPage(QWidget* parent) : QWidget(parent)
{
    lblCaption = named(ExchangeWindow::pageTitle(this, QStringLiteral("连接SQL Server数据库")), "lblCaption");

    auto* group = named(new QGroupBox(QStringLiteral("设置并测试数据库连接参数"), this), "GroupBox1");
    EditServerNAME = named(new QLineEdit(group), "EditServerNAME");
    EditUserName = named(new QLineEdit(group), "EditUserName");
    EditPassWord = named(new QLineEdit(group), "EditPassWord");
    EditPassWord->setEchoMode(QLineEdit::Password);
    cmdTest = namedButton(group, QStringLiteral("测试连接"), "cmdTest");
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("服务器地址"), EditServerNAME);
    form->addRow(QStringLiteral("用户名"), EditUserName);
    form->addRow(QStringLiteral("密码"), EditPassWord);
    auto* testRow = new QHBoxLayout;
    testRow->addStretch();
    testRow->addWidget(cmdTest);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addLayout(form);
    groupLayout->addLayout(testRow);

    // The leading stretch pushes the buttons that addButton() appends later to the right, in the
    // order they are added.
    m_buttons = new QHBoxLayout;
    m_buttons->addStretch();
    auto* root = new QVBoxLayout(this);
    root->addWidget(lblCaption);
    root->addWidget(group);
    root->addStretch();
    root->addLayout(m_buttons);
}

QPushButton* ConnectionPage::addButton(const QString& caption, const char* name)
{
    QPushButton* b = namedButton(this, caption, name);
    m_buttons->addWidget(b);
    return b;
}

// Keeps the whole structure, not just the three shown fields, so that driver, port and database
// survive the next write.
void ConnectionPage::ReadyData()
{
    m_settings = ServerConfig::read().settings;
    EditServerNAME->setText(m_settings.server);
    EditUserName->setText(m_settings.user);
    EditPassWord->setText(m_settings.password);
}

// Server and user are trimmed of stray blanks; the password is taken exactly, since a blank may be
// part of it.
CentralSettings ConnectionPage::settings() const
{
    CentralSettings s = m_settings;
    s.server = EditServerNAME->text().trimmed();
    s.user = EditUserName->text().trimmed();
    s.password = EditPassWord->text();
    return s;
}

bool ConnectionPage::linkTest(CentralDb& central, bool announce)
{
    QString why;
    const CentralSettings s = settings();
    if (!central.open(s, &why)) {
        Prompt::critical(this, QStringLiteral("ERROR:SQL Server 数据库服务失败!\r系统提示错误：") + why);
        return false;
    }
    // Replaced only after a successful connection, so a failed attempt leaves the last good
    // settings in place.
    m_settings = s;
    // A settings file that cannot be written costs only the remembered values.
    ServerConfig::write(s);
    if (announce)
        Prompt::information(this, QStringLiteral("连接SQL Server 数据库服务成功!"));
    return true;
}
