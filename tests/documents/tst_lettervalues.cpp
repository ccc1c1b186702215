/*
 * Checks the named values that fill the letters, from the highest-bid letter to the service-fee
 * sheet, against figures worked out by hand. Each test starts from a fresh database holding the
 * sale of LetterData::makeSale; valueOf builds all values of one letter and picks one by name, and
 * the large table compares them singly. The remaining tests change or delete rows first, then
 * check order, fallbacks and which missing records stop a letter. Payer choice and amounts in
 * capital words are also tested directly.
 */
#include "../support/FreshAppFolder.h"
#include "LetterTestData.h"
#include "common/Money.h"
#include "documents/LetterValues.h"

#include <QTest>

using LetterValues::Kind;
using LetterValues::Payer;

// Qt needs these to carry the enums through test columns and QFETCH. The macro has to stand
// outside any namespace, which is why the names are written in full.
Q_DECLARE_METATYPE(LetterValues::Kind)
Q_DECLARE_METATYPE(LetterValues::Payer)

// Which record of the sale a row reads.
enum class Source
{
    Bid,
    YuanResult,
    WanResult,
    Registration,
};
Q_DECLARE_METATYPE(Source)

class TestLetterValues : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // The worked examples of the letters, capital words of all four included, on one small sale.
    void values_data();
    void values();
    void listOrderPutsParametersLast();
    void quantityZeroGivesNoInfinity();
    void holderWithoutPaddleList();
    void payer_data();
    void payer();
    void capitalYuan_data();
    void capitalYuan();
    void qualificationLotTypeWithoutList();
    void readErrorsAreReported();

private:
    // Gives the text of the first value with that name, or <absent>; present tells a missing value
    // from one that is really empty.
    QString valueOf(Kind kind, Source source, const QString& name, Payer payer = Payer::Buyer, bool* present = nullptr);

    // Owned by this class: created in init and deleted in cleanup. All IDs in m_sale belong to the
    // database of this folder.
    FreshAppFolder* m_app = nullptr;
    LetterData::Sale m_sale;
};

// The folder comes first because makeSale writes into the database it opens.
void TestLetterValues::init()
{
    m_app = new FreshAppFolder;
    QVERIFY(m_app->ok);
    m_sale = LetterData::makeSale();
}

// The pointer is cleared so that a second cleanup would do no harm, and the clock is released
// because makeSale had fixed it.
void TestLetterValues::cleanup()
{
    delete m_app;
    m_app = nullptr;
    Clock::reset();
}

QString TestLetterValues::valueOf(Kind kind, Source source, const QString& name, Payer payer, bool* present)
{
    qint64 id = -1;
    // The source only picks the ID. It is not matched against the kind, so a row must pair them
    // sensibly: a bid with the highest-bid letter, a result with the sale letter or fee sheet, a
    // registration with the notice.
    switch (source) {
    case Source::Bid:
        id = m_sale.bid;
        break;
    case Source::YuanResult:
        id = m_sale.result;
        break;
    case Source::WanResult:
        id = m_sale.wanResult;
        break;
    case Source::Registration:
        id = m_sale.registration;
        break;
    }
    LetterValues::Inputs inputs;
    // The date differs from the fixed today, and the address below names hall two while the
    // announcement has hall one, so a value taken from the wrong place fails.
    inputs.contractDate = QDate(2024, 5, 20);
    inputs.saleAddress = QStringLiteral("滨江国际会展中心二号厅");
    inputs.payer = payer;
    LetterValues::Values values;
    QString error;
    // A failed build only prints a warning here. The test itself fails through the comparison,
    // when the value wanted is not in the list.
    if (!LetterValues::build(kind, id, inputs, values, &error))
        qWarning("build failed: %s", qPrintable(error));
    // The first match wins, so a built-in value hides a lot parameter of the same name that comes
    // later.
    for (const auto& [n, v] : values) {
        if (n == name) {
            if (present)
                *present = true;
            return v;
        }
    }
    if (present)
        *present = false;
    return QStringLiteral("<absent>");
}

