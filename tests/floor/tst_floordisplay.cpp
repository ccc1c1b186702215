// The floor's display updates: the lines of Paras.txt in their order, as the projection reads them.

#include "common/AnsiText.h"
#include "floor/FloorDisplay.h"
#include "projection/DisplayApply.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Builds display updates from hand-filled contexts and compares the parameter lines they produce,
// including their order and repeated names. baseContext() supplies the shared details, yuanLot()
// and wanLot() add the amounts in one of the two lot units, and a test row then changes the bid,
// rates or flags. The constant lines around the amounts live in two head lists and one tail, so an
// expected text spells out just the part that varies. The start update also makes the trip through
// Paras.txt, and the decrease update is applied to sample labels with the projection's own
// applyParameters().
DisplayContext baseContext()
{
    DisplayContext c;
    c.today = QDate(2024, 3, 15);
    c.EntName = QStringLiteral("华东拍卖有限公司");
    c.EntAddress = QStringLiteral("杭州市西湖路1号");
    c.BankName = QStringLiteral("工商银行");
    c.BankNo = QStringLiteral("6222");
    c.OrderCity = QStringLiteral("杭州");
    c.OrderCitySmp = QStringLiteral("杭");
    c.lotCount = 20;
    c.pubCode = QStringLiteral("HZ-2024-01");
    c.pubTitle = QStringLiteral("春季公告");
    c.pmhName = QStringLiteral("春季拍卖会");
    c.mainMapFile = QStringLiteral("/app/DB/FJImage/a.jpg");
    // Yuan per 100 units of US dollar, Hong Kong dollar and euro, in that order: 13,600 yuan /
    // 6.80 = 2,000 dollars.
    c.rates = {680, 90, 800};
    c.lot.ID = 7;
    // Differs from the ID so the two can't be mixed up: 10 is what the lines show as 交易序号, while 7
    // is expected as the update's lotId.
    c.lot.PMSort = 10;
    c.lot.ResCode = QStringLiteral("L010");
    c.lot.ResName = QStringLiteral("翡翠手镯");
    // Type 6 is what the expected lines show as 珠宝奇珍.
    c.lot.ResType = 6;
    c.lot.Unit = QStringLiteral("件");
    c.lot.Qty = 1;
    // Three different models, so a test can see which one a builder picked: start, price and
    // decrease updates use 3, the hammer update 4, the no-sale update 5.
    c.lot.JJModelID = 3;
    c.lot.CJModelID = 4;
    c.lot.LPModelID = 5;
    return c;
}

// The argument is in units of 10,000 yuan although the lot is shown in yuan: 1.36 appears as
// 13,600.
DisplayContext yuanLot(double moneyStart)
{
    DisplayContext c = baseContext();
    c.lot.MoneyUnit = 1;
    c.lot.MoneyStart = Money::wanOrZero(moneyStart);
    c.lot.MoneyStep = Money::wanOrZero(0.02);
    return c;
}

// Unit 0 shows amounts in 10,000 yuan with four places, so 52 appears as 52.0000.
DisplayContext wanLot(double moneyStart)
{
    DisplayContext c = baseContext();
    c.lot.MoneyUnit = 0;
    c.lot.MoneyStart = Money::wanOrZero(moneyStart);
    c.lot.MoneyStep = Money::wanOrZero(2);
    return c;
}

// Total and price are both in 10,000 yuan and are not checked against each other, so a row can
// describe a bid with a total but no unit price.
FloorBid bid(double total, double price, int hp)
{
    FloorBid b;
    b.Total = Money::wanOrZero(total);
    b.Price = Money::wanOrZero(price);
    b.HPCode = hp;
    return b;
}

// Ends the last line with a newline too, as displayParamsText() does; without it the whole-text
// comparisons would fail on the final character.
QString lines(const QStringList& l)
{
    return l.join(u'\n') + u'\n';
}

