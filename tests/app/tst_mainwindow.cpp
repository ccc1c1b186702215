#include "MainWindowFixture.h"

#include "app/BackPicture.h"
#include "common/AppPaths.h"
#include "common/Clock.h"
#include "data/RowSet.h"
#include "display/FloorTypes.h"
#include "display/ProjectionLink.h"
#include "platform/CursorConfine.h"
#include "registration/TfrmRegisterEdit.h"
#include "widgets/Prompt.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void fourPagesWithTheirTitles_data();
    void fourPagesWithTheirTitles();
    void topBarButtons_data();
    void topBarButtons();
    void popupItems_data();
    void popupItems();
    void topBarButtonsSwitchPages_data();
    void topBarButtonsSwitchPages();
    void menuButtonsPopUpBelowThemselves_data();
    void menuButtonsPopUpBelowThemselves();
    void maximiseRestoreToggles();
    void closeButtonCloses();

    void formCreateStartValues();
    void readyParaAppliesParameters_data();
    void readyParaAppliesParameters();
    void parameterDialogThenReadyPara();
    void countdownSwitchAsksAfreshEachTime();
    void showButtonClosesAShownProjection();
    void selfSelectionOnTheMainWindowsLink();
    void helpAndFolderItemsHandOffToTheDesktop_data();
    void helpAndFolderItemsHandOffToTheDesktop();
    void standardEditionHidesRemoteExchange();
    void backgroundAndSkinLoadedQuietly_data();
    void backgroundAndSkinLoadedQuietly();

private:
    // Holds nothing until init() runs, because this object is constructed before QApplication
    // exists and a widget cannot be made that early.
    MainWindowFixture f;
};

void TestMainWindow::init()
{
    // Starts from the real clock; a test that compares dates sets its own time before create().
    Clock::reset();
    QVERIFY(f.prepare());
}

void TestMainWindow::cleanup()
{
    f.reset();
    // The window loads a skin into the application's style sheet, which survives reset(). Without
    // this line the "nothing" row of the skin test could see the sheet of an earlier test.
    qApp->setStyleSheet(QString());
    Clock::reset();
}

// The object names do not follow the page order: index 2 is TabSheet7 and index 3 is TabSheet3.
// The tab caption and the title on the page are separate texts and differ in each row.
void TestMainWindow::fourPagesWithTheirTitles_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("title");
    QTest::newRow("0") << 0 << "TabSheet1"
                       << "拍卖信息录入"
                       << "拍 卖 信 息 录 入";
    QTest::newRow("1") << 1 << "TabSheet2"
                       << "拍卖现场录入"
                       << "拍 卖 现 场 竞 价";
    QTest::newRow("2") << 2 << "TabSheet7"
                       << "成交结果统计"
                       << "成交结果查询统计";
    QTest::newRow("3") << 3 << "TabSheet3"
                       << "报名管理"
                       << "报名信息维护";
}

void TestMainWindow::fourPagesWithTheirTitles()
{
    QFETCH(int, index);
    QFETCH(QString, sheet);
    QFETCH(QString, tab);
    QFETCH(QString, title);
    f.create();
    auto* pages = f.find<QStackedWidget>(QStringLiteral("PageControl1"));
    QVERIFY(pages);
    QCOMPARE(pages->count(), 4);
    // A stacked widget has no tab captions of its own, so the caption is expected in the page's
    // window title.
    QWidget* page = pages->widget(index);
    QCOMPARE(page->objectName(), sheet);
    QCOMPARE(page->windowTitle(), tab);
    const QList<QLabel*> labels = page->findChildren<QLabel*>();
    // The title label is recognised by its titlePanel property and not by name, so a page can hold
    // other labels without disturbing the check.
    QVERIFY(std::any_of(labels.begin(), labels.end(),
                        [&](QLabel* l) { return l->property("titlePanel").toBool() && l->text() == title; }));
}

