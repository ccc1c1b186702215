/*
 * Checks TablePrintJob against fixed values: how captions with bars become header rows and merged
 * cells, how a text grid turns into a job, and what happens to cells outside the table. Each _data
 * slot fills a QtTest table that the slot of the same base name fetches, so column names and types
 * must agree in both. The tests build their own jobs; the one thing held in the class is the
 * temporary application folder, which init replaces before every run.
 */
#include "common/AppPaths.h"
#include "documents/TablePrintJob.h"

#include <QTemporaryDir>
#include <QTest>

using Span = TablePrintJob::HeaderSpan;

// The table layout that every list fills, and its header rules.
class TestTablePrintJob : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void headerRowCount_data();
    void headerRowCount();
    void splitCaption_data();
    void splitCaption();
    void headerSpans_data();
    void headerSpans();
    void textGridRowZeroHoldsHeadings();
    void cellsOutsideTheTableAreIgnored();

private:
    // Owns the folder on disk: replacing the object destroys the previous one, and its directory
    // goes with it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// QtTest calls this before each test function and again for each data row, so no run finds files
// left by the one before.
void TestTablePrintJob::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    Arv::setAppDir(m_dir->path());
}

// The expected count is the largest number of bar-separated parts in the captions, and at least 1
// even when there are none.
void TestTablePrintJob::headerRowCount_data()
{
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<int>("rows");
    QTest::newRow("no captions") << QStringList() << 1;
    QTest::newRow("plain") << QStringList{QStringLiteral("拍品号"), QStringLiteral("名称")} << 1;
    QTest::newRow("one bar") << QStringList{QStringLiteral("拍品号"), QStringLiteral("成交|单价")} << 2;
    // The first caption has three parts and the second two, so the header takes 3 rows.
    QTest::newRow("deepest wins") << QStringList{QStringLiteral("a|b|c"), QStringLiteral("成交|单价")} << 3;
    // Two bars enclose three parts; empty ones are counted like others.
    QTest::newRow("empty parts count") << QStringList{QStringLiteral("||")} << 3;
}

void TestTablePrintJob::headerRowCount()
{
    QFETCH(QStringList, captions);
    QFETCH(int, rows);
    QCOMPARE(TablePrintJob::headerRowCountFor(captions), rows);
}

// The result has exactly as many entries as there are header rows. A caption with fewer parts is
// filled up by repeating its last one, so 成交|单价 over 3 rows gives 成交, 单价, 单价.
void TestTablePrintJob::splitCaption_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("parts");
    QTest::newRow("last part repeats") << QStringLiteral("成交|单价") << 3
                                       << QStringList{QStringLiteral("成交"), QStringLiteral("单价"),
                                                      QStringLiteral("单价")};
    QTest::newRow("single part fills all")
        << QStringLiteral("名称") << 2 << QStringList{QStringLiteral("名称"), QStringLiteral("名称")};
    QTest::newRow("exact") << QStringLiteral("a|b") << 2 << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    // An empty caption is one empty part, so 2 rows yield two empty strings and not an empty list.
    QTest::newRow("empty caption") << QString() << 2 << QStringList{QString(), QString()};
    // The trailing bar makes the last part empty, and that empty part is what repeats, not 金额.
    QTest::newRow("empty last part") << QStringLiteral("金额|") << 3
                                     << QStringList{QStringLiteral("金额"), QString(), QString()};
}

void TestTablePrintJob::splitCaption()
{
    QFETCH(QString, caption);
    QFETCH(int, rows);
    QFETCH(QStringList, parts);
    QCOMPARE(TablePrintJob::splitCaption(caption, rows), parts);
}