// Opens both the start and the decrease update. Order matters, since the comparisons cover the
// whole text.
const QStringList kStartHead = {QStringLiteral("[<MainMapFile>]=/app/DB/FJImage/a.jpg"),
                                QStringLiteral("[<当前日期>]=2024年03月15日"),
                                QStringLiteral("[<主办单位名称>]=华东拍卖有限公司"),
                                QStringLiteral("[<主办单位地址>]=杭州市西湖路1号"),
                                QStringLiteral("[<开户银行>]=工商银行"),
                                QStringLiteral("[<银行帐号>]=6222"),
                                QStringLiteral("[<所属地市>]=杭州"),
                                QStringLiteral("[<拍品总数>]=20"),
                                QStringLiteral("[<地市简称>]=杭"),
                                QStringLiteral("[<公告号>]=HZ-2024-01"),
                                QStringLiteral("[<公告标题>]=春季公告"),
                                QStringLiteral("[<拍卖会名称>]=春季拍卖会"),
                                QStringLiteral("[<交易序号>]=10"),
                                QStringLiteral("[<拍品类型>]=珠宝奇珍")};

// Not a copy of the start head: the notice number and title are absent, and 拍品总数 comes before 银行帐号
// instead of after 所属地市.
const QStringList kPriceHead = {QStringLiteral("[<MainMapFile>]=/app/DB/FJImage/a.jpg"),
                                QStringLiteral("[<当前日期>]=2024年03月15日"),
                                QStringLiteral("[<主办单位名称>]=华东拍卖有限公司"),
                                QStringLiteral("[<主办单位地址>]=杭州市西湖路1号"),
                                QStringLiteral("[<开户银行>]=工商银行"),
                                QStringLiteral("[<拍品总数>]=20"),
                                QStringLiteral("[<银行帐号>]=6222"),
                                QStringLiteral("[<所属地市>]=杭州"),
                                QStringLiteral("[<地市简称>]=杭"),
                                QStringLiteral("[<拍卖会名称>]=春季拍卖会"),
                                QStringLiteral("[<交易序号>]=10"),
                                QStringLiteral("[<拍品类型>]=珠宝奇珍")};

// Closes the start, price and decrease updates alike.
const QStringList kLotTail = {QStringLiteral("[<单位>]=件"), QStringLiteral("[<拍品编码>]=L010"),
                              QStringLiteral("[<拍品名称>]=翡翠手镯")};

// Keeps order and repeats, because some updates carry the same name twice, such as 当前日期 in the
// hammer update.
QStringList names(const DisplayUpdate& u)
{
    QStringList out;
    for (const DisplayParam& p : u.params)
        out << p.name;
    return out;
}

// Returns the first match when a name is repeated. The marker for an absent name differs from an
// empty string, which is a valid value for an amount that can't be shown.
QString valueOf(const DisplayUpdate& u, const QString& name)
{
    for (const DisplayParam& p : u.params)
        if (p.name == name)
            return p.value;
    return QStringLiteral("<missing>");
}

} // namespace

Q_DECLARE_METATYPE(DisplayContext)

class TestFloorDisplay : public QObject
{
    Q_OBJECT
private slots:
    void startUpdateWholeText_data();
    void startUpdateWholeText();
    void priceUpdateWholeText_data();
    void priceUpdateWholeText();
    void endingAndDecreaseLineOrders();
    void decreaseFillsWhatPriceFills_data();
    void decreaseFillsWhatPriceFills();
    void decreaseAmounts_data();
    void decreaseAmounts();
    void hammerAmounts_data();
    void hammerAmounts();
};

