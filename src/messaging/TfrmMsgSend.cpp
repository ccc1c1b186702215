#include "messaging/TfrmMsgSend.h"

#include "common/Clock.h"
#include "messaging/ContactSources.h"
#include "messaging/MailRun.h"
#include "messaging/MessagingSettings.h"
#include "messaging/SourcePrompts.h"
#include "widgets/Prompt.h"
#include "widgets/WidgetHelpers.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmMsgSend::TfrmMsgSend(QWidget* parent)
    : SendWindow(parent, QStringLiteral("正在发送邮件，请先中断发送！"), QStringLiteral("邮件设置保存失败！")),
      m_run(new MailRun(this))
{
    setObjectName(QStringLiteral("frmMsgSend"));
    setWindowTitle(QStringLiteral("邮件群发管理"));

    le_smtp = named(new QLineEdit(this), "le_smtp");
    le_port = named(new QLineEdit(this), "le_port");
    cb_authentication = named(new QCheckBox(QStringLiteral("是否服务器验证"), this), "cb_authentication");
    le_user = named(new QLineEdit(this), "le_user");
    le_pass = named(new QLineEdit(this), "le_pass");
    le_pass->setEchoMode(QLineEdit::Password);
    le_email = named(new QLineEdit(this), "le_email");

    auto* config = new QGroupBox(QStringLiteral("配置"), this);
    auto* form = new QFormLayout(config);
    form->addRow(QStringLiteral("SMTP："), le_smtp);
    form->addRow(QStringLiteral("端口："), le_port);
    form->addRow(QString(), cb_authentication);
    form->addRow(QStringLiteral("SMTP用户名："), le_user);
    form->addRow(QStringLiteral("SMTP密码："), le_pass);
    form->addRow(QStringLiteral("发送者(回复地址)："), le_email);

    ListBox1 = named(new QListWidget(this), "ListBox1");
    ListBox1->setContextMenuPolicy(Qt::ActionsContextMenu);
    mnuImport = named(new QAction(QStringLiteral("导入邮件地址"), ListBox1), "mnuImport");
    mnuClear = named(new QAction(QStringLiteral("清除邮件地址列表"), ListBox1), "mnuClear");
    ListBox1->addAction(mnuImport);
    ListBox1->addAction(mnuClear);
    auto* targets = new QGroupBox(QStringLiteral("发送目标联系人"), this);
    (new QVBoxLayout(targets))->addWidget(ListBox1);

    le_title = named(new QLineEdit(this), "le_title");
    me_content = named(new QPlainTextEdit(this), "me_content");
    auto* mail = new QGroupBox(QStringLiteral("邮件"), this);
    auto* mailLayout = new QVBoxLayout(mail);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(new QLabel(QStringLiteral("标题："), this));
    titleRow->addWidget(le_title, 1);
    mailLayout->addLayout(titleRow);
    mailLayout->addWidget(new QLabel(QStringLiteral("内容："), this));
    mailLayout->addWidget(me_content, 1);

    cmdRegistered = namedButton(this, QStringLiteral("公告已报名竞买人"), "cmdRegistered");
    cmdAllBidders = namedButton(this, QStringLiteral("全部竞买人"), "cmdAllBidders");
    cmdAllProviders = namedButton(this, QStringLiteral("全部提供方"), "cmdAllProviders");
    cmdAllStaff = namedButton(this, QStringLiteral("全部职员"), "cmdAllStaff");
    cmdSend = namedButton(this, QStringLiteral("发送"), "cmdSend");
    cmdStop = namedButton(this, QStringLiteral("中断发送"), "cmdStop");
    cmdStop->setEnabled(false);
    cmdExit = namedButton(this, QStringLiteral("退出"), "cmdExit");
    StatusBar1 = named(new QLabel(QStringLiteral("就绪..."), this), "StatusBar1");
    StatusBar1->setFrameShape(QFrame::StyledPanel);
    StatusBar1->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* left = new QVBoxLayout;
    left->addWidget(config);
    left->addWidget(targets, 1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 2);
    columns->addWidget(mail, 3);
    auto* fills = new QHBoxLayout;
    for (QPushButton* b : {cmdRegistered, cmdAllBidders, cmdAllProviders, cmdAllStaff})
        fills->addWidget(b);
    fills->addStretch(1);
    for (QPushButton* b : {cmdSend, cmdStop, cmdExit})
        fills->addWidget(b);
    auto* root = new QVBoxLayout(this);
    root->addLayout(columns, 1);
    root->addLayout(fills);
    root->addWidget(StatusBar1);
    setFixedSize(860, 560);

    connect(cmdRegistered, &QPushButton::clicked, this, &TfrmMsgSend::cmdRegisteredClick);
    connect(cmdAllBidders, &QPushButton::clicked, this, [this] { fillList(&Contacts::contactMails); });
    connect(cmdAllProviders, &QPushButton::clicked, this, [this] { fillList(&Contacts::bidderAndConsignorMails); });
    connect(cmdAllStaff, &QPushButton::clicked, this, [this] { fillList(&Contacts::staffMails); });
    connect(mnuImport, &QAction::triggered, this, &TfrmMsgSend::mnuImportClick);
    connect(mnuClear, &QAction::triggered, this, [this] { setList({}); });
    connect(cmdSend, &QPushButton::clicked, this, &TfrmMsgSend::cmdSendClick);
    connect(cmdStop, &QPushButton::clicked, this, &TfrmMsgSend::cmdStopClick);
    connect(cmdExit, &QPushButton::clicked, this, &TfrmMsgSend::close);
    connect(m_run, &MailRun::lineDone, this, &TfrmMsgSend::lineDone);
    connect(m_run, &MailRun::finished, this, [this](MailRun::End end, const QString& error, int sent, int failed) {
        runFinished(int(end), error, sent, failed);
    });
}