// A span reads first column, last column, first row, last row, text. The lists are compared in
// order, so spans must come by top row and then by left column.
void TestTablePrintJob::headerSpans_data()
{
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<QList<Span>>("spans");
    const QString a = QStringLiteral("拍品号");
    const QString deal = QStringLiteral("成交");
    const QString price = QStringLiteral("单价");
    const QString qty = QStringLiteral("数量");

    QTest::newRow("one row") << QStringList{a, deal} << QList<int>{60, 60}
                             << QList<Span>{{0, 0, 0, 0, a}, {1, 1, 0, 0, deal}};
    QTest::newRow("own caption spans down") << QStringList{a, deal + u'|' + price} << QList<int>{60, 60}
                                            << QList<Span>{{0, 0, 0, 1, a}, {1, 1, 0, 0, deal}, {1, 1, 1, 1, price}};
    // Padded to three rows the second caption is 成交, 单价, 单价; the equal pair in rows 1 and 2
    // becomes one cell, while x, y and z each keep a row.
    QTest::newRow("repeated last part printed once")
        << QStringList{QStringLiteral("x|y|z"), deal + u'|' + price} << QList<int>{60, 60}
        << QList<Span>{{0, 0, 0, 0, QStringLiteral("x")},
                       {1, 1, 0, 0, deal},
                       {0, 0, 1, 1, QStringLiteral("y")},
                       {1, 1, 1, 2, price},
                       {0, 0, 2, 2, QStringLiteral("z")}};
    QTest::newRow("group over two columns")
        << QStringList{a, deal + u'|' + price, deal + u'|' + qty} << QList<int>{60, 60, 60}
        << QList<Span>{{0, 0, 0, 1, a}, {1, 2, 0, 0, deal}, {1, 1, 1, 1, price}, {2, 2, 1, 1, qty}};
    // Both 单价 captions fill the full header height on their own, so they are separate columns with
    // the same name and not a group, and are not joined sideways.
    QTest::newRow("equal neighbours keep their own cells")
        << QStringList{price, price, deal + u'|' + qty} << QList<int>{60, 60, 60}
        << QList<Span>{{0, 0, 0, 1, price}, {1, 1, 0, 1, price}, {2, 2, 0, 0, deal}, {2, 2, 1, 1, qty}};
    // Width 0 hides column 1: it yields no span of its own and does not break the 成交 group, which
    // runs from column 0 to 2.
    QTest::newRow("group joins across a hidden column")
        << QStringList{deal + u'|' + price, a, deal + u'|' + qty} << QList<int>{60, 0, 60}
        << QList<Span>{{0, 2, 0, 0, deal}, {0, 0, 1, 1, price}, {2, 2, 1, 1, qty}};
    // 单价 is the same text in row 1 of both columns, but the parts above it differ, so the two
    // cells are not merged.
    QTest::newRow("different groups stay apart")
        << QStringList{deal + u'|' + price, QStringLiteral("估价|") + price} << QList<int>{60, 60}
        << QList<Span>{
               {0, 0, 0, 0, deal}, {1, 1, 0, 0, QStringLiteral("估价")}, {0, 0, 1, 1, price}, {1, 1, 1, 1, price}};
}

void TestTablePrintJob::headerSpans()
{
    QFETCH(QStringList, captions);
    QFETCH(QList<int>, widths);
    QFETCH(QList<Span>, spans);
    TablePrintJob job;
    // The columns are created first, so that the widths set next apply to columns that exist.
    job.setColumnCount(int(captions.size()));
    for (int c = 0; c < widths.size(); ++c)
        job.setColumnWidth(c, widths[c]);
    job.setCaptions(captions);
    QCOMPARE(job.headerSpans(), spans);
}