void TestMainWindow::topBarButtons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("cmdPMInput") << "cmdPMInput"
                                << "拍品登记"
                                << "" << true;
    QTest::newRow("SpeedButton4") << "SpeedButton4"
                                  << "现场竞价"
                                  << "" << true;
    QTest::newRow("SpeedButton5") << "SpeedButton5"
                                  << "成交结果"
                                  << "" << true;
    QTest::newRow("SpeedButton3") << "SpeedButton3"
                                  << "竞投登记"
                                  << "" << true;
    QTest::newRow("SpeedButton10") << "SpeedButton10"
                                   << "买方结算"
                                   << "" << true;
    QTest::newRow("SpeedButton11") << "SpeedButton11"
                                   << "卖方结算"
                                   << "" << true;
    QTest::newRow("cmdBase") << "cmdBase"
                             << "基本信息"
                             << "" << true;
    QTest::newRow("cmsSys") << "cmsSys"
                            << "系统管理"
                            << "" << true;
    QTest::newRow("cmdExd") << "cmdExd"
                            << "其他功能"
                            << "" << true;
    QTest::newRow("cmdHelp") << "cmdHelp"
                             << "使用教程"
                             << "" << true;
    QTest::newRow("SpeedButton8") << "SpeedButton8"
                                  << "在线升级"
                                  << "" << true;
    QTest::newRow("SpeedButton1") << "SpeedButton1"
                                  << "-"
                                  << "最小化" << true;
    QTest::newRow("SpeedButton9") << "SpeedButton9"
                                  << "+"
                                  << "最大化/还原" << true;
    QTest::newRow("SpeedButton2") << "SpeedButton2"
                                  << "X"
                                  << "关闭程序" << true;
}

void TestMainWindow::topBarButtons()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    QFETCH(bool, enabled);
    f.create();
    auto* b = f.find<QToolButton>(name);
    QVERIFY(b);
    QCOMPARE(b->text(), caption);
    QCOMPARE(b->toolTip(), hint);
    QCOMPARE(b->isEnabled(), enabled);
}

void TestMainWindow::popupItems_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("enabled");
    struct Row
    {
        const char* menu;
        const char* item;
        const char* caption;
        bool enabled;
    };
    const Row rows[] = {
        {"PopBase", "N1", "号牌基本信息", true},
        {"PopBase", "N19", "拍品提供方信息", true},
        {"PopBase", "N17", "竞买人信息", true},
        {"PopBase", "mnuEmployee", "职员信息", true},
        {"PopBase", "N18", "服务费/保险费/代扣税费(其他费)比例", true},
        {"PopBase", "N53", "外汇比例设置", true},
        {"PopBase", "N55", "分段动态竞价阶梯模板", true},
        {"PopBase", "N4", "打印文档模板管理", true},
        {"PopBase", "N5", "竞价显示模板", true},
        {"PopBase", "N3", "拍品扩展指标设置", true},
        {"PopBase", "N15", "计算参数管理", true},
        {"PopBase", "Excel2", "基本Excel模板文件", true},
        {"PopSys", "MenuItem1", "系统参数设置", true},
        {"PopSys", "N54", "设置启动图片", true},
        {"PopSys", "N45", "界面风格", true},
        {"PopSys", "N46", "沙漠", true},
        {"PopSys", "N47", "夜色", true},
        {"PopSys", "N48", "蓝天", true},
        {"PopSys", "N49", "绿草", true},
        {"PopSys", "N7", "数据备份", true},
        {"PopSys", "N8", "数据还原", true},
        {"PopSys", "N14", "系统重建", true},
        {"PopSys", "N10", "修改管理密码", true},
        {"PopSys", "N35", "异地拍卖数据获取", false},
        {"PopSys", "N37", "异地拍卖数据上传", false},
        {"PopExd", "N51", "广告循环播放", true},
        {"PopExd", "N20", "拍卖成果表", true},
        {"PopExd", "N52", "成交分项统计", true},
        {"PopExd", "N22", "邮件群发", true},
        {"PopExd", "N23", "短信群发", true},
        {"PopExd", "BMPJPG1", "BMP批量转换JPG", true},
        {"PopHelp", "N30", "系统功能介绍", true},
        {"PopHelp", "N27", "使用说明", true},
        {"PopHelp", "N28", "动画教程", true},
        {"PopHelp", "dd1", "从录入拍品—>报名—>交易—>成交管理完整视频演示", true},
        {"PopHelp", "N40", "竞价现场双屏同步运行演示", true},
        {"PopHelp", "N41", "报名选号双屏同步运行演示", true},
        {"PopHelp", "N42", "异地拍卖演示", true},
        {"PopHelp", "N43", "短信群体维护演示", true},
        {"PopHelp", "Excel3", "Excel导入拍品信息、报名信息并拍卖", true},
        {"PopHelp", "N32", "关于本软件", true},
        {"PopHelp", "N34", "提出意见", true},
        {"PopupMenu1", "Excel1", "发送Excel", true},
        {"PopupMenu1", "N24", "打印", true},
        {"PopupMenu1", "N26", "调整拍品所属公告", true},
        {"PopupMenu2", "Excel4", "发送Excel", true},
        {"PopupMenu3", "Excel5", "发送Excel", true},
        {"PopPrint", "MenuItem2", "打印成交确认书", true},
        {"PopPrint", "MenuItem3", "打印最高报价确认书", true},
        {"PopPrint", "mnuDJS", "启用/停用倒计时", true},
        {"PopPrint", "N56", "投影界面抓图", true},
        {"PopShowXC", "N11", "显示为本地小窗口", true},
        {"PopShowXC", "N12", "显示到2号大屏幕(投影)", true},
    };
    for (const Row& r : rows)
        QTest::newRow(r.item) << QString::fromLatin1(r.menu) << QString::fromLatin1(r.item)
                              << QString::fromUtf8(r.caption) << r.enabled;
}

