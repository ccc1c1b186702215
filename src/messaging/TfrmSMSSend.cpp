#include "messaging/TfrmSMSSend.h"

#include "common/AnsiText.h"
#include "common/AppPaths.h"
#include "messaging/ContactSources.h"
#include "messaging/SmsRules.h"
#include "platform/Shell.h"
#include "platform/VendorSettings.h"
#include "widgets/WidgetHelpers.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const char* const kTerms = "网上短信使用协议\n"
                           "1. 不得发送违反国家法律法规、危害国家安全、泄露国家秘密的信息；\n"
                           "2. 不得发送煽动民族仇恨、破坏民族团结、宣扬邪教和封建迷信的信息；\n"
                           "3. 不得发送散布谣言、扰乱社会秩序、破坏社会稳定的信息；\n"
                           "4. 不得发送淫秽、色情、赌博、暴力、凶杀、恐怖或者教唆犯罪的信息；\n"
                           "5. 不得发送侮辱或者诽谤他人、侵害他人合法权益的信息；\n"
                           "6. 不得发送代开发票、销售违禁物品等违法广告信息；\n"
                           "7. 不得发送诈骗、中奖、虚假广告等欺骗性信息；\n"
                           "8. 不得向未同意接收的号码反复发送商业广告（垃圾短信）；\n"
                           "9. 违反以上条款的，服务商有权冻结帐户，由此产生的一切后果由发送者承担。";

constexpr int kLargeWidth = 900;
constexpr int kLargeHeight = 620;

} // namespace

TfrmSMSSend::TfrmSMSSend(QWidget* parent)
    : SendWindow(parent, QStringLiteral("正在发送短信，请先中断发送！"),
                 QStringLiteral("短信设置或号码列表保存失败！")),
      m_run(new SmsRun(this))
{
    setObjectName(QStringLiteral("frmSMSSend"));
    setWindowTitle(QStringLiteral("短信群发"));

    // Account group
    EditEntID = named(new QLineEdit(this), "EditEntID");
    EditUsername = named(new QLineEdit(this), "EditUsername");
    EdituserPass = named(new QLineEdit(this), "EdituserPass");
    EdituserPass->setEchoMode(QLineEdit::Password);
    for (QLineEdit* e : {EditEntID, EditUsername, EdituserPass})
        e->setReadOnly(true);
    cmdUserCfg = namedButton(this, QStringLiteral("配置我的帐户信息"), "cmdUserCfg");
    LabelBalance = named(new QLabel(this), "LabelBalance");
    cmdBalance = namedButton(this, QStringLiteral("余额刷新"), "cmdBalance");
    auto* account = new QGroupBox(QStringLiteral("帐户信息"), this);
    auto* accountForm = new QFormLayout(account);
    accountForm->addRow(QStringLiteral("企业ID"), EditEntID);
    accountForm->addRow(QStringLiteral("用户名称"), EditUsername);
    accountForm->addRow(QStringLiteral("登陆密码"), EdituserPass);
    accountForm->addRow(cmdUserCfg);
    auto* balanceRow = new QHBoxLayout;
    balanceRow->addWidget(LabelBalance, 1);
    balanceRow->addWidget(cmdBalance);
    accountForm->addRow(balanceRow);

    // Provider group
    auto* provider = new QGroupBox(QStringLiteral("短信服务商"), this);
    auto* providerLayout = new QVBoxLayout(provider);
    auto* providerText = new QLabel(QStringLiteral("短信服务由本软件供应商提供。\n网站：%1\n邮件：%2")
                                        .arg(Vendor::siteBase(), Vendor::feedbackAddress()),
                                    this);
    providerText->setWordWrap(true);
    providerText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    providerLayout->addWidget(providerText);
    cmdClose = namedButton(this, QStringLiteral("关闭窗口"), "cmdClose");
    providerLayout->addWidget(cmdClose);
    cmdSize = namedButton(this, QStringLiteral("切换为小窗口"), "cmdSize");

    m_sidePanel = new QWidget(this);
    auto* sideGroups = new QVBoxLayout(m_sidePanel);
    sideGroups->setContentsMargins(0, 0, 0, 0);
    sideGroups->addWidget(account);
    sideGroups->addWidget(provider);
    sideGroups->addStretch(1);
    auto* side = new QVBoxLayout;
    side->addWidget(m_sidePanel, 1);
    side->addWidget(cmdSize);

    PageControl1 = named(new QTabWidget(this), "PageControl1");
    PageControl1->addTab(buildSendPage(), QStringLiteral("发送短信..."));
    PageControl1->addTab(buildTopUpPage(), QStringLiteral("短信帐户冲值"));
    PageControl1->addTab(buildAccountPage(), QStringLiteral("我的帐户使用详情(发送记录/冲值记录/修改密码)"));

    auto* root = new QHBoxLayout(this);
    // The window keeps the sizes it is given (900 x 620, or the 100 x 60 box).
    root->setSizeConstraint(QLayout::SetNoConstraint);
    root->addLayout(side);
    root->addWidget(PageControl1, 1);
    resize(kLargeWidth, kLargeHeight);

    connect(cmdUserCfg, &QPushButton::clicked, this, &TfrmSMSSend::cmdUserCfgClick);
    connect(cmdBalance, &QPushButton::clicked, this, &TfrmSMSSend::cmdBalanceClick);
    connect(cmdBalance2, &QPushButton::clicked, this, &TfrmSMSSend::cmdBalanceClick);
    connect(cmdClose, &QPushButton::clicked, this, &TfrmSMSSend::close);
    connect(cmdSize, &QPushButton::clicked, this, &TfrmSMSSend::cmdSizeClick);
    connect(cmdBuy, &QPushButton::clicked, this,
            [this] { OpenInBrowser(Sms::accountPageUrl(m_run->settings()).toString()); });
    connect(cmdRelogin, &QPushButton::clicked, this,
            [this] { OpenInBrowser(Sms::accountPageUrl(m_run->settings()).toString()); });
    connect(m_run, &SmsRun::status, this, &TfrmSMSSend::showStatus);
    connect(m_run, &SmsRun::balanceChanged, this, &TfrmSMSSend::showBalance);
    connect(m_run, &SmsRun::numbersChanged, this, &TfrmSMSSend::refreshList);
    connect(m_run, &SmsRun::runningChanged, this, &TfrmSMSSend::runningChanged);
    showBalance(0);
}

