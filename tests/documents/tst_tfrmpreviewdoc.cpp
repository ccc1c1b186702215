// The document preview: pages laid out as printed, the zoom box's rules, the page buttons, one-copy
// printing, the PDF read back, and the lot document editor printing through it. With ARV_SHOTS_DIR
// set the run leaves pictures of a one-page letter at 100 % and 50 % there.

#include "../support/FreshAppFolder.h"
#include "../support/ModalDriver.h"
#include "../support/PdfText.h"
#include "../support/QtDocumentPrint.h"
#include "catalogue/TfrmResFJDocEdit.h"
#include "documents/DocumentPages.h"
#include "documents/RichTextDocument.h"
#include "documents/RichTextEditor.h"
#include "documents/TfrmPreviewDoc.h"
#include "widgets/Prompt.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <memory>

namespace {

// A sale confirmation as long as a letter: heading, addressee, body paragraphs and signature, on one page.
void writeLetter(QTextDocument& doc)
{
    RichDocument::prepare(doc);
    QString html = QStringLiteral("<h2 align=\"center\">成交确认书</h2><p>编号：2024-0001</p>"
                                  "<p>买受人：王建国（竞买号牌 8）</p>");
    // Six clauses still fit on one page together with the heading and signature; the tests using
    // this letter expect a page count of 1.
    for (int i = 1; i <= 6; ++i)
        html +=
            QStringLiteral("<p>第%1条　买受人于二〇二四年五月十八日在本公司举办的春季拍卖会上，以人民币壹佰贰拾万元整"
                           "竞得拍品 A-101 清乾隆青花缠枝莲纹瓶。买受人应按本公司拍卖规则支付佣金及其他费用。</p>")
                .arg(i);
    html += QStringLiteral("<p align=\"right\">拍卖人：某某拍卖有限公司</p><p align=\"right\">2024年05月18日</p>");
    doc.setHtml(html);
}

// Writes one short line per page, so the page count equals the argument; with 0 the document gets
// no text.
void writePages(QTextDocument& doc, int pages)
{
    RichDocument::prepare(doc);
    QTextCursor c(&doc);
    for (int p = 1; p <= pages; ++p) {
        // A new document already holds one empty block, which takes the first page's text.
        // Inserting a block for page 1 too would leave that empty block in front of the page
        // break.
        if (p > 1) {
            QTextBlockFormat f;
            f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            c.insertBlock(f);
        }
        // The page number in the text lets a test tell which page it finds in a printed file.
        c.insertText(QStringLiteral("第%1页的内容").arg(p));
    }
}

} // namespace

// Drives one preview window, built anew for every run and registered as the shared instance, so
// that the static PreviewDocument and PrintDocument act on the very window the tests inspect.
// Messages go through Prompt, which records them for the checks.
class TestTfrmPreviewDoc : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void zoomBox_data();
    void zoomBox();
    void pagesAndLabel();
    void emptyDocumentShowsNothing();
    void letterAt100And50Percent();
    void printsOneCopy();
    void savedPdfReadsBack();
    void lotDocumentPrintsThroughThePreview();
    void collapsedGridPrintsAsQtLaysItOut();

private:
    // Declared before the window so that it is destroyed after it, the same order that cleanup
    // follows.
    std::unique_ptr<FreshAppFolder> m_app;
    std::unique_ptr<TfrmPreviewDoc> m_window;
};

void TestTfrmPreviewDoc::init()
{
    Prompt::clear();
    // No user is there to answer, so a message must not wait for a click.
    Prompt::setNonInteractive(true);
    m_app = std::make_unique<FreshAppFolder>();
    // On failure this leaves init early and QtTest skips the test function, so m_window is not
    // used while it is null.
    QVERIFY(m_app->ok);
    m_window = std::make_unique<TfrmPreviewDoc>();
    // Only a raw pointer is registered; m_window remains the owner.
    TfrmPreviewDoc::setInstance(m_window.get());
}

