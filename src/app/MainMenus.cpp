// The popup menus of the main window. Items whose screens are not part of the shell are present
// and disabled until those screens exist.
#include "admin/AdminActions.h"
#include "app/PageCatalogue.h"
#include "app/PageFloor.h"
#include "app/PageResults.h"
#include "app/TfrmMainPM.h"
#include "catalogue/TfrmProviderList.h"
#include "common/AppPaths.h"
#include "documents/TfrmWordModel.h"
#include "exchange/TfrmYiDiDownLoad.h"
#include "exchange/TfrmYiDiUpLoad.h"
#include "floor/FloorPage.h"
#include "floor/TfrmDTJJJT.h"
#include "floor/TfrmSelectTime.h"
#include "floor/TfrmWHBL.h"
#include "indicators/TfrmCalcField.h"
#include "indicators/TfrmExdPara.h"
#include "messaging/TfrmEmployeeList.h"
#include "messaging/TfrmMsgSend.h"
#include "messaging/TfrmSMSSend.h"
#include "platform/Shell.h"
#include "platform/VendorSettings.h"
#include "projection/ProjectionLauncher.h"
#include "projection/TfrmFaceModelList.h"
#include "projection/TfrmShowGG.h"
#include "registration/TfrmCLientList.h"
#include "registration/TfrmHP.h"
#include "results/TfrmCastRate.h"
#include "results/TfrmPMCGList.h"
#include "results/TfrmSaleCount.h"
#include "tools/TfrmAbout.h"
#include "tools/TfrmBMPToJPG.h"
#include "widgets/Prompt.h"

#include <QDateTime>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace {

// The owner becomes the Qt parent and deletes the menu along with itself. Nothing is shown yet: a
// menu appears only when a button handler or a page pops it up.
QMenu* popup(QWidget* owner, const char* name)
{
    auto* m = new QMenu(owner);
    m->setObjectName(QLatin1String(name));
    return m;
}

// Entries start disabled unless the caller passes true, so leaving out the last argument gives a
// greyed entry, as with Excel4 and Excel5. The caption goes through fromUtf8 because the captions
// are Chinese literals; the object name is read as Latin-1 and has to stay plain ASCII.
QAction* item(QMenu* menu, const char* name, const char* caption, bool enabled = false)
{
    QAction* a = menu->addAction(QString::fromUtf8(caption));
    a->setObjectName(QLatin1String(name));
    a->setEnabled(enabled);
    return a;
}

// Separators are named like entries. N11Sep and N12Sep carry a suffix because N11 and N12 already
// name entries of PopShowXC.
QAction* separator(QMenu* menu, const char* name)
{
    QAction* a = menu->addSeparator();
    a->setObjectName(QLatin1String(name));
    return a;
}

// The name goes on the menu's action, which is the entry seen in the parent menu, and not on the
// QMenu that is returned for filling.
QMenu* submenu(QMenu* menu, const char* name, const char* caption)
{
    QMenu* sub = menu->addMenu(QString::fromUtf8(caption));
    sub->menuAction()->setObjectName(QLatin1String(name));
    return sub;
}

} // namespace