TfrmSMSSend::~TfrmSMSSend() = default;

QWidget* TfrmSMSSend::buildSendPage()
{
    auto* page = new QWidget(this);
    memTerms = named(new QPlainTextEdit(QString::fromUtf8(kTerms), page), "memTerms");
    memTerms->setReadOnly(true);
    memTerms->setMaximumHeight(120);
    chkAgree = named(new QCheckBox(QStringLiteral("我同意网上短信使用协议条款"), page), "chkAgree");

    ListBox1 = named(new QListWidget(page), "ListBox1");
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBox1->setMinimumWidth(ListBox1->fontMetrics().horizontalAdvance(u"139000000000"_s) + 28);
    ListBox1->setContextMenuPolicy(Qt::ActionsContextMenu);
    mnuDelete = named(new QAction(QStringLiteral("删除选定号码"), ListBox1), "mnuDelete");
    ListBox1->addAction(mnuDelete);
    cmdAllBidders = namedButton(page, QStringLiteral("全部竞买人"), "cmdAllBidders");
    cmdAllProviders = namedButton(page, QStringLiteral("全部提供方"), "cmdAllProviders");
    cmdImport = namedButton(page, QStringLiteral("从文件导入"), "cmdImport");
    cmdClearAll = namedButton(page, QStringLiteral("全部清除"), "cmdClearAll");
    cmdManual = namedButton(page, QStringLiteral("人工编辑"), "cmdManual");
    cmdRegistered = namedButton(page, QStringLiteral("公告已报名"), "cmdRegistered");
    auto* targets = new QGroupBox(QStringLiteral("发送目标手机号码:"), page);
    auto* targetsLayout = new QHBoxLayout(targets);
    targetsLayout->addWidget(ListBox1, 1);
    auto* listButtons = new QVBoxLayout;
    for (QPushButton* b : {cmdAllBidders, cmdAllProviders, cmdRegistered, cmdImport, cmdManual, cmdClearAll})
        listButtons->addWidget(b);
    listButtons->addStretch(1);
    targetsLayout->addLayout(listButtons);

    me_content = named(new QPlainTextEdit(QStringLiteral("尊敬的顾客："), page), "me_content");
    LabelLength = named(new QLabel(page), "LabelLength");
    cmdSend = namedButton(page, QStringLiteral("发送"), "cmdSend");
    cmdStop = namedButton(page, QStringLiteral("中断发送"), "cmdStop");
    cmdStop->setEnabled(false);
    auto* content = new QGroupBox(QStringLiteral("发送内容"), page);
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->addWidget(me_content, 1);
    contentLayout->addWidget(LabelLength);
    auto* sendRow = new QHBoxLayout;
    sendRow->addStretch(1);
    sendRow->addWidget(cmdSend);
    sendRow->addWidget(cmdStop);
    contentLayout->addLayout(sendRow);

    StatusBar1 = named(new QLabel(QStringLiteral("就绪..."), page), "StatusBar1");
    StatusBar1->setFrameShape(QFrame::StyledPanel);

    auto* middle = new QHBoxLayout;
    middle->addWidget(targets, 0);
    middle->addWidget(content, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(memTerms);
    layout->addWidget(chkAgree);
    layout->addLayout(middle, 1);
    layout->addWidget(StatusBar1);

    connect(cmdAllBidders, &QPushButton::clicked, this, [this] { fillList(&Contacts::contactMobiles); });
    connect(cmdAllProviders, &QPushButton::clicked, this, [this] { fillList(&Contacts::bidderAndConsignorMobiles); });
    connect(cmdRegistered, &QPushButton::clicked, this, &TfrmSMSSend::cmdRegisteredClick);
    connect(cmdImport, &QPushButton::clicked, this, &TfrmSMSSend::cmdImportClick);
    connect(cmdManual, &QPushButton::clicked, this, &TfrmSMSSend::cmdManualClick);
    connect(cmdClearAll, &QPushButton::clicked, this, [this] { takeList({}); });
    connect(mnuDelete, &QAction::triggered, this, &TfrmSMSSend::mnuDeleteClick);
    connect(me_content, &QPlainTextEdit::textChanged, this, &TfrmSMSSend::contentChanged);
    connect(cmdSend, &QPushButton::clicked, this, &TfrmSMSSend::cmdSendClick);
    connect(cmdStop, &QPushButton::clicked, m_run, &SmsRun::stop);
    contentChanged();
    return page;
}

QWidget* TfrmSMSSend::buildTopUpPage()
{
    auto* page = new QWidget(this);
    LabelBalance2 = named(new QLabel(page), "LabelBalance2");
    cmdBalance2 = namedButton(page, QStringLiteral("余额刷新"), "cmdBalance2");
    cmdBuy = namedButton(page, QStringLiteral("打开服务商充值页面"), "cmdBuy");
    auto* text =
        new QLabel(QStringLiteral("短信按条计费，购买短信包后余额即时到帐。\n"
                                  "充值方式、短信包规格和价格以服务商网站为准，请在浏览器中打开充值页面办理。"),
                   page);
    text->setWordWrap(true);
    auto* layout = new QGridLayout(page);
    layout->addWidget(LabelBalance2, 0, 0);
    layout->addWidget(cmdBalance2, 0, 1);
    layout->addWidget(text, 1, 0, 1, 2);
    layout->addWidget(cmdBuy, 2, 0, 1, 1, Qt::AlignLeft);
    layout->setRowStretch(3, 1);
    return page;
}

QWidget* TfrmSMSSend::buildAccountPage()
{
    auto* page = new QWidget(this);
    auto* text =
        new QLabel(QStringLiteral("发送记录、冲值记录和修改密码在服务商网站的帐户页面中办理，"
                                  "点击下面的按钮在浏览器中打开并登录（企业ID和用户名见左侧，密码请自行输入）。"),
                   page);
    text->setWordWrap(true);
    cmdRelogin = namedButton(page, QStringLiteral("刷新重新登陆"), "cmdRelogin");
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(text);
    layout->addWidget(cmdRelogin, 0, Qt::AlignLeft);
    layout->addStretch(1);
    return page;
}

TfrmSMSSend* TfrmSMSSend::Open(QWidget* parent)
{
    // A new window opens at the right edge of the screen.
    return openOne<TfrmSMSSend>(parent, [parent](TfrmSMSSend* w) {
        const QRect screen = (parent ? parent->screen() : w->screen())->availableGeometry();
        w->move(screen.left() + screen.width() - w->frameGeometry().width(), screen.top() + 100);
    });
}

void TfrmSMSSend::ReadyData()
{
    bool unreadable = false;
    const SmsSettings s = SmsSettings::load(&unreadable);
    m_run->setSettings(s);
    EditEntID->setText(s.entId);
    EditUsername->setText(s.username);
    EdituserPass->setText(s.userPass);
    if (unreadable)
        showStatus(QStringLiteral("保存的短信帐户密码无法在本机读取，请重新配置帐户信息。"), SmsRun::Tone::Error);

    QStringList numbers;
    if (Contacts::fileLines(Arv::appPath(QStringLiteral("LastMobileCode.Lst")), numbers)) {
        m_run->setNumbers(numbers);
        m_run->setBatchSize(Sms::batchSizeFor(int(numbers.size())));
    }
    QString text;
    if (readAnsiTextFile(Arv::appPath(QStringLiteral("SMSContent.Lst")), &text)) {
        if (text.endsWith(QLatin1Char('\n')))
            text.chop(1);
        me_content->setPlainText(text);
    }
}

bool TfrmSMSSend::SaveData()
{
    SmsSettings s = m_run->settings();
    s.entId = EditEntID->text();
    s.username = EditUsername->text();
    s.userPass = EdituserPass->text();
    bool ok = s.save();
    const QStringList& numbers = m_run->numbers();
    ok = writeAnsiTextFile(Arv::appPath(QStringLiteral("LastMobileCode.Lst")),
                           numbers.isEmpty() ? QString() : numbers.join(QLatin1Char('\n')) + QLatin1Char('\n')) &&
         ok;
    ok = writeAnsiTextFile(Arv::appPath(QStringLiteral("SMSContent.Lst")), me_content->toPlainText()) && ok;
    return ok;
}

void TfrmSMSSend::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Coming back to the window shows the balance as it is now.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && loaded())
        m_run->requestBalance();
}