void TestTablePrintJob::textGridRowZeroHoldsHeadings()
{
    // The rows have 3, 2 and 4 cells, which exercises both missing and surplus cells against the
    // headings.
    const QList<QStringList> cells{
        {QStringLiteral("拍品号"), QStringLiteral("成交|单价"), QStringLiteral("备注")},
        {QStringLiteral("001"), QStringLiteral("1,000")},
        {QStringLiteral("002"), QStringLiteral("2,500"), QStringLiteral("流拍"), QStringLiteral("多余")},
    };
    // Widths cover three of the four columns and alignments only two; the rest must fall back to
    // defaults.
    const TablePrintJob job = TablePrintJob::fromTextGrid(QStringLiteral("报名信息"), cells, {80, 0, 120},
                                                          {TablePrintJob::AlignCenter, 2}, 0);
    QCOMPARE(job.title, QStringLiteral("报名信息"));
    QCOMPARE(job.rowHeight, 16);      // a grid that reports no row height
    QCOMPARE(job.columnCount(), 4);   // the widest row decides
    QCOMPARE(job.columnWidth(1), 0);  // hidden
    QCOMPARE(job.columnWidth(3), 64); // no width given
    QCOMPARE(job.columnAlignment(0), int(TablePrintJob::AlignCenter));
    QCOMPARE(job.columnAlignment(1), int(TablePrintJob::AlignRight));
    QCOMPARE(job.columnAlignment(2), int(TablePrintJob::AlignLeft));
    // The hidden column drops out of this list only: it still counts as a column, keeps its index,
    // and its heading can be read below.
    QCOMPARE(job.visibleColumns(), (QList<int>{0, 2, 3}));
    QCOMPARE(job.headerRowCount(), 2);
    QCOMPARE(job.headerCell(1, 0), QStringLiteral("成交"));
    QCOMPARE(job.headerCell(1, 1), QStringLiteral("单价"));
    QCOMPARE(job.headerCell(0, 1), QStringLiteral("拍品号"));
    QCOMPARE(job.dataRowCount(), 2);
    QCOMPARE(job.dataCell(0, 0), QStringLiteral("001"));
    // The first data row stops after two cells, so column 2 reads as empty.
    QCOMPARE(job.dataCell(2, 0), QString());
    QCOMPARE(job.dataCell(3, 1), QStringLiteral("多余"));
    QVERIFY(!job.hasFooter());

    // A grid without even a heading row gives no columns and no data rows, yet still one header
    // row.
    const TablePrintJob empty = TablePrintJob::fromTextGrid(QString(), {}, {}, {}, 20);
    QCOMPARE(empty.columnCount(), 0);
    QCOMPARE(empty.dataRowCount(), 0);
    QCOMPARE(empty.headerRowCount(), 1);
}

void TestTablePrintJob::cellsOutsideTheTableAreIgnored()
{
    TablePrintJob job;
    job.setColumnCount(2);
    job.setDataRowCount(1);
    // Valid columns are 0 and 1 and the only data row is 0, so this call misses by column and the
    // next by row.
    job.setDataCell(2, 0, QStringLiteral("x"));
    job.setDataCell(0, 1, QStringLiteral("x"));
    job.setHeaderCell(0, 1, QStringLiteral("x")); // only one header row so far
    job.setFooterCell(5, QStringLiteral("x"));
    job.setColumnWidth(-1, 10);
    QCOMPARE(job.dataCell(0, 0), QString());
    QCOMPARE(job.headerCell(0, 1), QString());
    // A footer cell that was ignored must not bring a footer into being.
    QVERIFY(!job.hasFooter());

    // Growing keeps what is there; shrinking the header keeps the upper rows.
    job.setDataCell(1, 0, QStringLiteral("保留"));
    job.setHeaderRowCount(3);
    job.setHeaderCell(0, 2, QStringLiteral("下"));
    job.setHeaderCell(0, 0, QStringLiteral("上"));
    // The value at column 1, row 0 has to stay at that position although the rows get wider.
    job.setColumnCount(3);
    job.setDataRowCount(2);
    QCOMPARE(job.dataCell(1, 0), QStringLiteral("保留"));
    QCOMPARE(job.columnWidth(2), 64);
    // Zero is raised to 1: row 0 with 上 survives, row 2 with 下 is dropped.
    job.setHeaderRowCount(0);
    QCOMPARE(job.headerRowCount(), 1);
    QCOMPARE(job.headerCell(0, 0), QStringLiteral("上"));
    QCOMPARE(job.headerCell(0, 2), QString());
}

// Runs on a QCoreApplication, so nothing tested here may need windows or fonts.
QTEST_GUILESS_MAIN(TestTablePrintJob)
#include "tst_tableprintjob.moc"
