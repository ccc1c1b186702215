/*
 * Runs the RichTable commands on tables in fresh QTextDocuments and compares the structure they
 * leave. The data-driven test builds a 3x3 table for each row, optionally merges a block, places a
 * cursor, runs one command by name and then checks layout, column widths and undo. Cell structure
 * is reduced to a short string, so an expected table can be written inline. Two further tests
 * cover what that string can't show: the text inside cells and the table's frame format.
 */
#include "documents/RichTextTable.h"

#include <QGuiApplication>
#include <QHash>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

// Table commands of the document editor, checked on the cell layout they leave behind.
class TestRichTextTable : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs this with commands() through the _data suffix and runs commands() once for
    // each row added here.
    void commands_data();
    void commands();
    void mergeAndSplitKeepCellText();
    void tableLooks();

private:
    static QTextTable* firstTable(QTextDocument& doc);
    static QString layout(QTextTable* table);
    static QTextCursor select(QTextTable* table, int r1, int c1, int r2, int c2);
};

QTextTable* TestRichTextTable::firstTable(QTextDocument& doc)
{
    // Only direct children of the root frame are searched, so a table nested in another frame or
    // in a cell is not found.
    const QList<QTextFrame*> frames = doc.rootFrame()->childFrames();
    for (QTextFrame* frame : frames) {
        if (auto* table = qobject_cast<QTextTable*>(frame))
            return table;
    }
    return nullptr;
}

// One letter per cell, in reading order; a merged cell repeats its letter over its area.
// Rows are separated by '|'. "" when there is no table.
QString TestRichTextTable::layout(QTextTable* table)
{
    if (!table)
        return {};
    QHash<int, QChar> letters;
    QStringList rows;
    for (int r = 0; r < table->rows(); ++r) {
        QString row;
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            // cellAt() returns the same cell for every position a merged cell covers, and row()
            // and column() give its top-left corner, so the whole area shares one key. With
            // (0,0)-(1,1) merged, position (1,1) yields key 0 and gets 'A' again. Keys stay
            // distinct while there are fewer than 1000 columns.
            const int key = cell.row() * 1000 + cell.column();
            if (!letters.contains(key))
                letters.insert(key, QChar(char16_t(u'A' + letters.size())));
            row += letters.value(key);
        }
        rows << row;
    }
    return rows.join(QLatin1Char('|'));
}

QTextCursor TestRichTextTable::select(QTextTable* table, int r1, int c1, int r2, int c2)
{
    QTextCursor cursor(table->document());
    cursor.setPosition(table->cellAt(r1, c1).firstPosition());
    // Equal corners leave a bare caret in the cell, with nothing selected. Otherwise the anchor
    // stays at the start of the first cell and the position moves to the end of the second, which
    // makes a selection across cells.
    if (r1 != r2 || c1 != c2)
        cursor.setPosition(table->cellAt(r2, c2).lastPosition(), QTextCursor::KeepAnchor);
    return cursor;
}

