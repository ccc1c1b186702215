// The floor page driven through its components: choosing the announcement, preparing and starting
// lots, taking bids by mouse and keyboard, hammer, no-sale, re-auction and the bid records.

#include "../support/FloorPageDriver.h"
#include "../support/FloorTestData.h"
#include "../support/FreshAppFolder.h"
#include "../support/ModalDriver.h"
#include "common/AnsiText.h"
#include "common/Clock.h"
#include "display/DisplayUpdate.h"
#include "display/ProjectionLink.h"
#include "floor/FloorPage.h"
#include "widgets/TfrmInputAFloat.h"
#include "widgets/DataGrid.h"
#include "widgets/Prompt.h"
#include "widgets/RowSetModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace FloorData;

namespace {

// Looks the cell up by field name through the model, so expectations survive a change of column
// order. It returns the display text, for example 已成交 for a sold lot, not the raw stored value.
QString gridText(DataGrid* grid, int row, const QString& field)
{
    return grid->model()->displayText(row, grid->model()->columnOf(field));
}

} // namespace

// Qt Test runs init() before and cleanup() after each slot, and once per row for the data-driven
// one, so every test starts from the same seeded lots and paddles and a newly built page. The
// tests act through the page's widgets and handlers, then check the outcome in up to four places:
// the widgets, the sale tables, the recorded prompts and the display update written for the room.
class TestFloorPage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void choosingAnnouncementPreparesFirstLot();
    void lotStatesAndPaddleGrid_data();
    void lotStatesAndPaddleGrid();
    void startShowsRunningLot();
    void bidByGridClickAndEnter();
    void keyboardStepsOnlyWhileShown();
    void refusedBidKeepsInput();
    void priceBeyondTheMoneyRange();
    void decreaseAnnouncesNewStartPrice();
    void ladderChoiceDrivesNextPrice();
    void hammerWritesResultAndDisplay();
    void hammerBelowReserveAsks();
    void noSaleThenReauction();
    void bidRecordButtons();
    void findAndNext();
    void startPriceCorrectionKeepsItsPlaces();
    void grabRunningFloor();

private:
    void start();
    void bid(const QString& paddle, const QString& price);
    // Consumes the pending display update, so tests also call it just to drop earlier output
    // before the action they want to observe.
    DisplayUpdateRead readUpdate();

    std::unique_ptr<FreshAppFolder> m_app;
    std::unique_ptr<ProjectionLink> m_link; // what the room is told
    std::unique_ptr<QWidget> m_host;
    // Owned by m_host through the Qt parent, so it dangles once the host is gone; cleanup()
    // therefore sets it back to null.
    FloorPage* m_page = nullptr;
    qint64 m_pub = -1;
    // Lot IDs in the order init() adds them, so the index equals the row in DBGridEh4: 0 and 1
    // wait, 2 is sold, 3 is withdrawn.
    QList<qint64> m_lots;
};

void TestFloorPage::initTestCase()
{
    // Prompts are recorded and take queued answers instead of opening a message box, which would
    // block an unattended run.
    Prompt::setNonInteractive(true);
}

void TestFloorPage::init()
{
    // The pinned date ends up in the display update; hammerWritesResultAndDisplay() expects
    // 2024年03月15日.
    Clock::set(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    // Recorded prompts outlive a single test, and several tests assert that none were shown, so
    // the record has to start empty.
    Prompt::clear();
    m_app = std::make_unique<FreshAppFolder>();
    QVERIFY(m_app->ok);
    QVERIFY(setPara(QStringLiteral("EntName"), QStringLiteral("华东拍卖有限公司")));
    m_pub = addPub(QStringLiteral("HZ-01"), QStringLiteral("2024春季艺术品拍卖公告"));
    // Start price and step are given in 万元 whatever unit the lot is shown in: 1.0 and 0.05 make
    // the first lot start at 10,000 yuan with steps of 500. The second lot has 0 as its unit flag
    // and is shown in 万元. The trailing 1 and 3 put the third and fourth lots in the sold and
    // withdrawn states.
    m_lots = {addLot(m_pub, {1, QStringLiteral("L001"), QStringLiteral("张大千山水立轴"), 1, 0, 1, 1.0, 0.05}),
              addLot(m_pub, {2, QStringLiteral("L002"), QStringLiteral("清乾隆青花瓷瓶"), 0, 0, 1, 52, 2}),
              addLot(m_pub, {3, QStringLiteral("L003"), QStringLiteral("翡翠手镯"), 1, 0, 1, 2, 0.1, 1}),
              addLot(m_pub, {4, QStringLiteral("L004"), QStringLiteral("红木书桌"), 1, 0, 1, 0.5, 0.05, 3})};
    QList<int> paddles;
    for (int p = 1; p <= 12; ++p)
        paddles << p;
    // Twelve paddles exist, but 1 to 10 are registered for the whole announcement, 11 for the
    // second lot alone and 12 not at all. So the first lot offers 10 paddles, the second 11, and
    // paddle 12 serves as the known but unregistered one.
    addPaddles(paddles);
    for (int p = 1; p <= 10; ++p)
        registerPaddle(m_pub, p, addBuyer(QStringLiteral("竞买人") + QString::number(p)), true);
    registerPaddle(m_pub, 11, -1, false, {m_lots[1]});

    m_link = std::make_unique<ProjectionLink>();
    // The page sits inside a separate window so that a test can hide the page while the window
    // stays up, as keyboardStepsOnlyWhileShown() does.
    m_host = std::make_unique<QWidget>();
    auto* lay = new QVBoxLayout(m_host.get());
    lay->setContentsMargins(0, 0, 0, 0);
    m_page = new FloorPage(*m_link, m_host.get());
    lay->addWidget(m_page);
    m_host->resize(1280, 760);
    m_host->show();
    // Focus checks need an active window: QApplication::focusWidget() returns null while no window
    // of the application has the keyboard focus.
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
    m_host->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_host.get()));
    // Comes last because it loads the lots and paddles added above and makes the first lot
    // current.
    m_page->choosePub(m_pub, QStringLiteral("HZ-01"), QStringLiteral("2024春季艺术品拍卖公告"));
}