void TestTfrmPreviewDoc::cleanup()
{
    // Unregistered before the window is destroyed, otherwise the shared instance would point at a
    // deleted window.
    TfrmPreviewDoc::setInstance(nullptr);
    m_window.reset();
    m_app.reset();
    // Drops the recorded messages, since tests count them from zero.
    Prompt::clear();
}

void TestTfrmPreviewDoc::zoomBox_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("zoom"); // -1: the range message, zoom unchanged
    QTest::newRow("120% and Enter") << "120%" << 120;
    // Spaces around the number are ignored and the percent sign may be left out.
    QTest::newRow("plain number") << " 75 " << 75;
    // Both bounds are inclusive: 10 and 500 are taken, 5 and 501 further down are refused.
    QTest::newRow("lower bound") << "10" << 10;
    QTest::newRow("upper bound") << "500%" << 500;
    QTest::newRow("below") << "5" << -1;
    QTest::newRow("above") << "501" << -1;
    QTest::newRow("letters read as 0") << "abc" << -1;
    // One percent sign at most is accepted; 50 itself would be in range, so the second sign is
    // what gets this refused.
    QTest::newRow("two percent signs") << "50%%" << -1;
}

void TestTfrmPreviewDoc::zoomBox()
{
    QFETCH(QString, typed);
    QFETCH(int, zoom);
    QTextDocument doc;
    writeLetter(doc);
    QCOMPARE(m_window->prepare(nullptr, doc), 1);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("文档打印预览"));
    QCOMPARE(m_window->cmb->currentText(), QStringLiteral("100%")); // the first zoom

    // With everything selected the typed text replaces the old one; otherwise the typed 120% would
    // be added to the 100% already in the box.
    m_window->cmb->lineEdit()->selectAll();
    QTest::keyClicks(m_window->cmb->lineEdit(), typed);
    QTest::keyClick(m_window->cmb->lineEdit(), Qt::Key_Return);
    if (zoom < 0) {
        QCOMPARE(Prompt::shown().size(), 1);
        QCOMPARE(Prompt::shown().last().kind, Prompt::Kind::Critical);
        QCOMPARE(Prompt::shown().last().text, QStringLiteral("请输入数值 10 到 500"));
        QCOMPARE(Prompt::shown().last().title, QStringLiteral("比例"));
        // A refused entry leaves the zoom where it was, at the initial 100.
        QCOMPARE(m_window->zoomPercent(), 100);
    } else {
        QVERIFY(Prompt::shown().isEmpty());
        QCOMPARE(m_window->zoomPercent(), zoom);
    }
    // In both cases the box is rewritten from the zoom in force: a typed 75 becomes 75%, and a
    // refused 501 goes back to 100%.
    QCOMPARE(m_window->cmb->currentText(), QString::number(m_window->zoomPercent()) + u'%');

    // The fitting items follow the preview's own zoom; choosing an item applies it at once.
    const int fit = m_window->cmb->findText(QStringLiteral("整页显示"));
    // Setting the index from code does not emit activated, which QComboBox sends for a user's
    // choice, so the next line emits it by hand.
    m_window->cmb->setCurrentIndex(fit);
    emit m_window->cmb->activated(fit);
    QCOMPARE(m_window->rvpp->zoomMode(), QPrintPreviewWidget::FitInView);
    // After fitting, the box shows the percentage that resulted and not the text of the chosen
    // item.
    QCOMPARE(m_window->cmb->currentText(), QString::number(m_window->zoomPercent()) + u'%');
    m_window->applyZoomText(QStringLiteral("自适应页宽"));
    QCOMPARE(m_window->rvpp->zoomMode(), QPrintPreviewWidget::FitToWidth);
}

