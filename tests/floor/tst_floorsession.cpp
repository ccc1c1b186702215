// The floor's rules without a window: progress table, paddle grid layout, starting a lot, storing
// bids with their refusals, and the bid-record corrections.

#include "../support/FloorTestData.h"
#include "../support/FreshAppFolder.h"
#include "common/AnsiText.h"
#include "common/Clock.h"
#include "display/DisplayUpdate.h"
#include "floor/FloorSession.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

using namespace FloorData;

// Drives FloorSession directly, without a page. The session and the link are members that outlive
// a single test, so init() resets both; a test can rely on the announcement being chosen and the
// yuan lot prepared, but not started.
class TestFloorSession : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void progressLines_data();
    void progressLines();
    void paddleGridSides_data();
    void paddleGridSides();
    void fontSizeFitsTheCell();

    void preparesLotWithPaddlesAndPicture();
    void startWritesUpdateAndProgress();
    void startNeedsPeopleWhenRequired();

    void storesBidsWithOrderTimesAndOwner();
    void unitPriceYuanBidAmounts();
    void refusalsKeepState_data();
    void refusalsKeepState();
    void unregisteredPaddleAllowedStoresNoOwner();
    void failedStoreDoesNotBlockNextBid();

    void deletingOnlyBidProposesFirstStep();
    void clearingBidsRestartsFromStartPrice();

private:
    std::unique_ptr<FreshAppFolder> m_app;
    qint64 m_pub = -1;
    qint64 m_lot = -1;     // yuan lot, total price, start 10,000 yuan
    qint64 m_unitLot = -1; // yuan lot, unit price, 4 pieces
    ProjectionLink m_link; // what the room is told
    // Must stay below m_link: members are initialised in the order of their declaration, and the
    // session is built on the link.
    FloorSession m_s{m_link};
    std::unique_ptr<QSignalSpy> m_lotInfoClose;
    FloorPeople m_people{QStringLiteral("张主持"), QStringLiteral("李会"), QStringLiteral("王监"),
                         QStringLiteral("公证处"), QStringLiteral("一号厅")};
    FloorOptions m_opt;

    // Returns the parameter file as raw text, line ends included, so a test can tell an empty
    // value, "[<号牌>]=" followed by a newline, from a filled one.
    QString paras() const
    {
        QString text;
        readAnsiTextFile(Arv::appPath(QStringLiteral("DisplayWork/Paras.txt")), &text);
        return text;
    }
};