void TestRichTextTable::commands_data()
{
    QTest::addColumn<bool>("premerged"); // cells (0,0)-(1,1) merged first
    QTest::addColumn<QString>("command");
    QTest::addColumn<QList<int>>("cells"); // r1 c1 r2 c2 of the selection
    // Read only by the split commands; the other rows pass 0.
    QTest::addColumn<int>("parts");
    QTest::addColumn<QString>("expected");

    // A caret in the top-left cell, which is the merged cell in rows that set premerged.
    const QList<int> merged{0, 0, 0, 0};
    QTest::newRow("merge block") << false << "merge" << QList<int>{0, 0, 1, 1} << 0 << "AAB|AAC|DEF";
    QTest::newRow("merge one cell") << false << "merge" << QList<int>{1, 1, 1, 1} << 0 << "ABC|DEF|GHI";
    QTest::newRow("unmerge both") << true << "unmergeBoth" << merged << 0 << "ABC|DEF|GHI";
    QTest::newRow("unmerge rows") << true << "unmergeRows" << merged << 0 << "AAB|CCD|EFG";
    QTest::newRow("unmerge columns") << true << "unmergeColumns" << merged << 0 << "ABC|ABD|EFG";
    QTest::newRow("split cell into columns") << false << "splitV" << QList<int>{1, 1, 1, 1} << 2 << "ABBC|DEFG|HIIJ";
    QTest::newRow("split cell into 3 columns")
        << false << "splitV" << QList<int>{1, 1, 1, 1} << 3 << "ABBBC|DEFGH|IJJJK";
    QTest::newRow("split cell into rows") << false << "splitH" << QList<int>{1, 1, 1, 1} << 2 << "ABC|DEF|DGF|HIJ";
    QTest::newRow("split column of two cells") << false << "splitV" << QList<int>{0, 0, 1, 0} << 2 << "ABCD|EFGH|IIJK";
    // Two parts fit the two columns already spanned, so the table keeps three columns and both
    // parts stay two rows tall.
    QTest::newRow("split wide cell within its span") << true << "splitV" << merged << 2 << "ABC|ABD|EFG";
    // Three parts need one column more than the span offers. The table grows to four columns, and
    // G in the last row widens to cover the addition.
    QTest::newRow("split wide cell beyond its span") << true << "splitV" << merged << 3 << "ABCD|ABCE|FGGH";
    QTest::newRow("split tall cell into rows") << true << "splitH" << merged << 2 << "AAB|CCD|EFG";
    QTest::newRow("split into one part") << false << "splitV" << QList<int>{1, 1, 1, 1} << 1 << "ABC|DEF|GHI";
    QTest::newRow("row below merged cell") << true << "rowBelow" << merged << 0 << "AAB|AAC|DEF|GHI";
    QTest::newRow("row below last row") << false << "rowBelow" << QList<int>{2, 0, 2, 0} << 0 << "ABC|DEF|GHI|JKL";
    // The caret is in row 1, beside the merged cell. The new row falls inside the span, so A grows
    // from two rows to three instead of being cut.
    QTest::newRow("row above inside span") << true << "rowAbove" << QList<int>{1, 2, 1, 2} << 0 << "AAB|AAC|AAD|EFG";
    QTest::newRow("column right of merged cell") << true << "columnRight" << merged << 0 << "AABC|AADE|FGHI";
    // Position (1,1) resolves to the merged cell, so the column lands left of its whole area and
    // not between its two columns.
    QTest::newRow("column left of merged cell")
        << true << "columnLeft" << QList<int>{1, 1, 1, 1} << 0 << "ABBC|DBBE|FGHI";
    // The merged cell loses one of its two rows and survives as a one-row cell, two columns wide.
    QTest::newRow("delete row through span") << true << "deleteRows" << QList<int>{1, 2, 1, 2} << 0 << "AAB|CDE";
    QTest::newRow("delete column") << false << "deleteColumns" << QList<int>{0, 2, 2, 2} << 0 << "AB|CD|EF";
    QTest::newRow("delete every row") << false << "deleteRows" << QList<int>{0, 0, 2, 0} << 0 << "";
    QTest::newRow("delete every column") << false << "deleteColumns" << QList<int>{0, 0, 0, 2} << 0 << "";
}