void TestFloorDisplay::startUpdateWholeText_data()
{
    QTest::addColumn<DisplayContext>("context");
    QTest::addColumn<QString>("expected");

    // 13,600 yuan; totals shown; USD 680, HKD 90, EUR 800 per 100.
    DisplayContext yuan = yuanLot(1.36);
    // The start price lines come twice, the second time together with the totals. Foreign amounts
    // are rounded to whole units for a yuan lot: 13,600 / 0.90 = 15,111.1 shows 15,111, and 13,600
    // / 8.00 = 1,700.
    QTest::newRow("yuan lot, start shown as total")
        << yuan
        << lines(kStartHead +
                 QStringList{QStringLiteral("[<起拍价>]=13,600"), QStringLiteral("[<起始价>]=13,600"),
                             QStringLiteral("[<增价幅度>]=2、5、8 "), QStringLiteral("[<起拍价>]=13,600"),
                             QStringLiteral("[<起始价>]=13,600"), QStringLiteral("[<总价>]=13,600"),
                             QStringLiteral("[<单价>]=13,600"), QStringLiteral("[<增价幅度>]=2、5、8 "),
                             QStringLiteral("[<美圆总价>]=2,000"), QStringLiteral("[<港币总价>]=15,111"),
                             QStringLiteral("[<欧圆总价>]=1,700"), QStringLiteral("[<号牌>]=  ")} +
                 kLotTail);

    // 52 万; fixed increment 2; the bid list's row has a total but no unit price.
    DisplayContext wan = wanLot(52);
    // Switches from the 2、5、8 pattern to the fixed step, which appears as a plain 2.
    wan.use2580 = false;
    wan.stepValue = Money::wanOrZero(2);
    // The bid's total of 55 and its paddle 8 must not show up: a start update gives the start
    // price 52 as total and a blank paddle. The bid's missing unit price does show, as an empty
    // 单价. The foreign amounts follow the 52: 52 / 6.80 = 7.6471.
    wan.latest = bid(55, 0, 8);
    QTest::newRow("10,000-yuan lot with a bid")
        << wan
        << lines(kStartHead +
                 QStringList{QStringLiteral("[<起拍价>]=52.0000"), QStringLiteral("[<起始价>]=52.0000"),
                             QStringLiteral("[<增价幅度>]=2"), QStringLiteral("[<起拍价>]=52.0000"),
                             QStringLiteral("[<起始价>]=52.0000"), QStringLiteral("[<总价>]=52.0000"),
                             QStringLiteral("[<单价>]="), QStringLiteral("[<增价幅度>]=2"),
                             QStringLiteral("[<美圆总价>]=7.6471"), QStringLiteral("[<港币总价>]=57.7778"),
                             QStringLiteral("[<欧圆总价>]=6.5000"), QStringLiteral("[<号牌>]=  ")} +
                 kLotTail);

    // A start price of zero is printed as 0 on the start lines, while the total, the unit price
    // and the foreign amounts become empty. 总价 appears twice in this case.
    DisplayContext zero = yuanLot(0);
    QTest::newRow("yuan lot without a start price")
        << zero
        << lines(kStartHead +
                 QStringList{QStringLiteral("[<起拍价>]=0"), QStringLiteral("[<起始价>]=0"),
                             QStringLiteral("[<增价幅度>]=2、5、8 "), QStringLiteral("[<起拍价>]=0"),
                             QStringLiteral("[<起始价>]=0"), QStringLiteral("[<总价>]="), QStringLiteral("[<单价>]="),
                             QStringLiteral("[<增价幅度>]=2、5、8 "), QStringLiteral("[<总价>]="),
                             QStringLiteral("[<美圆总价>]="), QStringLiteral("[<港币总价>]="),
                             QStringLiteral("[<欧圆总价>]="), QStringLiteral("[<号牌>]=  ")} +
                 kLotTail);

    DisplayContext plain = yuanLot(1.36);
    // With the flag off, the start lines appear once, and the total, unit price and foreign
    // amounts are overwritten with two spaces, not left out, so each of those names still gets a
    // line.
    plain.showStartTotal = false;
    QTest::newRow("start not shown as total")
        << plain
        << lines(kStartHead +
                 QStringList{QStringLiteral("[<起拍价>]=13,600"), QStringLiteral("[<起始价>]=13,600"),
                             QStringLiteral("[<增价幅度>]=2、5、8 "), QStringLiteral("[<总价>]=  "),
                             QStringLiteral("[<美圆总价>]=  "), QStringLiteral("[<港币总价>]=  "),
                             QStringLiteral("[<欧圆总价>]=  "), QStringLiteral("[<单价>]=  "),
                             QStringLiteral("[<号牌>]=  ")} +
                 kLotTail);
}

void TestFloorDisplay::startUpdateWholeText()
{
    QFETCH(DisplayContext, context);
    QFETCH(QString, expected);
    const DisplayUpdate u = buildStartUpdate(context);
    QCOMPARE(u.modelId, qint64(3));
    QCOMPARE(u.lotId, qint64(7));

    // What the projection finds in Paras.txt (GB18030, CR LF).
    QTemporaryDir dir;
    // The text goes through the file here, so the encoding of the Chinese names and values is
    // tested along with their order.
    QVERIFY(writeDisplayUpdate(dir.path(), u));
    QString written;
    QVERIFY(readAnsiTextFile(dir.filePath(QStringLiteral("Paras.txt")), &written));
    // The expected text has bare newlines, so the reader must have folded the file's CR LF for
    // this to match.
    QCOMPARE(written, expected);
}

