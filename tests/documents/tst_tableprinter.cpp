/*
 * Checks how TablePrinter splits a TablePrintJob into pages and what reaches the PDF. Most tests
 * build a job, give a QPdfWriter a page layout and compare the TablePage list that layout()
 * returns for it; the writer mainly supplies the page to measure against. lotList() makes the
 * shared sample, and its numbers are relied on by the page and text checks. The last test writes a
 * real file and reads its text back through pdfText().
 */
#include "../support/PdfText.h"
#include "common/AppPaths.h"
#include "documents/TablePrinter.h"

#include <QFile>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

// Page layout and output of the table printer.
class TestTablePrinter : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void orientation_data();
    void orientation();
    void pagesRepeatHeadersAndCoverEveryRow();
    void layoutFollowsTheDevicePage();
    void longTextGrowsRowsButNeverBeyondAPage();
    void tableWithoutRowsOrColumns();
    void pdfHoldsTheTable();

private:
    static TablePrintJob lotList(int rows);
    QString path(const QString& name) const { return m_dir->filePath(name); }
    // Replaced in init() for every test and data row, which deletes the previous folder and the
    // PDFs in it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestTablePrinter::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    Arv::setAppDir(m_dir->path());
}

// A results list as the floor prints it: a hidden key column, a two-level caption group over
// three header rows, right-aligned amounts and a footer.
TablePrintJob TestTablePrinter::lotList(int rows)
{
    TablePrintJob job;
    job.title = QStringLiteral("成交结果查询统计");
    job.rowHeight = 20;
    // The bar separates caption levels. The deepest caption has three, which gives the three
    // header rows the tests expect, and the two neighbours that share their first level form the
    // group.
    const QStringList captions{QStringLiteral("ID"),        QStringLiteral("拍品号"),
                               QStringLiteral("拍品名称"),  QStringLiteral("作者|年代|朝代"),
                               QStringLiteral("成交|单价"), QStringLiteral("成交|佣金"),
                               QStringLiteral("买家号"),    QStringLiteral("备注")};
    const QList<int> widths{40, 60, 150, 90, 80, 70, 60, 120};
    job.setColumnCount(int(captions.size()));
    for (int c = 0; c < widths.size(); ++c)
        job.setColumnWidth(c, widths[c]);
    // Replaces the width of 40 set in the loop: zero hides the column. Its cells are still filled
    // below, so that pdfHoldsTheTable() can prove they are not printed.
    job.setColumnWidth(0, 0);
    job.setColumnAlignment(1, TablePrintJob::AlignCenter);
    job.setColumnAlignment(4, TablePrintJob::AlignRight);
    job.setColumnAlignment(5, TablePrintJob::AlignRight);
    job.setCaptions(captions);
    const QStringList names{QStringLiteral("青花缠枝莲纹梅瓶"), QStringLiteral("粉彩花鸟纹盘"),
                            QStringLiteral("张大千 山水立轴"), QStringLiteral("田黄石印章一方"),
                            QStringLiteral("紫檀雕云龙纹笔筒")};
    const QStringList authors{QStringLiteral("清乾隆"), QStringLiteral("民国"), QStringLiteral("张大千"),
                              QStringLiteral("明"), QStringLiteral("清")};
    job.setDataRowCount(rows);
    double total = 0;
    for (int r = 0; r < rows; ++r) {
        // Rises by 1500 a row, so the last of 60 rows costs 10000 + 59 × 1500 = 98500, the figure
        // looked for in the PDF.
        const double price = 10000.0 + 1500.0 * r;
        total += price;
        job.setDataCell(0, r, QStringLiteral("KEY%1").arg(r));
        // Lot numbers start at 1 and are padded to four digits: row 0 becomes 0001.
        job.setDataCell(1, r, QStringLiteral("%1").arg(r + 1, 4, 10, QLatin1Char('0')));
        job.setDataCell(2, r, names[r % names.size()]);
        job.setDataCell(3, r, authors[r % authors.size()]);
        job.setDataCell(4, r, QString::number(price, 'f', 2));
        job.setDataCell(5, r, QString::number(price * 0.15, 'f', 2));
        job.setDataCell(6, r, QString::number(8001 + r % 17));
        // Rows 3, 10, 17 and so on get a remark too long for its 120 pixel column, so the sample
        // mixes rows of different heights.
        if (r % 7 == 3)
            job.setDataCell(7, r, QStringLiteral("买家要求代为办理运输及保险，款到后十个工作日内提货"));
    }
    job.setFooterCell(2, QStringLiteral("合计"));
    job.setFooterCell(4, QString::number(total, 'f', 2));
    return job;
}