void TestFloorSession::init()
{
    // A stored bid takes its OcrTime from this clock, and one test compares that time to the
    // second.
    Clock::set(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    m_app = std::make_unique<FreshAppFolder>();
    QVERIFY(m_app->ok);
    Para::load();
    m_pub = addPub(QStringLiteral("HZ-01"), QStringLiteral("春季公告"));
    // Money is stored in units of 10,000 yuan: 1.0 is a start price of 10,000 yuan and 0.05 a step
    // of 500.
    m_lot = addLot(m_pub, {1, QStringLiteral("L1"), QStringLiteral("字画一"), 1, 0, 1, 1.0, 0.05});
    // Here 0.15 is a start price of 1,500 yuan for each piece, with a step of 0.01, or 100 yuan.
    m_unitLot = addLot(m_pub, {2, QStringLiteral("L2"), QStringLiteral("木材"), 1, 1, 4, 0.15, 0.01});
    addPaddles({1, 2, 3, 7, 9});
    const qint64 buyer = addBuyer(QStringLiteral("甲公司"));
    // The paddles cover the cases a bid can meet: 1 is registered for every lot, 2 for the yuan
    // lot, 3 for the other lot and without a bidder (-1), while 7 and 9 stay unregistered.
    registerPaddle(m_pub, 1, buyer, true);
    registerPaddle(m_pub, 2, addBuyer(QStringLiteral("乙")), false, {m_lot});
    registerPaddle(m_pub, 3, -1, false, {m_unitLot});
    m_link.reset();
    m_s = FloorSession(m_link);
    // Has to exist before choosePub() below, whose close request it is meant to catch.
    m_lotInfoClose = std::make_unique<QSignalSpy>(&m_link, &ProjectionLink::lotInfoCloseRequested);
    m_opt = FloorOptions();
    // Plain steps of 500 are the default here; a test of the 2580 steps switches them on itself.
    m_opt.use2580 = false;
    m_opt.fixedStep = Money::yuanOrZero(500);
    QVERIFY(m_s.choosePub(m_pub, QStringLiteral("HZ-01"), QStringLiteral("春季公告")));
    QVERIFY(m_s.ReadyResSale(m_lot));
}

void TestFloorSession::cleanup()
{
    // Replaced before the folder goes, so that no session filled from the old data is left when
    // the next folder is set up.
    m_s = FloorSession(m_link);
    m_lotInfoClose.reset();
    m_app.reset();
    Clock::reset();
}

void TestFloorSession::progressLines_data()
{
    QTest::addColumn<int>("pmSort");
    QTest::addColumn<int>("lots");
    QTest::addColumn<QStringList>("expected");
    const auto names = [](int from, int to) {
        QStringList l;
        for (int p = from; p <= to; ++p)
            l << QString::number(p);
        return l;
    };
    // The expected lists reach from four lots before the current one to eight after it, cut off at
    // both ends. Lot 1 has none before it, which leaves lots 1 to 9.
    QTest::newRow("first of 20: lots 1..9") << 1 << 20 << names(1, 9);
    // Nothing is cut off here: 10 - 4 = 6 and 10 + 8 = 18, thirteen lines in all.
    QTest::newRow("10 of 20: lots 6..18") << 10 << 20 << names(6, 18);
    QTest::newRow("last of 20") << 20 << 20 << names(16, 20);
    QTest::newRow("2 of 3") << 2 << 3 << names(1, 3);
}

void TestFloorSession::progressLines()
{
    QFETCH(int, pmSort);
    QFETCH(int, lots);
    QFETCH(QStringList, expected);
    QStringList lotNames;
    for (int p = 1; p <= lots; ++p)
        lotNames << QStringLiteral("拍品") + QString::number(p);
    const QStringList lines = buildProgressLines(pmSort, lotNames);
    QCOMPARE(lines.size(), expected.size());
    for (int i = 0; i < lines.size(); ++i) {
        const int p = expected[i].toInt();
        // The state follows from the position alone: with lot 10 current, lot 6 reads as sold and
        // lot 11 as waiting.
        const QString state = p < pmSort    ? QStringLiteral("已成交  ")
                              : p == pmSort ? QStringLiteral("拍卖中  ")
                                            : QStringLiteral("待交易  ");
        QCOMPARE(lines[i], QStringLiteral("第%1宗 ").arg(p) + state + QStringLiteral("拍品") + expected[i]);
    }
}

void TestFloorSession::paddleGridSides_data()
{
    QTest::addColumn<int>("paddles");
    QTest::addColumn<int>("side");
    // The side must not fall to 0 even without paddles, since the cell sizes are found by dividing
    // by it.
    QTest::newRow("none: one empty cell") << 0 << 1;
    QTest::newRow("one") << 1 << 1;
    // The side is that of the smallest square with room for all paddles: 3 × 3 = 9 is one short of
    // ten, so it is 4. In the same way 17 paddles no longer fit 4 × 4.
    QTest::newRow("ten") << 10 << 4;
    QTest::newRow("sixteen") << 16 << 4;
    QTest::newRow("seventeen") << 17 << 5;
}

void TestFloorSession::paddleGridSides()
{
    QFETCH(int, paddles);
    QFETCH(int, side);
    const PaddleGridLayout l = paddleGridLayout(paddles, 400, 300);
    QCOMPARE(l.side, side);
    // Each cell gives up 5 of its share: at side 4 a row is 300 / 4 - 5 = 70 high and a column 400
    // / 4 - 5 = 95 wide.
    QCOMPARE(l.rowHeight, 300 / side - 5);
    QCOMPARE(l.columnWidth, 400 / side - 5);
    // The font follows the row height: 70 - 34 = 36 at side 4 and 55 - 34 = 21 at side 5. The
    // floor of 12 takes over in denser grids; at side 7 the sum would be 3.
    QCOMPARE(l.fontSize, std::max(12, 300 / side - 5 - 34));
}

void TestFloorSession::fontSizeFitsTheCell()
{
    QFont font = QGuiApplication::font();
    font.setBold(true);
    // The test's own measure of a fit: both the text width and the line height stay within a
    // square of side s.
    const auto fits = [&](int size, const QString& text, int s) {
        QFont f = font;
        f.setPointSize(size);
        const QFontMetrics fm(f);
        return fm.horizontalAdvance(text) <= s && fm.height() <= s;
    };
    for (int s : {20, 60, 140}) {
        for (const QString& text : {QStringLiteral("8"), QStringLiteral("128"), QStringLiteral("10086")}) {
            const int size = GetFontSize(font, text, s);
            QVERIFY(size >= 8 && size <= 200);
            // The result must be the largest size that fits, so it fits itself and one point more
            // does not. The limits are exempt: 8 is given even when it is too big, and 200 is not
            // exceeded however much room is left.
            if (size > 8)
                QVERIFY2(fits(size, text, s), qPrintable(text));
            if (size < 200)
                QVERIFY2(!fits(size + 1, text, s), qPrintable(text));
        }
    }
    QCOMPARE(GetFontSize(font, QStringLiteral("1234567890"), 5), 8); // never below 8
}

void TestFloorSession::preparesLotWithPaddlesAndPicture()
{
    // Paddle 1 is registered for every lot, 2 for this one; 3 only for the other.
    QCOMPARE(m_s.lotPaddles(), QStringList({QStringLiteral("1"), QStringLiteral("2")}));
    QCOMPARE(m_s.lastBidPrice().toYuan(), 0.0);
    QCOMPARE(m_link.mainMapFile(), QString());
    QCOMPARE(m_s.lotNames(), QStringList({QStringLiteral("字画一"), QStringLiteral("木材")}));
    QCOMPARE(m_lotInfoClose->size(), 1); // choosing the announcement closes the key-information dialog
    QCOMPARE(m_link.currentPubId(), m_pub);

    // The picture is added after the lot was prepared, so the lot has to be prepared again before
    // the link can name the file.
    insert(QStringLiteral("insert into TResFJ (MainID, FJName, FileName, AsMainMap) values (?, 'x', 'pic.jpg', 1)"),
           {m_lot});
    QVERIFY(m_s.ReadyResSale(m_lot));
    QCOMPARE(m_link.mainMapFile(), Arv::appPath(QStringLiteral("DB/FJImage/pic.jpg")));
    QVERIFY(!m_s.ReadyResSale(99999)); // no such lot: the prepared one stays
    QCOMPARE(m_s.lot().ID, m_lot);
}

void TestFloorSession::startWritesUpdateAndProgress()
{
    QCOMPARE(m_s.startLot(m_people, m_opt), FloorSession::StartResult::Started);
    QCOMPARE(m_link.currentLotSort(), 1);
    QCOMPARE(m_link.progressLines(),
             QStringList({QStringLiteral("第1宗 拍卖中  字画一"), QStringLiteral("第2宗 待交易  木材")}));
    QCOMPARE(m_s.unit2580(), 3); // 10000 → the thousands digit steps
    DisplayUpdateRead read;
    QVERIFY(readDisplayUpdate(displayWorkFolder(), read));
    QCOMPARE(read.modelId, qint64(3));
    QCOMPARE(read.lotId, m_lot);
    // Without a main picture the line is still written, with nothing after the equals sign.
    QCOMPARE(read.lines.first(), QStringLiteral("[<MainMapFile>]="));
    // The room gets prices with thousands separators and no decimals, unlike the 10500.00 form
    // proposed to the clerk.
    QVERIFY(read.lines.contains(QStringLiteral("[<起拍价>]=10,000")));
    QVERIFY(read.lines.contains(QStringLiteral("[<增价幅度>]=500")));
    QVERIFY(read.lines.contains(QStringLiteral("[<拍卖会名称>]=春季拍卖会"))); // the announcement's own

    // A folder that cannot be written keeps the lot running but reports it.
    removeDisplayUpdate(displayWorkFolder());
    QVERIFY(QDir(displayWorkFolder()).removeRecursively());
    // A plain file with the folder's name keeps the folder from being made again, so the update
    // has nowhere to go.
    QFile blocker(Arv::appPath(QStringLiteral("DisplayWork")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QCOMPARE(m_s.startLot(m_people, m_opt), FloorSession::StartResult::DisplayFailed);
}

void TestFloorSession::startNeedsPeopleWhenRequired()
{
    QVERIFY(setPara(QStringLiteral("CheckZCRInfo"), 1));
    FloorPeople missing = m_people;
    missing.JDJG.clear();
    QCOMPARE(m_s.startLot(missing, m_opt), FloorSession::StartResult::MissingPeople);
    // The refusal has to come before anything is written, or the room would be told of a lot that
    // did not start.
    QVERIFY(!QFile::exists(Arv::appPath(QStringLiteral("DisplayWork/ModelID.txt"))));
    missing.PMAddress.clear(); // the place is not required
    missing.JDJG = QStringLiteral("公证处");
    QCOMPARE(m_s.startLot(missing, m_opt), FloorSession::StartResult::Started);
}

void TestFloorSession::storesBidsWithOrderTimesAndOwner()
{
    QVERIFY(m_s.startLot(m_people, m_opt) == FloorSession::StartResult::Started);
    // The first bid may equal the start price; paddle 1 bids three times.
    const QList<QPair<QString, QString>> bids = {{QStringLiteral("1"), QStringLiteral("10000")},
                                                 {QStringLiteral(" 2 "), QStringLiteral("10500")},
                                                 {QStringLiteral("1"), QStringLiteral("11000")},
                                                 {QStringLiteral("1"), QStringLiteral("11500.00")}};
    // Each price has to beat the one before it, and the padded " 2 " must be taken as paddle 2.
    for (const auto& [paddle, price] : bids) {
        const FloorSession::BidOutcome r = m_s.confirmBid(paddle, price, m_people, m_opt);
        QVERIFY2(r.status == FloorSession::BidOutcome::Stored, qPrintable(r.message));
        QVERIFY(r.displayWritten);
    }
    QCOMPARE(m_s.lastBidPrice().toYuan(), 11500.0);
    QCOMPARE(m_s.bids().size(), 4);

    RowSet rs;
    QVERIFY(Db::load(rs, QStringLiteral("select OcrOrder, JPTimes, HPCode, DvpID, Total, Price, PubNo, PMSort, ZCR, "
                                        "PMZC, JDR, JDJG, PMAddress, OcrTime from TSaleDetailed order by ID")));
    QCOMPARE(rs.rowCount(), 4);
    // The order counts the bids on the lot, the times those of one paddle. Paddle 1 bids first,
    // third and fourth, so its times run 1, 2, 3, while the single bid of paddle 2 has 1.
    const QList<int> orders = {1, 2, 3, 4}, times = {1, 1, 2, 3}, paddles = {1, 2, 1, 1};
    for (int r = 0; r < 4; ++r) {
        QCOMPARE(rs.value(r, 0).toInt(), orders[r]);
        QCOMPARE(rs.value(r, 1).toInt(), times[r]);
        QCOMPARE(rs.value(r, 2).toInt(), paddles[r]);
    }
    QCOMPARE(rs.value(0, 3).toLongLong(),
             TDM::GetDataBySQL(QStringLiteral("select ID from TBuy where Name='甲公司'")).toLongLong());
    // 11,500 yuan is stored as 1.15. The lot is sold at a total price, so Total and Price agree.
    QCOMPARE(rs.value(3, 4).toDouble(), 1.15);
    QCOMPARE(rs.value(3, 5).toDouble(), 1.15);
    QCOMPARE(rs.value(0, 6).toString(), QStringLiteral("HZ-01"));
    QCOMPARE(rs.value(0, 7).toInt(), 1);
    QCOMPARE(QStringList({rs.value(0, 8).toString(), rs.value(0, 9).toString(), rs.value(0, 10).toString(),
                          rs.value(0, 11).toString(), rs.value(0, 12).toString()}),
             QStringList({m_people.ZCR, m_people.PMZC, m_people.JDR, m_people.JDJG, m_people.PMAddress}));
    QCOMPARE(rs.value(0, 13).toString(), QStringLiteral("2024-03-15 10:00:00"));

    // The price update shows the latest bid.
    const QString text = paras();
    QVERIFY(text.contains(QStringLiteral("[<号牌>]=1\n")));
    // The newline closes the number, so 11,500 cannot match the beginning of a longer one.
    QVERIFY(text.contains(QStringLiteral("[<总价>]=11,500\n")));
}

void TestFloorSession::unitPriceYuanBidAmounts()
{
    QVERIFY(m_s.ReadyResSale(m_unitLot));
    m_opt.fixedStep = Money::yuanOrZero(100);
    const FloorSession::BidOutcome r = m_s.confirmBid(QStringLiteral("3"), QStringLiteral("2000"), m_people, m_opt);
    QVERIFY2(r.status == FloorSession::BidOutcome::Stored, qPrintable(r.message));
    QCOMPARE(r.nextPrice.toYuan(), 2100.0);
    RowSet rs;
    QVERIFY(Db::load(rs, QStringLiteral("select Price, Total, DvpID from TSaleDetailed")));
    // The bid is made for one piece: 2,000 yuan is stored as 0.2, and four pieces make a total of
    // 0.8.
    QCOMPARE(rs.value(0, 0).toDouble(), 0.2);
    QCOMPARE(rs.value(0, 1).toDouble(), 0.8);
    QCOMPARE(rs.value(0, 2).toLongLong(), qint64(-1)); // registered without a bidder
    // Read back from the stored unit price, the last price is exactly the bid.
    QCOMPARE(m_s.lastBidPrice().toYuan(), 2000.0);
    // If 0.2 came back as slightly less than 2,000, this equal bid would count as higher and be
    // stored.
    QCOMPARE(m_s.confirmBid(QStringLiteral("3"), QStringLiteral("2000"), m_people, m_opt).status,
             FloorSession::BidOutcome::PriceTooLow);
}

void TestFloorSession::refusalsKeepState_data()
{
    QTest::addColumn<QString>("paddle");
    QTest::addColumn<QString>("price");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    // 12,000 would be a good price, so the paddle alone must cause the refusal; 3 is registered,
    // but for the other lot.
    QTest::newRow("not registered for the lot") << "3"
                                                << "12000" << int(FloorSession::BidOutcome::NotLotPaddle)
                                                << "请输入正确的竞价牌号，输入的牌号不在对应拍品报名人之列！";
    QTest::newRow("empty paddle") << ""
                                  << "12000" << int(FloorSession::BidOutcome::NotLotPaddle)
                                  << "请输入正确的竞价牌号，输入的牌号不在对应拍品报名人之列！";
    // Paddle 2 may bid on this lot, so the price alone is refused. A first bid may equal the start
    // price, but a later one must be above the last bid.
    QTest::newRow("equal to the last bid")
        << "2"
        << "11000" << int(FloorSession::BidOutcome::PriceTooLow) << "输入价格错误！本次交易上次拍卖价是 11000.00元！";
    QTest::newRow("below the last bid") << "2"
                                        << "10999.99" << int(FloorSession::BidOutcome::PriceTooLow)
                                        << "输入价格错误！本次交易上次拍卖价是 11000.00元！";
    QTest::newRow("empty price") << "2"
                                 << "" << int(FloorSession::BidOutcome::PriceTooLow)
                                 << "输入价格错误！本次交易上次拍卖价是 11000.00元！";
}

void TestFloorSession::refusalsKeepState()
{
    QFETCH(QString, paddle);
    QFETCH(QString, price);
    QFETCH(int, status);
    QFETCH(QString, message);
    // Stores the 11,000 that the rows are measured against; it must still be the last price and
    // the single record after the refusal.
    QCOMPARE(m_s.confirmBid(QStringLiteral("1"), QStringLiteral("11000"), m_people, m_opt).status,
             FloorSession::BidOutcome::Stored);
    const FloorSession::BidOutcome r = m_s.confirmBid(paddle, price, m_people, m_opt);
    QCOMPARE(int(r.status), status);
    QCOMPARE(r.message, message);
    QCOMPARE(m_s.lastBidPrice().toYuan(), 11000.0);
    QCOMPARE(count(QStringLiteral("select count(*) from TSaleDetailed")), qint64(1));
}

void TestFloorSession::unregisteredPaddleAllowedStoresNoOwner()
{
    // Paddle 9 is in THP but registered nowhere; 8 is not a paddle at all.
    QCOMPARE(m_s.confirmBid(QStringLiteral("9"), QStringLiteral("11000"), m_people, m_opt).status,
             FloorSession::BidOutcome::NotLotPaddle);
    // The setting lifts the need to be registered for the lot, not the need to be a known paddle:
    // 8 is still refused, with a message of its own, while 9 now gets through.
    QVERIFY(setPara(QStringLiteral("JJHPNoReg"), 1));
    const FloorSession::BidOutcome unknown =
        m_s.confirmBid(QStringLiteral("8"), QStringLiteral("11000"), m_people, m_opt);
    QCOMPARE(unknown.status, FloorSession::BidOutcome::UnknownPaddle);
    QCOMPARE(unknown.message, QStringLiteral("请输入正确的竞价牌号，输入的牌号未在基本信息中登记！"));
    QCOMPARE(m_s.confirmBid(QStringLiteral("9"), QStringLiteral("11000"), m_people, m_opt).status,
             FloorSession::BidOutcome::Stored);
    // The bid is stored with -1 for its bidder, the same value as for a paddle registered without
    // one.
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("select DvpID from TSaleDetailed")), QStringLiteral("-1"));
}

void TestFloorSession::failedStoreDoesNotBlockNextBid()
{
    // The disk refuses any bid above 12,000 yuan.
    QVERIFY(Db::exec(QStringLiteral("create trigger refuse_bid before insert on TSaleDetailed when NEW.Total > 1.2 "
                                    "begin select raise(abort, 'disk full'); end")));
    // Stored as 1.1, this bid passes the trigger's limit of 1.2, while the 13,000 that follows is
    // 1.3 and is aborted.
    QCOMPARE(m_s.confirmBid(QStringLiteral("1"), QStringLiteral("11000"), m_people, m_opt).status,
             FloorSession::BidOutcome::Stored);
    const FloorSession::BidOutcome failed =
        m_s.confirmBid(QStringLiteral("2"), QStringLiteral("13000"), m_people, m_opt);
    QCOMPARE(failed.status, FloorSession::BidOutcome::StoreFailed);
    QVERIFY(failed.message.startsWith(QStringLiteral("存储发生错误！\n")));
    QVERIFY(failed.message.contains(QStringLiteral("disk full")));
    // A price that was not stored must not become the last price, or the 11,500 below would be
    // refused against 13,000.
    QCOMPARE(m_s.lastBidPrice().toYuan(), 11000.0);

    // The next valid bid, below the refused one, goes through and is numbered after the stored bid.
    const FloorSession::BidOutcome next = m_s.confirmBid(QStringLiteral("2"), QStringLiteral("11500"), m_people, m_opt);
    QVERIFY2(next.status == FloorSession::BidOutcome::Stored, qPrintable(next.message));
    // The numbers have no gap, so the failed bid used none up.
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("select group_concat(OcrOrder) from TSaleDetailed")),
             QStringLiteral("1,2"));
    QCOMPARE(TDM::GetDataBySQL(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
}

void TestFloorSession::deletingOnlyBidProposesFirstStep()
{
    // Switched on so that the proposal shows which rule made it: from 10,000 a 2580 step leads to
    // 12,000, the fixed step to 10,500.
    m_opt.use2580 = true;
    QVERIFY(m_s.startLot(m_people, m_opt) == FloorSession::StartResult::Started);
    QVERIFY(m_s.confirmBid(QStringLiteral("1"), QStringLiteral("10000"), m_people, m_opt).status ==
            FloorSession::BidOutcome::Stored);
    const FloorSession::RecordOutcome r = m_s.deleteLatestBid(m_opt);
    QVERIFY(r.done);
    QCOMPARE(m_s.lastBidPrice().toYuan(), 0.0);
    QCOMPARE(r.nextText, QStringLiteral("12000.00")); // the first 2580 step above the start price
    QCOMPARE(count(QStringLiteral("select count(*) from TSaleDetailed")), qint64(0));
    // The room's parameters are rewritten as well, with the paddle sent empty instead of left at
    // 1.
    QVERIFY(paras().contains(QStringLiteral("[<号牌>]=\n")));
    // With no bid left, a further delete reports that nothing was done.
    QVERIFY(!m_s.deleteLatestBid(m_opt).done);
}

void TestFloorSession::clearingBidsRestartsFromStartPrice()
{
    for (const QString& price : {QStringLiteral("10000"), QStringLiteral("10500")})
        QVERIFY(m_s.confirmBid(QStringLiteral("1"), price, m_people, m_opt).status == FloorSession::BidOutcome::Stored);
    const FloorSession::RecordOutcome r = m_s.clearAllBids(m_opt);
    QVERIFY(r.done);
    // Counted from the start price, 10,000 + 500. Counted from the cleared bid of 10,500 it would
    // be 11,000.
    QCOMPARE(r.nextText, QStringLiteral("10500.00"));
    QCOMPARE(m_s.lastBidPrice().toYuan(), 0.0);
    QVERIFY(m_s.bids().isEmpty());
    // The start price is accepted again, as on a lot without bids; a last price left at 10,500
    // would refuse it.
    QCOMPARE(m_s.confirmBid(QStringLiteral("2"), QStringLiteral("10000"), m_people, m_opt).status,
             FloorSession::BidOutcome::Stored);
}

QTEST_MAIN(TestFloorSession)
#include "tst_floorsession.moc"
