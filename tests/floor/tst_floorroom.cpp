// The floor as the clerk and the room meet it on a sale day: who the hammer announces, when "减价"
// can be used, one price format per bidding unit, the people fields after a restart and controls that
// stay where they are.

#include "../support/FloorPageDriver.h"
#include "../support/FloorTestData.h"
#include "../support/FreshAppFolder.h"
#include "../support/ModalDriver.h"
#include "common/Clock.h"
#include "display/DisplayUpdate.h"
#include "display/ProjectionLink.h"
#include "floor/DeskSettings.h"
#include "floor/FloorPage.h"
#include "widgets/DataGrid.h"
#include "widgets/Prompt.h"
#include "widgets/RowSetModel.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

using namespace FloorData;

namespace {

// Gives the text after "[<name>]=" from the first line that begins with it. An absent parameter
// yields "<missing>", so a failed comparison tells it apart from one sent with an empty value.
QString paramOf(const DisplayUpdateRead& u, const QString& name)
{
    const QString key = QStringLiteral("[<") + name + QStringLiteral(">]=");
    for (const QString& line : u.lines)
        if (line.startsWith(key))
            return line.mid(key.size());
    return QStringLiteral("<missing>");
}

} // namespace

// Qt Test runs init() and cleanup() around each test and around each row of its data, so a row
// gets its own folder, link, window and page and does not inherit bids from the row before.
class TestFloorRoom : public QObject
{
    Q_OBJECT
private slots:
    // Nobody is there to click a message box: the tests read its wording with Prompt::lastText()
    // and give answers ahead with Prompt::queueAnswer().
    void initTestCase() { Prompt::setNonInteractive(true); }
    void init();
    void cleanup();

    void hammerTakesTheLatestBidsPaddle_data();
    void hammerTakesTheLatestBidsPaddle();
    void decreaseFollowsItsSetting_data();
    void decreaseFollowsItsSetting();
    void pricesKeepOneFormatWithTheirUnit_data();
    void pricesKeepOneFormatWithTheirUnit();
    void peopleFieldsComeBackAfterARestart();
    void buttonsKeepTheirPlaces();
    void queueShowsWhatTheClerkNeeds_data();
    void queueShowsWhatTheClerkNeeds();

private:
    void makePage();
    void start();
    void bid(const QString& paddle, const QString& price);
    void hammer(const QString& code);
    DisplayUpdateRead readUpdate();

    std::unique_ptr<FreshAppFolder> m_app;
    // Declared before the window so that it is destroyed after it; members go in reverse order,
    // and the page inside the window works with this link.
    std::unique_ptr<ProjectionLink> m_link; // what the room is told
    std::unique_ptr<QWidget> m_host;
    // Owned by m_host through Qt's parent relation, so it is not deleted here and is stale as soon
    // as m_host is reset.
    FloorPage* m_page = nullptr;
    qint64 m_pub = -1;
    // Index 0 is the yuan lot and index 1 the 10,000-yuan lot, the same order as the rows of the
    // queue.
    QList<qint64> m_lots;
    QHash<int, qint64> m_bidders; // paddle → TBuy ID
};

