/*
 * Checks the helpers that turn numbers into text and that clean or judge typed text. FormatFloat
 * gets the most cases: a table of pictures and a sweep that computes the expected text with
 * integers. The smaller tables fix zero padding, tidying of typed numbers, the tests for signed
 * digits and mobile numbers, and the conversion of a double to a bounded whole number. Most tests
 * are pairs of a _data slot and the slot that reads its rows, with a temporary application folder
 * set up beforehand.
 */
#include "common/AppPaths.h"
#include "common/NumberFormat.h"

#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

class TestNumberFormat : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_appDir;

private slots:
    void initTestCase()
    {
        // Without a valid folder the run stops here, since a failure in initTestCase keeps the
        // other tests from running.
        QVERIFY(m_appDir.isValid());
        Arv::setAppDir(m_appDir.path());
    }

    void formatFloat_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        // Rounding half away from zero on the decimal value, not on the binary double.
        QTest::newRow("2.675") << u"0.00"_s << 2.675 << u"2.68"_s;
        // The double nearest 1.005 is slightly smaller than 1.005, so rounding the binary value
        // would give 1.00.
        QTest::newRow("1.005") << u"0.00"_s << 1.005 << u"1.01"_s;
        // 0.125 is exact in binary, a true tie. It goes up to 0.13, where rounding half to even
        // would give 0.12.
        QTest::newRow("0.125") << u"0.00"_s << 0.125 << u"0.13"_s;
        QTest::newRow("1.115") << u"0.00"_s << 1.115 << u"1.12"_s;
        QTest::newRow("-2.5") << u"0"_s << -2.5 << u"-3"_s;
        QTest::newRow("2.5") << u"0"_s << 2.5 << u"3"_s;
        // The carry runs through both decimals and lengthens the integer part.
        QTest::newRow("carry into a new digit") << u"0.00"_s << 9.995 << u"10.00"_s;
        QTest::newRow("rounds up from below one") << u"0"_s << 0.5 << u"1"_s;
        QTest::newRow("no negative zero") << u"0.00"_s << -0.001 << u"0.00"_s;
        QTest::newRow("negative zero itself") << u"0"_s << -0.0 << u"0"_s;
        QTest::newRow("tiny") << u"0.00"_s << 1e-300 << u"0.00"_s;
        // The program's patterns.
        QTest::newRow("0") << u"0"_s << 1234.4 << u"1234"_s;
        QTest::newRow("0.00") << u"0.00"_s << 3.0 << u"3.00"_s;
        QTest::newRow("0.0000") << u"0.0000"_s << 12345.05 << u"12345.0500"_s;
        QTest::newRow("0.0000 rounding") << u"0.0000"_s << 1.23455 << u"1.2346"_s;
        QTest::newRow("0.00000") << u"0.00000"_s << 0.123456 << u"0.12346"_s;
        // A 0 in the picture forces a digit and # does not: zero prints as 0 here but as an empty
        // string under #,### below.
        QTest::newRow("#,0 zero") << u"#,0"_s << 0.0 << u"0"_s;
        QTest::newRow("#,0") << u"#,0"_s << 1234567.0 << u"1,234,567"_s;
        QTest::newRow("#,0 three digits") << u"#,0"_s << 100.0 << u"100"_s;
        // Grouping follows rounding: 999.5 becomes 1000 and only then gets its comma.
        QTest::newRow("#,0 rounds to a new group") << u"#,0"_s << 999.5 << u"1,000"_s;
        QTest::newRow("#,0 negative") << u"#,0"_s << -1234.5 << u"-1,235"_s;
        QTest::newRow("#,### zero") << u"#,###"_s << 0.0 << QString();
        QTest::newRow("#,###") << u"#,###"_s << 1000.0 << u"1,000"_s;
        QTest::newRow("####0.00") << u"####0.00"_s << 1234.5 << u"1234.50"_s;
        // The picture sets a minimum width; extra integer digits are written and never cut off.
        QTest::newRow("####0.00 wider than the picture") << u"####0.00"_s << 12345678.9 << u"12345678.90"_s;
        QTest::newRow("####0.00 zero") << u"####0.00"_s << 0.0 << u"0.00"_s;
        // With # before the point a zero integer part disappears, leaving .5, and a whole number
        // drops the point as well.
        QTest::newRow("#.#### fraction") << u"#.####"_s << 0.5 << u".5"_s;
        QTest::newRow("#.#### whole") << u"#.####"_s << 3.0 << u"3"_s;
        QTest::newRow("#.#### zero") << u"#.####"_s << 0.0 << QString();
        QTest::newRow("#.#### trailing zeros") << u"#.####"_s << 2.1 << u"2.1"_s;
        // 0.00004 is zero at four decimals, so the picture shows nothing, as for zero itself.
        QTest::newRow("#.#### rounds away") << u"#.####"_s << 0.00004 << QString();
        QTest::newRow("#.#### four decimals") << u"#.####"_s << 1.23456 << u"1.2346"_s;
        // General picture rules.
        QTest::newRow("forced integer digits") << u"000"_s << 7.0 << u"007"_s;
        QTest::newRow("optional decimals after forced") << u"0.0#"_s << 1.5 << u"1.5"_s;
        // Large values are spelled out in full and never switch to exponent notation.
        QTest::newRow("large") << u"0"_s << 1e20 << u"100000000000000000000"_s;
        QTest::newRow("large grouped") << u"#,0"_s << 1e15 << u"1,000,000,000,000,000"_s;
        QTest::newRow("suffix") << u"0.00元"_s << 5.0 << u"5.00元"_s;
        // The minus goes in front of the literal prefix, not between ¥ and the digits.
        QTest::newRow("prefix keeps sign in front") << u"¥#,0.00"_s << -1234.5 << u"-¥1,234.50"_s;
        QTest::newRow("nan") << u"0.00"_s << std::numeric_limits<double>::quiet_NaN() << u"NAN"_s;
    }

    void formatFloat()
    {
        QFETCH(QString, pattern);
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(FormatFloat(pattern, value), expected);
    }

    // Every amount with three decimals, rounded to two, against integer arithmetic on the same decimal.
    void formatFloatMatchesDecimalRounding()
    {
        // The step of 7 shares no factor with 10, so the third decimal still runs through all ten
        // digits while the loop stays short.
        for (int n = -300000; n <= 300000; n += 7) {
            const double value = n / 1000.0;
            const int magnitude = std::abs(n);
            // Adding 5 before the integer division rounds half away from zero on the magnitude: n
            // = -2675 gives 2680 / 10 = 268, hence -2.68.
            const int cents = (magnitude + 5) / 10;
            // The sign depends on cents as well as n: -1 stands for -0.001 and must read 0.00.
            const QString expected = (n < 0 && cents > 0 ? u"-"_s : QString()) + QString::number(cents / 100) + u'.' +
                                     QString::number(cents % 100).rightJustified(2, u'0');
            const QString actual = FormatFloat(u"0.00"_s, value);
            // Compared by hand so that the message can name n; QFAIL ends the test at the first
            // mismatch.
            if (actual != expected)
                QFAIL(qPrintable(u"%1: got %2, expected %3"_s.arg(n).arg(actual, expected)));
        }
    }

    // The width is a minimum: text as long or longer comes back unchanged, never shortened.
    void pads_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::newRow("7 to 3") << u"7"_s << 3 << u"007"_s << u"700"_s;
        QTest::newRow("empty") << QString() << 2 << u"00"_s << u"00"_s;
        QTest::newRow("as wide") << u"123"_s << 3 << u"123"_s << u"123"_s;
        QTest::newRow("wider") << u"12345"_s << 4 << u"12345"_s << u"12345"_s;
    }

    void pads()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, left);
        QFETCH(QString, right);
        QCOMPARE(PadLeftZeros(text, width), left);
        QCOMPARE(PadRightZeros(text, width), right);
    }

    // The cleaned text has a digit on both sides of a point or no point at all, and empty input
    // becomes 0.
    void cleanNumberText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("blank point") << u"   .  "_s << u"0.0"_s;
        QTest::newRow("trailing point") << u"12.  "_s << u"12"_s;
        QTest::newRow(".0") << u".0"_s << u"0.0"_s;
        QTest::newRow("blanks only") << u"    "_s << u"0"_s;
        QTest::newRow("empty") << QString() << u"0"_s;
        // Blanks between digits are removed here, whereas Money::parse() refuses them.
        QTest::newRow("inner blanks") << u" 1 234.5 "_s << u"1234.5"_s;
        QTest::newRow("negative trailing point") << u"-3."_s << u"-3"_s;
    }

    void cleanNumberText()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(CleanNumberText(text), expected);
    }

    void isSignedDigits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expected");
        QTest::newRow("empty") << QString() << false;
        // A sign without digits is accepted, so a true result does not mean that the text converts
        // to a number.
        QTest::newRow("sign alone") << u"+"_s << true;
        QTest::newRow("minus alone") << u"-"_s << true;
        QTest::newRow("digits") << u"0123"_s << true;
        QTest::newRow("signed") << u"-12"_s << true;
        QTest::newRow("two signs") << u"+-1"_s << false;
        QTest::newRow("point") << u"1.5"_s << false;
        QTest::newRow("blank") << u" 1"_s << false;
        // Full-width digits count as digits in Unicode, so a general digit test would let them
        // through; only 0 to 9 are meant.
        QTest::newRow("full-width digits") << u"１２"_s << false;
    }

    void isSignedDigits()
    {
        QFETCH(QString, text);
        QFETCH(bool, expected);
        QCOMPARE(IsSignedDigits(text), expected);
    }

    // A number passes when, after trimming, it has eleven digits and lies from 13000000000 to
    // 18999999999. Both ends and their outer neighbours are covered.
    void isMobileNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expected");
        QTest::newRow("mobile") << u"13800138000"_s << true;
        QTest::newRow("surrounding blanks") << u" 13800138000 "_s << true;
        QTest::newRow("lowest") << u"13000000000"_s << true;
        QTest::newRow("highest") << u"18999999999"_s << true;
        QTest::newRow("below range") << u"12999999999"_s << false;
        QTest::newRow("above range") << u"19000000000"_s << false;
        QTest::newRow("ten digits") << u"1380013800"_s << false;
        QTest::newRow("twelve digits") << u"138001380001"_s << false;
        QTest::newRow("letter") << u"1380013800a"_s << false;
        QTest::newRow("inner blank") << u"138 0013800"_s << false;
    }

    void isMobileNumber()
    {
        QFETCH(QString, text);
        QFETCH(bool, expected);
        QCOMPARE(IsMobileNumber(text), expected);
    }

    void wholeNumber_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("rounded") << 0.6 << qint64(1);
        QTest::newRow("half away from zero") << -2.5 << qint64(-3);
        QTest::newRow("the ladder's ∞") << 1e9 << qint64(1000000000);
        // Converting a double outside the integer range is undefined in C++, so the value is held
        // at 9e18, a little inside the qint64 limit of about 9.22e18. Money::from() refuses such
        // input instead.
        QTest::newRow("9e99 stops at the limit") << 9e99 << qint64(9000000000000000000);
        QTest::newRow("-infinity stops at the limit")
            << -std::numeric_limits<double>::infinity() << qint64(-9000000000000000000);
        // NaN compares false with any bound, so clamping alone would not catch it.
        QTest::newRow("NaN reads 0") << std::numeric_limits<double>::quiet_NaN() << qint64(0);
    }
    void wholeNumber()
    {
        QFETCH(double, value);
        QFETCH(qint64, expected);
        QCOMPARE(WholeNumber(value), expected);
    }
};

QTEST_GUILESS_MAIN(TestNumberFormat)
#include "tst_numberformat.moc"