void TestFloorDisplay::priceUpdateWholeText_data()
{
    QTest::addColumn<DisplayContext>("context");
    QTest::addColumn<QString>("expected");

    // Unit-price yuan lot, 4 pieces, bid 2,000 yuan each: Price 0.2, Total 0.8.
    DisplayContext unit = yuanLot(0.15);
    // Price style 1 means bidding per piece: 4 pieces at 0.2 make the total of 0.8. The foreign
    // amounts follow the total and not the piece price: 8,000 / 6.80 = 1,176.5, shown as 1,176.
    unit.lot.PriceStyle = 1;
    unit.lot.Qty = 4;
    unit.latest = bid(0.8, 0.2, 12);
    QTest::newRow("yuan lot, unit-price bid")
        << unit
        << lines(kPriceHead +
                 QStringList{QStringLiteral("[<起拍价>]=1,500"), QStringLiteral("[<起始价>]=1,500"),
                             QStringLiteral("[<总价>]=8,000"), QStringLiteral("[<单价>]=2,000"),
                             QStringLiteral("[<增价幅度>]=2、5、8 "), QStringLiteral("[<美圆总价>]=1,176"),
                             QStringLiteral("[<港币总价>]=8,889"), QStringLiteral("[<欧圆总价>]=1,000"),
                             QStringLiteral("[<号牌>]=12")} +
                 kLotTail);

    // Before a bid the start price is not offered as the total: total, unit price and foreign
    // amounts are empty. The paddle is empty as well, where the start update has two spaces.
    DisplayContext none = yuanLot(0.15);
    QTest::newRow("yuan lot without bids")
        << none
        << lines(kPriceHead +
                 QStringList{QStringLiteral("[<起拍价>]=1,500"), QStringLiteral("[<起始价>]=1,500"),
                             QStringLiteral("[<总价>]="), QStringLiteral("[<单价>]="),
                             QStringLiteral("[<增价幅度>]=2、5、8 "), QStringLiteral("[<总价>]="),
                             QStringLiteral("[<美圆总价>]="), QStringLiteral("[<港币总价>]="),
                             QStringLiteral("[<欧圆总价>]="), QStringLiteral("[<号牌>]=")} +
                 kLotTail);

    // A currency without a rate (0, as shipped) shows no amount.
    DisplayContext unrated = yuanLot(0.15);
    unrated.latest = bid(0.8, 0.8, 12);
    // The two zero rates must give empty amounts instead of a division by zero, while the dollar
    // amount is still worked out as 1,176.
    unrated.rates = {680, 0, 0};
    QTest::newRow("yuan lot, two currencies without a rate")
        << unrated
        << lines(kPriceHead +
                 QStringList{QStringLiteral("[<起拍价>]=1,500"), QStringLiteral("[<起始价>]=1,500"),
                             QStringLiteral("[<总价>]=8,000"), QStringLiteral("[<单价>]=8,000"),
                             QStringLiteral("[<增价幅度>]=2、5、8 "), QStringLiteral("[<美圆总价>]=1,176"),
                             QStringLiteral("[<港币总价>]="), QStringLiteral("[<欧圆总价>]="),
                             QStringLiteral("[<号牌>]=12")} +
                 kLotTail);

    // The start lines stay at 52 while total, unit price and foreign amounts follow the bid of 60:
    // 60 / 6.80 = 8.8235 and 60 / 0.90 = 66.6667.
    DisplayContext wan = wanLot(52);
    wan.latest = bid(60, 60, 3);
    QTest::newRow("10,000-yuan lot")
        << wan
        << lines(kPriceHead +
                 QStringList{QStringLiteral("[<起拍价>]=52.0000"), QStringLiteral("[<起始价>]=52.0000"),
                             QStringLiteral("[<总价>]=60.0000"), QStringLiteral("[<单价>]=60.0000"),
                             QStringLiteral("[<增价幅度>]=2、5、8 "), QStringLiteral("[<美圆总价>]=8.8235"),
                             QStringLiteral("[<港币总价>]=66.6667"), QStringLiteral("[<欧圆总价>]=7.5000"),
                             QStringLiteral("[<号牌>]=3")} +
                 kLotTail);
}

