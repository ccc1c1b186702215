// The floor's print menu "打印/其他扩展" inside the main window: the sale and highest-bid letters of the
// lot selected on the floor, each refusal, and the letter windows they open. With ARV_SHOTS_DIR set the
// run leaves pictures of the open menu and of a letter opened from it there.

#include "../support/FloorPageDriver.h"
#include "../support/FloorTestData.h"
#include "../support/ModalDriver.h"
#include "MainWindowFixture.h"

#include "common/Clock.h"
#include "documents/LetterFiles.h"
#include "documents/RichTextEditor.h"
#include "documents/TfrmSaleEnsureEdit.h"
#include "documents/TfrmWordModel.h"
#include "documents/TfrmuMastPriceEdit.h"
#include "floor/FloorPage.h"
#include "widgets/DataGrid.h"
#include "widgets/Prompt.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <memory>

using namespace FloorData;
using Kind = LetterTemplates::Kind;

namespace {

QString letterText(const LetterWindow* w)
{
    return w->editor()->document()->toPlainText();
}

// Drives a letter window once `ready(w)` holds while it is the window in front, then closes it if `check`
// left it open (a failed check must not leave a modal window that blocks the test). The window may open a
// template picker first, and the driver may first be called from inside the picker's own loop; so nothing
// here waits inside that loop: a timer polls, and gives up after a few seconds.
template <typename W> std::function<void(W*)> onceReady(std::function<bool(W*)> ready, std::function<void(W*)> check)
{
    return [ready, check](W* w) {
        auto* poll = new QTimer(w);
        auto since = std::make_shared<QElapsedTimer>();
        since->start();
        QObject::connect(poll, &QTimer::timeout, w, [=] {
            QWidget* front = QApplication::activeModalWidget();
            if (!(front == w && ready(w)) && !since->hasExpired(5000))
                return;
            poll->stop();
            if (auto* other = qobject_cast<QDialog*>(front); other && other != w)
                other->reject();
            check(w);
            if (w->isVisible())
                w->reject();
        });
        poll->start(5);
    };
}

bool generated(const LetterWindow* w, const QString& text)
{
    return letterText(w).contains(text);
}

} // namespace

class TestFloorPrint : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void refusals_data();
    void refusals();
    void passedThenSoldLotPrintsItsCurrentSale();
    void highBidLetterIsOfTheLatestStoredBid();

private:
    void openFloor(qint64 pubId, int lotRow);
    void start();

    MainWindowFixture f;
    FloorPage* m_floor = nullptr;
    qint64 m_pub = -1;
    qint64 m_emptyPub = -1;
    QList<qint64> m_lots;
};