void TestFloorPage::cleanup()
{
    // Teardown runs against the order of construction: the host takes the page with it, then the
    // link the page was built on goes, then the application folder underneath both.
    m_host.reset();
    m_page = nullptr;
    m_link.reset();
    m_app.reset();
    Clock::reset();
}

void TestFloorPage::start()
{
    FloorDriver::start(m_page);
}

void TestFloorPage::bid(const QString& paddle, const QString& price)
{
    FloorDriver::bid(m_page, paddle, price);
}

DisplayUpdateRead TestFloorPage::readUpdate()
{
    // The files are removed after reading, so the next call sees only what was written in between.
    // The result of the read is not checked here; callers judge the returned fields.
    DisplayUpdateRead read;
    readDisplayUpdate(displayWorkFolder(), read);
    removeDisplayUpdate(displayWorkFolder());
    return read;
}

void TestFloorPage::choosingAnnouncementPreparesFirstLot()
{
    FloorPage* p = m_page;
    // The link must follow the page's choice of announcement and lot, since it is what tells the
    // room.
    QCOMPARE(m_link->currentPubId(), m_pub);
    QCOMPARE(m_link->currentLotId(), m_lots[0]);
    QCOMPARE(p->EditPubNo->text(), QStringLiteral("HZ-01"));
    QCOMPARE(p->EditAddress->currentText(), QStringLiteral("一号拍卖厅"));
    // The count covers the sold and withdrawn lots as well, hence 4 although two are still
    // waiting.
    QCOMPARE(p->Panel9->text(), QStringLiteral("该宗交易将对编号为 [HZ-01] 共 4 宗拍品进行拍卖"));
    QCOMPARE(p->DBGridEh4->rowCount(), 4);
    QCOMPARE(gridText(p->DBGridEh4, 2, QStringLiteral("SaleStu")), QStringLiteral("已成交"));
    QCOMPARE(gridText(p->DBGridEh4, 1, QStringLiteral("MoneyUnit")), QStringLiteral("万元"));
    QCOMPARE(p->GridJD->rowCount(), 4);
    QCOMPARE(p->GridJD->item(3, 1)->text(), QStringLiteral("红木书桌"));
    // This list holds all twelve paddles, while cmbHP below holds the ten that may bid on the
    // current lot.
    QCOMPARE(p->ListAllHP->count(), 12);
    QCOMPARE(p->cmbDyJJGZ->currentText(), QStringLiteral("不采用"));

    // The first lot: a yuan lot starting at 10,000 with 500 steps.
    QCOMPARE(p->lblUnit->text(), QStringLiteral("元"));
    // Before any bid the proposal is start price plus step: 10,000 + 500 = 10,500.
    QCOMPARE(p->EditNext->text(), QStringLiteral("10500.00"));
    QCOMPARE(p->EditStep->text(), QStringLiteral("500.00"));
    QCOMPARE(p->EditMoneyStart->text(), QStringLiteral("10000.0000"));
    QCOMPARE(p->cmbHP->count(), 10);
    QCOMPARE(p->cmbHP->currentText(), QStringLiteral("1"));
    // The bidding panels, the hammer and the no-sale button stay out of reach until the lot is
    // started.
    QVERIFY(p->Panel11->isHidden() && p->Panel10->isHidden());
    QVERIFY(!p->cmdCJ->isEnabled() && !p->cmdLowPrice->isEnabled());
    QVERIFY(p->chk2580->isChecked() && p->chkPMStartTotal->isChecked());
}

