/*
 * Shows the user which programs and ports will be registered with the Windows firewall and
 * registers them on confirmation. The constructor builds the widgets and reads the list once into
 * m_lines, which feeds both the read-only box and the later writes. Confirming passes m_lines and
 * the program folder to Firewall::apply(), while cancelling closes the dialog without writing.
 */
#include "firewall/TfrmMainLWADD.h"

#include "firewall/FirewallExceptions.h"
#include "widgets/Prompt.h"

#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TfrmMainLWADD::TfrmMainLWADD(const QString& programDir, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), m_programDir(programDir)
{
    setObjectName(QStringLiteral("frmMainLWADD"));
    setWindowTitle(QStringLiteral("为应用程序在Windows防火墙中添加例外"));

    GroupBox1 = new QGroupBox(QStringLiteral("添加例外说明"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    MemoHint = new QPlainTextEdit(GroupBox1);
    MemoHint->setObjectName(QStringLiteral("MemoHint"));
    MemoHint->setReadOnly(true);
    MemoHint->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    MemoHint->setStyleSheet(QStringLiteral("color: #d00000;"));
    MemoHint->setPlainText(
        QStringLiteral("本程序为下面列举的程序在Windows防火墙中添加例外，以方便列举的程序访问网络。点[确认]后，"
                       "如果有监控软件弹出注册表修改报警，请务必选择[允许修改注册表]。\n"
                       "本程序仅针对Windows防火墙，其他如：瑞星、天网、卡巴斯基等需要在该软件上设置，"
                       "如果是硬件防火墙，则需要做端口开放处理。"));
    MemoHint->setFixedHeight(110);
    auto* g1 = new QVBoxLayout(GroupBox1);
    g1->addWidget(MemoHint);

    GroupBox2 = new QGroupBox(QStringLiteral("申请例外(访问网络)的程序"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    MemoList = new QPlainTextEdit(GroupBox2);
    MemoList->setObjectName(QStringLiteral("MemoList"));
    MemoList->setReadOnly(true);
    // Wrapped lines would break the two columns, so a long target scrolls sideways instead.
    MemoList->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Names and targets in two columns.
    MemoList->setTabStopDistance(MemoList->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 20);
    auto* g2 = new QVBoxLayout(GroupBox2);
    g2->addWidget(MemoList);

    cmdOK = new QPushButton(QStringLiteral("确认(&E)"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // Enter confirms: this is the default button, and cmdCancel below gives up autoDefault so that
    // it does not take that role when it has the focus.
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("取消"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto* root = new QVBoxLayout(this);
    root->addWidget(GroupBox1);
    // The stretch of 1 gives the extra height of a resized window to the list, while the hint
    // keeps its fixed 110 pixels.
    root->addWidget(GroupBox2, 1);
    root->addLayout(buttons);
    resize(480, 400);

    // Without the list file the box and the work list stay empty; confirming still allows exceptions.
    if (Firewall::readListFile(QDir(m_programDir).filePath(QStringLiteral("PRGLIST.SET")), m_lines))
        MemoList->setPlainText(m_lines.join(QLatin1Char('\n')));

    connect(cmdOK, &QPushButton::clicked, this, &TfrmMainLWADD::cmdOKClick);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmMainLWADD::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Subtracting half the dialog from the screen's centre gives the top-left corner. With an
    // available area of 1920 x 1040 at 0,0 and a dialog of 480 x 400, that is (959, 519) - (239,
    // 199) = (720, 320).
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfrmMainLWADD::cmdOKClick()
{
    // The lines written are those read in the constructor, so a change to the list file while the
    // dialog is open has no effect.
    Firewall::apply(m_lines, m_programDir);
    Prompt::information(this, QStringLiteral("申请例外完成！"));
    accept();
}