void TfrmSMSSend::cmdSizeClick()
{
    const QRect screen = this->screen()->availableGeometry();
    if (height() <= 100) {
        m_sidePanel->show();
        PageControl1->show();
        resize(kLargeWidth, kLargeHeight);
        move(screen.left() + screen.width() - frameGeometry().width(), screen.top());
        cmdSize->setText(QStringLiteral("切换为小窗口"));
    } else {
        // Only the button stays: the box sits at the screen edge while the clerk works elsewhere.
        m_sidePanel->hide();
        PageControl1->hide();
        resize(100, 60);
        move(screen.left() + screen.width() - frameGeometry().width(), screen.top() + 30);
        cmdSize->setText(QStringLiteral("切换为大窗口"));
    }
}

void TfrmSMSSend::showStatus(const QString& text, SmsRun::Tone tone)
{
    StatusBar1->setText(text);
    const char* colour = tone == SmsRun::Tone::Error     ? "color: #C80000;"
                         : tone == SmsRun::Tone::Balance ? "color: #008000;"
                                                         : "";
    StatusBar1->setStyleSheet(QLatin1String(colour));
}

void TfrmSMSSend::showBalance(qint64 balance)
{
    const QString text = QStringLiteral("您的帐户余额：%1条").arg(balance);
    LabelBalance->setText(text);
    LabelBalance2->setText(text);
}

void TfrmSMSSend::contentChanged()
{
    LabelLength->setText(Sms::lengthLine(me_content->toPlainText()));
}