void TestFloorPage::lotStatesAndPaddleGrid_data()
{
    QTest::addColumn<int>("lot");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("startEnabled");
    QTest::addColumn<bool>("reauction");
    // Side of the square paddle grid, the smallest that holds all paddles: 3 x 3 has 9 cells, too
    // few for 10 or 11, so both counts give 4.
    QTest::addColumn<int>("side");
    QTest::addColumn<QString>("unit");
    // Plain literals work for the QString columns because QTestData converts a const char* to
    // QString when it is streamed in.
    QTest::newRow("waiting, 10 paddles") << 0 << "启动交易" << true << false << 4 << "元";
    QTest::newRow("waiting 10,000-yuan lot, 11 paddles") << 1 << "启动交易" << true << false << 4 << "万元";
    QTest::newRow("sold") << 2 << "已交易完成" << false << true << 4 << "元";
    QTest::newRow("withdrawn") << 3 << "已撤消拍卖" << false << false << 4 << "元";
}

void TestFloorPage::lotStatesAndPaddleGrid()
{
    QFETCH(int, lot);
    QFETCH(QString, caption);
    QFETCH(bool, startEnabled);
    QFETCH(bool, reauction);
    QFETCH(int, side);
    QFETCH(QString, unit);
    // Changing the grid row is the action under test; the page has to bring the link, buttons,
    // paddle grid and unit labels in line with the new lot.
    QVERIFY(m_page->DBGridEh4->setCurrentRow(lot));
    QCOMPARE(m_link->currentLotId(), m_lots[lot]);
    QCOMPARE(m_page->cmdStart->text(), caption);
    QCOMPARE(m_page->cmdStart->isEnabled(), startEnabled);
    QVERIFY(m_page->cmdStart->isVisible());
    QCOMPARE(m_page->cmdLPHCP->isEnabled(), reauction);
    // Only waiting lots, rows 0 and 1, allow their start price to be corrected.
    QCOMPARE(m_page->cmdEditStartPrice->isEnabled(), lot < 2);
    QCOMPARE(m_page->GridHP->rowCount(), side);
    QCOMPARE(m_page->GridHP->columnCount(), side);
    QCOMPARE(m_page->lblUnit2->text(), unit);
    // Paddles fill the grid row by row in the order of the paddle box.
    QCOMPARE(m_page->GridHP->item(0, 1)->text(), m_page->cmbHP->itemText(1));
    // With a side of 4, the first cell of the second row is paddle index 4, the fifth entry of the
    // box.
    QCOMPARE(m_page->GridHP->item(1, 0)->text(), m_page->cmbHP->itemText(side));
}

void TestFloorPage::startShowsRunningLot()
{
    // No registered paddles: one empty cell.
    const qint64 bare = addLot(m_pub, {5, QStringLiteral("L005"), QStringLiteral("空白"), 1});
    // Registrations are deleted behind the page's back, so the announcement is chosen again to
    // reload them.
    Db::exec(QStringLiteral("delete from TRegisterMain"));
    m_page->choosePub(m_pub, QStringLiteral("HZ-01"), QStringLiteral("2024春季艺术品拍卖公告"));
    // Found by ID rather than by row number, so the check does not depend on where the added lot
    // is sorted.
    QVERIFY(m_page->DBGridEh4->locate(QStringLiteral("ID"), bare));
    QCOMPARE(m_page->GridHP->rowCount(), 1);
    QCOMPARE(m_page->GridHP->columnCount(), 1);
    QCOMPARE(m_page->cmbHP->count(), 0);

    // The first lot has no registered paddles now either, which shows that starting does not
    // depend on them.
    QVERIFY(m_page->DBGridEh4->setCurrentRow(0));
    start();
    QVERIFY(Prompt::shown().isEmpty());
    QVERIFY(m_page->Panel11->isVisible() && m_page->Panel10->isVisible());
    QVERIFY(m_page->cmdStart->isHidden());
    QCOMPARE(m_page->EditPrice->text(), QStringLiteral("10000.00"));
    QVERIFY(m_page->cmdLowPrice->isEnabled());
    QVERIFY(!m_page->cmdCJ->isEnabled());
    // With 千 the 2580 ladder works on the thousands digit, which later tests rely on for prices
    // such as 12,000 and 15,000.
    QCOMPARE(m_page->cmb2580Unit->currentText(), QStringLiteral("千"));
    const DisplayUpdateRead u = readUpdate();
    // Model 3 goes with the start price on display; a reduced start price uses it too, while the
    // hammer sends 4 and a no-sale 5.
    QCOMPARE(u.modelId, qint64(3));
    QCOMPARE(u.lotId, m_lots[0]);
    QVERIFY(u.lines.contains(QStringLiteral("[<起拍价>]=10,000")));
    QCOMPARE(m_link->progressLines().first(), QStringLiteral("第1宗 拍卖中  张大千山水立轴"));
}