TfrmMsgSend::~TfrmMsgSend() = default;

TfrmMsgSend* TfrmMsgSend::Open(QWidget* parent)
{
    return openOne<TfrmMsgSend>(parent);
}

bool TfrmMsgSend::isSending() const
{
    return m_run->isRunning();
}

void TfrmMsgSend::ReadyData()
{
    bool unreadable = false;
    const MailSettings s = MailSettings::load(&unreadable);
    le_smtp->setText(s.smtp);
    le_port->setText(s.port);
    le_user->setText(s.user);
    le_pass->setText(s.pass);
    le_email->setText(s.email);
    cb_authentication->setChecked(s.authenticate);
    if (unreadable)
        StatusBar1->setText(QStringLiteral("保存的SMTP密码无法在本机读取，请重新输入。"));
}

bool TfrmMsgSend::SaveData()
{
    MailSettings s = MailSettings::load();
    s.smtp = le_smtp->text().trimmed();
    s.port = le_port->text().trimmed();
    s.user = le_user->text();
    s.pass = le_pass->text();
    s.email = le_email->text().trimmed();
    s.authenticate = cb_authentication->isChecked();
    return s.save();
}

void TfrmMsgSend::setList(const QStringList& lines)
{
    ListBox1->clear();
    ListBox1->addItems(lines);
}

void TfrmMsgSend::fillList(bool (*source)(QStringList&))
{
    QStringList lines;
    if (SourcePrompts::read(this, source, lines))
        setList(lines);
}

void TfrmMsgSend::cmdRegisteredClick()
{
    QStringList lines;
    if (SourcePrompts::readRegistered(this, &Contacts::registeredMails, lines))
        setList(lines);
}

void TfrmMsgSend::mnuImportClick()
{
    QStringList lines;
    if (SourcePrompts::readFile(this, lines))
        setList(lines);
}

void TfrmMsgSend::cmdSendClick()
{
    if (isSending())
        return;
    if (ListBox1->count() == 0) {
        Prompt::warning(this, QStringLiteral("发送列表为空，群发失败！"));
        return;
    }
    if (me_content->toPlainText().isEmpty()) {
        Prompt::warning(this, QStringLiteral("输入邮件内容！"));
        me_content->setFocus();
        return;
    }
    if (Mail::hasLineBreak(le_title->text())) {
        Prompt::warning(this, QStringLiteral("邮件标题不能包含换行符！"));
        le_title->setFocus();
        return;
    }
    if (!Mail::isPlainAddress(le_email->text().trimmed())) {
        Prompt::warning(this, QStringLiteral("请输入正确的发送者(回复地址)！"));
        le_email->setFocus();
        return;
    }
    if (!SmtpSession::isValidHost(le_smtp->text())) {
        Prompt::warning(this, QStringLiteral("请输入正确的SMTP服务器地址！"));
        le_smtp->setFocus();
        return;
    }

    SmtpConfig config;
    config.host = le_smtp->text().trimmed();
    config.port = SmtpSession::portFromText(le_port->text());
    config.authenticate = cb_authentication->isChecked();
    config.user = le_user->text();
    config.password = le_pass->text();
    config.caFile = MailSettings::load().caFile;

    Mail::Message message;
    message.from = le_email->text().trimmed();
    message.subject = le_title->text();
    message.bodyLines = me_content->toPlainText().split(QLatin1Char('\n'));
    message.date = Clock::now();

    QStringList lines;
    for (int i = 0; i < ListBox1->count(); ++i) {
        QListWidgetItem* item = ListBox1->item(i);
        item->setForeground(QBrush());
        item->setToolTip(QString());
        lines << item->text();
    }
    setSending(true);
    StatusBar1->setText(QStringLiteral("正在连接 ") + config.host + QStringLiteral(" ..."));
    m_run->start(config, message, lines);
}

void TfrmMsgSend::cmdStopClick()
{
    m_run->stop();
    cmdStop->setEnabled(false);
}

void TfrmMsgSend::lineDone(int index, int lastIndex, const QString& line, const QString& error)
{
    if (QListWidgetItem* item = ListBox1->item(index)) {
        ListBox1->setCurrentItem(item);
        if (!error.isEmpty()) {
            item->setForeground(QColor(200, 0, 0));
            item->setToolTip(QStringLiteral("未发送：") + error);
        }
    }
    StatusBar1->setText(QString::asprintf("正在发送... (%d/%d) %s", index, lastIndex, qUtf8Printable(line)));
}

void TfrmMsgSend::runFinished(int end, const QString& error, int, int failed)
{
    setSending(false);
    switch (MailRun::End(end)) {
    case MailRun::End::Completed:
        StatusBar1->setText(failed == 0
                                ? QStringLiteral("发送完成...")
                                : QStringLiteral("发送完成... 有 %1 行未发送（红色行，鼠标停留看原因）").arg(failed));
        break;
    case MailRun::End::Stopped:
        break;
    case MailRun::End::Failed:
        StatusBar1->setText(QStringLiteral("发送失败：") + error);
        Prompt::warning(this, QStringLiteral("发送失败：") + error);
        break;
    }
}

void TfrmMsgSend::setSending(bool on)
{
    for (QWidget* w :
         std::initializer_list<QWidget*>{cmdRegistered, cmdAllBidders, cmdAllProviders, cmdAllStaff, cmdSend, cmdExit})
        w->setEnabled(!on);
    mnuImport->setEnabled(!on);
    mnuClear->setEnabled(!on);
    cmdStop->setEnabled(on);
}