void TestLetterValues::values_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<Source>("source");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    // The names and results are Chinese literals held as UTF-8 bytes, so they are converted
    // explicitly and do not depend on the system's code page.
    const auto row = [](const char* tag, Kind k, Source s, const char* name, const char* expected) {
        QTest::newRow(tag) << k << s << QString::fromUtf8(name) << QString::fromUtf8(expected);
    };
    // The highest-bid letter of a yuan lot with a 12.5 万 start.
    row("bid: start in yuan", Kind::HighestBid, Source::Bid, "起拍价", "125,000元");
    // Start prices carry thousands separators and no decimals here, unlike the highest bid in the
    // next row. The same name is absent for a 万元 lot, which listOrderPutsParametersLast checks.
    row("bid: start (yuan lots only)", Kind::HighestBid, Source::Bid, "起始价", "125,000元");
    // 13.5 万 is multiplied by 10,000 and written with two decimals: 135000.00.
    row("bid: highest under total bidding", Kind::HighestBid, Source::Bid, "最高应价", "135000.00元");
    // The stored step of 0.5 万 becomes 5,000 yuan, written with neither separators nor decimals.
    row("bid: step in whole yuan", Kind::HighestBid, Source::Bid, "增价幅度", "5000元");
    row("bid: paddle holder", Kind::HighestBid, Source::Bid, "最高应价人", "王建国");
    row("bid: supervisor body", Kind::HighestBid, Source::Bid, "监督机构", "宁州市公证处");
    row("bid: quantity", Kind::HighestBid, Source::Bid, "数量", "1.0000");
    // The lot's ResType 5 is printed in words; type 3 gives 房产 in the notice further down.
    row("bid: printed lot type", Kind::HighestBid, Source::Bid, "拍品类型", "古玩字画");
    row("bid: sale date", Kind::HighestBid, Source::Bid, "拍卖日期", "2024年05月10日");
    row("bid: today without leading zero", Kind::HighestBid, Source::Bid, "当前日期", "2024年05月12日");
    row("bid: house name", Kind::HighestBid, Source::Bid, "主办单位名称", "华夏拍卖有限公司");
    // The sale letter of the yuan lot.
    row("sale: bill", Kind::Sale, Source::YuanResult, "交易单号", "CJ2024-0001");
    // Comes from the inputs, 20 May, and not from the clock, which stands at 12 May.
    row("sale: contract date", Kind::Sale, Source::YuanResult, "合同签订日期", "2024年05月20日");
    row("sale: consignor", Kind::Sale, Source::YuanResult, "提供方", "宁州文物商店");
    row("sale: buyer", Kind::Sale, Source::YuanResult, "竞得人", "王建国");
    row("sale: total", Kind::Sale, Source::YuanResult, "成交总价", "135000.00元");
    row("sale: total in words", Kind::Sale, Source::YuanResult, "成交总价大写", "壹拾叁万伍仟元整");
    row("sale: start unit in yuan", Kind::Sale, Source::YuanResult, "起始单价", "125000.00元");
    // The stored rate is a fraction, so 0.05 is multiplied by 100 and written with two decimals.
    row("sale: buyer's rate as percent", Kind::Sale, Source::YuanResult, "竞买人佣金比例", "5.00%");
    // In the sale letter the fee has no unit after it, while the fee sheet writes the same amount
    // with 元.
    row("sale: buyer's fee", Kind::Sale, Source::YuanResult, "竞买人佣金金额", "6750.00");
    row("sale: buyer's fee in words", Kind::Sale, Source::YuanResult, "竞买人佣金金额大写", "陆仟柒佰伍拾元整");
    row("sale: consignor's rate", Kind::Sale, Source::YuanResult, "提供方佣金比例", "3.00%");
    // 4,050 has no hundreds, so one 零 stands between the thousands and the tens.
    row("sale: consignor's fee in words", Kind::Sale, Source::YuanResult, "提供方佣金金额大写", "肆仟零伍拾元整");
    // The sale letter of a 万元 lot bid on the total: start 3 万 for 4 units writes unit prices in yuan.
    row("wan: start unit below one 万 in yuan", Kind::Sale, Source::WanResult, "起始单价", "7500.00元");
    // 3 万 over 4 units is 0.75 万, so both the figure and the words give 7,500 yuan.
    row("wan: start unit in words", Kind::Sale, Source::WanResult, "起始单价大写", "柒仟伍佰元整");
    // 4.3251 万 over 4 units is 1.081275 万, which is 10,812.75 yuan. The sale unit price is written
    // with four decimals, where the start unit price has two.
    row("wan: sale unit in yuan", Kind::Sale, Source::WanResult, "成交单价", "10812.7500元");
    row("wan: sale unit in words with jiao and fen", Kind::Sale, Source::WanResult, "成交单价大写",
        "壹万零捌佰壹拾贰元柒角伍分整");
    row("wan: start total", Kind::Sale, Source::WanResult, "起始总价", "3.0000万元");
    row("wan: start total in words", Kind::Sale, Source::WanResult, "起始总价大写", "叁万元整");
    row("wan: total", Kind::Sale, Source::WanResult, "成交总价", "4.3251万元");
    // 4.3251 万 is 43,251 yuan. The words spell out the whole sum in yuan, so nothing after the
    // decimal point of the 万 figure is lost.
    row("wan: total with a fraction of 万 in words", Kind::Sale, Source::WanResult, "成交总价大写",
        "肆万叁仟贰佰伍拾壹元整");
    // The step is written as short as it can be, without the four decimals that the totals of this
    // lot have, and must not be rounded to whole 万.
    row("wan: step keeps its half", Kind::Sale, Source::WanResult, "增价幅度", "0.5万元");
    row("wan: rate", Kind::Sale, Source::WanResult, "竞买人佣金比例", "1.50%");
    // The words come from the stored fee of 648.77, so both jiao and fen appear.
    row("wan: fee in words with jiao and fen", Kind::Sale, Source::WanResult, "竞买人佣金金额大写",
        "陆佰肆拾捌元柒角柒分整");
    // The qualification notice.
    row("notice: bidder and joint bidder", Kind::Qualification, Source::Registration, "报名人", "王建国,李秀英");
    // Lot codes are joined with the full-width comma, but the bidders' names in the row above with
    // the plain one.
    row("notice: listed codes", Kind::Qualification, Source::Registration, "拍品编码", "A-101，B-202");
    // The list holds a type 5 lot and then a type 3 lot, and the last one decides.
    row("notice: type of the last listed lot", Kind::Qualification, Source::Registration, "拍品类型", "房产");
    // The announcement stores hall one, so hall two can only have come from the inputs.
    row("notice: address from the box", Kind::Qualification, Source::Registration, "拍卖地点",
        "滨江国际会展中心二号厅");
    row("notice: announcement date", Kind::Qualification, Source::Registration, "公告日期", "2024年05月01日");
    row("notice: paddle", Kind::Qualification, Source::Registration, "号牌", "8");
    // The service-fee sheet.
    row("fee: payer", Kind::ServiceFee, Source::YuanResult, "缴款单位", "王建国");
    row("fee: paid", Kind::ServiceFee, Source::YuanResult, "缴纳金额", "6750.00元");
    row("fee: paid in words", Kind::ServiceFee, Source::YuanResult, "缴纳金额大写", "陆仟柒佰伍拾元整");
    row("fee: sale amount in yuan", Kind::ServiceFee, Source::YuanResult, "成交金额", "135000.00元");
    row("fee: sale amount in words", Kind::ServiceFee, Source::YuanResult, "成交金额大写", "壹拾叁万伍仟元整");
    // The fee sheet keeps a 万元 lot in 万 with four decimals, while the yuan lot's amount above is
    // turned into yuan.
    row("fee: 万元 sale amount", Kind::ServiceFee, Source::WanResult, "成交金额", "4.3251万元");
    row("fee: 万元 sale amount in words", Kind::ServiceFee, Source::WanResult, "成交金额大写",
        "肆万叁仟贰佰伍拾壹元整");
    row("fee: paid with jiao and fen in words", Kind::ServiceFee, Source::WanResult, "缴纳金额大写",
        "陆佰肆拾捌元柒角柒分整");
    // Lot parameters are offered to the fee sheet too, and not just to the sale letter.
    row("fee: lot parameter", Kind::ServiceFee, Source::YuanResult, "年代", "清乾隆");
}