void TestFloorRoom::init()
{
    Clock::set(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    Prompt::clear();
    m_app = std::make_unique<FreshAppFolder>();
    // A failed check in init() makes Qt Test skip the test itself, so nothing runs against a
    // folder that could not be set up.
    QVERIFY(m_app->ok);
    m_pub = addPub(QStringLiteral("HZ-01"), QStringLiteral("春季公告"));
    // A yuan lot at 10,000 yuan and a 10,000-yuan lot at 52 万.
    m_lots = {addLot(m_pub, {1, QStringLiteral("L001"), QStringLiteral("张大千山水立轴"), 1, 0, 1, 1.0, 0.05}),
              addLot(m_pub, {2, QStringLiteral("L002"), QStringLiteral("清乾隆青花瓷瓶"), 0, 0, 1, 52, 2})};
    // Paddle 12 exists but gets no bidder and no registration below; the hammer test relies on it
    // being refused.
    addPaddles({5, 8, 9, 12, 18});
    for (int p : {5, 8, 9, 18})
        m_bidders[p] = addBuyer(QStringLiteral("竞买人") + QString::number(p));
    for (int p : {5, 8, 9, 18})
        registerPaddle(m_pub, p, m_bidders[p], true);
    makePage();
}

// Serves init() and the test that plays a restart. A caller that already has a window must reset
// it first, because the assignment to m_link destroys the old link while the old page would still
// be using it.
void TestFloorRoom::makePage()
{
    m_link = std::make_unique<ProjectionLink>();
    m_host = std::make_unique<QWidget>();
    auto* lay = new QVBoxLayout(m_host.get());
    lay->setContentsMargins(0, 0, 0, 0);
    m_page = new FloorPage(*m_link, m_host.get());
    lay->addWidget(m_page);
    m_host->resize(1280, 760);
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
    m_page->choosePub(m_pub, QStringLiteral("HZ-01"), QStringLiteral("春季公告"));
}

void TestFloorRoom::cleanup()
{
    // The window goes first and takes the page with it, then the link the page was given by
    // reference, then the folder they worked in. With the link gone earlier, the page would
    // outlive it.
    m_host.reset();
    m_page = nullptr;
    m_link.reset();
    m_app.reset();
    Clock::reset();
}

void TestFloorRoom::start()
{
    FloorDriver::start(m_page);
}

// Fills the two entry fields and calls the button's handler directly. It checks nothing, so it
// also serves for bids that are meant to be refused.
void TestFloorRoom::bid(const QString& paddle, const QString& price)
{
    m_page->cmbHP->setEditText(paddle);
    m_page->EditPrice->setText(price);
    m_page->sbPubClick();
}

void TestFloorRoom::hammer(const QString& code)
{
    QVERIFY(FloorDriver::hammer(m_page, code));
}

// Removes the update after reading it, so the next call sees what was written in between. Tests
// also call it just to throw away an update that would blur a later check.
DisplayUpdateRead TestFloorRoom::readUpdate()
{
    DisplayUpdateRead read;
    readDisplayUpdate(displayWorkFolder(), read);
    removeDisplayUpdate(displayWorkFolder());
    return read;
}

void TestFloorRoom::hammerTakesTheLatestBidsPaddle_data()
{
    QTest::addColumn<QString>("entryBox");  // left in the paddle box by a refused bid
    QTest::addColumn<QString>("confirmed"); // typed in the confirmation; empty keeps its proposal
    QTest::addColumn<int>("winner");        // 0: the hammer is refused

    // Paddle 18 is registered, so it is the price of 9,000, below the 10,000 already bid, that
    // gets it refused. With the confirmation left alone the lot must still go to 8.
    QTest::newRow("a refused bid left another registered paddle") << "18"
                                                                  << "" << 8;
    QTest::newRow("a refused bid left an unregistered paddle") << "12"
                                                               << "" << 8;
    // The clerk's entry wins over both other sources: 18 stands in the box, 8 made the latest bid,
    // and 5 is announced.
    QTest::newRow("the clerk corrects the paddle") << "18"
                                                   << "5" << 5;
    QTest::newRow("the corrected paddle is not registered") << "9"
                                                            << "12" << 0;
}

void TestFloorRoom::hammerTakesTheLatestBidsPaddle()
{
    QFETCH(QString, entryBox);
    QFETCH(QString, confirmed);
    QFETCH(int, winner);
    start();
    bid(QStringLiteral("8"), QStringLiteral("10000"));
    bid(entryBox, QStringLiteral("9000")); // refused: too low, or not registered
    // The refused paddle stays in the box while the stored bid is still that of paddle 8. A hammer
    // that read the box would pick the wrong winner.
    QCOMPARE(m_page->cmbHP->currentText(), entryBox);
    QCOMPARE(count(QStringLiteral("select count(*) from TSaleDetailed")), qint64(1));
    // Drops the update left by the bidding, so the one read after the hammer must be the hammer's
    // own.
    readUpdate();
    // The refused bid left a message of its own, on which the check for no prompts further down
    // would fail.
    Prompt::clear();

    hammer(confirmed);
    // A refused hammer changes nothing: no sale is stored, the bid keeps paddle 8, and the lot
    // runs on so that the clerk can try again.
    if (winner == 0) {
        QCOMPARE(Prompt::lastText(), QStringLiteral("请输入正确的竞价牌号，输入的牌号不在对应拍品报名人之列！"));
        QCOMPARE(count(QStringLiteral("select count(*) from TSaleSuccess")), qint64(0));
        QCOMPARE(count(QStringLiteral("select HPCode from TSaleDetailed")), qint64(8));
        QVERIFY(m_page->lotRunning());
        return;
    }
    QVERIFY2(Prompt::shown().isEmpty(), qPrintable(Prompt::lastText()));
    RowSet rs;
    QVERIFY(Db::load(rs, QStringLiteral("select HpCode, DvpID from TSaleSuccess")));
    QCOMPARE(rs.rowCount(), 1);
    QCOMPARE(rs.value(0, 0).toInt(), winner);
    // The bidder must belong to the confirmed paddle: with 5 typed it is the bidder of 5, not of
    // 8, who made the latest bid.
    QCOMPARE(rs.value(0, 1).toLongLong(), m_bidders.value(winner));
    const DisplayUpdateRead u = readUpdate();
    QCOMPARE(u.modelId, qint64(4));
    QCOMPARE(paramOf(u, QStringLiteral("号牌")), QString::number(winner));
}

void TestFloorRoom::decreaseFollowsItsSetting_data()
{
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<bool>("withBids");
    QTest::newRow("not allowed, lot with bids") << false << true;
    QTest::newRow("not allowed, lot without bids") << false << false;
    QTest::newRow("allowed, lot with bids") << true << true;
    QTest::newRow("allowed, lot without bids") << true << false;
}

void TestFloorRoom::decreaseFollowsItsSetting()
{
    QFETCH(bool, allowed);
    QFETCH(bool, withBids);
    QVERIFY(setPara(QStringLiteral("CanUseDec"), allowed ? 1 : 0));
    if (withBids) {
        start();
        bid(QStringLiteral("8"), QStringLiteral("10000"));
        m_page->choosePub(m_pub, QStringLiteral("HZ-01"), QStringLiteral("春季公告")); // leaves the running state
    }
    // With bids, this is a second start of the same lot, so the button is checked on a lot that
    // already has a stored bid.
    start();
    QVERIFY(m_page->lotRunning());
    QCOMPARE(m_page->cmdDec->isEnabled(), allowed);
    // The start wrote an update of its own. With that gone, ModelID.txt exists at the end only if
    // the price was really lowered.
    readUpdate();

    // Even when reached another way it does nothing unless allowed.
    m_page->EditPrice->setText(QStringLiteral("15000"));
    // The handler is called directly because a click would not reach it through a disabled button;
    // it has to check the setting by itself.
    m_page->cmdDecClick();
    // One 2580 step down: the thousands digit moves through 0, 2, 5 and 8, so 15000 falls to
    // 12000. The lot's own step of 500 would have given 14500.
    QCOMPARE(m_page->EditPrice->text(), allowed ? QStringLiteral("12000.00") : QStringLiteral("15000"));
    QCOMPARE(QFile::exists(displayWorkFolder() + QStringLiteral("ModelID.txt")), allowed);
}

void TestFloorRoom::pricesKeepOneFormatWithTheirUnit_data()
{
    QTest::addColumn<int>("lot");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("startText");
    QTest::addColumn<QString>("firstBid");
    QTest::addColumn<QString>("nextText"); // proposed after the first bid
    QTest::addColumn<QString>("typed");    // typed, then "+"
    QTest::addColumn<QString>("raisedText");
    QTest::addColumn<double>("reserve"); // 10,000 yuan, above the bid
    QTest::addColumn<QString>("reserveText");

    // The lot's start of 1.0 is stored in units of 10,000 yuan and shown as 10000.00. The 2580
    // steps lead on to 12000 and 15000, and the reserve of 6.0 reads 60000.00元.
    QTest::newRow("yuan lot") << 0 << "元"
                              << "10000.00"
                              << "10000"
                              << "12000.00"
                              << "12000"
                              << "15000.00" << 6.0 << "60000.00元";
    // Prices stay in units of 10,000 yuan here, with four decimals, so the last decimal is worth
    // one yuan. The steps work on the ones digit: 52, 55, 58.
    QTest::newRow("10,000-yuan lot") << 1 << "万元"
                                     << "52.0000"
                                     << "52"
                                     << "55.0000"
                                     << "55"
                                     << "58.0000" << 60.0 << "60.0000万元";
}

void TestFloorRoom::pricesKeepOneFormatWithTheirUnit()
{
    QFETCH(int, lot);
    QFETCH(QString, unit);
    QFETCH(QString, startText);
    QFETCH(QString, firstBid);
    QFETCH(QString, nextText);
    QFETCH(QString, typed);
    QFETCH(QString, raisedText);
    QFETCH(double, reserve);
    QFETCH(QString, reserveText);
    // Stored before the announcement is chosen again, so that the lot is prepared with its reserve
    // in place.
    Db::exec(QStringLiteral("update TRes set MoneyLimit=? where ID=?"), {reserve, m_lots[lot]});
    m_page->choosePub(m_pub, QStringLiteral("HZ-01"), QStringLiteral("春季公告"));
    QVERIFY(m_page->DBGridEh4->setCurrentRow(lot));
    start();
    for (QLabel* label : {m_page->lblUnit2, m_page->lblUnit, m_page->lblUnitNext})
        QCOMPARE(label->text(), unit);
    QCOMPARE(m_page->EditPrice->text(), startText);

    bid(QStringLiteral("8"), firstBid);
    QCOMPARE(m_page->EditNext->text(), nextText);
    m_page->EditPrice->setText(typed);
    m_page->sbAddClick();
    QCOMPARE(m_page->EditPrice->text(), raisedText);

    // Has to be queued before the hammer, which asks its question while it is being handled. The
    // answer No stops the sale, so TSaleSuccess stays empty.
    Prompt::queueAnswer(QMessageBox::No);
    hammer(QString());
    QCOMPARE(Prompt::lastText(),
             QStringLiteral("最高报价未达到设定的保留成交价：") + reserveText + QStringLiteral("\n是否继续确认成交？"));
    QCOMPARE(count(QStringLiteral("select count(*) from TSaleSuccess")), qint64(0));
}

void TestFloorRoom::peopleFieldsComeBackAfterARestart()
{
    const FloorPeople people{QStringLiteral("张主持"), QStringLiteral("李会长"), QStringLiteral("王监督"),
                             QStringLiteral("西湖公证处"), QStringLiteral("二号厅")};
    Db::exec(QStringLiteral("update TPubMain set SaleAddress=''"));
    m_page->choosePub(m_pub, QStringLiteral("HZ-01"), QStringLiteral("春季公告"));
    m_page->EditZCR->setEditText(people.ZCR);
    m_page->EditPMZC->setEditText(people.PMZC);
    m_page->EditJDR->setEditText(people.JDR);
    m_page->EditJDJG->setEditText(people.JDJG);
    m_page->EditAddress->setEditText(people.PMAddress);
    // The start itself must keep the people, because the page is destroyed right after it without
    // a bid.
    QTest::mouseClick(m_page->cmdStart, Qt::LeftButton);

    // A new run: the page comes back with the same people, and its first bid carries them.
    m_host.reset();
    // Until this call m_page points into the destroyed window. The page and link are new, while
    // the folder stays as the previous run left it.
    makePage();
    const FloorPeople shown = m_page->people();
    QCOMPARE(shown.ZCR, people.ZCR);
    QCOMPARE(shown.PMZC, people.PMZC);
    QCOMPARE(shown.JDR, people.JDR);
    QCOMPARE(shown.JDJG, people.JDJG);
    QCOMPARE(shown.PMAddress, people.PMAddress); // the announcement names no place of its own
    QTest::mouseClick(m_page->cmdStart, Qt::LeftButton);
    bid(QStringLiteral("8"), QStringLiteral("10000"));
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("select ZCR from TSaleDetailed")), people.ZCR);
    QCOMPARE(Desk::lastPeople().JDJG, people.JDJG);

    // A field changed in the middle of a lot is kept with the next bid.
    m_page->EditJDR->setEditText(QStringLiteral("赵监督"));
    bid(QStringLiteral("8"), QStringLiteral("20000"));
    QCOMPARE(Desk::lastPeople().JDR, QStringLiteral("赵监督"));
    QCOMPARE(Desk::lastPeople().ZCR, people.ZCR);
}