void TestMainWindow::popupItems()
{
    QFETCH(QString, menu);
    QFETCH(QString, item);
    QFETCH(QString, caption);
    QFETCH(bool, enabled);
    f.create();
    auto* m = f.find<QMenu>(menu);
    QAction* a = f.action(item);
    QVERIFY(m);
    QVERIFY2(a, qPrintable(item));
    // A row names the menu the user opens. menuHolds() also looks into submenus, so an item may
    // sit deeper than the menu's first level.
    QVERIFY(MainWindowFixture::menuHolds(m, a));
    QCOMPARE(a->text(), caption);
    QCOMPARE(a->isEnabled(), enabled);
    // The action's data carries the skin number. The first and last skin items are checked, N46
    // with 1 and N49 with 4.
    if (item == QLatin1String("N46"))
        QCOMPARE(a->data().toInt(), 1);
    if (item == QLatin1String("N49"))
        QCOMPARE(a->data().toInt(), 4);
}

// Pages are numbered as in fourPagesWithTheirTitles(), so SpeedButton3 leads to page 3 and
// SpeedButton4 to page 1.
void TestMainWindow::topBarButtonsSwitchPages_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("page");
    QTest::newRow("拍品登记") << "cmdPMInput" << 0;
    QTest::newRow("现场竞价") << "SpeedButton4" << 1;
    QTest::newRow("成交结果") << "SpeedButton5" << 2;
    QTest::newRow("竞投登记") << "SpeedButton3" << 3;
}

void TestMainWindow::topBarButtonsSwitchPages()
{
    QFETCH(QString, button);
    QFETCH(int, page);
    f.create();
    f.window->show();
    QCOMPARE(f.window->currentPage(), 0);
    // Leave page 0 first so that every button has to move somewhere.
    const QString away = page == 3 ? QStringLiteral("SpeedButton4") : QStringLiteral("SpeedButton3");
    // Page 3 is approached from page 1 and the other pages from page 3. For cmdPMInput this means
    // going 0, 3, 0, so its click has a visible effect although the window starts on page 0.
    QTest::mouseClick(f.find<QToolButton>(away), Qt::LeftButton);
    QVERIFY(f.window->currentPage() != page);
    auto* b = f.find<QToolButton>(button);
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(f.window->currentPage(), page);
    // The buttons are checkable, and a second click on a checked button could release it; the
    // checks below make sure that the button stays down and the page stays put.
    QVERIFY(b->isChecked());
    QTest::mouseClick(b, Qt::LeftButton); // a second click stays
    QCOMPARE(f.window->currentPage(), page);
    QVERIFY(b->isChecked());
}