void TestFloorPrint::init()
{
    QVERIFY(f.prepare());
    Clock::set(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    QVERIFY(setPara(QStringLiteral("EntName"), QStringLiteral("华东拍卖有限公司")));
    m_pub = addPub(QStringLiteral("HZ-01"), QStringLiteral("2024春季艺术品拍卖公告"));
    m_emptyPub = addPub(QStringLiteral("HZ-02"), QStringLiteral("尚无拍品的公告"));
    m_lots = {addLot(m_pub, {1, QStringLiteral("L001"), QStringLiteral("张大千山水立轴"), 1, 0, 1, 1.0, 0.05}),
              addLot(m_pub, {2, QStringLiteral("L002"), QStringLiteral("清乾隆青花瓷瓶"), 1, 0, 1, 2, 0.1, 2}),
              // Sold by the status, with no result row (a lot set sold by hand).
              addLot(m_pub, {3, QStringLiteral("L003"), QStringLiteral("翡翠手镯"), 1, 0, 1, 2, 0.1, 1})};
    insert(QStringLiteral("insert into TSaleSuccess (BillID, PubID, ResID, PMSort, SaleType, DvpName, Total, Price, "
                          "OcrTime) values ('2024-0001', ?, ?, 2, 2, ' ', 0, 0, '2024-03-15 09:30:00')"),
           {m_pub, m_lots[1]});
    addPaddles({1, 2, 3});
    for (int p = 1; p <= 3; ++p)
        registerPaddle(m_pub, p, addBuyer(QStringLiteral("竞买人") + QString::number(p)), true);

    f.create();
    f.window->resize(1280, 800);
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QTest::mouseClick(f.find<QToolButton>(QStringLiteral("SpeedButton4")), Qt::LeftButton);
    m_floor = f.find<FloorPage>(QStringLiteral("FloorPage"));
    QVERIFY(m_floor);
    Prompt::clear();
}

void TestFloorPrint::cleanup()
{
    m_floor = nullptr;
    f.reset();
    Clock::reset();
}

void TestFloorPrint::openFloor(qint64 pubId, int lotRow)
{
    if (pubId == m_pub)
        m_floor->choosePub(pubId, QStringLiteral("HZ-01"), QStringLiteral("2024春季艺术品拍卖公告"));
    else
        m_floor->choosePub(pubId, QStringLiteral("HZ-02"), QStringLiteral("尚无拍品的公告"));
    if (lotRow >= 0)
        QVERIFY(m_floor->DBGridEh4->setCurrentRow(lotRow));
}

void TestFloorPrint::start()
{
    FloorDriver::start(m_floor);
    QVERIFY(m_floor->lotRunning());
}

void TestFloorPrint::refusals_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("pub"); // 0 none chosen, 1 the sale, 2 one without lots
    QTest::addColumn<int>("lotRow");
    QTest::addColumn<QString>("damage"); // SQL run before the click
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("warning");

    const QString sale = QStringLiteral("MenuItem2"), highBid = QStringLiteral("MenuItem3");
    const QString nothing = QStringLiteral("没有可打印的记录！"),
                  notSold = QStringLiteral("选定的拍品不是已成交状态！");
    QTest::newRow("sale letter: no announcement") << sale << 0 << -1 << QString() << nothing << false;
    QTest::newRow("sale letter: no lot in the queue") << sale << 2 << -1 << QString() << nothing << false;
    QTest::newRow("sale letter: lot waiting") << sale << 1 << 0 << QString() << notSold << false;
    QTest::newRow("sale letter: lot passed") << sale << 1 << 1 << QString() << notSold << false;
    // The queue still says waiting; what is stored decides.
    QTest::newRow("sale letter: passed since the queue was read")
        << sale << 1 << 0 << QStringLiteral("update TRes set SaleStu=2 where PMSort=1") << notSold << false;
    QTest::newRow("sale letter: sold without a result row")
        << sale << 1 << 2 << QString() << QStringLiteral("选定的拍品的成交记录不存在！") << false;
    // A sold status whose newest row is the no-sale: there is no current sale to print.
    QTest::newRow("sale letter: sold status over a no-sale row")
        << sale << 1 << 1 << QStringLiteral("update TRes set SaleStu=1 where PMSort=2")
        << QStringLiteral("选定的拍品的成交记录不存在！") << false;
    QTest::newRow("sale letter: results unreadable")
        << sale << 1 << 2 << QStringLiteral("alter table TSaleSuccess rename to TSaleSuccessGone")
        << QStringLiteral("读取数据库发生错误！") << true;
    QTest::newRow("highest-bid letter: no announcement")
        << highBid << 0 << -1 << QString() << QStringLiteral("您没有选择用于交易的公告！") << false;
    QTest::newRow("highest-bid letter: no lot in the queue")
        << highBid << 2 << -1 << QString() << QStringLiteral("没有交易的拍品！") << false;
    QTest::newRow("highest-bid letter: no bids")
        << highBid << 1 << 0 << QString() << QStringLiteral("还没有竟价记录！") << false;
    QTest::newRow("highest-bid letter: bids unreadable")
        << highBid << 1 << 0 << QStringLiteral("alter table TSaleDetailed rename to TSaleDetailedGone")
        << QStringLiteral("读取数据库发生错误！") << true;
}