void TestFloorRoom::buttonsKeepTheirPlaces()
{
    // Positions are taken relative to the page, not to the direct parent, so a button also counts
    // as moved when the panel around it moves.
    const auto where = [this](QWidget* w) { return w->mapTo(m_page, QPoint(0, 0)); };
    const QPoint find = where(m_page->SpeedButton17);
    const QPoint next = where(m_page->SpeedButton18);
    const QPoint startAt = where(m_page->cmdStart);
    start();
    bid(QStringLiteral("8"), QStringLiteral("10000"));
    // Layout changes wait as posted events; delivering them now makes the positions read below the
    // settled ones of a running lot.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QPoint hammerAt = where(m_page->cmdCJ);
    const QPoint passAt = where(m_page->cmdLowPrice);
    QCOMPARE(where(m_page->SpeedButton17), find);
    hammer(QString());
    QVERIFY(!m_page->lotRunning());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest); // let the layout settle
    QCOMPARE(where(m_page->SpeedButton17), find);
    QCOMPARE(where(m_page->SpeedButton18), next);
    QCOMPARE(where(m_page->cmdCJ), hammerAt);
    QCOMPARE(where(m_page->cmdLowPrice), passAt);
    // The next lot brings the start button back where it was.
    QTest::mouseClick(m_page->SpeedButton18, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // Checked before the position, because a hidden button can keep its old place and would match
    // without being back.
    QVERIFY(m_page->cmdStart->isVisible());
    QCOMPARE(where(m_page->cmdStart), startAt);
}