void TestTfrmPreviewDoc::pagesAndLabel()
{
    QTextDocument one;
    writePages(one, 1);
    QCOMPARE(m_window->prepare(nullptr, one), 1);
    // With a single page the last page is also the first, and the label must not move.
    m_window->cmdLast->click();
    QCOMPARE(m_window->Label1->text(), QStringLiteral("1 / 1"));

    QTextDocument three;
    writePages(three, 3);
    QCOMPARE(m_window->prepare(nullptr, three), 3);
    QCOMPARE(m_window->Label1->text(), QStringLiteral("1 / 3"));
    m_window->cmdNext->click();
    QCOMPARE(m_window->Label1->text(), QStringLiteral("2 / 3"));
    m_window->cmdLast->click();
    QCOMPARE(m_window->Label1->text(), QStringLiteral("3 / 3"));
    // Already on page 3 of 3, so Next stays there and does not wrap round to page 1.
    m_window->cmdNext->click();
    QCOMPARE(m_window->Label1->text(), QStringLiteral("3 / 3"));
    m_window->cmdPrior->click();
    QCOMPARE(m_window->Label1->text(), QStringLiteral("2 / 3"));
    m_window->cmdFirst->click();
    QCOMPARE(m_window->Label1->text(), QStringLiteral("1 / 3"));
    // The total in the label has to agree with what the preview widget itself counts.
    QCOMPARE(m_window->rvpp->pageCount(), 3);

    // Each call lays the caller's document out again: an edit since the last call shows.
    QTextCursor c(&three);
    // A new cursor stands at the start; without this move the added page would go in before the
    // first text.
    c.movePosition(QTextCursor::End);
    QTextBlockFormat f;
    f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    c.insertBlock(f);
    c.insertText(QStringLiteral("第4页"));
    QCOMPARE(m_window->prepare(nullptr, three), 4);
    QCOMPARE(m_window->Label1->text(), QStringLiteral("1 / 4"));
}

void TestTfrmPreviewDoc::emptyDocumentShowsNothing()
{
    QTextDocument empty;
    RichDocument::prepare(empty);
    // A document without content counts as 0 pages, not as one blank page.
    QCOMPARE(m_window->prepare(nullptr, empty), 0);
    TfrmPreviewDoc::PreviewDocument(nullptr, &empty); // returns at once: nothing to show
    QVERIFY(!m_window->isVisible());
    // Nothing to print counts as success, so callers get true and no message appears.
    QVERIFY(TfrmPreviewDoc::PrintDocument(nullptr, &empty));
    QVERIFY(Prompt::shown().isEmpty());
}

void TestTfrmPreviewDoc::letterAt100And50Percent()
{
    QTextDocument doc;
    writeLetter(doc);
    QCOMPARE(m_window->prepare(nullptr, doc), 1);
    m_window->resize(900, 760);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // Unset, the variable reads as an empty string and the loop takes no pictures.
    const QString shots = qEnvironmentVariable("ARV_SHOTS_DIR");
    for (int zoom : {100, 50}) {
        m_window->applyZoomText(QString::number(zoom) + u'%');
        QCOMPARE(m_window->zoomPercent(), zoom);
        QCOMPARE(m_window->cmb->currentText(), QString::number(zoom) + u'%');
        // Pending layout and paint events are handled first, so that the picture shows the new
        // zoom.
        QApplication::processEvents();
        if (!shots.isEmpty()) {
            QDir().mkpath(shots);
            QVERIFY(m_window->grab().save(shots + QStringLiteral("/preview-letter-%1.png").arg(zoom)));
        }
    }
    // The page is A4 with 20 mm margins, at 100 % as wide on screen as on paper (96 dpi).
    const QPageLayout page = m_window->printer()->pageLayout();
    QCOMPARE(page.pageSize().id(), QPageSize::A4);
    QCOMPARE(page.margins(QPageLayout::Millimeter), QMarginsF(20, 20, 20, 20));
}