void TestFloorPage::bidByGridClickAndEnter()
{
    start();
    // Drops the update written by starting, so the read further down sees the one from the bid.
    readUpdate();
    // Paddle 2 from the grid takes the proposed price.
    const QRect cell = m_page->GridHP->visualItemRect(m_page->GridHP->item(0, 1));
    // visualItemRect() gives viewport coordinates, so the click has to go to the viewport and not
    // to the table widget itself.
    QTest::mouseClick(m_page->GridHP->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(m_page->cmbHP->currentText(), QStringLiteral("2"));
    QCOMPARE(m_page->EditPrice->text(), QStringLiteral("10500.00"));
    // Focus must land in the price field, because the Enter that follows is what submits the bid.
    QCOMPARE(QApplication::focusWidget(), m_page->EditPrice);
    QTest::keyClick(m_page->EditPrice, Qt::Key_Return);

    QVERIFY(Prompt::shown().isEmpty());
    // Totals are stored in 万元, so 10,500 yuan becomes 1.05.
    QCOMPARE(count(QStringLiteral("select count(*) from TSaleDetailed where HPCode=2 and Total=1.05")), qint64(1));
    QCOMPARE(m_page->EditPrice->text(), QString());
    // The thousands digit moves from 0 to 2 and the 500 below it is kept: 10,500 gives 12,500.
    QCOMPARE(m_page->EditNext->text(), QStringLiteral("12500.00")); // 2580 on the thousands
    QVERIFY(m_page->cmdCJ->isEnabled());
    QCOMPARE(m_page->DBGridEh5->rowCount(), 1);
    QCOMPARE(gridText(m_page->DBGridEh5, 0, QStringLiteral("Total")), QStringLiteral("1.0500"));
    const DisplayUpdateRead u = readUpdate();
    QVERIFY(u.lines.contains(QStringLiteral("[<号牌>]=2")));
    QVERIFY(u.lines.contains(QStringLiteral("[<总价>]=10,500")));

    // The proposed price is taken once per bid.
    QTest::mouseClick(m_page->GridHP->viewport(), Qt::LeftButton, {}, cell.center());
    // The accepted bid emptied the field and made a new proposal available, so this click fills in
    // 12,500.
    QCOMPARE(m_page->EditPrice->text(), QStringLiteral("12500.00"));
    m_page->EditPrice->setText(QStringLiteral("13000"));
    // The proposal is used up by now, so a further click leaves the typed 13,000 alone instead of
    // overwriting it.
    QTest::mouseClick(m_page->GridHP->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(m_page->EditPrice->text(), QStringLiteral("13000"));
}

void TestFloorPage::keyboardStepsOnlyWhileShown()
{
    start();
    bid(QStringLiteral("1"), QStringLiteral("10000"));
    QCOMPARE(m_page->EditNext->text(), QStringLiteral("12000.00"));

    // Enter in the paddle box moves on to the price; space takes the proposed price, then steps.
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers mods = {}) {
        // The receiver is looked up at each press, so the keys follow the focus as the page moves
        // it.
        QTest::keyClick(QApplication::focusWidget(), key, mods);
    };
    m_page->cmbHP->setFocus();
    press(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), m_page->EditPrice);
    // Here the field is empty, so space fills in the proposal of 12,000 rather than stepping
    // beyond it.
    press(Qt::Key_Space);
    QCOMPARE(m_page->EditPrice->text(), QStringLiteral("12000.00"));
    press(Qt::Key_Plus, Qt::KeypadModifier);
    QCOMPARE(m_page->EditPrice->text(), QStringLiteral("15000.00"));
    // The equals key steps up just like the keypad plus, so that a main keyboard works without
    // Shift: 15,000 to 18,000.
    press(Qt::Key_Equal);
    QCOMPARE(m_page->EditPrice->text(), QStringLiteral("18000.00"));
    press(Qt::Key_Minus);
    QCOMPARE(m_page->EditPrice->text(), QStringLiteral("15000.00"));

    // Keys typed elsewhere in the window still step, and reach their field.
    m_page->EditJDR->setFocus();
    press(Qt::Key_Minus);
    QCOMPARE(m_page->EditPrice->text(), QStringLiteral("12000.00"));
    // The minus sign arriving in the box proves that the page watches the key without swallowing
    // it.
    QCOMPARE(m_page->EditJDR->currentText(), QStringLiteral("-"));

    // Another page in front: no key preview.
    m_page->hide();
    // Sent to the window itself, since the hidden page can no longer hold the focus.
    QTest::keyClick(m_host.get(), Qt::Key_Plus, Qt::KeypadModifier);
    QCOMPARE(m_page->EditPrice->text(), QStringLiteral("12000.00"));
}

