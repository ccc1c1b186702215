/*
 * Checks the writing of numbers in Chinese capital numerals through three functions: one for yuan
 * amounts as doubles, one for numbers given as text, and one for doubles counted in 万. Each has a
 * table of inputs with the exact expected words, and input that cannot be written is expected to
 * give an empty string. The tables concentrate on where 零 appears, on the 万 and 亿 groups and on
 * rounding. The application folder is set to a temporary one before the first case runs.
 */
#include "common/AppPaths.h"
#include "common/MoneyWords.h"

#include <QTemporaryDir>
#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;

class TestMoneyWords : public QObject
{
    Q_OBJECT

private:
    // Held as a member so that the folder exists through all tests; QTemporaryDir deletes it on
    // destruction.
    QTemporaryDir m_appDir;

private slots:
    // Qt Test calls this slot once, before the others.
    void initTestCase()
    {
        QVERIFY(m_appDir.isValid());
        Arv::setAppDir(m_appDir.path());
    }

    // Results end in 整 even when 角 or 分 are present, and a zero amount is written out instead of
    // left empty.
    void amountToUpperWords_data()
    {
        QTest::addColumn<double>("yuan");
        QTest::addColumn<QString>("expected");
        QTest::newRow("123.45") << 123.45 << u"壹佰贰拾叁元肆角伍分整"_s;
        // The zero in the units place puts a 零 after 元, before 伍角. 123.45 has no zero there and
        // gets none.
        QTest::newRow("120.50") << 120.50 << u"壹佰贰拾元零伍角整"_s;
        QTest::newRow("123.05") << 123.05 << u"壹佰贰拾叁元零伍分整"_s;
        QTest::newRow("100.00") << 100.00 << u"壹佰元整"_s;
        QTest::newRow("1000000.00") << 1000000.00 << u"壹佰万元整"_s;
        QTest::newRow("1001000.50") << 1001000.50 << u"壹佰万零壹仟元零伍角整"_s;
        QTest::newRow("0.00 is written 零元整") << 0.0 << u"零元整"_s;
        QTest::newRow("10000.00") << 10000.0 << u"壹万元整"_s;
        QTest::newRow("50000.00") << 50000.0 << u"伍万元整"_s;
        // A run of zeros is read as a single 零: the three zeros between 壹拾万 and 壹拾 produce one.
        QTest::newRow("zero inside groups") << 100010.0 << u"壹拾万零壹拾元整"_s;
        QTest::newRow("zero units, fen only") << 10.05 << u"壹拾元零伍分整"_s;
        QTest::newRow("whole 亿") << 100000000.0 << u"壹亿元整"_s;
        // The 万 group is 0000, so the word 万 is left out and only 零 marks the gap.
        QTest::newRow("empty 万 group") << 100001000.0 << u"壹亿零壹仟元整"_s;
        QTest::newRow("largest") << 999999999.99 << u"玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分整"_s;
        QTest::newRow("decimal rounding") << 2.675 << u"贰元陆角捌分整"_s;
        // Rounding to 分 comes before the digits are split, so 0.999 becomes 1.00 and no 角 or 分
        // remain.
        QTest::newRow("rounds into 元") << 0.999 << u"壹元整"_s;
        // The limit is nine integer digits; from 1000000000 on the result is empty, as it is for
        // negative and NaN input.
        QTest::newRow("too large") << 1000000000.0 << QString();
        QTest::newRow("negative") << -1.0 << QString();
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << QString();
    }

    void amountToUpperWords()
    {
        QFETCH(double, yuan);
        QFETCH(QString, expected);
        QCOMPARE(AmountToUpperWords(yuan), expected);
    }