void TestTfrmPreviewDoc::printsOneCopy()
{
    QTextDocument doc;
    writePages(doc, 2);
    const QString out = m_app->dir.filePath(QStringLiteral("printed.pdf"));
    m_window->printer()->setOutputFileName(out); // the printer of this test is a file
    // Leftovers of an earlier job are planted on the printer: three copies, collated, with a
    // document name. PrintDocument has to reset all three, as the checks after it show.
    m_window->printer()->setCopyCount(3);
    m_window->printer()->setCollateCopies(true);
    m_window->printer()->setDocName(QStringLiteral("上次的文档"));
    QVERIFY(TfrmPreviewDoc::PrintDocument(nullptr, &doc));
    QVERIFY(!m_window->isVisible());
    QCOMPARE(m_window->printer()->copyCount(), 1);
    QVERIFY(!m_window->printer()->collateCopies());
    QVERIFY(m_window->printer()->docName().isEmpty());
    const QString text = pdfText(out);
    // Tested before the text is examined, so that a missing tool is reported as such and not as a
    // wrong page count.
    QVERIFY2(!pdfToTextTool().isEmpty(), "pdftotext missing: scripts/install-deps installs poppler-utils");
    // pdftotext ends each page with a form feed, so two pages in one copy give 2.
    QCOMPARE(text.count(u'\f'), 2);
    QVERIFY(text.contains(QStringLiteral("第2页的内容")));

    // "打印" in the window does the same; a printer that cannot be written says so.
    m_window->printer()->setOutputFileName(m_app->dir.filePath(QStringLiteral("no/such/folder/x.pdf")));
    m_window->cmdPrint->click();
    QCOMPARE(Prompt::lastText(), QStringLiteral("打印文档发生错误，请确认打印机可以使用！"));
}

void TestTfrmPreviewDoc::savedPdfReadsBack()
{
    QTextDocument doc;
    writeLetter(doc);
    QVERIFY(m_window->prepare(nullptr, doc) == 1);
    const QString out = m_app->dir.filePath(QStringLiteral("确认书.pdf"));
    // The file name is queued before the click because saving asks for it and nobody is there to
    // choose one.
    Prompt::queueFile(out);
    m_window->cmdSavePdf->click();
    QVERIFY2(!pdfToTextTool().isEmpty(), "pdftotext missing: scripts/install-deps installs poppler-utils");
    QString text = pdfText(out);
    // Text extraction may place spaces differently from the source, so all are removed. That is
    // why 竞买号牌 8 in the letter is looked up below as 竞买号牌8.
    text.remove(u' ');
    QCOMPARE(text.count(u'\f'), 1);
    QVERIFY2(text.contains(QStringLiteral("成交确认书")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("买受人：王建国（竞买号牌8）")));
    QVERIFY(text.contains(QStringLiteral("清乾隆青花缠枝莲纹瓶")));
    QVERIFY(text.contains(QStringLiteral("2024年05月18日")));
}

// "打印" of the lot document editor previews its document in this window.
void TestTfrmPreviewDoc::lotDocumentPrintsThroughThePreview()
{
    TfrmResFJDocEdit editor;
    editor.ReadyData(-1, QStringLiteral("拍品说明"), QString());
    RichTextEditor* rich = editor.findChild<RichTextEditor*>(QStringLiteral("RichViewEdit1"));
    QVERIFY(rich);
    // Writes straight into the editor's own document, the one its print button hands to the
    // preview.
    writePages(*rich->document(), 2);
    int pages = 0;
    QWidget* caller = nullptr;
    // The driver has to exist before the click: the preview is modal, and the click returns only
    // after this callback has closed it. Page count and caller are copied out while the window is
    // open, to be checked afterwards.
    ModalDriver<TfrmPreviewDoc> driver([&](TfrmPreviewDoc* w) {
        pages = w->pageCount();
        caller = w->caller();
        w->cmdClose->click();
    });
    editor.findChild<QPushButton*>(QStringLiteral("cmdPrint"))->click();
    QVERIFY(driver.ran());
    QCOMPARE(pages, 2);
    QCOMPARE(caller, &editor);
    QVERIFY(!m_window->isVisible());
    // The caller is forgotten on closing; the editor is a local of this test and is destroyed
    // before the window.
    QVERIFY(!m_window->caller());
}