void TestFloorDisplay::priceUpdateWholeText()
{
    QFETCH(DisplayContext, context);
    QFETCH(QString, expected);
    const DisplayUpdate u = buildPriceUpdate(context);
    // Same model as the start update, so a new bid refreshes the template already in use.
    QCOMPARE(u.modelId, qint64(3));
    QCOMPARE(displayParamsText(u.params), expected);
}

void TestFloorDisplay::endingAndDecreaseLineOrders()
{
    DisplayContext c = yuanLot(1.36);
    c.latest = bid(1.5, 1.5, 12);

    const DisplayUpdate hammer = buildHammerUpdate(c, Money::yuanOrZero(450));
    QCOMPARE(hammer.modelId, qint64(4));
    // Only names and order are compared here; hammerAmounts() checks the values. 当前日期 is expected
    // twice, once in front and once in the block of common details.
    QCOMPARE(names(hammer),
             QStringList({QStringLiteral("当前日期"),     QStringLiteral("号牌"),     QStringLiteral("成交价"),
                          QStringLiteral("佣金"),         QStringLiteral("服务费"),   QStringLiteral("总价"),
                          QStringLiteral("MainMapFile"),  QStringLiteral("单位"),     QStringLiteral("拍品编码"),
                          QStringLiteral("拍品名称"),     QStringLiteral("当前日期"), QStringLiteral("主办单位名称"),
                          QStringLiteral("主办单位地址"), QStringLiteral("开户银行"), QStringLiteral("银行帐号"),
                          QStringLiteral("所属地市"),     QStringLiteral("拍品总数"), QStringLiteral("地市简称"),
                          QStringLiteral("公告号"),       QStringLiteral("公告标题"), QStringLiteral("拍卖会名称"),
                          QStringLiteral("交易序号")}));

    // A lot that goes unsold has no paddle, price or fee lines, even though this context still
    // holds a bid.
    const DisplayUpdate noSale = buildNoSaleUpdate(c);
    QCOMPARE(noSale.modelId, qint64(5));
    QCOMPARE(names(noSale),
             QStringList({QStringLiteral("当前日期"), QStringLiteral("拍品类型"), QStringLiteral("拍品编码"),
                          QStringLiteral("拍品名称"), QStringLiteral("当前日期"), QStringLiteral("主办单位名称"),
                          QStringLiteral("主办单位地址"), QStringLiteral("开户银行"), QStringLiteral("银行帐号"),
                          QStringLiteral("所属地市"), QStringLiteral("拍品总数"), QStringLiteral("地市简称"),
                          QStringLiteral("公告号"), QStringLiteral("公告标题"), QStringLiteral("拍卖会名称"),
                          QStringLiteral("交易序号")}));
    QCOMPARE(valueOf(noSale, QStringLiteral("拍品类型")), QStringLiteral("珠宝奇珍"));

    // Changed only now, after the hammer and no-sale updates were built, so the fixed step of 200
    // affects the decrease alone.
    c.use2580 = false;
    c.stepValue = Money::yuanOrZero(200);
    const DisplayUpdate decrease = buildDecreaseUpdate(c, Money::yuanOrZero(12800));
    QCOMPARE(decrease.modelId, qint64(3));
    // The lowered price replaces the start price, while total, unit price and paddle still come
    // from the bid of 15,000 by paddle 12: 15,000 / 6.80 = 2,205.9 shows 2,206. The head is that
    // of the start update, but the amounts stand in the order of the price update.
    QCOMPARE(displayParamsText(decrease.params),
             lines(kStartHead +
                   QStringList{QStringLiteral("[<起拍价>]=12,800"), QStringLiteral("[<起始价>]=12,800"),
                               QStringLiteral("[<总价>]=15,000"), QStringLiteral("[<单价>]=15,000"),
                               QStringLiteral("[<增价幅度>]=200"), QStringLiteral("[<美圆总价>]=2,206"),
                               QStringLiteral("[<港币总价>]=16,667"), QStringLiteral("[<欧圆总价>]=1,875"),
                               QStringLiteral("[<号牌>]=12")} +
                   kLotTail));
}