// Builds the popups from top to bottom and then ties them to their buttons. The top bar and the
// pages TabSheet1, TabSheet2 and TabSheet7 must exist before this runs, since their members are
// used directly. Each handler has a context object, the window or the floor page, so its
// connection ends when that object is destroyed.
void TfrmMainPM::buildMenus()
{
    PopBase = popup(this, "PopBase");
    connect(item(PopBase, "N1", "号牌基本信息", true), &QAction::triggered, this, [this] { TfrmHP::Manage(this); });
    connect(item(PopBase, "N19", "拍品提供方信息", true), &QAction::triggered, this,
            [this] { TfrmProviderList::Manage(this); });
    connect(item(PopBase, "N17", "竞买人信息", true), &QAction::triggered, this,
            [this] { TfrmCLientList::ManageBidders(this); });
    // The staff whom "全部职员" of the mass mail addresses.
    connect(item(PopBase, "mnuEmployee", "职员信息", true), &QAction::triggered, this,
            [this] { TfrmEmployeeList::Manage(this); });
    separator(PopBase, "N2");
    connect(item(PopBase, "N18", "服务费/保险费/代扣税费(其他费)比例", true), &QAction::triggered, this,
            [this] { TfrmCastRate::Execute(this); });
    connect(item(PopBase, "N53", "外汇比例设置", true), &QAction::triggered, this, [this] { TfrmWHBL::Execute(this); });
    connect(item(PopBase, "N55", "分段动态竞价阶梯模板", true), &QAction::triggered, this,
            [this] { TfrmDTJJJT::Execute(this); });
    separator(PopBase, "N6");
    connect(item(PopBase, "N4", "打印文档模板管理", true), &QAction::triggered, this, [this] {
        // The second argument is a callback that opens the indicator picker of TfrmExdPara over
        // the owner it is given and passes the name by reference. The two screens are joined here.
        TfrmWordModel::Manage(this,
                              [](QWidget* owner, QString& name) { return TfrmExdPara::PickIndicator(owner, name); });
    });
    connect(item(PopBase, "N5", "竞价显示模板", true), &QAction::triggered, this,
            [this] { TfrmFaceModelList::Manage(this); });
    separator(PopBase, "N11Sep");
    connect(item(PopBase, "N3", "拍品扩展指标设置", true), &QAction::triggered, this,
            [this] { TfrmExdPara::Execute(this); });
    connect(item(PopBase, "N15", "计算参数管理", true), &QAction::triggered, this,
            [this] { TfrmCalcField::Execute(this); });
    separator(PopBase, "N16");
    connect(item(PopBase, "Excel2", "基本Excel模板文件", true), &QAction::triggered, this, &TfrmMainPM::Excel2Click);

    PopSys = popup(this, "PopSys");
    connect(item(PopSys, "MenuItem1", "系统参数设置", true), &QAction::triggered, this, &TfrmMainPM::MenuItem1Click);
    connect(item(PopSys, "N54", "设置启动图片", true), &QAction::triggered, this,
            [this] { AdminActions::ChooseStartupPicture(this); });
    QMenu* skins = submenu(PopSys, "N45", "界面风格");
    const std::pair<const char*, const char*> skinItems[] = {
        {"N46", "沙漠"}, {"N47", "夜色"}, {"N48", "蓝天"}, {"N49", "绿草"}};
    // The number follows the order of the array, starting at 1: 沙漠 is 1, 夜色 2, 蓝天 3 and 绿草 4.
    // Reordering the array changes which number reaches SwitchSkin for a caption.
    int tag = 1;
    for (const auto& [name, caption] : skinItems) {
        QAction* a = item(skins, name, caption, true);
        a->setData(tag++);
        // The action pointer is captured by value, so each entry reads back the number stored on
        // itself and not the final value of the counter.
        connect(a, &QAction::triggered, this, [this, a] { SkinItemClick(a->data().toInt()); });
    }
    separator(PopSys, "N12Sep");
    connect(item(PopSys, "N7", "数据备份", true), &QAction::triggered, this, [this] { AdminActions::Backup(this); });
    // Only a true result ends the program; after false the window simply carries on. The rebuild
    // entry below follows the same rule.
    connect(item(PopSys, "N8", "数据还原", true), &QAction::triggered, this, [this] {
        if (AdminActions::Restore(this))
            endProgram();
    });
    separator(PopSys, "N9");
    connect(item(PopSys, "N14", "系统重建", true), &QAction::triggered, this, [this] {
        if (AdminActions::Rebuild(this))
            endProgram();
    });
    separator(PopSys, "N13");
    connect(item(PopSys, "N10", "修改管理密码", true), &QAction::triggered, this,
            [this] { AdminActions::ChangePassword(this); });
    separator(PopSys, "N33");
    // A finished download or upload ends the run; the next start shows the new state.
    connect(item(PopSys, "N35", "异地拍卖数据获取", true), &QAction::triggered, this, [this] {
        if (TfrmYiDiDownLoad::Execute(this))
            endProgram();
    });
    separator(PopSys, "N36");
    connect(item(PopSys, "N37", "异地拍卖数据上传", true), &QAction::triggered, this, [this] {
        if (TfrmYiDiUpLoad::Execute(this))
            endProgram();
    });

    PopExd = popup(this, "PopExd");
    connect(item(PopExd, "N51", "广告循环播放", true), &QAction::triggered, this,
            [this] { TfrmShowGG::Execute(this); });
    separator(PopExd, "N50");
    connect(item(PopExd, "N20", "拍卖成果表", true), &QAction::triggered, this,
            [this] { TfrmPMCGList::Execute(this); });
    connect(item(PopExd, "N52", "成交分项统计", true), &QAction::triggered, this,
            [this] { TfrmSaleCount::Execute(this); });
    separator(PopExd, "N21");
    connect(item(PopExd, "N22", "邮件群发", true), &QAction::triggered, this, [this] { TfrmMsgSend::Open(this); });
    connect(item(PopExd, "N23", "短信群发", true), &QAction::triggered, this, [this] { TfrmSMSSend::Open(this); });
    separator(PopExd, "N25");
    connect(item(PopExd, "BMPJPG1", "BMP批量转换JPG", true), &QAction::triggered, this,
            [this] { TfrmBMPToJPG::Execute(this); });

    PopHelp = popup(this, "PopHelp");
    // The flag picks the opener: false leaves the .doc to the shell's own choice of program, true
    // sends the .htm pages to the browser.
    connect(item(PopHelp, "N30", "系统功能介绍", true), &QAction::triggered, this,
            [this] { openHelpFile(QStringLiteral("Help/Produce.doc"), false); });
    connect(item(PopHelp, "N27", "使用说明", true), &QAction::triggered, this,
            [this] { openHelpFile(QStringLiteral("Help/Help.htm"), true); });
    QMenu* tutorials = submenu(PopHelp, "N28", "动画教程");
    connect(item(tutorials, "dd1", "从录入拍品—>报名—>交易—>成交管理完整视频演示", true), &QAction::triggered, this,
            [this] { openHelpFile(QStringLiteral("Help/PMLC.htm"), true); });
    const std::tuple<const char*, const char*, const char*> vendorPages[] = {
        {"N40", "竞价现场双屏同步运行演示", "/PMJSfiles/PMXC.htm"},
        {"N41", "报名选号双屏同步运行演示", "/PMJSfiles/HPSelect.htm"},
        {"N42", "异地拍卖演示", "/PMJSfiles/YiDiPM.htm"},
        {"N43", "短信群体维护演示", "/PMJSfiles/SMS.htm"},
        {"Excel3", "Excel导入拍品信息、报名信息并拍卖", "/PMJSfiles/DRPM.htm"}};
    for (const auto& [name, caption, page] : vendorPages) {
        // The path is copied into a named QString because a lambda cannot capture a structured
        // binding before C++20. Each entry thus holds its own page path after the loop ends.
        const QString relative = QLatin1String(page);
        connect(item(tutorials, name, caption, true), &QAction::triggered, this,
                [this, relative] { openVendorPage(relative); });
    }
    separator(PopHelp, "N29");
    connect(item(PopHelp, "N32", "关于本软件", true), &QAction::triggered, this, [this] { TfrmAbout::Execute(this); });
    connect(item(PopHelp, "N34", "提出意见", true), &QAction::triggered, this, &TfrmMainPM::N34Click);

    PopupMenu1 = popup(this, "PopupMenu1");
    // Page 0 connects the lot grid's items to its own handlers.
    item(PopupMenu1, "Excel1", "发送Excel", true);
    item(PopupMenu1, "N24", "打印", true);
    item(PopupMenu1, "N26", "调整拍品所属公告", true);
    // The entries must be in the menu before this call, because the page connects its handlers to
    // them.
    TabSheet1->setLotGridMenu(PopupMenu1);

    PopupMenu2 = popup(this, "PopupMenu2");
    // Both export entries start disabled, and nothing in this function enables them. The result
    // page receives the two menus together.
    item(PopupMenu2, "Excel4", "发送Excel");
    PopupMenu3 = popup(this, "PopupMenu3");
    item(PopupMenu3, "Excel5", "发送Excel");
    TabSheet7->setGridMenus(PopupMenu2, PopupMenu3);

    buildFloorMenus();

    // Pairs each top bar button with the menu it opens. The buttons are the ones buildTopBar
    // creates, and connecting one that is still null would leave its menu unreachable.
    const std::pair<QToolButton*, QMenu*> menuButtons[] = {
        {cmdBase, PopBase}, {cmsSys, PopSys}, {cmdExd, PopExd}, {cmdHelp, PopHelp}};
    for (const auto& [button, menu] : menuButtons)
        connect(button, &QToolButton::clicked, this, [this, b = button, m = menu] { popupFromButton(m, b); });
}