// The payer is left at its default, the buyer, and that is whose name and fee the service-fee rows
// expect.
void TestLetterValues::values()
{
    QFETCH(Kind, kind);
    QFETCH(Source, source);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(valueOf(kind, source, name), expected);
}

void TestLetterValues::listOrderPutsParametersLast()
{
    LetterValues::Values values;
    // The inputs are given by position: contract date, sale address, payer. Moving a field in
    // LetterValues::Inputs would change what this line means.
    QVERIFY(LetterValues::build(Kind::Sale, m_sale.result, {QDate(2024, 5, 20), {}, Payer::Buyer}, values));
    QCOMPARE(values.first().first, QStringLiteral("当前日期"));
    QCOMPARE(values.at(1).first, QStringLiteral("合同签订日期"));
    // The sale has two lot parameters, so they take the last two places, in the order in which
    // they were inserted.
    QCOMPARE(values.at(values.size() - 2), std::make_pair(QStringLiteral("年代"), QStringLiteral("清乾隆")));
    // The parameter named like a built-in comes after it, so the built-in value is the one filled.
    QCOMPARE(values.last().first, QStringLiteral("拍品名称"));
    bool present = false;
    // The 万元 lot must not offer this value at all. An empty one would be a different result, so
    // the flag is checked as well as the text.
    QCOMPARE(valueOf(Kind::Sale, Source::WanResult, QStringLiteral("起始价"), Payer::Buyer, &present),
             QStringLiteral("<absent>"));
    QVERIFY(!present);
    // The qualification notice has no lot parameters.
    valueOf(Kind::Qualification, Source::Registration, QStringLiteral("年代"), Payer::Buyer, &present);
    QVERIFY(!present);
}