void TestFloorDisplay::decreaseFillsWhatPriceFills_data()
{
    QTest::addColumn<DisplayContext>("context");
    // In the lot's own unit: 58 means 580,000 yuan for a 10,000-yuan lot, while 15000 is plain
    // yuan for a yuan lot.
    QTest::addColumn<double>("newPrice");

    DisplayContext wanBid = wanLot(52);
    wanBid.latest = bid(60, 60, 3);
    QTest::newRow("10,000-yuan lot with a bid") << wanBid << 58.0;
    QTest::newRow("10,000-yuan lot before any bid") << wanLot(52) << 50.0;
    DisplayContext wanPlain = wanLot(52);
    // With this flag off and no bid there is no amount to show as total, which makes it a case
    // where a line could easily be dropped.
    wanPlain.showStartTotal = false;
    QTest::newRow("10,000-yuan lot, start not shown as total") << wanPlain << 50.0;
    DisplayContext yuanBid = yuanLot(1.36);
    yuanBid.latest = bid(1.5, 1.5, 12);
    QTest::newRow("yuan lot with a bid") << yuanBid << 15000.0;
    QTest::newRow("yuan lot before any bid") << yuanLot(1.36) << 12000.0;
    DisplayContext noRates = wanLot(52);
    // Empty amounts must still be sent as lines; a missing line would leave the placeholder on
    // screen.
    noRates.rates = {0, 0, 0};
    QTest::newRow("no exchange rates") << noRates << 50.0;
}

// The room's bidding template must not be left showing raw placeholders after a decrease.
void TestFloorDisplay::decreaseFillsWhatPriceFills()
{
    QFETCH(DisplayContext, context);
    QFETCH(double, newPrice);
    const DisplayUpdate price = buildPriceUpdate(context);
    // Money::from() gives an optional result that is dereferenced directly, so a new row needs a
    // price that is valid in the lot's bid unit.
    const DisplayUpdate decrease = buildDecreaseUpdate(context, *Money::from(newPrice, context.lot.bidUnit()));
    const QStringList filled = names(decrease);
    // Checked in one direction: the decrease update may fill more names, and does with the notice
    // number and title, but it may lack none that the price update fills.
    for (const QString& name : names(price))
        QVERIFY2(filled.contains(name), qPrintable(name));

    // Stand-alone labels with the placeholders a bidding template may use, one of them with text
    // on both sides of the placeholder.
    QList<TDisplayText> labels;
    for (const QString& text :
         {QStringLiteral("起始价：[<起始价>]"), QStringLiteral("增价幅度：[<增价幅度>]"),
          QStringLiteral("当前号牌：[<号牌>]"), QStringLiteral("当前总价：[<总价>]"), QStringLiteral("单价：[<单价>]"),
          QStringLiteral("美元：[<美圆总价>]"), QStringLiteral("港币：[<港币总价>]"),
          QStringLiteral("欧元：[<欧圆总价>]"), QStringLiteral("共[<拍品总数>]宗")}) {
        TDisplayText t;
        t.Text = text;
        labels << t;
    }
    // Takes the text apart into lines as the projection's function expects them; skipping empty
    // parts drops the piece after the last newline.
    applyParameters(labels, displayParamsText(decrease.params).split(u'\n', Qt::SkipEmptyParts));
    // A placeholder replaced by an empty value passes, as in the row without rates. Only one that
    // was left standing, still showing its opening bracket, fails.
    for (const TDisplayText& t : labels)
        QVERIFY2(!t.Text.contains(QStringLiteral("[<")), qPrintable(t.Text));
}