void TestFloorRoom::queueShowsWhatTheClerkNeeds_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("running");
    // The main window restored (1007 × 690) and maximised on a 1280 × 800 screen, less the top bar;
    // a running lot brings up the bid entry, which wants more room.
    QTest::newRow("restored") << QSize(1007, 600) << false;
    QTest::newRow("maximised") << QSize(1280, 700) << false;
    QTest::newRow("restored, running") << QSize(1007, 600) << true;
    QTest::newRow("maximised, running") << QSize(1280, 700) << true;
}

void TestFloorRoom::queueShowsWhatTheClerkNeeds()
{
    QFETCH(QSize, size);
    QFETCH(bool, running);
    // Enough lots for a vertical scroll bar, with codes as a house writes them.
    for (int i = 3; i <= 40; ++i)
        addLot(m_pub, {i, QStringLiteral("JC2027-18-%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("拍品"), 1});
    m_page->choosePub(m_pub, QStringLiteral("HZ-01"), QStringLiteral("春季公告"));
    m_host->resize(size);
    if (running)
        FloorDriver::start(m_page);
    // Lets the resize, the start and pending layout work finish before widths are read.
    QTest::qWait(0);
    QCoreApplication::processEvents();

    QTableView* view = m_page->DBGridEh4->view();
    const QHeaderView* header = view->horizontalHeader();
    const RowSetModel* model = m_page->DBGridEh4->model();
    const QFontMetrics fm(header->font());
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c))
            continue;
        const QString title = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        int widest = 0;
        // A title may be broken over several lines; the section has to hold the widest of them,
        // not the whole text in one row.
        for (const QString& line : title.split(u'\n'))
            widest = std::max(widest, fm.horizontalAdvance(line));
        QVERIFY2(header->sectionSize(c) >= widest + 8, qPrintable(title));
    }
    const int code = model->columnOf(QStringLiteral("ResCode"));
    // Measured with the font of the cells, not of the header, and with the same 8 pixels to spare
    // as the titles.
    QVERIFY(header->sectionSize(code) >= view->fontMetrics().horizontalAdvance(QStringLiteral("JC2027-18-040")) + 8);
    for (const char* field : {"PMSort", "ResCode", "ResName", "MoneyStart", "MoneyUnit", "SaleStu"}) {
        const int c = model->columnOf(QLatin1String(field));
        // The whole column must be in view without sideways scrolling: left edge not scrolled off,
        // right edge inside the viewport, which leaves out the vertical scroll bar.
        QVERIFY2(header->sectionViewportPosition(c) >= 0 &&
                     header->sectionViewportPosition(c) + header->sectionSize(c) <= view->viewport()->width(),
                 field);
    }
}

QTEST_MAIN(TestFloorRoom)
#include "tst_floorroom.moc"