void TestRichTextTable::commands()
{
    QFETCH(bool, premerged);
    QFETCH(QString, command);
    QFETCH(QList<int>, cells);
    QFETCH(int, parts);
    QFETCH(QString, expected);

    QTextDocument doc;
    QTextCursor start(&doc);
    RichTable::insertTable(start, 3, 3);
    if (premerged)
        QVERIFY(RichTable::mergeCells(select(firstTable(doc), 0, 0, 1, 1)));
    // Taken after the optional merge, so the undo check below expects the merged table back, not
    // the plain 3x3 one.
    const QString before = layout(firstTable(doc));

    const QTextCursor cursor = select(firstTable(doc), cells[0], cells[1], cells[2], cells[3]);
    // Results of merge and split are not checked here, as these two also serve the rows whose
    // layout must stay unchanged.
    if (command == u"merge")
        RichTable::mergeCells(cursor);
    else if (command == u"unmergeBoth")
        QVERIFY(RichTable::unmergeCells(cursor, true, true));
    else if (command == u"unmergeRows")
        QVERIFY(RichTable::unmergeCells(cursor, true, false));
    else if (command == u"unmergeColumns")
        QVERIFY(RichTable::unmergeCells(cursor, false, true));
    else if (command == u"splitV")
        RichTable::splitCells(cursor, Qt::Vertical, parts);
    else if (command == u"splitH")
        RichTable::splitCells(cursor, Qt::Horizontal, parts);
    else if (command == u"rowAbove")
        QVERIFY(RichTable::insertRowAbove(cursor));
    else if (command == u"rowBelow")
        QVERIFY(RichTable::insertRowBelow(cursor));
    else if (command == u"columnLeft")
        QVERIFY(RichTable::insertColumnLeft(cursor));
    else if (command == u"columnRight")
        QVERIFY(RichTable::insertColumnRight(cursor));
    else if (command == u"deleteRows")
        QVERIFY(RichTable::deleteRows(cursor));
    else if (command == u"deleteColumns")
        QVERIFY(RichTable::deleteColumns(cursor));
    else
        QFAIL("unknown command");

    // The table is looked up again because a delete command may have removed it, in which case the
    // layout is "".
    QCOMPARE(layout(firstTable(doc)), expected);
    // Column widths always share out the page width.
    if (QTextTable* table = firstTable(doc)) {
        const QList<QTextLength> widths = table->format().columnWidthConstraints();
        QCOMPARE(widths.size(), table->columns());
        double total = 0;
        for (const QTextLength& w : widths)
            total += w.rawValue();
        // Rounding to a thousandth absorbs floating-point error, such as from three shares of
        // 33.33...
        QCOMPARE(qRound(total * 1000), 100000);
    }
    // Whatever a command changed comes back with one undo.
    if (expected != before) {
        doc.undo();
        QCOMPARE(layout(firstTable(doc)), before);
    }
}

void TestRichTextTable::mergeAndSplitKeepCellText()
{
    QTextDocument doc;
    QTextCursor start(&doc);
    QTextTable* table = RichTable::insertTable(start, 2, 2);
    table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("甲"));
    table->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("乙"));
    table->cellAt(1, 1).firstCursorPosition().insertText(QStringLiteral("丁"));

    QVERIFY(RichTable::mergeCells(select(table, 0, 0, 0, 1)));
    QTextCursor merged = select(table, 0, 0, 0, 0);
    // select() gives only a caret for a single cell, so the selection is stretched to the cell's
    // end to read its text.
    merged.setPosition(table->cellAt(0, 0).lastPosition(), QTextCursor::KeepAnchor);
    QVERIFY(merged.selectedText().contains(QStringLiteral("甲")));
    QVERIFY(merged.selectedText().contains(QStringLiteral("乙")));

    // Splitting the cell of the second row widens the merged cell above over the new column.
    QVERIFY(RichTable::splitCells(select(table, 1, 1, 1, 1), Qt::Vertical, 2));
    QCOMPARE(layout(table), QStringLiteral("AAA|BCD"));
    QTextCursor kept = select(table, 1, 1, 1, 1);
    kept.setPosition(table->cellAt(1, 1).lastPosition(), QTextCursor::KeepAnchor);
    // The original text must stay, unaltered, in the first of the two parts.
    QCOMPARE(kept.selectedText(), QStringLiteral("丁"));
}

void TestRichTextTable::tableLooks()
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    // Called without a size to check the default dimensions and look.
    QTextTable* table = RichTable::insertTable(cursor);
    QCOMPARE(table->rows(), 10);
    QCOMPARE(table->columns(), 6);
    QTextTableFormat f = table->format();
    QCOMPARE(f.border(), 1.0);
    QCOMPARE(f.cellPadding(), 0.0);
    QCOMPARE(f.cellSpacing(), 0.0);
    QCOMPARE(f.background().color(), QColor(Qt::white));
    QCOMPARE(f.borderStyle(), QTextFrameFormat::BorderStyle_Inset);

    QVERIFY(!RichTable::applyPropertiesLook(QTextCursor(&doc))); // caret before the table
    QVERIFY(RichTable::applyPropertiesLook(select(table, 3, 3, 3, 3)));
    // format() returns a copy, so it has to be read again to see the new look.
    f = table->format();
    QCOMPARE(f.border(), 2.0);
    QCOMPARE(f.borderBrush().color(), QColor(Qt::red));
    QCOMPARE(f.cellPadding(), 3.0);
    QCOMPARE(f.cellSpacing(), 0.0);
    QCOMPARE(f.borderStyle(), QTextFrameFormat::BorderStyle_Outset);
}

QTEST_MAIN(TestRichTextTable)
#include "tst_richtexttable.moc"