void TestFloorPage::refusedBidKeepsInput()
{
    start();
    bid(QStringLiteral("12"), QStringLiteral("20000")); // in THP, not registered
    QCOMPARE(Prompt::lastText(), QStringLiteral("请输入正确的竞价牌号，输入的牌号不在对应拍品报名人之列！"));
    // Both fields keep what was typed, so the operator can correct a refused bid instead of
    // entering it again.
    QCOMPARE(m_page->cmbHP->currentText(), QStringLiteral("12"));
    QCOMPARE(m_page->EditPrice->text(), QStringLiteral("20000"));
    QCOMPARE(count(QStringLiteral("select count(*) from TSaleDetailed")), qint64(0));
    Prompt::clear();
    bid(QStringLiteral(" 3 "), QStringLiteral("10000")); // trimmed; the first bid may equal the start price
    QVERIFY(Prompt::shown().isEmpty());
    // The same price again is refused: only the first bid may equal the start price, later ones
    // must exceed the last bid of 10,000.
    bid(QStringLiteral("3"), QStringLiteral("10000"));
    QCOMPARE(Prompt::lastText(), QStringLiteral("输入价格错误！本次交易上次拍卖价是 10000.00元！"));
    QCOMPARE(m_page->EditPrice->text(), QStringLiteral("10000"));
    QCOMPARE(count(QStringLiteral("select count(*) from TSaleDetailed")), qint64(1));
}

// The largest figure the price field takes, in 万元, is more than the money type holds: every price
// button says so and nothing is stored or stepped.
void TestFloorPage::priceBeyondTheMoneyRange()
{
    QVERIFY(setPara(QStringLiteral("CanUseDec"), 1));
    QVERIFY(m_page->DBGridEh4->setCurrentRow(1)); // the 10,000-yuan lot
    start();
    const QString huge = QStringLiteral("99999999999.9999");
    // Each entry is one way of acting on the price field. The lambda holds huge by reference,
    // which is fine because the string lives until the end of the function.
    const std::function<void()> presses[] = {[this, &huge] { bid(QStringLiteral("11"), huge); },
                                             [this] { m_page->sbAddClick(); }, [this] { m_page->sbSEPARATORClick(); },
                                             [this] { m_page->cmdDecClick(); }};
    for (const auto& press : presses) {
        Prompt::clear();
        // Set afresh in every round, so that one handler changing the text could not hide a
        // failure in the next.
        m_page->EditPrice->setText(huge);
        press();
        QCOMPARE(Prompt::lastText(), PriceOutOfRangeMessage());
        QCOMPARE(m_page->EditPrice->text(), huge);
        // Asks the page, not the application, for its focus widget: the widget's own record of its
        // focused child does not depend on the window being active.
        QCOMPARE(m_page->focusWidget(), m_page->EditPrice);
    }
    QCOMPARE(count(QStringLiteral("select count(*) from TSaleDetailed")), qint64(0));
    Prompt::clear();
    // An ordinary bid of 60 万元, above the start of 52, must still go through after the refusals.
    bid(QStringLiteral("11"), QStringLiteral("60"));
    QVERIFY(Prompt::shown().isEmpty());
    QCOMPARE(m_page->session().lastBidPrice(), Money::wanOrZero(60));
}

void TestFloorPage::decreaseAnnouncesNewStartPrice()
{
    QVERIFY(setPara(QStringLiteral("CanUseDec"), 1));
    start();
    bid(QStringLiteral("1"), QStringLiteral("10000"));
    // Drops the updates from starting and from the bid, leaving the folder empty for the decrease.
    readUpdate();
    // Hidden by hand so that its reappearance can only come from the decrease.
    m_page->Panel10->hide();
    m_page->EditPrice->setText(QStringLiteral("12000"));
    m_page->cmdDecClick();
    // One ladder step down from 12,000 is 10,000, which is still allowed because it equals the
    // last bid without falling below it.
    QCOMPARE(m_page->EditPrice->text(), QStringLiteral("10000.00"));
    QVERIFY(m_page->Panel10->isVisible());
    const DisplayUpdateRead u = readUpdate();
    QCOMPARE(u.modelId, qint64(3));
    QVERIFY(u.lines.contains(QStringLiteral("[<起始价>]=10,000")));
    QVERIFY(u.lines.contains(QStringLiteral("[<号牌>]=1"))); // the latest bid stays the current one
    // The next ladder price down would fall below the last bid: nothing happens.
    m_page->cmdDecClick();
    QCOMPARE(m_page->EditPrice->text(), QStringLiteral("10000.00"));
    // The earlier readUpdate() removed the files, so a missing ModelID.txt shows that the refused
    // decrease wrote nothing.
    QVERIFY(!QFile::exists(displayWorkFolder() + QStringLiteral("ModelID.txt")));
    // Lowering the price is not a bid, so the single bid record remains the only one.
    QCOMPARE(count(QStringLiteral("select count(*) from TSaleDetailed")), qint64(1));
}