void TestMainWindow::menuButtonsPopUpBelowThemselves_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("menu");
    QTest::newRow("基本信息") << "cmdBase"
                              << "PopBase";
    QTest::newRow("系统管理") << "cmsSys"
                              << "PopSys";
    QTest::newRow("其他功能") << "cmdExd"
                              << "PopExd";
    QTest::newRow("使用教程") << "cmdHelp"
                              << "PopHelp";
}

// Compares the place computed by popupPosition() with the place where the menu really opens, so
// both the calculation and its use are covered.
void TestMainWindow::menuButtonsPopUpBelowThemselves()
{
    QFETCH(QString, button);
    QFETCH(QString, menu);
    f.create();
    f.window->show();
    // Global positions are reliable once the window is on the screen, so the test waits before it
    // maps the button's corner.
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    auto* b = f.find<QToolButton>(button);
    auto* m = f.find<QMenu>(menu);
    QTest::mouseClick(b, Qt::LeftButton);
    // The menu may open a little after the click, so the check is repeated while events are
    // processed.
    QTRY_VERIFY(m->isVisible());
    // One pixel below the button and flush with its left edge: a button 30 pixels high gives the
    // local point (0, 31).
    const QPoint expected = b->mapToGlobal(QPoint(0, b->height() + 1));
    QCOMPARE(TfrmMainPM::popupPosition(b), expected);
    QCOMPARE(m->pos(), expected);
    // Closes the popup so that it is not still open when cleanup() destroys the window.
    m->hide();
}

// The numbers rest on the 1280 by 800 main screen that runGuiTest() sets up; on a screen of
// another size these rectangles do not hold.
void TestMainWindow::maximiseRestoreToggles()
{
    f.create();
    f.window->show();
    auto* plus = f.find<QToolButton>(QStringLiteral("SpeedButton9"));
    // Starts as wide as the primary screen, 30 pixels short of its height.
    QCOMPARE(f.window->geometry(), QRect(0, 0, 1280, 770));
    QTest::mouseClick(plus, Qt::LeftButton);
    // The restored window is 1007 by 690 and centred on the whole screen: (1280 - 1007) / 2 is 136
    // in integer division and (800 - 690) / 2 is 55, so it lies at (136, 55).
    QCOMPARE(f.window->geometry(), QRect((1280 - 1007) / 2, (800 - 690) / 2, 1007, 690));
    QTest::mouseClick(plus, Qt::LeftButton);
    QCOMPARE(f.window->geometry(), QRect(0, 0, 1280, 770));
    // Any width other than the screen's counts as restored.
    f.window->setGeometry(10, 10, 1100, 700);
    // A width of 1100 is neither the full nor the restored one, so this click has to enlarge the
    // window and not shrink it to 1007.
    QTest::mouseClick(plus, Qt::LeftButton);
    QCOMPARE(f.window->geometry(), QRect(0, 0, 1280, 770));
}

// With the parameters of a fresh database, the close button closes the window without a message.
void TestMainWindow::closeButtonCloses()
{
    f.create();
    f.window->show();
    QTest::mouseClick(f.find<QToolButton>(QStringLiteral("SpeedButton2")), Qt::LeftButton);
    QVERIFY(!f.window->isVisible());
    QVERIFY(Prompt::shown().isEmpty());
}

