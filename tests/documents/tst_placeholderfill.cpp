/*
 * Pins down how PlaceholderFill::fill replaces "[<name>]" in a QTextDocument by values looked up
 * by name. Each test builds its own document, fills it and compares the text, the number of
 * replacements or the formatting. The data-driven test covers the rules that show in plain text;
 * the others cover what needs document structure: fragments, tables and the undo history.
 */
#include "documents/PlaceholderFill.h"

#include <QGuiApplication>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

using PlaceholderFill::Values;

class TestPlaceholderFill : public QObject
{
    Q_OBJECT

private slots:
    // The rules on plain text: occurrence limit, empty values, case, precedence, single pass, unknown names.
    void rules_data();
    void rules();
    void placeholderSplitByFormattingIsNotFound();
    void valueTakesTheFormattingOfThePlaceholder();
    void tableCellsAreFilled();
    void oneUndoStep();
};

void TestPlaceholderFill::rules_data()
{
    QTest::addColumn<QString>("text");
    // Values keeps its order and may hold the same name twice; the row about the first value
    // winning depends on both.
    QTest::addColumn<Values>("values");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("replaced");

    const Values name{{QStringLiteral("拍品名称"), QStringLiteral("青花瓷瓶")}};
    QString twelve, filled;
    // Builds both texts side by side: entries 0 to 9 are expected filled, 10 and 11 keep their
    // brackets, so the count is 10 out of 12.
    for (int i = 0; i < 12; ++i) {
        twelve += QStringLiteral("[<拍品名称>];");
        filled += i < 10 ? QStringLiteral("青花瓷瓶;") : QStringLiteral("[<拍品名称>];");
    }
    QTest::newRow("12 occurrences: the first 10 filled") << twelve << name << filled << 10;
    // The placeholder does not vanish: one blank stands between "：" and "。", and it still counts
    // as a replacement.
    QTest::newRow("empty value is one space")
        << QStringLiteral("买受人：[<最高应价人>]。") << Values{{QStringLiteral("最高应价人"), QString()}}
        << QStringLiteral("买受人： 。") << 1;
    QTest::newRow("Latin letters in either case")
        << QStringLiteral("[<AREA面积>] [<area面积>]") << Values{{QStringLiteral("Area面积"), QStringLiteral("120")}}
        << QStringLiteral("120 120") << 2;
    QTest::newRow("first value of a name wins (parameter named like a built-in)")
        << QStringLiteral("[<拍品名称>]")
        << Values{{QStringLiteral("拍品名称"), QStringLiteral("内置")},
                  {QStringLiteral("拍品名称"), QStringLiteral("参数")}}
        << QStringLiteral("内置") << 1;
    // The first value brings in the text [<号牌>], which must stay as it is, while the one typed in
    // the template becomes 8. That makes two replacements, not three.
    QTest::newRow("a value is never filled again") << QStringLiteral("[<竞得人>]/[<号牌>]")
                                                   << Values{{QStringLiteral("竞得人"), QStringLiteral("张[<号牌>]")},
                                                             {QStringLiteral("号牌"), QStringLiteral("8")}}
                                                   << QStringLiteral("张[<号牌>]/8") << 2;
    // The opening "[<x" has no end of its own. The search must not swallow the inner "[<号牌>]" as
    // part of a longer name, so "[<x" stays and 8 follows it.
    QTest::newRow("unknown names stay as typed")
        << QStringLiteral("[<竞得人地址>][<x[<号牌>]") << Values{{QStringLiteral("号牌"), QStringLiteral("8")}}
        << QStringLiteral("[<竞得人地址>][<x8") << 1;
    QTest::newRow("line break in a value stays in the paragraph")
        << QStringLiteral("[<主办单位地址>]") << Values{{QStringLiteral("主办单位地址"), QStringLiteral("一路\n二号")}}
        << QStringLiteral("一路") + QChar(QChar::LineSeparator) + QStringLiteral("二号") << 1;
}