void TestFloorDisplay::decreaseAmounts_data()
{
    QTest::addColumn<DisplayContext>("context");
    QTest::addColumn<double>("newPrice");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("unitPrice");
    QTest::addColumn<QString>("usd");
    QTest::addColumn<QString>("paddle");

    // With bids the room keeps the latest bid as the current one.
    DisplayContext wanBid = wanLot(52);
    // The start falls to 58 but the total stays at 60, and the dollar amount follows the total: 60
    // / 6.80 = 8.8235.
    wanBid.latest = bid(60, 60, 3);
    QTest::newRow("10,000-yuan lot with a bid") << wanBid << 58.0 << "58.0000"
                                                << "60.0000"
                                                << "60.0000"
                                                << "8.8235"
                                                << "3";
    // Before any bid the lowered price stands as the total, as the start price did.
    QTest::newRow("10,000-yuan lot before any bid") << wanLot(52) << 50.5 << "50.5000"
                                                    << "50.5000"
                                                    << "50.5000"
                                                    << "7.4265"
                                                    << "  ";
    DisplayContext perPiece = yuanLot(0.2);
    perPiece.lot.PriceStyle = 1;
    // The new price is per piece, so the total is 4 * 1,800 = 7,200 yuan, and 7,200 / 6.80 =
    // 1,058.8 shows 1,059. The unit price remains 1,800.
    perPiece.lot.Qty = 4;
    QTest::newRow("yuan unit-price lot before any bid") << perPiece << 1800.0 << "1,800"
                                                        << "7,200"
                                                        << "1,800"
                                                        << "1,059"
                                                        << "  ";
    DisplayContext plain = yuanLot(0.2);
    // Without a bid and without the start price as total, the amounts are empty strings here,
    // unlike the two spaces of the start update. The paddle does get its two spaces.
    plain.showStartTotal = false;
    QTest::newRow("start not shown as total") << plain << 1800.0 << "1,800"
                                              << ""
                                              << ""
                                              << ""
                                              << "  ";
    DisplayContext noRates = wanLot(52);
    // Without rates only the foreign amounts go blank; total and unit price still show the lowered
    // 50.
    noRates.rates = {0, 0, 0};
    QTest::newRow("no exchange rates") << noRates << 50.0 << "50.0000"
                                       << "50.0000"
                                       << "50.0000"
                                       << ""
                                       << "  ";
}

void TestFloorDisplay::decreaseAmounts()
{
    QFETCH(DisplayContext, context);
    QFETCH(double, newPrice);
    QFETCH(QString, start);
    QFETCH(QString, total);
    QFETCH(QString, unitPrice);
    QFETCH(QString, usd);
    QFETCH(QString, paddle);
    const DisplayUpdate u = buildDecreaseUpdate(context, *Money::from(newPrice, context.lot.bidUnit()));
    QCOMPARE(valueOf(u, QStringLiteral("起拍价")), start);
    // Both names for the start price have to follow the decrease, or a template using the second
    // one would keep showing the old amount.
    QCOMPARE(valueOf(u, QStringLiteral("起始价")), start);
    QCOMPARE(valueOf(u, QStringLiteral("总价")), total);
    QCOMPARE(valueOf(u, QStringLiteral("单价")), unitPrice);
    QCOMPARE(valueOf(u, QStringLiteral("美圆总价")), usd);
    QCOMPARE(valueOf(u, QStringLiteral("号牌")), paddle);
}

void TestFloorDisplay::hammerAmounts_data()
{
    QTest::addColumn<DisplayContext>("context");
    // In yuan for both kinds of lot, whatever unit the bids are in.
    QTest::addColumn<double>("fee");
    QTest::addColumn<QString>("feeText");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("total");

    DisplayContext yuan = yuanLot(1.36);
    yuan.latest = bid(1.5, 1.5, 12);
    // 15,000 + 450 = 15,450, the hammer price plus the fee.
    QTest::newRow("yuan lot") << yuan << 450.0 << "450"
                              << "15,000"
                              << "15,450";
    DisplayContext wan = wanLot(52);
    // The hammer price keeps the lot's unit and shows 60.0000, but the total is converted before
    // the fee is added: 600,000 + 12,000 = 612,000.
    wan.latest = bid(60, 60, 3);
    // The total is always in yuan.
    QTest::newRow("10,000-yuan lot") << wan << 12000.0 << "12,000"
                                     << "60.0000"
                                     << "612,000";
}

void TestFloorDisplay::hammerAmounts()
{
    QFETCH(DisplayContext, context);
    QFETCH(double, fee);
    QFETCH(QString, feeText);
    QFETCH(QString, price);
    QFETCH(QString, total);
    const DisplayUpdate u = buildHammerUpdate(context, Money::yuanOrZero(fee));
    // Dereferences the latest bid, so a row added to this test must have one.
    QCOMPARE(valueOf(u, QStringLiteral("号牌")), QString::number(context.latest->HPCode));
    QCOMPARE(valueOf(u, QStringLiteral("成交价")), price);
    QCOMPARE(valueOf(u, QStringLiteral("佣金")), feeText);
    // The same fee is sent under two names, and both must carry it.
    QCOMPARE(valueOf(u, QStringLiteral("服务费")), feeText);
    QCOMPARE(valueOf(u, QStringLiteral("总价")), total);
}

// Nothing here creates a widget, so the test runs without a display.
QTEST_GUILESS_MAIN(TestFloorDisplay)
#include "tst_floordisplay.moc"