void TestFloorPrint::refusals()
{
    QFETCH(QString, item);
    QFETCH(int, pub);
    QFETCH(int, lotRow);
    QFETCH(QString, damage);
    QFETCH(QString, message);
    QFETCH(bool, warning);
    if (pub > 0)
        openFloor(pub == 1 ? m_pub : m_emptyPub, lotRow);
    if (!damage.isEmpty())
        QVERIFY(Db::exec(damage));
    Prompt::clear();
    // Any window that opens would block the click until this closes it.
    ModalDriver<QDialog> opened([](QDialog* d) { d->reject(); });
    f.action(item)->trigger();
    QVERIFY(!opened.ran());
    QCOMPARE(Prompt::shown().size(), 1);
    QCOMPARE(Prompt::lastText(), message);
    QCOMPARE(Prompt::shown().first().kind, warning ? Prompt::Kind::Warning : Prompt::Kind::Information);
}

// Passed, re-auctioned and sold on the floor: the lot has a no-sale row and then its sale. The sale letter
// is the sale's, generated from the shipped template on first opening, saved, and shown as saved the next
// time; the highest-bid letter is the winning bid's.
void TestFloorPrint::passedThenSoldLotPrintsItsCurrentSale()
{
    openFloor(m_pub, 0);
    start();
    QVERIFY(!QTest::currentTestFailed());
    Prompt::queueAnswer(QMessageBox::Yes);
    QTest::mouseClick(m_floor->cmdLowPrice, Qt::LeftButton);
    QVERIFY(m_floor->DBGridEh4->setCurrentRow(1));
    QVERIFY(m_floor->DBGridEh4->setCurrentRow(0));
    Prompt::queueAnswer(QMessageBox::Yes);
    QTest::mouseClick(m_floor->cmdLPHCP, Qt::LeftButton);
    start();
    FloorDriver::bid(m_floor, QStringLiteral("1"), QStringLiteral("10000"));
    FloorDriver::bid(m_floor, QStringLiteral("2"), QStringLiteral("12000"));
    QVERIFY(FloorDriver::hammer(m_floor, QStringLiteral("2")));
    RowSet rows;
    QVERIFY(Db::load(rows, QStringLiteral("select ID, SaleType, BillID from TSaleSuccess where ResID=? order by ID"),
                     {m_lots[0]}));
    QCOMPARE(rows.rowCount(), 2);
    QCOMPARE(rows.value(0, 1).toInt(), 2); // the no-sale comes first
    const qint64 noSaleId = rows.value(0, 0).toLongLong();
    const qint64 saleId = rows.value(1, 0).toLongLong();
    const QString bill = rows.value(1, 2).toString();
    QVERIFY2(Prompt::shown().size() == 2, qPrintable(Prompt::lastText())); // the two questions only
    const QString shots = qEnvironmentVariable("ARV_SHOTS_DIR");

    // The menu as the clerk opens it.
    if (!shots.isEmpty()) {
        QDir().mkpath(shots);
        auto* menu = f.find<QMenu>(QStringLiteral("PopPrint"));
        QTest::mouseClick(m_floor->cmdPrintXC, Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        menu->setActiveAction(f.action(QStringLiteral("MenuItem2")));
        QPixmap shot = f.window->grab();
        {
            QPainter p(&shot);
            p.drawPixmap(f.window->mapFromGlobal(menu->pos()), menu->grab());
        }
        QVERIFY(shot.save(shots + QStringLiteral("/floor-print-menu.png")));
        menu->close();
    }

    Prompt::clear();
    {
        // The generate switch is on and there is no letter yet: the shipped template is filled.
        ModalDriver<TfrmSaleEnsureEdit> letter(onceReady<TfrmSaleEnsureEdit>(
            [&](TfrmSaleEnsureEdit* w) { return generated(w, QStringLiteral("交易单号：") + bill); },
            [&](TfrmSaleEnsureEdit* w) {
                QCOMPARE(w->recordId(), saleId);
                QCOMPARE(w->EditBillID->text(), bill);
                QCOMPARE(w->EditTitle->text(), QStringLiteral("张大千山水立轴"));
                QVERIFY2(generated(w, QStringLiteral("交易单号：") + bill), qPrintable(letterText(w)));
                QVERIFY(generated(w, QStringLiteral("竞买人2")));
                QVERIFY(!generated(w, QStringLiteral("[<")));
                if (!shots.isEmpty()) {
                    w->resize(980, 760);
                    QVERIFY(w->grab().save(shots + QStringLiteral("/floor-sale-letter.png")));
                }
                w->editor()->textEdit()->append(QStringLiteral("附言：已核对"));
                w->cmdSave->click();
            }));
        f.action(QStringLiteral("MenuItem2"))->trigger();
        QVERIFY(letter.ran());
    }
    QVERIFY2(Prompt::shown().isEmpty(), qPrintable(Prompt::lastText()));
    QVERIFY(QFile::exists(LetterFiles::path(Kind::Sale, saleId)));
    QVERIFY(!QFile::exists(LetterFiles::path(Kind::Sale, noSaleId)));
    {
        // Opened again: the saved letter, and no template asked for.
        ModalDriver<TfrmWordModel> picker([](TfrmWordModel* d) { d->reject(); });
        ModalDriver<TfrmSaleEnsureEdit> letter(
            onceReady<TfrmSaleEnsureEdit>([](TfrmSaleEnsureEdit* w) { return w->letterExists(); },
                                          [](TfrmSaleEnsureEdit* w) {
                                              QVERIFY(w->letterExists());
                                              QVERIFY(generated(w, QStringLiteral("附言：已核对")));
                                              w->cmdCancel->click();
                                          }));
        f.action(QStringLiteral("MenuItem2"))->trigger();
        QVERIFY(letter.ran());
        QVERIFY(!picker.ran());
    }

    const qint64 winning =
        count(QStringLiteral("select ID from TSaleDetailed where ResID=? and HPCode=2"), {m_lots[0]});
    {
        ModalDriver<TfrmuMastPriceEdit> letter(onceReady<TfrmuMastPriceEdit>(
            [](TfrmuMastPriceEdit* w) { return generated(w, QStringLiteral("最高报价确认书")); },
            [&](TfrmuMastPriceEdit* w) {
                QCOMPARE(w->recordId(), winning);
                QCOMPARE(w->EditCode->text(), QStringLiteral("L001"));
                QCOMPARE(w->EditTitle->text(), QStringLiteral("张大千山水立轴"));
                QVERIFY2(generated(w, QStringLiteral("最高应价\n12000.00元\n最高应价号牌\n2\n")),
                         qPrintable(letterText(w)));
                QVERIFY(!generated(w, QStringLiteral("[<")));
                w->cmdSave->click();
            }));
        f.action(QStringLiteral("MenuItem3"))->trigger();
        QVERIFY(letter.ran());
    }
    QVERIFY(QFile::exists(LetterFiles::path(Kind::HighestBid, winning)));
}

// The latest bid as stored when the item is chosen, not as the page last read it; a tie on the bid number
// goes to the newer row, as on the results page, so both open the same letter.
void TestFloorPrint::highBidLetterIsOfTheLatestStoredBid()
{
    openFloor(m_pub, 1);
    const QString bidSql = QStringLiteral("insert into TSaleDetailed (PubID, ResID, PMSort, OcrOrder, JPTimes, HPCode, "
                                          "Price, Total, OcrTime) values (?, ?, 2, ?, 1, ?, 2.5, 2.5, "
                                          "'2024-03-15 10:05:00')");
    insert(bidSql, {m_pub, m_lots[1], 1, 1});
    insert(bidSql, {m_pub, m_lots[1], 2, 3});
    // Written after the page read its bids (a second row with the same number, from an import say).
    const qint64 latest = insert(bidSql, {m_pub, m_lots[1], 2, 2});
    qint64 opened = -1;
    ModalDriver<TfrmuMastPriceEdit> letter([&](TfrmuMastPriceEdit* w) {
        opened = w->recordId();
        w->cmdCancel->click();
    });
    f.action(QStringLiteral("MenuItem3"))->trigger();
    QCOMPARE(opened, latest);
    QVERIFY(!QFile::exists(LetterFiles::path(Kind::HighestBid, latest))); // cancelled: nothing written
}

ARV_GUI_TEST_MAIN(TestFloorPrint)
#include "tst_floorprint.moc"