void TfrmMainPM::MenuItem1Click()
{
    OpenParameterDialog(this);
    // Parameters are reloaded whether or not the dialog saved.
    ReadyPara();
}

// The skin number is the one stored on the menu entry, 1 to 4. When SwitchSkin returns false, the
// look stays as it is and no message appears.
void TfrmMainPM::SkinItemClick(int skin)
{
    if (!AdminActions::SwitchSkin(this, skin))
        return;
    // The new look is loaded before the message, which tells the user that some colours change
    // only after a restart.
    loadLook();
    Prompt::information(this, QStringLiteral("部分色彩重新启动本软件后生效！"));
}

void TfrmMainPM::Excel2Click()
{
    // The path names the folder itself and not a single workbook, so the user picks the template
    // there.
    ShellOpen(Arv::appPath(QStringLiteral("BasicExcel")));
}

// The path is taken relative to the application folder, for example Help/Help.htm. No check is
// made here that the file exists.
void TfrmMainPM::openHelpFile(const QString& relative, bool inBrowser)
{
    const QString path = Arv::appPath(relative);
    if (inBrowser)
        OpenInBrowser(path);
    else
        ShellOpen(path);
}

// The argument begins with a slash, as in /PMJSfiles/SMS.htm, and Vendor::pageUrl makes the full
// address from it.
void TfrmMainPM::openVendorPage(const QString& relative)
{
    OpenInBrowser(Vendor::pageUrl(relative));
}

