/*
 * Runs formula texts through the two evaluation entry points and compares the formatted results.
 * Indicator formulas use [name] references filled from a hash, while calculated fields use
 * [<name>] references whose values come from "key=value" lines. The data tables cover ordinary
 * arithmetic, rounding to the format, missing or unusable operands, and input that is not
 * arithmetic at all. A separate test feeds SQL-looking text to both entry points with a real
 * database open and checks that its lot table stays as it was.
 */
#include "../support/FreshAppFolder.h"

#include "indicators/Formula.h"

#include <QTest>

#include <memory>

using Values = QHash<QString, QString>;
// The alias is needed here: the comma inside QHash<QString, QString> would split the macro's
// argument in two.
Q_DECLARE_METATYPE(Values)

// Formulas are arithmetic only: references filled with numbers, muparser evaluates, and whatever
// does not give a finite number gives 0.
class TestFormula : public QObject
{
    Q_OBJECT

private slots:
    void indicatorFormula_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<Values>("values");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");

        const Values area{{QStringLiteral("面积"), QStringLiteral("2")}};
        // The format's digits after the point set the number of places: 2*15 with four of them
        // gives 30.0000.
        QTest::newRow("area*15, four places")
            << QStringLiteral("[面积]*15") << area << QStringLiteral("999999999.9999") << QStringLiteral("30.0000");
        // Only the part before the first semicolon sets the places, here two. The blanks around
        // the formula do no harm.
        QTest::newRow("mask tail does not count")
            << QStringLiteral(" [面积]*15 ") << area << QStringLiteral("999999999.99;1;_") << QStringLiteral("30.00");
        // 2/3 is 0.667, and a format without a point rounds it to the whole number 1 instead of
        // cutting it to 0.
        QTest::newRow("no point: whole number")
            << QStringLiteral("[面积]/3") << area << QString() << QStringLiteral("1");
        // 2*2+2 is 6; a reference left unfilled after the first replacement would spoil the
        // result.
        QTest::newRow("every occurrence filled")
            << QStringLiteral("[面积]*[面积]+[面积]") << area << QStringLiteral("9.9") << QStringLiteral("6.0");
        // The operand has to act as (-3), giving 9. Pasted in bare, -3^2 could be read as -(3^2),
        // which is -9.
        QTest::newRow("negative operand keeps its sign under ^")
            << QStringLiteral("[x]^2") << Values{{QStringLiteral("x"), QStringLiteral("-3")}} << QStringLiteral("9.99")
            << QStringLiteral("9.00");
        QTest::newRow("standard function")
            << QStringLiteral("sqrt([面积]*8)") << area << QStringLiteral("9.9") << QStringLiteral("4.0");
        QTest::newRow("both missing") << QStringLiteral("[长]*[宽]") << Values{} << QStringLiteral("9.99")
                                      << QStringLiteral("0.00");
        QTest::newRow("one missing") << QStringLiteral("[长]*[宽]")
                                     << Values{{QStringLiteral("长"), QStringLiteral("4")}} << QStringLiteral("9.99")
                                     << QStringLiteral("0.00");
        QTest::newRow("empty value is no number")
            << QStringLiteral("[长]*2") << Values{{QStringLiteral("长"), QString()}} << QStringLiteral("9")
            << QStringLiteral("0");
        // Pasted between parentheses, this value would close them early and start a second
        // statement, so it must be rejected as a number before it gets into the formula.
        QTest::newRow("text value is no number")
            << QStringLiteral("[长]*2") << Values{{QStringLiteral("长"), QStringLiteral("1);(2")}}
            << QStringLiteral("9") << QStringLiteral("0");
        // Floating-point division raises no error here: 2/0 gives infinity and 0/0 gives NaN, so
        // the result itself has to be checked for being finite.
        QTest::newRow("division by zero")
            << QStringLiteral("[面积]/0") << area << QStringLiteral("9.99") << QStringLiteral("0.00");
        QTest::newRow("zero by zero") << QStringLiteral("0/0") << Values{} << QStringLiteral("9.99")
                                      << QStringLiteral("0.00");
        QTest::newRow("syntax error") << QStringLiteral("[面积]*") << area << QStringLiteral("9.99")
                                      << QStringLiteral("0.00");
        QTest::newRow("statement after a number")
            << QStringLiteral("1;DELETE FROM TRes") << Values{} << QStringLiteral("9") << QStringLiteral("0");
        QTest::newRow("subquery") << QStringLiteral("(select 1)") << Values{} << QStringLiteral("9")
                                  << QStringLiteral("0");
        // 2>1 is true and would come out as 1 if comparisons were evaluated; the expected 0 shows
        // that they are refused.
        QTest::newRow("comparison") << QStringLiteral("[面积]>1") << area << QStringLiteral("9") << QStringLiteral("0");
        // A comma separates two results, and neither 1 nor 5 may be picked from them.
        QTest::newRow("two results") << QStringLiteral("1,5") << Values{} << QStringLiteral("9") << QStringLiteral("0");
        QTest::newRow("quoted text") << QStringLiteral("'a'||'b'") << Values{} << QStringLiteral("9")
                                     << QStringLiteral("0");
    }
    void indicatorFormula()
    {
        QFETCH(QString, formula);
        QFETCH(Values, values);
        QFETCH(QString, format);
        QFETCH(QString, expected);
        QCOMPARE(Formula::indicatorResultText(formula, values, format), expected);
    }

    // Nothing a formula holds reaches the database: the lot table is the same after the attempts.
    void sqlLookingTextNeverTouchesTheDatabase()
    {
        FreshAppFolder app;
        QVERIFY(app.ok);
        // This single row is the yardstick: a count of 1 and an unchanged name at the end show
        // that no attempt got through.
        QVERIFY(Db::exec(QStringLiteral("INSERT INTO TRes (PubID, ResCode, ResName) VALUES (1, 'A1', '地块')")));
        const QStringList attempts{
            QStringLiteral("1;DELETE FROM TRes"),
            QStringLiteral("(select count(*) from TRes)"),
            QStringLiteral("0 union select ResName from TRes"),
            QStringLiteral("[<a>];DROP TABLE TRes"),
        };
        for (const QString& text : attempts) {
            // Both entry points must treat the whole text as a failed formula and still apply
            // their two places.
            QCOMPARE(Formula::indicatorResultText(text, {}, QStringLiteral("9.99")), QStringLiteral("0.00"));
            QCOMPARE(Formula::calcFieldText(text, {}, 1, QStringLiteral("0.00")), QStringLiteral("0.00"));
            // A value can only ever be a number operand.
            QCOMPARE(Formula::calcFieldText(QStringLiteral("[<a>]+1"), {{QStringLiteral("a"), text}}, 0, QString()),
                     QStringLiteral("1"));
        }
        QCOMPARE(TDM::GetDataBySQL(QStringLiteral("SELECT COUNT(*) FROM TRes")), QStringLiteral("1"));
        QCOMPARE(TDM::GetDataBySQL(QStringLiteral("SELECT ResName FROM TRes")), QStringLiteral("地块"));
    }

    void calcField_data()
    {
        QTest::addColumn<QString>("calcStr");
        QTest::addColumn<QStringList>("paraList");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");

        // The key of the total appears twice on purpose, and the last line has only a blank as its
        // value.
        const QStringList paras{QStringLiteral("[<总价>]=120.5"), QStringLiteral("[<数量>]=2"),
                                QStringLiteral("[<总价>]=999"), QStringLiteral("[<拍品名称>]=一号地"),
                                QStringLiteral("[<空>]= ")};
        // 120.5/2 is 60.25; had the later line won, 999/2 would give 499.50.
        QTest::newRow("first line of a key wins, number format")
            << QStringLiteral("[<总价>]/[<数量>]") << paras << 1 << QStringLiteral("0.00") << QStringLiteral("60.25");
        // With type 0 the format is ignored, so 241 appears without the two places that 0.00 would
        // add.
        QTest::newRow("text kind: plain result")
            << QStringLiteral("[<总价>]*2") << paras << 0 << QStringLiteral("0.00") << QStringLiteral("241");
        // An absent key counts as an operand of 0 and does not void the formula: 0+2 gives 2.
        QTest::newRow("absent key reads 0")
            << QStringLiteral("[<起始价>]+[<数量>]") << paras << 1 << QStringLiteral("0") << QStringLiteral("2");
        QTest::newRow("text value reads 0")
            << QStringLiteral("[<拍品名称>]+1") << paras << 0 << QString() << QStringLiteral("1");
        QTest::newRow("blank value reads 0")
            << QStringLiteral("[<空>]+1") << paras << 0 << QString() << QStringLiteral("1");
        // The absent divisor reads 0, so this ends as a division by zero and falls back to a
        // formatted 0.
        QTest::newRow("division by zero")
            << QStringLiteral("[<总价>]/[<起始价>]") << paras << 1 << QStringLiteral("0.00") << QStringLiteral("0.00");
        QTest::newRow("failure, text kind")
            << QStringLiteral("[<总价>]*") << paras << 0 << QString() << QStringLiteral("0");
        QTest::newRow("unclosed placeholder")
            << QStringLiteral("[<总价") << paras << 0 << QString() << QStringLiteral("0");
        // 10^16+1 lies above 2^53 and has no exact double, so the added 1 is lost to rounding. The
        // remaining digits must be written out in full, not as 1e+16.
        QTest::newRow("no exponent in plain text")
            << QStringLiteral("10^16+1") << QStringList{} << 0 << QString() << QStringLiteral("10000000000000000");
        QTest::newRow("fraction, plain text")
            << QStringLiteral("1/8") << QStringList{} << 0 << QString() << QStringLiteral("0.125");
    }
    void calcField()
    {
        QFETCH(QString, calcStr);
        QFETCH(QStringList, paraList);
        QFETCH(int, type);
        QFETCH(QString, format);
        QFETCH(QString, expected);
        // The lines are turned into a hash first, so each row covers both the parsing of the list
        // and the evaluation.
        QCOMPARE(Formula::calcFieldText(calcStr, Formula::paraListValues(paraList), type, format), expected);
    }
};

QTEST_GUILESS_MAIN(TestFormula)
#include "tst_formula.moc"