void TestFloorPage::ladderChoiceDrivesNextPrice()
{
    // Below 10,000 yuan the 2580 ladder, from there equal steps of 2,000 yuan.
    const qint64 ladder = insert(QStringLiteral("insert into TDTJJJTMain (JTName) values ('大额阶梯')"), {});
    // The range limits are in 万元 while JTStep is in yuan: MaxMoney 1 ends the first range at
    // 10,000 yuan, and the second steps by 2,000. JTStyle 0 selects the 2580 ladder, 1 equal
    // steps.
    insert(QStringLiteral("insert into TDTJJJT (MainID, MinMoney, MaxMoney, JTStyle, JTStep) values (?, 0, 1, 0, 0)"),
           {ladder});
    insert(QStringLiteral("insert into TDTJJJT (MainID, MinMoney, MaxMoney, JTStyle, JTStep) values "
                          "(?, 1, 1000000000, 1, 2000)"),
           {ladder});
    // Chosen again so that the ladder box picks up the new rows; index 0 stays 不采用.
    m_page->choosePub(m_pub, QStringLiteral("HZ-01"), QStringLiteral("2024春季艺术品拍卖公告"));
    QCOMPARE(m_page->cmbDyJJGZ->itemText(1), QStringLiteral("大额阶梯"));
    m_page->cmbDyJJGZ->setCurrentIndex(1);
    // Setting the index from code is not a user's click, so the handler is called explicitly.
    m_page->cmbDyJJGZClick();
    start();
    m_page->EditPrice->setText(QStringLiteral("10000"));
    m_page->sbAddClick();
    QCOMPARE(m_page->EditPrice->text(), QStringLiteral("12000.00"));
    bid(QStringLiteral("1"), QStringLiteral("12000"));
    // This is the value that tells the two rules apart: from 12,000 the 2580 ladder would give
    // 15,000, equal steps give 14,000. The step from 10,000 to 12,000 is the same under both.
    QCOMPARE(m_page->EditNext->text(), QStringLiteral("14000.00"));

    // Choosing the announcement again switches the ladder off.
    m_page->choosePub(m_pub, QStringLiteral("HZ-01"), QStringLiteral("2024春季艺术品拍卖公告"));
    QVERIFY(!m_page->session().ladderActive());
    QCOMPARE(m_page->cmbDyJJGZ->currentIndex(), 0);
}

void TestFloorPage::hammerWritesResultAndDisplay()
{
    QVERIFY(setPara(QStringLiteral("UseCJZS"), 1)); // a missing applause file is ignored
    start();
    bid(QStringLiteral("1"), QStringLiteral("10000"));
    bid(QStringLiteral("2"), QStringLiteral("12000"));
    // Leaves only the update written by the hammer for the checks at the end.
    readUpdate();
    QVERIFY(FloorDriver::hammer(m_page, QStringLiteral("2")));
    QVERIFY2(Prompt::shown().isEmpty(), qPrintable(Prompt::lastText()));
    RowSet rs;
    QVERIFY(
        Db::load(rs, QStringLiteral("select SaleType, HpCode, Total from TSaleSuccess where ResID=?"), {m_lots[0]}));
    QCOMPARE(rs.rowCount(), 1);
    // Type 1 marks a sale; noSaleThenReauction() finds 2 in the same column for an unsold lot.
    QCOMPARE(rs.value(0, 0).toInt(), 1);
    QCOMPARE(rs.value(0, 1).toInt(), 2);
    QCOMPARE(rs.value(0, 2).toDouble(), 1.2);
    // The result row and the lot's own state are stored separately, so both are checked.
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("select SaleStu from TRes where ID=?"), {m_lots[0]}),
             QStringLiteral("1"));
    QVERIFY(m_page->Panel11->isHidden() && m_page->Panel10->isHidden());
    QVERIFY(!m_page->cmdCJ->isEnabled() && !m_page->cmdStart->isEnabled());
    QCOMPARE(gridText(m_page->DBGridEh4, 0, QStringLiteral("SaleStu")), QStringLiteral("已成交"));

    const DisplayUpdateRead u = readUpdate();
    QCOMPARE(u.modelId, qint64(4));
    QCOMPARE(u.lines.first(), QStringLiteral("[<当前日期>]=2024年03月15日"));
    // The lines are compared by position, so their order in the update is part of what is checked.
    QCOMPARE(u.lines.at(1), QStringLiteral("[<号牌>]=2"));
    QCOMPARE(u.lines.at(2), QStringLiteral("[<成交价>]=12,000"));
}

void TestFloorPage::hammerBelowReserveAsks()
{
    // A reserve of 2 万元, or 20,000 yuan, lies above the coming bid of 10,000. The table is changed
    // directly, so the announcement is chosen again afterwards.
    Db::exec(QStringLiteral("update TRes set MoneyLimit=2 where ID=?"), {m_lots[0]});
    m_page->choosePub(m_pub, QStringLiteral("HZ-01"), QStringLiteral("2024春季艺术品拍卖公告"));
    start();
    bid(QStringLiteral("1"), QStringLiteral("10000"));
    // Answers have to be queued before the action, because the prompt takes its answer while the
    // click is still being handled.
    Prompt::queueAnswer(QMessageBox::No);
    // The return value is left unused, as the checks below establish that no sale was made.
    FloorDriver::hammer(m_page, QStringLiteral("7"));
    QCOMPARE(Prompt::lastText(), QStringLiteral("最高报价未达到设定的保留成交价：20000.00元\n是否继续确认成交？"));
    QCOMPARE(count(QStringLiteral("select count(*) from TSaleSuccess")), qint64(0));
    // Answering No leaves the lot running, so bidding can go on.
    QVERIFY(m_page->Panel11->isVisible());
    // The latest bid already carries the confirmed paddle.
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("select HPCode from TSaleDetailed")), QStringLiteral("7"));
}