void TfrmMainPM::N34Click()
{
    OpenMailTo(Vendor::feedbackAddress());
}

// The floor's two menus: the extras under "打印/其他扩展" and the projection choice under
// "显示拍卖现场". The page owns the buttons; the menus live with the other popups here.
void TfrmMainPM::buildFloorMenus()
{
    // The floor page is used both as receiver and as owner of the buttons, so it has to be built
    // before the menus.
    FloorPage* floor = TabSheet2->floor();

    PopPrint = popup(this, "PopPrint");
    // The two letter entries go straight to the floor page's own slots; the window takes no part
    // in printing.
    connect(item(PopPrint, "MenuItem2", "打印成交确认书", true), &QAction::triggered, floor,
            &FloorPage::MenuItem2Click);
    connect(item(PopPrint, "MenuItem3", "打印最高报价确认书", true), &QAction::triggered, floor,
            &FloorPage::MenuItem3Click);
    separator(PopPrint, "N57");
    mnuDJS = item(PopPrint, "mnuDJS", "启用/停用倒计时", true);
    // Being checkable, the entry is toggled by Qt before triggered is emitted. mnuDJSClick
    // therefore sets the mark again from the real state of the countdown.
    mnuDJS->setCheckable(true);
    connect(mnuDJS, &QAction::triggered, this, [this] { mnuDJSClick(); });
    connect(item(PopPrint, "N56", "投影界面抓图", true), &QAction::triggered, this,
            [this] { captureProjection(m_link); });
    // QMenu::popup expects screen coordinates, hence mapToGlobal. The menu opens at the button's
    // lower edge, 6 pixels in from its left side.
    connect(floor->cmdPrintXC, &QPushButton::clicked, this,
            [this, floor] { PopPrint->popup(floor->cmdPrintXC->mapToGlobal(QPoint(6, floor->cmdPrintXC->height()))); });

    PopShowXC = popup(this, "PopShowXC");
    // This entry and the next differ only in the mode they pass; both work on the window's one
    // link.
    connect(item(PopShowXC, "N11", "显示为本地小窗口", true), &QAction::triggered, this,
            [this] { openProjection(this, m_link, ProjectionMode::SmallWindow); });
    connect(item(PopShowXC, "N12", "显示到2号大屏幕(投影)", true), &QAction::triggered, this,
            [this] { openProjection(this, m_link, ProjectionMode::Screen2); });
    connect(floor->cmdSHowXC, &QPushButton::clicked, this, [this] { cmdSHowXCClick(); });
    // The caption follows the link's signal, so it also changes when the projection is opened or
    // closed by something other than this button. The button is the context object, which drops
    // the connection when it is destroyed.
    connect(&m_link, &ProjectionLink::shownChanged, floor->cmdSHowXC, [floor](bool shown) {
        floor->cmdSHowXC->setText(shown ? QStringLiteral("隐藏拍卖现场") : QStringLiteral("显示拍卖现场"));
    });

    // The projection's windows that the floor page asks for.
    connect(floor, &FloorPage::resultsTableRequested, this, [this, floor] { requestResultsTable(floor, m_link); });
    connect(floor, &FloorPage::lotInfoRequested, this, [this, floor] { showLotInfoDialog(floor, m_link); });
}

// One button does two jobs. With a projection showing, it closes it at once; otherwise it offers
// the two display choices and leaves the opening to the chosen entry.
void TfrmMainPM::cmdSHowXCClick()
{
    FloorPage* floor = TabSheet2->floor();
    if (m_link.projectionShown()) {
        m_link.requestClose();
        // The state is cleared right after the close request, so the next click sees no projection
        // and opens the menu again.
        m_link.setProjectionShown(false);
        floor->cmdSHowXC->setText(QStringLiteral("显示拍卖现场"));
        return;
    }
    PopShowXC->popup(floor->cmdSHowXC->mapToGlobal(QPoint(0, floor->cmdSHowXC->height())));
}

// A running countdown is stopped without a question; otherwise the dialog asks for a caption and a
// target time. Both are filled by reference and used only when the dialog returns true.
void TfrmMainPM::mnuDJSClick()
{
    if (m_link.countdownActive()) {
        m_link.stopCountdown();
        mnuDJS->setChecked(false);
        return;
    }
    QString caption;
    QDateTime target;
    if (TfrmSelectTime::Execute(this, caption, target))
        m_link.startCountdown(caption, target);
    // The mark is taken from the link and not from the click. If the user cancels the dialog, Qt
    // has already ticked the entry, countdownActive() is still false, and this line removes the
    // tick.
    mnuDJS->setChecked(m_link.countdownActive());
}
