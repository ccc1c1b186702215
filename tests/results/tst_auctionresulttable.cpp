// The results table of an announcement: every lot not withdrawn with its current result, the sale rate,
// start prices by bidding unit and price style, and totals that leave abandoned records out.

#include "../support/FreshAppFolder.h"
#include "SettlementTestData.h"

#include "results/AuctionResultTable.h"
#include "results/TfrmPMCGList.h"
#include "widgets/DataGrid.h"
#include "widgets/Prompt.h"

#include <QLabel>
#include <QTableWidget>
#include <QTest>

using namespace AuctionResultTable;

// Most tests call build directly and compare the text of its cells; the last one goes through the
// window. Each has its own fresh database, so announcement codes and lot numbers need not differ
// between tests.
class TestAuctionResultTable : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        Prompt::clear();
        Prompt::setNonInteractive(true);
        m_app = std::make_unique<FreshAppFolder>();
        QVERIFY(m_app->ok);
    }
    void cleanup() { m_app.reset(); }

    void saleRateAndTotals();
    void startPrices_data();
    void startPrices();
    void emptyAnnouncement();
    void windowShowsTheCurrentAnnouncement();

private:
    std::unique_ptr<FreshAppFolder> m_app;
};

// Mixes the endings a lot can have and checks how each one counts. Sold lots give 3 of 4 listed,
// so 75%, and the hammer total is 12.5 + 20 + 1.5 = 34 万.
void TestAuctionResultTable::saleRateAndTotals()
{
    const qint64 pub = FloorData::addPub(QStringLiteral("GP-1"), QStringLiteral("秋拍"), QStringLiteral("秋季拍卖会"));
    const qint64 buyer = FloorData::addBuyer(QStringLiteral("王建国"));
    const auto lot = [pub](int sort, int stu, int unit) {
        FloorData::LotSpec s;
        s.pmSort = sort;
        s.code = QStringLiteral("L%1").arg(sort);
        s.name = QStringLiteral("拍品%1").arg(sort);
        s.saleStu = stu;
        s.moneyUnit = unit;
        s.moneyStart = 10;
        return FloorData::addLot(pub, s);
    };
    // Four listed lots, three sold; one withdrawn lot left out; one abandoned after the hammer.
    const qint64 a = lot(1, 1, 0);
    const qint64 b = lot(2, 1, 0);
    const qint64 c = lot(3, 1, 1);
    const qint64 d = lot(4, 0, 0);
    // Status 3 marks the withdrawn lot. Its id is not kept because nothing refers to it again.
    lot(5, 3, 0);
    SettleData::sold(pub, a, QStringLiteral("L1"), buyer, 8, 12.5, 0);
    // The no-sale row must be inserted before the sale, because the newest record of a lot is the
    // one shown.
    SettleData::sold(pub, b, QStringLiteral("L2"), -1, 0, 0, 0, 2); // passed, then sold again
    SettleData::sold(pub, b, QStringLiteral("L2"), buyer, 8, 20, 0);
    SettleData::sold(pub, c, QStringLiteral("L3"), buyer, 8, 1.5, 0);
    SettleData::sold(pub, d, QStringLiteral("L4"), buyer, 8, 30, 0, 3); // abandoned
    ResultsData::addBid(pub, a, 1, 8, 11, QStringLiteral("2024-05-10 09:00:00"));
    ResultsData::addBid(pub, a, 2, 8, 12.5, QStringLiteral("2024-05-10 09:01:00"));

    Table t;
    QVERIFY(build(pub, t));
    QCOMPARE(t.title, QStringLiteral("秋季拍卖会拍卖成果汇总表"));
    QCOMPARE(t.header[StartPrice], QStringLiteral("起始|单价"));
    // Four lots and the total row; the withdrawn lot has no row.
    QCOMPARE(t.rows.size(), 5);
    QCOMPARE(t.listed, 4);
    QCOMPARE(t.sold, 3);
    QCOMPARE(t.rows[0][Bids], QStringLiteral("2"));
    QCOMPARE(t.rows[0][Buyer], QStringLiteral("王建国"));
    QCOMPARE(t.rows[1][HammerTotal], QStringLiteral("20.0000万")); // the newest row, not the no-sale
    // This lot's unit is yuan, so 1.5 万 is shown as 15000.00 with two decimals.
    QCOMPARE(t.rows[2][HammerTotal], QStringLiteral("15000.00元"));
    // The abandoned lot stands as waiting with the abandoned record's price, and stays out of the total.
    QCOMPARE(t.rows[3][State], QStringLiteral("待交易"));
    QCOMPARE(t.rows[3][HammerTotal], QStringLiteral("30.0000万"));
    const QStringList total = t.rows[4];
    QCOMPARE(total[PMSort], QStringLiteral("合计"));
    QCOMPARE(total[ResName], QStringLiteral("成交率:75.00%"));
    // Four lots at 10 万 each. The abandoned lot counts towards the start total, though not towards
    // the hammer total.
    QCOMPARE(total[StartTotal], QStringLiteral("40.0000万"));
    QCOMPARE(total[HammerTotal], QStringLiteral("34.0000万"));
}