void TestMainWindow::formCreateStartValues()
{
    Clock::set(QDateTime(QDate(2024, 3, 15), QTime(9, 30)));
    QVERIFY(!QDir(Arv::appPath(QStringLiteral("BasicExcel"))).exists());
    f.create();

    QCOMPARE(f.window->currentPage(), 0);
    QVERIFY(f.find<QToolButton>(QStringLiteral("cmdPMInput"))->isChecked());
    QCOMPARE(f.find<QComboBox>(QStringLiteral("cmb2580Unit"))->currentIndex(), 0);
    QCOMPARE(f.find<QComboBox>(QStringLiteral("cmbDyJJGZ"))->currentText(), QStringLiteral("不采用"));
    QCOMPARE(f.find<QDateEdit>(QStringLiteral("dtStart"))->date(), QDate(2024, 2, 14));
    QCOMPARE(f.find<QDateEdit>(QStringLiteral("dtEnd"))->date(), QDate(2024, 3, 15));
    for (const char* name : {"cmbResType", "cmbSaleStu", "cmbResType1", "cmbResStu", "cmbZGQRPrinted"}) {
        auto* c = f.find<QComboBox>(QLatin1String(name));
        QVERIFY2(c, name);
        QCOMPARE(c->currentIndex(), c->count() - 1);
        QCOMPARE(c->currentText(), QStringLiteral("全部"));
    }
    QCOMPARE(f.find<QComboBox>(QStringLiteral("cmbBZJStu"))->currentText(), QStringLiteral("未退"));
    QCOMPARE(f.find<QComboBox>(QStringLiteral("cmbBZJStu"))->currentIndex(), 0);
    for (const char* name : {"Panel11", "Panel2", "Panel5", "Panel21"})
        QVERIFY2(f.find<QWidget>(QLatin1String(name)), name);

    const FloorIdleState& s = f.window->floorState();
    const ProjectionLink& link = f.window->projectionLink();
    QCOMPARE(link.currentPubId(), -1);
    QCOMPARE(link.currentLotId(), -1);
    QVERIFY(!link.projectionShown() && !link.countdownActive());
    QVERIFY(!s.SecondScreenSet && !s.ScreenModeSet && !s.RegistrationsChanged);
    QCOMPARE(s.PaddleGridColor, 0x5AD1A4);
    QCOMPARE(f.window->updateTarget().folder, QStringLiteral("PMUpdateFiles"));

    QCOMPARE(f.window->screenRect(), QRect(0, 0, 1280, 800));
    QCOMPARE(f.window->extendedRect(), QRect(0, 0, 2304, 800));
    QCOMPARE(CursorConfinement(), QRect(0, 0, 1280, 800));
    QVERIFY(QDir(Arv::appPath(QStringLiteral("BasicExcel"))).exists());
}

void TestMainWindow::readyParaAppliesParameters_data()
{
    QTest::addColumn<int>("canUseDec");
    QTest::addColumn<int>("showHis");
    QTest::addColumn<bool>("decEnabled");
    QTest::addColumn<bool>("hisChecked");
    QTest::newRow("decrease allowed, history shown") << 1 << 1 << true << true;
    QTest::newRow("no decrease, history hidden") << 0 << 0 << false << false;
    // Just the value 1 ticks the history box, so 2 has to leave it clear; a test for non-zero
    // would fail this row.
    QTest::newRow("history value 2 is not 1") << 1 << 2 << true << false;
}