void TestPlaceholderFill::rules()
{
    QFETCH(QString, text);
    QFETCH(Values, values);
    QFETCH(QString, expected);
    QFETCH(int, replaced);
    QTextDocument doc;
    doc.setPlainText(text);
    QCOMPARE(PlaceholderFill::fill(doc, values), replaced);
    // toRawText keeps the line separator as it is; toPlainText would turn it into an ordinary
    // newline and hide the difference that the last row checks.
    QCOMPARE(doc.toRawText(), expected);
    // Shows that a line break in a value did not split the paragraph.
    QCOMPARE(doc.blockCount(), 1);
}

void TestPlaceholderFill::placeholderSplitByFormattingIsNotFound()
{
    QTextDocument doc;
    QTextCursor c(&doc);
    c.insertText(QStringLiteral("[<拍品"));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    c.insertText(QStringLiteral("名称>]"), bold);
    // Inserted without a format, this text takes on the cursor's current one, bold. The second
    // placeholder thus lies in one format throughout and is found, while the first changes format
    // after "[<拍品" and is left.
    c.insertText(QStringLiteral(" [<拍品名称>]"));
    QCOMPARE(PlaceholderFill::fill(doc, {{QStringLiteral("拍品名称"), QStringLiteral("瓷瓶")}}), 1);
    QCOMPARE(doc.toPlainText(), QStringLiteral("[<拍品名称>] 瓷瓶"));
}

void TestPlaceholderFill::valueTakesTheFormattingOfThePlaceholder()
{
    QTextDocument doc;
    QTextCursor c(&doc);
    c.insertText(QStringLiteral("总价："));
    QTextCharFormat red;
    red.setForeground(Qt::red);
    red.setFontPointSize(18);
    c.insertText(QStringLiteral("[<成交总价>]"), red);
    PlaceholderFill::fill(doc, {{QStringLiteral("成交总价"), QStringLiteral("125,000元")}});
    const QTextBlock block = doc.firstBlock();
    // A block is walked fragment by fragment, and a change of format starts a new one. The first
    // is the plain "总价：", so one step leads to the value.
    auto it = block.begin();
    ++it;
    QCOMPARE(it.fragment().text(), QStringLiteral("125,000元"));
    QCOMPARE(it.fragment().charFormat().foreground().color(), QColor(Qt::red));
    QCOMPARE(it.fragment().charFormat().fontPointSize(), 18.0);
}

void TestPlaceholderFill::tableCellsAreFilled()
{
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextTable* table = c.insertTable(2, 2);
    table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("[<公告号>]"));
    table->cellAt(1, 1).firstCursorPosition().insertText(QStringLiteral("[<号牌>]号"));
    // One call must reach text inside table cells too, and the count sums up over the cells: one
    // in the first, one in the last.
    QCOMPARE(PlaceholderFill::fill(doc, {{QStringLiteral("公告号"), QStringLiteral("GG-01")},
                                         {QStringLiteral("号牌"), QStringLiteral("8")}}),
             2);
    QCOMPARE(table->cellAt(0, 0).firstCursorPosition().block().text(), QStringLiteral("GG-01"));
    QCOMPARE(table->cellAt(1, 1).firstCursorPosition().block().text(), QStringLiteral("8号"));
}

void TestPlaceholderFill::oneUndoStep()
{
    QTextDocument doc;
    // setPlainText also clears the undo history, so the undo below can take back nothing but the
    // fill.
    doc.setPlainText(QStringLiteral("[<a>] [<b>]"));
    PlaceholderFill::fill(doc,
                          {{QStringLiteral("a"), QStringLiteral("1")}, {QStringLiteral("b"), QStringLiteral("2")}});
    QCOMPARE(doc.toPlainText(), QStringLiteral("1 2"));
    // A single undo has to bring back both placeholders, so the two replacements must form one
    // edit step.
    doc.undo();
    QCOMPARE(doc.toPlainText(), QStringLiteral("[<a>] [<b>]"));
}

QTEST_MAIN(TestPlaceholderFill)
#include "tst_placeholderfill.moc"