void TestFloorPage::noSaleThenReauction()
{
    start();
    Prompt::queueAnswer(QMessageBox::No);
    QTest::mouseClick(m_page->cmdLowPrice, Qt::LeftButton);
    // Declining the confirmation must leave no result row behind.
    QCOMPARE(count(QStringLiteral("select count(*) from TSaleSuccess")), qint64(0));
    readUpdate();

    Prompt::queueAnswer(QMessageBox::Yes);
    QTest::mouseClick(m_page->cmdLowPrice, Qt::LeftButton);
    QCOMPARE(Prompt::lastText(), QStringLiteral("您确认当前拍卖无人应价或未达到保留价（流拍）吗？"));
    RowSet rs;
    QVERIFY(Db::load(rs, QStringLiteral("select SaleType, Total, DvpID from TSaleSuccess where ResID=?"), {m_lots[0]}));
    QCOMPARE(rs.rowCount(), 1);
    // A no-sale still gets a result row, of type 2, with a total of 0 and -1 in place of a buyer's
    // ID.
    QCOMPARE(rs.value(0, 0).toInt(), 2);
    QCOMPARE(rs.value(0, 1).toDouble(), 0.0);
    QCOMPARE(rs.value(0, 2).toLongLong(), qint64(-1));
    QVERIFY(m_page->Panel11->isHidden() && !m_page->cmdLowPrice->isEnabled());
    const DisplayUpdateRead u = readUpdate();
    QCOMPARE(u.modelId, qint64(5));
    QCOMPARE(u.lines.at(1), QStringLiteral("[<拍品类型>]=古玩字画"));

    // The lot stays current with "重拍" ready; "修改起拍价格" is for waiting lots only.
    QVERIFY(m_page->cmdLPHCP->isEnabled());
    QVERIFY(!m_page->cmdEditStartPrice->isEnabled());

    // Re-auction: the lot waits again, its result row stays.
    QVERIFY(m_page->DBGridEh4->setCurrentRow(1));
    QVERIFY(m_page->DBGridEh4->setCurrentRow(0));
    QVERIFY(m_page->cmdLPHCP->isEnabled());
    Prompt::queueAnswer(QMessageBox::Yes);
    QTest::mouseClick(m_page->cmdLPHCP, Qt::LeftButton);
    QCOMPARE(Prompt::lastText(), QStringLiteral("您确认选定的拍品：张大千山水立轴 要重新拍卖吗"));
    // State 0 is waiting, which is why the start button returns with its first caption.
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("select SaleStu from TRes where ID=?"), {m_lots[0]}),
             QStringLiteral("0"));
    QCOMPARE(m_page->cmdStart->text(), QStringLiteral("启动交易"));
    QVERIFY(m_page->cmdStart->isEnabled());
    QCOMPARE(count(QStringLiteral("select count(*) from TSaleSuccess")), qint64(1));
}

void TestFloorPage::bidRecordButtons()
{
    start();
    bid(QStringLiteral("1"), QStringLiteral("10000"));
    bid(QStringLiteral("2"), QStringLiteral("12000"));

    // Paddle of the latest bid from the paddle box.
    m_page->cmbHP->setEditText(QStringLiteral("5"));
    QTest::mouseClick(m_page->SpeedButton16, Qt::LeftButton);
    // Row 0 is the latest bid; its paddle changes from 2 to 5 while the price stays as it was.
    QCOMPARE(gridText(m_page->DBGridEh5, 0, QStringLiteral("HPCode")), QStringLiteral("5"));

    Prompt::queueAnswer(QMessageBox::Yes);
    QTest::mouseClick(m_page->SpeedButton20, Qt::LeftButton);
    QCOMPARE(Prompt::lastText(), QStringLiteral("您确认删除报价总价为1.2万的记录吗？"));
    QCOMPARE(m_page->DBGridEh5->rowCount(), 1);
    // With the 12,000 bid gone, the last bid is 10,000 again and the proposal falls back to the
    // next ladder price after it.
    QCOMPARE(m_page->EditNext->text(), QStringLiteral("12000.00"));
    QCOMPARE(m_page->session().lastBidPrice().toYuan(), 10000.0);

    readUpdate();
    Prompt::queueAnswer(QMessageBox::Yes);
    QTest::mouseClick(m_page->SpeedButton19, Qt::LeftButton);
    QCOMPARE(Prompt::lastText(), QStringLiteral("您确认清除本拍品的交易明细记录吗？"));
    QCOMPARE(m_page->DBGridEh5->rowCount(), 0);
    // Without bids the proposal is start price plus step once more, 10,500, and not a ladder
    // price.
    QCOMPARE(m_page->EditNext->text(), QStringLiteral("10500.00"));
    QVERIFY(!m_page->cmdCJ->isEnabled());
    // An empty paddle value goes out so that the room no longer shows a bidder whose record was
    // cleared.
    QVERIFY(readUpdate().lines.contains(QStringLiteral("[<号牌>]=")));
}