void TestMainWindow::readyParaAppliesParameters()
{
    QFETCH(int, canUseDec);
    QFETCH(int, showHis);
    QFETCH(bool, decEnabled);
    QFETCH(bool, hisChecked);
    // The parameters are written before create(), because the window applies them while it is
    // being constructed.
    QVERIFY(TestAppFolder::setPara(QStringLiteral("CanUseDec"), canUseDec));
    QVERIFY(TestAppFolder::setPara(QStringLiteral("SHowHisPubOnStart"), showHis));
    QVERIFY(TestAppFolder::setPara(QStringLiteral("EntName"), QStringLiteral("华东")));
    f.create();
    QCOMPARE(f.find<QPushButton>(QStringLiteral("cmdDec"))->isEnabled(), decEnabled);
    QCOMPARE(f.find<QCheckBox>(QStringLiteral("chkIncludeHis"))->isChecked(), hisChecked);
    QCOMPARE(f.find<QCheckBox>(QStringLiteral("chkIncludeHis"))->text(), QStringLiteral("含历史公告/批次"));
    // The title is the EntName value followed by a fixed text, and the window title and the banner
    // on the window show the same string.
    QCOMPARE(f.window->windowTitle(), QStringLiteral("华东拍卖管理系统"));
    QCOMPARE(f.find<QLabel>(QStringLiteral("TitleBanner"))->text(), QStringLiteral("华东拍卖管理系统"));

    // A later change shows at the next ReadyPara; an unreadable TPara keeps what was shown.
    QVERIFY(TestAppFolder::setPara(QStringLiteral("EntName"), QStringLiteral("西湖")));
    // Writing to TPara does not change the window by itself; the new name appears after this call,
    // also in the application's display name.
    f.window->ReadyPara();
    QCOMPARE(f.window->windowTitle(), QStringLiteral("西湖拍卖管理系统"));
    QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("西湖拍卖管理系统"));
    // Dropping the table makes the next read fail. It comes last because the database is of no use
    // afterwards; init() builds a new one for the next row.
    QVERIFY(Db::exec(QStringLiteral("DROP TABLE TPara")));
    f.window->ReadyPara();
    QCOMPARE(f.find<QLabel>(QStringLiteral("TitleBanner"))->text(), QStringLiteral("西湖拍卖管理系统"));
}

// The name is changed directly in TPara before the dialog opens, and the dialog is then rejected.
// The new title can therefore come only from the reload that follows the dialog.
void TestMainWindow::parameterDialogThenReadyPara()
{
    f.create();
    f.window->show();
    QVERIFY(TestAppFolder::setPara(QStringLiteral("EntName"), QStringLiteral("滨江")));
    // Whatever the dialog does, closing it reloads the parameters.
    QTimer closer;
    connect(&closer, &QTimer::timeout, &closer, [] {
        // Ticks that arrive while no modal dialog is open find no widget and do nothing.
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            d->reject();
    });
    // trigger() does not return while the dialog is open, so the timer has to be running
    // beforehand; it then fires in the dialog's event loop.
    closer.start(20);
    f.action(QStringLiteral("MenuItem1"))->trigger();
    closer.stop();
    QCOMPARE(f.window->windowTitle(), QStringLiteral("滨江拍卖管理系统"));
}

void TestMainWindow::countdownSwitchAsksAfreshEachTime()
{
    Clock::set(QDateTime(QDate(2024, 3, 15), QTime(8, 0)));
    f.create();
    f.window->show();
    QAction* djs = f.action(QStringLiteral("mnuDJS"));
    const ProjectionLink& link = f.window->projectionLink();

    // Cancelled: nothing runs, no check mark.
    QTimer driver;
    QString caption = QStringLiteral("倒计时");
    bool accept = false;
    connect(&driver, &QTimer::timeout, &driver, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d)
            return;
        if (!accept) {
            d->reject();
            return;
        }
        d->findChild<QComboBox*>(QStringLiteral("cmbCaption"))->setEditText(caption);
        d->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    });
    driver.start(20);
    djs->trigger();
    QVERIFY(!link.countdownActive());
    QVERIFY(!djs->isChecked());

    accept = true;
    djs->trigger();
    QVERIFY(link.countdownActive());
    QVERIFY(djs->isChecked());
    QCOMPARE(link.countdownCaption(), QStringLiteral("倒计时"));
    QCOMPARE(link.countdownTarget(), QDateTime(QDate(2024, 3, 15), QTime(9, 0)));

    // Off, then on again asks for a new caption and target.
    djs->trigger();
    QVERIFY(!link.countdownActive());
    QVERIFY(!djs->isChecked());
    caption = QStringLiteral("拍卖会开始倒计时");
    djs->trigger();
    driver.stop();
    QVERIFY(link.countdownActive());
    QCOMPARE(link.countdownCaption(), QStringLiteral("拍卖会开始倒计时"));
}