// Without the per-lot paddle list the highest bidder is still named: the bidder the paddle was registered to.
void TestLetterValues::holderWithoutPaddleList()
{
    QVERIFY(Db::exec(QStringLiteral("Delete from TResHP")));
    QCOMPARE(valueOf(Kind::HighestBid, Source::Bid, QStringLiteral("最高应价人")), QStringLiteral("王建国"));
}

// A unit price is a total divided by the quantity, and a floating-point division by zero would put
// inf or nan into a printed letter.
void TestLetterValues::quantityZeroGivesNoInfinity()
{
    QVERIFY(Db::exec(QStringLiteral("update TRes set Qty=0 where ID=?"), {m_sale.wanLot}));
    // Price = total: the start unit price is the start price, in 万元 since it is not below one 万.
    QCOMPARE(valueOf(Kind::Sale, Source::WanResult, QStringLiteral("起始单价")), QStringLiteral("3.0000万元"));
    // The sale row still stores quantity 4 and unit price 1.081275, yet the whole total is
    // expected. The unit price therefore follows the lot's own quantity, and a quantity of 0
    // leaves the total undivided.
    QCOMPARE(valueOf(Kind::Sale, Source::WanResult, QStringLiteral("成交单价")), QStringLiteral("4.3251万元"));
    LetterValues::Values values;
    QVERIFY(LetterValues::build(Kind::Sale, m_sale.wanResult, {}, values));
    // Covers the whole list, so a value not named in this test is checked for the same problem.
    for (const auto& [n, v] : values)
        QVERIFY2(!v.contains(QStringLiteral("inf")) && !v.contains(QStringLiteral("nan")), qPrintable(n + v));
}

void TestLetterValues::payer_data()
{
    QTest::addColumn<double>("buyer");
    QTest::addColumn<double>("consignor");
    QTest::addColumn<Payer>("expected");
    // With a fee on both sides the program cannot choose, so the result says that the clerk has to
    // be asked.
    QTest::newRow("both pay") << 6750.0 << 4050.0 << Payer::Ask;
    QTest::newRow("only the consignor") << 0.0 << 4050.0 << Payer::Consignor;
    QTest::newRow("only the buyer") << 6750.0 << 0.0 << Payer::Buyer;
    // With no fee on either side the buyer is taken and nobody is asked.
    QTest::newRow("neither") << 0.0 << 0.0 << Payer::Buyer;
    // The buyer's 0.4 yuan counts as no fee, so only the consignor's 12 yuan is left and there is
    // nothing to ask.
    QTest::newRow("below half a yuan counts as nothing") << 0.4 << 12.0 << Payer::Consignor;
}

void TestLetterValues::payer()
{
    QFETCH(double, buyer);
    QFETCH(double, consignor);
    QFETCH(Payer, expected);
    QCOMPARE(LetterValues::payerOf(Money::yuanOrZero(buyer), Money::yuanOrZero(consignor)), expected);
}