// A long collapsed-border table with a heading row (a statement's detail list) is drawn as plain cell
// lines: the pages break where Qt's own layout of the collapsed table breaks them, each with the
// heading and the same text, and the caller's document keeps its collapsed borders.
void TestTfrmPreviewDoc::collapsedGridPrintsAsQtLaysItOut()
{
    QString html =
        QStringLiteral("<p align=\"center\"><b>买受人结算单</b></p>"
                       "<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\" "
                       "style=\"border-collapse:collapse; border-color:#000000;\"><thead><tr>"
                       "<td>序号</td><td>拍品编码</td><td colspan=\"2\">拍品名称</td><td>成交价</td></tr></thead>");
    // The first argument fills both places marked %1, and the code is padded to three digits: row
    // 7 gives L-007, 第7件 and 7000.00.
    for (int i = 1; i <= 120; ++i)
        html += QStringLiteral(
                    "<tr><td>%1</td><td>L-%2</td><td>藏品</td><td>第%1件</td><td align=\"right\">%3.00</td></tr>")
                    .arg(i)
                    .arg(i, 3, 10, QLatin1Char('0'))
                    .arg(i * 1000);
    // The sum matches the rows: 1000 times 120 × 121 / 2, or 7260, is 7,260,000. The label spans
    // four of the five columns so that the amount stands under the prices.
    html += QStringLiteral("<tr><td colspan=\"4\">合计</td><td align=\"right\">7,260,000.00</td></tr></table>"
                           "<p>应付金额（大写）：柒佰贰拾陆万元整</p>");
    QTextDocument doc;
    RichDocument::prepare(doc);
    doc.setHtml(html);

    // Prints the document by one of two routes and returns the text of each page. Both use the
    // same page layout and resolution, so a difference in the result comes from the route alone.
    const auto pdfOf = [this, &doc](bool asQt, const QString& name) {
        const QString out = m_app->dir.filePath(name);
        QPdfWriter writer(out);
        writer.setPageLayout(DocumentPages::defaultPageLayout());
        writer.setResolution(600);
        // One route reports failure as 0, the other as false; either way the caller gets an empty
        // list.
        if (asQt ? printAsQtLaysItOut(doc, &writer) == 0 : !DocumentPages::print(doc, &writer))
            return QStringList();
        // The form feed after the last page would leave an empty entry at the end, which is
        // skipped.
        return pdfText(out).split(u'\f', Qt::SkipEmptyParts);
    };
    const QStringList ours = pdfOf(false, QStringLiteral("plain.pdf"));
    const QStringList qt = pdfOf(true, QStringLiteral("collapsed.pdf"));
    // Ensures there are page breaks to compare, and keeps two failed prints from passing as equal
    // empty lists.
    QVERIFY(ours.size() >= 3);
    QCOMPARE(ours, qt);
    for (const QString& page : ours)
        QVERIFY2(page.contains(QStringLiteral("拍品编码")), qPrintable(page));
    QVERIFY(ours.last().contains(QStringLiteral("L-120")));
    QVERIFY(ours.last().contains(QStringLiteral("柒佰贰拾陆万元整")));

    // Stays null until the first table among the root's child frames is found; later frames do not
    // replace it.
    QTextTable* table = nullptr;
    for (QTextFrame* f : doc.rootFrame()->childFrames())
        table = table ? table : qobject_cast<QTextTable*>(f);
    QVERIFY(table);
    QVERIFY(table->format().borderCollapse());
    // Cell lines drawn for printing must not be left behind in the caller's document; a cell in
    // the table body serves as the sample.
    QVERIFY(!table->cellAt(5, 1).format().hasProperty(QTextFormat::TableCellRightBorder));
}

// Widgets need a QApplication, which this macro creates.
QTEST_MAIN(TestTfrmPreviewDoc)
#include "tst_tfrmpreviewdoc.moc"