void TestMainWindow::showButtonClosesAShownProjection()
{
    f.create();
    f.window->show();
    auto* button = f.find<QPushButton>(QStringLiteral("cmdSHowXC"));
    QCOMPARE(button->text(), QStringLiteral("显示拍卖现场"));
    ProjectionLink& link = f.window->projectionLink();
    link.setProjectionShown(true); // as an open window reports itself
    QCOMPARE(button->text(), QStringLiteral("隐藏拍卖现场"));
    QSignalSpy closing(&link, &ProjectionLink::closeRequested);
    button->click();
    QCOMPARE(closing.size(), 1);
    QVERIFY(!link.projectionShown());
    QCOMPARE(button->text(), QStringLiteral("显示拍卖现场"));
}

void TestMainWindow::selfSelectionOnTheMainWindowsLink()
{
    f.create();
    Db::exec(QStringLiteral("Insert into TPubMain (PubCode) values ('P-1')"));
    QVariant reg;
    QVERIFY(Db::exec(QStringLiteral("Insert into TRegisterMain (PubID, PubNo, AllPP) values "
                                    "((Select max(ID) from TPubMain), 'P-1', 1)"),
                     {}, nullptr, &reg));
    QPointer<TfrmRegisterEdit> editor = TfrmRegisterEdit::EditRegistration(nullptr, reg.toLongLong());
    QVERIFY(editor);
    QVERIFY(editor->cmdSelfSelect->isEnabled());
    editor->cmdSelfSelect->click();
    QVERIFY(f.window->projectionLink().selfSelectionShown());
    QPointer<QWidget> screen;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmAutoSelectHP"))
            screen = w;
    QVERIFY(screen);
    // The screen goes with the main window; the editor left behind opens nothing more.
    f.window.reset();
    QTRY_VERIFY(screen.isNull());
    editor->cmdSelfSelect->click();
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY(w->objectName() != QLatin1String("frmAutoSelectHP"));
    delete editor.data();
}

void TestMainWindow::helpAndFolderItemsHandOffToTheDesktop_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("target"); // "@" stands for the application folder
    // The column holds the enum as an int, and the recorded action is cast in the same way before
    // the two are compared.
    const int open = int(Shell::Action::Open);
    const int browser = int(Shell::Action::Browser);
    const int mail = int(Shell::Action::Mail);
    QTest::newRow("Excel2") << "Excel2" << open << "@BasicExcel";
    QTest::newRow("N30") << "N30" << open << "@Help/Produce.doc";
    QTest::newRow("N27") << "N27" << browser << "@Help/Help.htm";
    QTest::newRow("dd1") << "dd1" << browser << "@Help/PMLC.htm";
    // For the online pages the target is the Site value from the ini file followed by a fixed
    // path, while N34 takes the Feedback value.
    QTest::newRow("N40") << "N40" << browser << "http://vendor.example/PMJSfiles/PMXC.htm";
    QTest::newRow("N41") << "N41" << browser << "http://vendor.example/PMJSfiles/HPSelect.htm";
    QTest::newRow("N42") << "N42" << browser << "http://vendor.example/PMJSfiles/YiDiPM.htm";
    QTest::newRow("N43") << "N43" << browser << "http://vendor.example/PMJSfiles/SMS.htm";
    QTest::newRow("Excel3") << "Excel3" << browser << "http://vendor.example/PMJSfiles/DRPM.htm";
    QTest::newRow("N34") << "N34" << mail << "kefu@vendor.example";
}

void TestMainWindow::helpAndFolderItemsHandOffToTheDesktop()
{
    QFETCH(QString, item);
    QFETCH(int, action);
    QFETCH(QString, target);
    // Written before create(), so the file is there however early the window reads it.
    QVERIFY(f.folder->writeFile(QStringLiteral("Arvellin.ini"),
                                "[Vendor]\nSite=http://vendor.example/\nFeedback=kefu@vendor.example\n"));
    f.create();
    // Set up after create(), so the recorder holds just what the menu item hands over. It leaves
    // scope before cleanup() runs, which puts the earlier hook back.
    ShellCapture capture;
    f.action(item)->trigger();
    QCOMPARE(capture.requests.size(), 1);
    QCOMPARE(int(capture.requests[0].action), action);
    // The folder is put in here and not in the data function, because Qt Test collects the rows
    // before init() makes the temporary folder. "@Help/Help.htm" becomes Help/Help.htm inside the
    // current application folder.
    if (target.startsWith(QLatin1Char('@')))
        target = Arv::appPath(target.mid(1));
    QCOMPARE(capture.requests[0].target, target);
    QVERIFY(Prompt::shown().isEmpty());
}