// Each row starts from a stored price of 50. Unit 1 shows yuan and 0 shows 万元; style 0 takes the
// price for the whole lot and 1 takes it per piece.
void TestAuctionResultTable::startPrices_data()
{
    QTest::addColumn<int>("moneyUnit");
    QTest::addColumn<int>("priceStyle");
    QTest::addColumn<double>("qty");
    QTest::addColumn<QString>("startPrice");
    QTest::addColumn<QString>("startTotal");
    QTest::addColumn<QString>("sum");
    // 50 万 for 4 pieces is 12.5 万 each, or 125000 yuan, and the lot stays at 500000.
    QTest::newRow("yuan lot, total price 50 万") << 1 << 0 << 4.0 << "125000.00元"
                                                 << "500000.00元"
                                                 << "500000.00元";
    QTest::newRow("yuan lot, unit price") << 1 << 1 << 4.0 << "500000.00元"
                                          << "2000000.00元"
                                          << "2000000.00元";
    QTest::newRow("万元 lot, total price") << 0 << 0 << 4.0 << "12.5000万"
                                           << "50.0000万"
                                           << "50.0000万";
    // Per piece, 50 × 2.5 = 125 万 for the lot, so a fractional quantity is covered too.
    QTest::newRow("万元 lot, unit price") << 0 << 1 << 2.5 << "50.0000万"
                                          << "125.0000万"
                                          << "125.0000万";
}

void TestAuctionResultTable::startPrices()
{
    // QFETCH finds values by name and type, so both must match the addColumn calls.
    QFETCH(int, moneyUnit);
    QFETCH(int, priceStyle);
    QFETCH(double, qty);
    const qint64 pub = FloorData::addPub(QStringLiteral("GP-2"), QStringLiteral("拍"));
    FloorData::LotSpec s;
    s.code = QStringLiteral("Y1");
    s.moneyUnit = moneyUnit;
    s.priceStyle = priceStyle;
    s.qty = qty;
    // Stored in 万元 whatever the lot's unit is; the unit changes how it is shown.
    s.moneyStart = 50;
    FloorData::addLot(pub, s);
    Table t;
    QVERIFY(build(pub, t));
    QFETCH(QString, startPrice);
    QFETCH(QString, startTotal);
    QFETCH(QString, sum);
    QCOMPARE(t.rows[0][StartPrice], startPrice);
    QCOMPARE(t.rows[0][StartTotal], startTotal);
    // With a single lot, row 1 is the total row and must equal that lot's start total.
    QCOMPARE(t.rows[1][StartTotal], sum);
}

void TestAuctionResultTable::emptyAnnouncement()
{
    const qint64 pub = FloorData::addPub(QStringLiteral("GP-3"), QStringLiteral("空"));
    Table t;
    QVERIFY(build(pub, t));
    QCOMPARE(t.rows.size(), 1);
    // An announcement without lots still gives one row of blank cells. Use hasTotalRow, not the
    // row count, to tell whether there are totals.
    QCOMPARE(t.rows[0], QStringList(ColumnCount));
    QVERIFY(!t.hasTotalRow);
}

void TestAuctionResultTable::windowShowsTheCurrentAnnouncement()
{
    // The older announcement gets no lots, so moving to it at the end also shows the blank table
    // in the window.
    const qint64 older = FloorData::addPub(QStringLiteral("GP-4"), QStringLiteral("旧"), QStringLiteral("旧拍卖会"));
    const qint64 newer = FloorData::addPub(QStringLiteral("GP-5"), QStringLiteral("新"), QStringLiteral("新拍卖会"));
    FloorData::LotSpec s;
    s.code = QStringLiteral("JC2027-19-003"); // a house's code, a land lot's area and unit
    s.name = QStringLiteral("青花瓷瓶");
    s.qty = 33350;
    const qint64 lot = FloorData::addLot(newer, s);
    Seed::insert(QStringLiteral("update TRes set Unit=? where ID=?"), {QStringLiteral("平方米"), lot});
    TfrmPMCGList w;
    QCOMPARE(w.windowTitle(), QStringLiteral("拍卖成果表"));
    QVERIFY(w.ReadyPubList());
    QCOMPARE(w.DBGridEh1->currentValue(QStringLiteral("ID")).toLongLong(), newer); // newest first
    QCOMPARE(w.LabelTitle->text(), QStringLiteral("新拍卖会拍卖成果汇总表"));
    // One lot and the total row; nothing is sold, so the rate below is zero.
    QCOMPARE(w.StringGrid1->rowCount(), 2);
    QCOMPARE(w.StringGrid1->item(0, ResName)->text(), QStringLiteral("青花瓷瓶"));
    QCOMPARE(w.StringGrid1->item(1, ResName)->text(), QStringLiteral("成交率:0.00%"));
    // The header text from build holds a bar, 起始|单价, which the window turns into a line break.
    QCOMPARE(w.StringGrid1->horizontalHeaderItem(StartPrice)->text(), QStringLiteral("起始\n单价"));
    // In the shipped skins' font, the code, the area and its unit show whole.
    w.setStyleSheet(QStringLiteral("QWidget { font-family: \"WenQuanYi Micro Hei\"; font-size: 13px; }"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    for (int c : {int(ResCode), int(Qty), int(Unit)}) {
        const QString text = w.StringGrid1->item(0, c)->text();
        // Text width plus 8 pixels of room must fit the column, measured in the font set above.
        QVERIFY2(w.StringGrid1->fontMetrics().horizontalAdvance(text) + 8 <= w.StringGrid1->columnWidth(c),
                 qPrintable(text));
    }
    // Moving the current row is enough to rebuild the title and the table.
    QVERIFY(w.DBGridEh1->locate(QStringLiteral("ID"), older));
    QCOMPARE(w.LabelTitle->text(), QStringLiteral("旧拍卖会拍卖成果汇总表"));
    QCOMPARE(w.StringGrid1->rowCount(), 1);
}

QTEST_MAIN(TestAuctionResultTable)
#include "tst_auctionresulttable.moc"