void TestTablePrinter::orientation_data()
{
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<int>("orientation");
    // 180 mm of printable width hold 680 pixels at 96 dpi.
    QTest::newRow("narrow") << QList<int>{100, 200} << int(QPageLayout::Portrait);
    QTest::newRow("just fits") << QList<int>{600, 80} << int(QPageLayout::Portrait);
    // 600 + 90 = 690 pixels is just over the limit of 680, so the page has to turn; the row above
    // adds up to exactly 680 and stays upright.
    QTest::newRow("too wide") << QList<int>{600, 90} << int(QPageLayout::Landscape);
    QTest::newRow("hidden columns take no room") << QList<int>{600, 0, 80} << int(QPageLayout::Portrait);
}

void TestTablePrinter::orientation()
{
    QFETCH(QList<int>, widths);
    QFETCH(int, orientation);
    TablePrintJob job;
    job.setColumnCount(int(widths.size()));
    for (int c = 0; c < widths.size(); ++c)
        job.setColumnWidth(c, widths[c]);
    const QPageLayout page = TablePrinter::defaultPageLayout(job);
    QCOMPARE(int(page.orientation()), orientation);
    QCOMPARE(page.pageSize().id(), QPageSize::A4);
    QCOMPARE(page.margins(QPageLayout::Millimeter), QMarginsF(15, 15, 15, 15));
}

void TestTablePrinter::pagesRepeatHeadersAndCoverEveryRow()
{
    const TablePrintJob job = lotList(200);
    QPdfWriter writer(path(QStringLiteral("a.pdf")));
    writer.setPageLayout(TablePrinter::defaultPageLayout(job));
    const QList<TablePage> pages = TablePrinter(job).layout(&writer);
    QVERIFY2(pages.size() >= 4, qPrintable(QString::number(pages.size())));
    // Counts the rows covered so far. Each page must begin at this number, so a skipped or
    // repeated row fails at the page where it happens.
    int next = 0;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const TablePage& page = pages[i];
        QCOMPARE(page.title, i == 0);
        QCOMPARE(page.headerRows, 3);
        QCOMPARE(page.firstRow, next);
        QVERIFY(page.rowCount > 0);
        // The footer belongs to the last page alone.
        QCOMPARE(page.footer, i == pages.size() - 1);
        next += page.rowCount;
    }
    QCOMPARE(next, 200);
    // The title takes room on the first page only.
    QVERIFY(pages[0].rowCount < pages[1].rowCount);
}

void TestTablePrinter::layoutFollowsTheDevicePage()
{
    const TablePrintJob job = lotList(200);
    const TablePrinter printer(job);
    QPdfWriter writer(path(QStringLiteral("a.pdf")));
    QPageLayout page = TablePrinter::defaultPageLayout(job);
    // Set explicitly, so the comparison does not depend on the orientation that the job's widths
    // would choose.
    page.setOrientation(QPageLayout::Portrait);
    writer.setPageLayout(page);
    const qsizetype portrait = printer.layout(&writer).size();
    page.setOrientation(QPageLayout::Landscape);
    writer.setPageLayout(page);
    const qsizetype landscape = printer.layout(&writer).size();
    // A landscape page is lower and holds fewer rows, so the same printer must return more pages.
    // A layout remembered from the first call would give equal counts.
    QVERIFY2(landscape > portrait, qPrintable(QStringLiteral("%1 %2").arg(landscape).arg(portrait)));
}

void TestTablePrinter::longTextGrowsRowsButNeverBeyondAPage()
{
    TablePrintJob job;
    job.setColumnCount(2);
    job.setColumnWidth(0, 100);
    job.setColumnWidth(1, 300);
    job.setCaptions({QStringLiteral("编号"), QStringLiteral("说明")});
    // Forty rows with an empty second column fit on one page, which is the starting point for the
    // longer text below.
    job.setDataRowCount(40);
    for (int r = 0; r < 40; ++r)
        job.setDataCell(0, r, QString::number(r));
    QPdfWriter writer(path(QStringLiteral("a.pdf")));
    writer.setPageLayout(TablePrinter::defaultPageLayout(job));
    const QList<TablePage> shortRows = TablePrinter(job).layout(&writer);
    QCOMPARE(shortRows.size(), 1);

    // Eight repeats wrap over several lines in a 300 pixel column, so the same forty rows no
    // longer fit on one page.
    for (int r = 0; r < 40; ++r)
        job.setDataCell(1, r, QStringLiteral("拍品附带原装锦盒及收藏证书，").repeated(8));
    QVERIFY(TablePrinter(job).layout(&writer).size() > 1);

    // One cell longer than any page: its row fills one page and the text is cut short there.
    job.setDataRowCount(1);
    // 26 letters × 2000 make 52000 characters without a space, so wrapping at words finds no place
    // to break.
    job.setDataCell(1, 0, QStringLiteral("WithoutAnyBreakOpportunity").repeated(2000));
    const QList<TablePage> pages = TablePrinter(job).layout(&writer);
    QCOMPARE(pages.size(), 1);
    QCOMPARE(pages[0].rowCount, 1);
    // Printing must also finish and report success when the row is cut to the height of the page.
    QVERIFY(TablePrinter(job).print(&writer));
}