// These expectations belong to a build in which isRemoteSiteEdition() is false. A hidden action
// stays in its menu, which is why popupItems() can still find N35 and N37.
void TestMainWindow::standardEditionHidesRemoteExchange()
{
    f.create();
    for (const char* hidden : {"N35", "N36", "N37"})
        QVERIFY2(!f.action(QLatin1String(hidden))->isVisible(), hidden);
    for (const char* shown : {"N7", "N8", "N9", "N10", "N13", "N14", "N21", "N22", "N23"})
        QVERIFY2(f.action(QLatin1String(shown))->isVisible(), shown);
    f.window->show();
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    // isHidden() looks at the panel's own flag. isVisible() would be false for a panel on a page
    // that is not in front, even though nobody hid it.
    for (const char* panel : {"Panel2", "Panel5", "Panel21"})
        QVERIFY2(!f.find<QWidget>(QLatin1String(panel))->isHidden(), panel);
}

// The validPicture column is also the expected result of hasPicture(). The last row pairs a broken
// picture with a skin, so a failed picture must neither stop the skin from loading nor bring up a
// message.
void TestMainWindow::backgroundAndSkinLoadedQuietly_data()
{
    QTest::addColumn<QString>("backFile");
    QTest::addColumn<bool>("validPicture");
    QTest::addColumn<bool>("withSkin");
    QTest::newRow("nothing") << "" << false << false;
    QTest::newRow("picture and skin") << "Img/MainBack.bmp" << true << true;
    // Where file names are case-sensitive, IMG and Img are two different folders, and the picture
    // has to be found under either spelling.
    QTest::newRow("folder spelled IMG") << "IMG/MainBack.bmp" << true << false;
    QTest::newRow("broken picture") << "Img/MainBack.bmp" << false << true;
}

void TestMainWindow::backgroundAndSkinLoadedQuietly()
{
    QFETCH(QString, backFile);
    QFETCH(bool, validPicture);
    QFETCH(bool, withSkin);
    if (!backFile.isEmpty()) {
        QByteArray bytes = "not a picture";
        if (validPicture) {
            QImage img(64, 32, QImage::Format_RGB32);
            img.fill(Qt::darkBlue);
            QBuffer buf(&bytes);
            // The placeholder text is dropped before the buffer is opened, because a byte array
            // must not be changed directly while a QBuffer has it open.
            bytes.clear();
            buf.open(QIODevice::WriteOnly);
            QVERIFY(img.save(&buf, "BMP"));
        }
        QVERIFY(f.folder->writeFile(backFile, bytes));
    }
    const QByteArray skin = "QMenu { background: #fafafa; }";
    if (withSkin)
        QVERIFY(f.folder->writeFile(QStringLiteral("Img/Skin.Skn"), skin));

    f.create();
    QCOMPARE(f.find<BackPicture>(QStringLiteral("ImageBack"))->hasPicture(), validPicture);
    // An exact comparison: without a skin file the application's sheet must be empty, which relies
    // on cleanup() having cleared it after the previous row.
    QCOMPARE(qApp->styleSheet(), withSkin ? QString::fromUtf8(skin) : QString());
    QVERIFY(Prompt::shown().isEmpty());
    // The window buttons keep their own look under any skin.
    for (const char* name : {"SpeedButton1", "SpeedButton9", "SpeedButton2"})
        QVERIFY2(!f.find<QToolButton>(QLatin1String(name))->styleSheet().isEmpty(), name);
}

// Expands to main(), so this file becomes a program of its own. The moc file below is included
// because the Q_OBJECT class is defined in a source file and not in a header.
ARV_GUI_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