    // Unlike the amounts above, these words carry neither 元 nor 整, a minus is written 欠, and zero
    // gives an empty string.
    void numberToUpperDigits_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("expected");
        QTest::newRow("1005000") << u"1005000"_s << u"壹佰万零伍仟"_s;
        QTest::newRow("12.05") << u"12.05"_s << u"壹拾贰零伍分"_s;
        // No 零 stands before 伍角 although the units digit is 0, which differs from 120.50 in the
        // amount table.
        QTest::newRow("10.5") << u"10.5"_s << u"壹拾伍角"_s;
        QTest::newRow("-12") << u"-12"_s << u"欠壹拾贰"_s;
        QTest::newRow("leading 零 dropped") << u"0.05"_s << u"伍分"_s;
        QTest::newRow("zero") << u"0"_s << QString();
        // The sign is judged after rounding: -0.001 becomes 0.00, so no lone 欠 is left over.
        QTest::newRow("negative zero after rounding") << u"-0.001"_s << QString();
        QTest::newRow("not a number") << u"12元"_s << QString();
        QTest::newRow("拾万 when 万 digit is zero") << u"100000"_s << u"壹拾万"_s;
        QTest::newRow("佰万") << u"3000000"_s << u"叁佰万"_s;
        QTest::newRow("仟万") << u"40000000"_s << u"肆仟万"_s;
        QTest::newRow("仟 under a 万 below") << u"12345678"_s << u"壹仟贰佰叁拾肆万伍仟陆佰柒拾捌"_s;
        QTest::newRow("亿 then 万") << u"100010000"_s << u"壹亿零壹万"_s;
        QTest::newRow("拾亿") << u"2000000000"_s << u"贰拾亿"_s;
        QTest::newRow("仟亿") << u"500000000000"_s << u"伍仟亿"_s;
        QTest::newRow("万亿") << u"1000000000000"_s << u"壹万亿"_s;
        // 1100000000000 is 11000 亿. Both 万 and 仟 belong to that count, so 亿 is written once at the
        // end.
        QTest::newRow("万 of 万亿 under digits") << u"1100000000000"_s << u"壹万壹仟亿"_s;
        QTest::newRow("out of range") << u"10000000000000"_s << QString();
        // 1.005 rounds to 1.01 as a decimal, although the nearest double lies below the tie.
        QTest::newRow("rounds to 分") << u"1.005"_s << u"壹零壹分"_s;
    }

    void numberToUpperDigits()
    {
        QFETCH(QString, number);
        QFETCH(QString, expected);
        QCOMPARE(NumberToUpperDigits(number), expected);
    }

    // The input counts 万 and its four decimals reach down to single yuan: 500.5 is 5005000 yuan.
    // The words again lack 元 and 整.
    void wanAmountToUpperWords_data()
    {
        QTest::addColumn<double>("wan");
        QTest::addColumn<QString>("expected");
        QTest::newRow("500") << 500.0 << u"伍佰万"_s;
        QTest::newRow("500.5") << 500.5 << u"伍佰万伍仟"_s;
        QTest::newRow("12345") << 12345.0 << u"壹亿贰仟叁佰肆拾伍万"_s;
        QTest::newRow("12345.05") << 12345.05 << u"壹亿贰仟叁佰肆拾伍万零伍佰"_s;
        QTest::newRow("0") << 0.0 << QString();
        QTest::newRow("0.5") << 0.5 << u"伍仟"_s;
        QTest::newRow("0.05") << 0.05 << u"伍佰"_s;
        QTest::newRow("0.0001") << 0.0001 << u"壹"_s;
        QTest::newRow("1.0001") << 1.0001 << u"壹万零壹"_s;
        QTest::newRow("whole 亿") << 10000.0 << u"壹亿"_s;
        // 10000.5 万 is 100005000 yuan. The empty 万 group calls for 零, whereas 500.5 has 仟 directly
        // after 万 and needs none.
        QTest::newRow("亿 and 仟") << 10000.5 << u"壹亿零伍仟"_s;
        // 0.00004 万 is 0.4 yuan and rounds to zero, which is written as nothing.
        QTest::newRow("only four decimals count") << 0.00004 << QString();
        // 0.99999 万 rounds to 1.0000, so the carry must reach the 万 group.
        QTest::newRow("rounds up to 万") << 0.99999 << u"壹万"_s;
        QTest::newRow("largest") << 99999999.9999 << u"玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖"_s;
        QTest::newRow("too large") << 100000000.0 << QString();
        QTest::newRow("negative") << -1.0 << QString();
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << QString();
    }

    void wanAmountToUpperWords()
    {
        QFETCH(double, wan);
        QFETCH(QString, expected);
        QCOMPARE(WanAmountToUpperWords(wan), expected);
    }
};

QTEST_GUILESS_MAIN(TestMoneyWords)
#include "tst_moneywords.moc"