void TestTablePrinter::tableWithoutRowsOrColumns()
{
    TablePrintJob job = lotList(0);
    // lotList() fills footer cells even for zero rows, so the footer is switched off to leave just
    // the title and the headers.
    job.setFooterShown(false);
    QPdfWriter writer(path(QStringLiteral("a.pdf")));
    // Without any rows there is still one page, holding the title and three header rows.
    QCOMPARE(TablePrinter(job).layout(&writer), (QList<TablePage>{{true, 3, 0, 0, false}}));

    TablePrintJob nothing;
    nothing.title = QStringLiteral("空");
    QVERIFY(TablePrinter::writePdf(nothing, path(QStringLiteral("b.pdf"))));
    // With no columns either, the header rows drop to zero but the titled page remains.
    QCOMPARE(TablePrinter(nothing).layout(&writer), (QList<TablePage>{{true, 0, 0, 0, false}}));
}

void TestTablePrinter::pdfHoldsTheTable()
{
    const TablePrintJob job = lotList(60);
    const QString pdf = path(QStringLiteral("list.pdf"));
    QVERIFY(TablePrinter::writePdf(job, pdf));
    QVERIFY(QFile(pdf).size() > 1000);
    // Lays the same job out a second time to learn the page count. This matches the written file
    // as long as writePdf() uses the default page layout too.
    QPdfWriter writer(path(QStringLiteral("layout.pdf")));
    writer.setPageLayout(TablePrinter::defaultPageLayout(job));
    const qsizetype pageCount = TablePrinter(job).layout(&writer).size();
    QVERIFY(pageCount >= 2);

    // A copy for looking at it by eye.
    const QString keep = qEnvironmentVariable("ARV_KEEP_PDF");
    if (!keep.isEmpty()) {
        // QFile::copy() does not overwrite an existing file, so an earlier copy has to go first.
        QFile::remove(keep);
        QFile::copy(pdf, keep);
    }

    const QString text = pdfText(pdf);
    // Without extracted text the remaining checks cannot run; those above have already tested the
    // file's size and page count.
    if (text.isEmpty())
        QSKIP("pdftotext is not available");
    // pdftotext ends each page with a form feed, so their number is the number of pages.
    QCOMPARE(text.count(QLatin1Char('\f')), pageCount);
    QVERIFY(text.contains(job.title));
    // The title is printed on the first page only, unlike the captions counted below.
    QCOMPARE(text.count(job.title), 1);
    QVERIFY(text.contains(QStringLiteral("拍品名称")));
    QVERIFY(text.contains(QStringLiteral("紫檀雕云龙纹笔筒")));
    QVERIFY(text.contains(QStringLiteral("98500.00"))); // last row's price
    QVERIFY(text.contains(QStringLiteral("合计")));
    // pdftotext drops the spaces between Chinese characters.
    QString compact = text;
    compact.remove(QLatin1Char(' '));
    QVERIFY(compact.contains(QStringLiteral("第1页/共%1页").arg(pageCount)));
    QVERIFY(compact.contains(QStringLiteral("第%1页/共%1页").arg(pageCount)));
    QVERIFY(!text.contains(QStringLiteral("KEY1"))); // the hidden column
    // Merged header cells: the group once, each caption once per page, however many rows it spans.
    QCOMPARE(text.count(QStringLiteral("成交")) - 1, pageCount); // the title holds one more
    QCOMPARE(text.count(QStringLiteral("单价")), pageCount);
    // The remarks also begin with 买家, so the full caption is counted to leave them out.
    QCOMPARE(text.count(QStringLiteral("买家号")), pageCount);
}

QTEST_MAIN(TestTablePrinter)
#include "tst_tableprinter.moc"