void TestFloorPage::findAndNext()
{
    {
        // The driver has to exist before the click, because the click does not return until the
        // modal dialog is closed. The block ends its life before the next driver is made.
        ModalDriver<QInputDialog> driver([](QInputDialog* d) {
            d->setTextValue(QStringLiteral("L003"));
            d->accept();
        });
        QTest::mouseClick(m_page->SpeedButton17, Qt::LeftButton);
    }
    QCOMPARE(m_link->currentLotId(), m_lots[2]);
    {
        ModalDriver<QInputDialog> driver([](QInputDialog* d) {
            d->setTextValue(QStringLiteral("l001")); // the code is matched exactly
            d->accept();
        });
        QTest::mouseClick(m_page->SpeedButton17, Qt::LeftButton);
    }
    // A match that ignored case would have jumped to the first lot; staying on the third shows
    // that nothing was found.
    QCOMPARE(m_link->currentLotId(), m_lots[2]);
    QTest::mouseClick(m_page->SpeedButton18, Qt::LeftButton);
    QCOMPARE(m_link->currentLotId(), m_lots[3]);
    QTest::mouseClick(m_page->SpeedButton18, Qt::LeftButton); // the end: stays
    QCOMPARE(m_link->currentLotId(), m_lots[3]);
}

void TestFloorPage::startPriceCorrectionKeepsItsPlaces()
{
    // A 万元 lot whose start price has four places.
    QVERIFY(Db::exec(QStringLiteral("update TRes set MoneyStart=0.4567 where ID=?"), {m_lots[1]}));
    m_page->choosePub(m_pub, QStringLiteral("HZ-01"), QStringLiteral("2024春季艺术品拍卖公告"));
    QVERIFY(m_page->DBGridEh4->locate(QStringLiteral("ID"), m_lots[1]));
    // Opens the correction dialog, notes the value it offers, optionally types a new one and
    // confirms. It returns the offered text, not the typed one. A null string means confirming
    // without a change, which is why isNull() is tested and not isEmpty().
    const auto correct = [this](const QString& typed) {
        QString shown;
        ModalDriver<TfrmInputAFloat> driver([&](TfrmInputAFloat* d) {
            auto* edit = d->findChild<QLineEdit*>(QStringLiteral("EditValue"));
            shown = edit->text();
            if (!typed.isNull())
                edit->setText(typed);
            d->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        });
        QTest::mouseClick(m_page->cmdEditStartPrice, Qt::LeftButton);
        return shown;
    };
    const auto stored = [this] {
        return TDM::GetDataBySQL(QStringLiteral("select MoneyStart from TRes where ID=?"), {m_lots[1]});
    };
    // Confirming untouched must not round the price: with two places 0.4567 万元, or 4,567 yuan,
    // would turn into 0.46, or 4,600.
    QCOMPARE(correct(QString()), QStringLiteral("0.4567"));
    QCOMPARE(stored(), QStringLiteral("0.4567"));
    // The dialog still offers the old 0.4567 here, since the text is noted before 0.5 is typed;
    // the stored value is what changes.
    QCOMPARE(correct(QStringLiteral("0.5")), QStringLiteral("0.4567"));
    QCOMPARE(stored(), QStringLiteral("0.5"));
}

void TestFloorPage::grabRunningFloor()
{
    // Saved into ARV_GRAB_DIR for a look, else into a folder of the test's own.
    QTemporaryDir own;
    // The temporary folder and the picture in it vanish when the function ends, so the image lasts
    // only if the variable names another folder.
    const QString dir = qEnvironmentVariable("ARV_GRAB_DIR", own.path());
    m_page->EditPMZC->setEditText(QStringLiteral("李会长"));
    m_page->EditJDR->setEditText(QStringLiteral("王监督"));
    m_page->EditJDJG->setEditText(QStringLiteral("西湖公证处"));
    start();
    bid(QStringLiteral("3"), QStringLiteral("10000"));
    bid(QStringLiteral("7"), QStringLiteral("12000"));
    bid(QStringLiteral("3"), QStringLiteral("15000"));
    m_page->cmbHP->setEditText(QStringLiteral("7"));
    // With 10 paddles the grid is 4 wide, so row 1, column 2 is index 6, paddle 7, the same one
    // that was put in the box.
    QTest::mouseClick(m_page->GridHP->viewport(), Qt::LeftButton, {},
                      m_page->GridHP->visualItemRect(m_page->GridHP->item(1, 2)).center());
    QDir().mkpath(dir);
    // Grabs the whole window and checks only that the picture could be saved; its content is not
    // compared with anything.
    QVERIFY(m_host->grab().save(QDir(dir).filePath(QStringLiteral("floor.png"))));
}

QTEST_MAIN(TestFloorPage)
#include "tst_floorpage.moc"