void TestLetterValues::capitalYuan_data()
{
    QTest::addColumn<QString>("yuan");
    QTest::addColumn<QString>("expected");
    QTest::newRow("whole") << "125000" << QStringLiteral("壹拾贰万伍仟元整");
    QTest::newRow("jiao and fen") << "43.21" << QStringLiteral("肆拾叁元贰角壹分整");
    // The half fen is rounded up, giving 7,500.01. The 零 holds the place of the missing jiao.
    QTest::newRow("rounded to the fen") << "7500.005" << QStringLiteral("柒仟伍佰元零壹分整");
    QTest::newRow("zero") << "0" << QStringLiteral("零元整");
    // This is 12 亿 and 500 万. The thousands place of the 万 group is empty, so a 零 joins the two
    // parts.
    QTest::newRow("beyond 999,999,999.99") << "1205000000" << QStringLiteral("壹拾贰亿零伍佰万元整");
    // With nothing below the 亿, the 万 group must leave neither its unit nor a 零 behind.
    QTest::newRow("whole 亿") << "3000000000" << QStringLiteral("叁拾亿元整");
    // The yuan part ends in zeros, so a 零 comes between 元 and the five jiao.
    QTest::newRow("亿 and jiao") << "1200000000.5" << QStringLiteral("壹拾贰亿元零伍角整");
    // Here the 万 group is 3,000 and fills its thousands place, so no 零 may appear, in contrast to
    // the 500 万 case.
    QTest::newRow("亿 and 仟万") << "1230000000" << QStringLiteral("壹拾贰亿叁仟万元整");
}

void TestLetterValues::capitalYuan()
{
    QFETCH(QString, yuan);
    QFETCH(QString, expected);
    // The amount is parsed from text because a double cannot hold 7500.005 exactly, and the
    // rounding case would then depend on the error. The optional must be checked before it is
    // used.
    const std::optional<Money> m = Money::parse(yuan, MoneyUnit::Yuan);
    QVERIFY(m);
    QCOMPARE(LetterValues::capitalYuan(*m), expected);
}

// A registration without listed lots stands for the whole sale, so the type has to come from the
// announcement's lots instead.
void TestLetterValues::qualificationLotTypeWithoutList()
{
    QVERIFY(Db::exec(QStringLiteral("delete from TRegisterResDetail")));
    int type = -1;
    QVERIFY(LetterValues::qualificationLotType(m_sale.registration, type));
    QCOMPARE(type, 5); // the announcement's first lot
    // An empty list is printed as the word for all.
    QCOMPARE(valueOf(Kind::Qualification, Source::Registration, QStringLiteral("拍品编码")), QStringLiteral("全部"));
    // The name is expected to be there but empty; a value left out of the list would come back as
    // <absent> and fail.
    QCOMPARE(valueOf(Kind::Qualification, Source::Registration, QStringLiteral("拍品名称")),
             QStringLiteral(" ").trimmed());
    QVERIFY(Db::exec(QStringLiteral("delete from TRes")));
    QVERIFY(LetterValues::qualificationLotType(m_sale.registration, type));
    QCOMPARE(type, 5); // none at all
}

void TestLetterValues::readErrorsAreReported()
{
    LetterValues::Record record;
    // An ID without a row is no read error: the call succeeds and found stays false, so callers
    // must check both.
    QVERIFY(LetterValues::readRecord(Kind::Sale, 9999, record));
    QVERIFY(!record.found);
    // A result whose lot is gone cannot be opened.
    QVERIFY(Db::exec(QStringLiteral("delete from TRes where ID=?"), {m_sale.yuanLot}));
    // Here the result row exists but the lot it points to is gone, and that counts as a failure,
    // unlike the unknown ID above.
    QVERIFY(!LetterValues::readRecord(Kind::Sale, m_sale.result, record));
    LetterValues::Values values;
    // The bid belongs to the same deleted lot, so the highest-bid letter must stop as well and not
    // print blanks.
    QVERIFY(!LetterValues::build(Kind::HighestBid, m_sale.bid, {}, values));
    // A missing announcement stops the sale letter; lot parameters are not needed for that.
    QVERIFY(Db::exec(QStringLiteral("delete from TPubMain")));
    // Uses the 万元 result because its lot still exists, so the missing announcement is the only
    // thing that can stop this letter.
    QVERIFY(!LetterValues::build(Kind::Sale, m_sale.wanResult, {}, values));
}

QTEST_MAIN(TestLetterValues)
#include "tst_lettervalues.moc"
