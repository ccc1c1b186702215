// Buyer and seller settlement: each lot billed once by its current sale, exact totals with missing fees
// as 0, paging on code boundaries, the fee changes (the batch all or nothing), and the two statements
// printed to PDF and read back with pdftotext. With ARV_SHOTS_DIR set the PDFs are kept there.

#include "../support/FreshAppFolder.h"
#include "../support/ModalDriver.h"
#include "../support/PdfText.h"
#include "SettlementTestData.h"

#include "common/Clock.h"
#include "common/MoneyWords.h"
#include "documents/TfrmPreviewDoc.h"
#include "widgets/TfrmInputAFloat.h"
#include "results/Statement.h"
#include "results/TfrmCustEditProv.h"
#include "results/TfrmJSQuery.h"
#include "results/TfrmJSQueryB.h"
#include "widgets/DataGrid.h"
#include "widgets/Prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

using Settlement::Side;

namespace {

// ARV_DIST_DIR must expand to a plain string literal, because QStringLiteral cannot take a runtime
// value. init() copies the statement templates from this folder, so the tests work on copies.
const QString kDist = QStringLiteral(ARV_DIST_DIR);

// Keeps the order of the rows, so a comparison with a literal list checks the sort order and the
// absence of duplicates as well as the membership.
QStringList codesOf(const RowSet& rows)
{
    QStringList codes;
    for (int r = 0; r < rows.rowCount(); ++r)
        codes << rows.value(r, QStringLiteral("ResCode")).toString();
    return codes;
}

// Pads the number with zeros to three digits: code(7) gives "A-007" and code(30) gives "A-030".
// Paging works on code boundaries, so the codes have to sort in the same order as the numbers.
QString code(int i)
{
    return QStringLiteral("A-%1").arg(i, 3, 10, QLatin1Char('0'));
}

} // namespace

// Qt Test runs the private slots as tests and brackets each run with init() and cleanup(), so no
// test may count on data another one has changed. A slot ending in _data is not a test itself: it
// supplies the rows for the slot it is named after.
class TestSettlement : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void partiesAndLotsCountEachLotOnce();
    void paging_data();
    void paging();
    void windowPagesByCode();
    void blankRows_data();
    void blankRows();
    void capitalWordsOfTheExactTotal();
    void buyerStatementPdf();
    void pagedStatementCarriesPageTotals();
    void sixtyLotStatementPagesByCode();
    void sellerStatementPdf();
    void missingTemplateShowsAMessage();
    void messagesWithoutAList();
    void buyerFeeAdjustment();
    void catalogueFeeBatch();
    void catalogueFeeBatchIsAllOrNothing();
    void consignorFeeAdjustment();

private:
    // Prints the window's statement through the document preview's "保存为PDF"; the PDF's text.
    QString printToPdf(SettlementWindow& w, const QString& name);

    // Owned per test: made in init() and destroyed in cleanup(). Files written below its dir, such
    // as the PDFs, are to be read before then.
    std::unique_ptr<FreshAppFolder> m_app;
    // Ids of the announcements, consignors and buyer that SettleData::build() stored. They belong
    // to the current test's data only, since init() builds the data anew.
    SettleData::Sale m_sale;
};

void TestSettlement::init()
{
    // The order matters: the fresh folder has to exist before the templates are copied into it and
    // the sale data is built. A QVERIFY that fails here makes Qt Test skip the test body, so no
    // test runs on a half-built setup.
    Prompt::clear();
    Prompt::setNonInteractive(true);
    // The statement prints the settlement date, and buyerStatementPdf() expects 2024-05-18. With
    // the real clock that check would fail on any other day.
    Clock::set(QDateTime(QDate(2024, 5, 18), QTime(15, 0)));
    m_app = std::make_unique<FreshAppFolder>();
    QVERIFY(m_app->ok);
    QVERIFY(QDir().mkpath(Arv::appPath(QStringLiteral("BasicExcel"))));
    // QFile::copy returns false when the target already exists, so these checks also depend on the
    // folder being new for each test.
    for (const char* f : {"JS_A.html", "JS_B.html"})
        QVERIFY(QFile::copy(kDist + QStringLiteral("/BasicExcel/") + QLatin1String(f),
                            Arv::appPath(QStringLiteral("BasicExcel/") + QLatin1String(f))));
    m_sale = SettleData::build();
}

void TestSettlement::cleanup()
{
    m_app.reset();
    Clock::reset();
    Prompt::clear();
}

// The preview is modal, so the driver has to be in place before cmdPrint is clicked. Its handler
// queues the file name first, so that the save command finds its answer waiting, and then rejects
// the preview so that the click can return. An empty result means that no preview opened or no
// text could be read; callers check for that first.
QString TestSettlement::printToPdf(SettlementWindow& w, const QString& name)
{
    const QString out = m_app->dir.filePath(name);
    ModalDriver<TfrmPreviewDoc> driver([&out](TfrmPreviewDoc* preview) {
        Prompt::queueFile(out);
        preview->cmdSavePdf->click();
        preview->reject();
    });
    w.cmdPrint->click();
    if (!driver.ran())
        return {};
    if (const QString shots = qEnvironmentVariable("ARV_SHOTS_DIR"); !shots.isEmpty()) {
        // QFile::copy never overwrites, so the PDF of an earlier run has to go first or the folder
        // would keep showing the old one.
        QFile::remove(shots + u'/' + name);
        QFile::copy(out, shots + u'/' + name);
    }
    QString text = pdfText(out);
    // Spaces depend on how the glyphs are laid out, so they are dropped and the expected strings
    // are written without them. Line breaks and form feeds stay: other tests use them to find the
    // end of a name and the end of a page.
    text.remove(u' ');
    return text;
}

void TestSettlement::partiesAndLotsCountEachLotOnce()
{
    RowSet parties;
    QVERIFY(Settlement::loadBuyerParties(m_sale.pub, parties));
    QCOMPARE(parties.rowCount(), 2);
    QCOMPARE(parties.value(0, QStringLiteral("HPCode")).toInt(), 8);
    QCOMPARE(parties.value(1, QStringLiteral("HPCode")).toInt(), 9);
    QCOMPARE(parties.value(1, QStringLiteral("DvpName")).toString(), QStringLiteral("李明"));

    // Paddle 8 keeps its 30 lots: the abandoned A-031 and A-033 (sold again to 9) are not his.
    RowSet lots;
    QVERIFY(Settlement::loadBuyerLots(m_sale.pub, 8, lots));
    QCOMPARE(lots.rowCount(), 30);
    QVERIFY(!codesOf(lots).contains(QStringLiteral("A-031")));
    const Settlement::Totals t8 = Settlement::totalsOf(lots);
    // Money units are ten-thousandths of a yuan, and the digit separator sits where the decimal
    // point would be: 3475'5000 is 3,475.50 yuan. The payable of a buyer is hammer plus fee:
    // 2,328,690.00 + 3,475.50 = 2,332,165.50.
    QCOMPARE(t8.hammer, Money::fromUnits(2328690'0000));
    QCOMPARE(t8.buyerFee, Money::fromUnits(3475'5000));
    QCOMPARE(t8.payable, Money::fromUnits(2332165'5000));

    // Paddle 9: A-032 once (its no-sale row is not a sale), A-033 by its newest row, A-034's empty fees as 0.
    QVERIFY(Settlement::loadBuyerLots(m_sale.pub, 9, lots));
    QCOMPARE(codesOf(lots), (QStringList{QStringLiteral("A-032"), QStringLiteral("A-033"), QStringLiteral("A-034")}));
    const Settlement::Totals t9 = Settlement::totalsOf(lots);
    QCOMPARE(t9.hammer, Money::fromUnits(60000'0000));
    // The hammer of 60,000 plus 500 in fees from the lots that have any. An empty fee that spread
    // through the sum as null would lose A-034's 10,000 from this total.
    QCOMPARE(t9.payable, Money::fromUnits(60500'0000));
    QCOMPARE(lots.value(2, QStringLiteral("TotalA")).toDouble(), 10000.0);

    // Consignors of a lot of the announcement, by name; the idle one is not among them.
    QVERIFY(Settlement::loadSellerParties(m_sale.pub, parties));
    QCOMPARE(parties.rowCount(), 2);
    QCOMPARE(parties.value(0, QStringLiteral("Name")).toString(), QStringLiteral("东方收藏"));
    QCOMPARE(parties.value(1, QStringLiteral("Name")).toString(), QStringLiteral("华宝文物商店"));
    QVERIFY(Settlement::loadSellerLots(m_sale.pub, m_sale.huabao, lots));
    QCOMPARE(codesOf(lots), (QStringList{code(1), code(2), code(3), QStringLiteral("A-032")}));
    const Settlement::Totals th = Settlement::totalsOf(lots);
    QCOMPARE(th.hammer, Money::fromUnits(50369'0000));
    QCOMPARE(th.consignorFee, Money::fromUnits(850'7500));
    QCOMPARE(th.insurance, Money::fromUnits(90'3000));
    QCOMPARE(th.catalogue, Money::fromUnits(300'0000));
    QCOMPARE(th.other, Money::fromUnits(37'0200));
    // For a consignor the fees are taken off the hammer: 50,369.00 - 850.75 - 90.30 - 300.00 -
    // 37.02 = 49,090.93. sellerStatementPdf() expects the same figures in print.
    QCOMPARE(th.payable, Money::fromUnits(49090'9300));
    // Dongfang's empty-fee lot A-034 still settles: 10000 less nothing.
    QVERIFY(Settlement::loadSellerLots(m_sale.pub, m_sale.dongfang, lots));
    // indexOf gives -1 when the lot is not in the list, so the row is checked before it is used to
    // read a value.
    const int row = int(codesOf(lots).indexOf(QStringLiteral("A-034")));
    QVERIFY(row >= 0);
    QCOMPARE(lots.value(row, QStringLiteral("TotalA")).toDouble(), 10000.0);
}

void TestSettlement::paging_data()
{
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<int>("perPage");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QList<int>>("perPageRows"); // rows shown on each page
    QStringList thirty;
    for (int i = 1; i <= 30; ++i)
        thirty << code(i);
    QTest::newRow("30 lots, 21 a page") << thirty << 21 << 2 << QList<int>{21, 9};
    // A count that divides evenly must not give an empty third page: 42 / 21 is 2.
    QTest::newRow("42 lots, exactly 2 pages")
        << (thirty + QStringList{code(31), code(32), code(33), code(34), code(35), code(36), code(37), code(38),
                                 code(39), code(40), code(41), code(42)})
        << 21 << 2 << QList<int>{21, 21};
    QStringList same = thirty.mid(0, 10);
    same << code(10) << code(11); // the 10th and 11th rows share a code across the boundary
    // Twelve rows at 10 a page make 2 pages. The cut falls between the two A-010 rows, and since a
    // page is a range of codes, both go to page 1. That gives 11 rows there and leaves only A-011
    // for page 2.
    QTest::newRow("equal codes stay on the earlier page") << same << 10 << 2 << QList<int>{11, 1};
    QTest::newRow("fewer rows than a page") << thirty.mid(0, 5) << 21 << 1 << QList<int>{5};
    // A page size of 3 is raised to 10, so 30 codes make 3 pages and not 10.
    QTest::newRow("below the smallest page size") << thirty << 3 << 3 << QList<int>{10, 10, 10};
    // The two empty codes count towards the number of pages, 22 rows at 10 a page being 3, and
    // they match every page. The pages show 10 + 2, 10 + 2 and 0 + 2 rows, which adds up to 26 for
    // 22 rows.
    QTest::newRow("empty codes on every page")
        << (thirty.mid(0, 20) + QStringList{QString(), QString()}) << 10 << 3 << QList<int>{12, 12, 2};
}

void TestSettlement::paging()
{
    QFETCH(QStringList, codes);
    QFETCH(int, perPage);
    QFETCH(int, pages);
    QFETCH(QList<int>, perPageRows);
    const Settlement::Paging p = Settlement::pagingOf(codes, perPage);
    QCOMPARE(p.pages, pages);
    QList<int> shown;
    // Every code is tested against every page, not just assigned to one. A code that falls on no
    // page, or on two by mistake, therefore changes the counts compared below.
    for (int page = 0; page < p.pages; ++page) {
        int n = 0;
        for (const QString& c : codes)
            n += Settlement::isOnPage(c, p, page) ? 1 : 0;
        shown << n;
    }
    QCOMPARE(shown, perPageRows);
}

void TestSettlement::windowPagesByCode()
{
    TfrmJSQuery w;
    w.choosePub(m_sale.pub, QStringLiteral("GP-2024-08"), QStringLiteral("2024年秋季艺术品拍卖会"));
    QCOMPARE(w.EditPageRows->value(), 21);
    QCOMPARE(w.LabelPages->text(), QStringLiteral("共 2 页"));
    QCOMPARE(w.DBGridEh2->rowCount(), 30); // paging off: every row
    // The footer rounds to whole yuan: 2,332,165.50 is shown as 2,332,166. The printed statement
    // keeps the fen, so the two texts differ on purpose in these tests.
    QCOMPARE(w.DBGridEh2->model()->footerText(w.DBGridEh2->model()->columnOf(QStringLiteral("TotalA"))),
             QStringLiteral("2,332,166"));

    w.chkAutoPage->setChecked(true);
    QCOMPARE(w.DBGridEh2->rowCount(), 21);
    // Row indexes start at 0, so row 20 is the 21st and last row of the first page.
    QCOMPARE(w.DBGridEh2->model()->value(20, QStringLiteral("ResCode")).toString(), code(21));
    w.cmdPriorPage->click(); // already on the first page
    QCOMPARE(w.currentPage(), 0);
    w.cmdNextPage->click();
    QCOMPARE(w.cmbPage->currentText(), QStringLiteral("2"));
    QCOMPARE(w.DBGridEh2->rowCount(), 9);
    // With paging on, the footer adds up only the rows shown: 1,171,107 for the nine lots A-022 to
    // A-030, against 2,328,690 for the whole list.
    QCOMPARE(w.DBGridEh2->model()->footerText(w.DBGridEh2->model()->columnOf(QStringLiteral("TotalB"))),
             QStringLiteral("1,171,107"));
    w.cmdNextPage->click(); // already on the last page
    QCOMPARE(w.currentPage(), 1);

    // Another page size counts the pages again and starts at page 1.
    w.EditPageRows->setValue(10);
    QCOMPARE(w.LabelPages->text(), QStringLiteral("共 3 页"));
    QCOMPARE(w.currentPage(), 0);
    QCOMPARE(w.DBGridEh2->rowCount(), 10);
    w.chkAutoPage->setChecked(false);
    QCOMPARE(w.DBGridEh2->rowCount(), 30);
}

// The forms are filled up to 24 rows for a buyer and 25 for a seller, so one lot leaves 23 or 24
// blank rows.
void TestSettlement::blankRows_data()
{
    QTest::addColumn<bool>("buyer");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("blank");
    QTest::newRow("buyer, one lot: 24 rows") << true << 1 << 23;
    QTest::newRow("seller, one lot: 25 rows") << false << 1 << 24;
    QTest::newRow("buyer, 23 lots") << true << 23 << 1;
    QTest::newRow("seller, 23 lots") << false << 23 << 2;
    // The seller form is not simply 25 minus the lots: 23 lots still get 2 blank rows, but from 24
    // lots on there are none, although 25 - 24 would be 1.
    QTest::newRow("24 lots need none") << false << 24 << 0;
    QTest::newRow("30 lots need none") << true << 30 << 0;
}

void TestSettlement::blankRows()
{
    QFETCH(bool, buyer);
    QFETCH(int, rows);
    QFETCH(int, blank);
    QCOMPARE(Settlement::blankRowsFor(buyer ? Side::Buyer : Side::Seller, rows), blank);
}

void TestSettlement::capitalWordsOfTheExactTotal()
{
    // A payable of 1,234,567 yuan in words; and one with 角 and 分, which the rounded footer would lose.
    RowSet rows;
    rows.columns = {QStringLiteral("ResCode"), QStringLiteral("TotalB"), QStringLiteral("TotalA")};
    rows.rows = {{QStringLiteral("A"), 1234567.0, 1234567.0}};
    Statement::Values v = Statement::valuesFor(Side::Buyer, {}, rows, 0);
    QCOMPARE(v.items.value(QStringLiteral("Text24")), QStringLiteral("壹佰贰拾叁万肆仟伍佰陆拾柒元整"));
    QCOMPARE(v.items.value(QStringLiteral("Text17")), QStringLiteral("1,234,567.00"));
    // The words come from the sum of the exact TotalA values, 1,000.46 + 234.00 = 1,234.46.
    // Summing rounded amounts would drop the 4 jiao and 6 fen.
    rows.rows = {{QStringLiteral("A"), 1000.0, 1000.46}, {QStringLiteral("B"), 200.0, 234.0}};
    v = Statement::valuesFor(Side::Buyer, {}, rows, 0);
    QCOMPARE(v.items.value(QStringLiteral("Text24")), QStringLiteral("壹仟贰佰叁拾肆元肆角陆分整"));
    // A consignor whose fees exceed the proceeds owes the difference.
    rows.rows = {{QStringLiteral("A"), 100.0, -20.5}};
    v = Statement::valuesFor(Side::Seller, {}, rows, 0);
    QCOMPARE(v.items.value(QStringLiteral("Text24")), QStringLiteral("欠贰拾元零伍角整"));
    // Looking up a key that was never set yields a null string, so this shows that the seller side
    // does not fill the item.
    QCOMPARE(v.items.value(QStringLiteral("Text25")), QString()); // not on the seller form
}

void TestSettlement::buyerStatementPdf()
{
    // Without the tool every PDF would read as empty text. Checking first makes the failure name
    // the missing package and not the printing.
    QVERIFY2(!pdfToTextTool().isEmpty(), "pdftotext missing: scripts/install-deps installs poppler-utils");
    TfrmJSQuery w;
    w.choosePub(m_sale.pub, QStringLiteral("GP-2024-08"), QStringLiteral("2024年秋季艺术品拍卖会"));
    const QString text = printToPdf(w, QStringLiteral("buyer-statement.pdf"));
    QVERIFY2(!text.isEmpty(), "no PDF written");
    QVERIFY2(text.contains(QStringLiteral("2024年秋季艺术品拍卖会")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("买受人结算单")));
    QVERIFY(text.contains(QStringLiteral("买受人：王建国")));
    QVERIFY(text.contains(QStringLiteral("竞买号牌：8")));
    QVERIFY(text.contains(QStringLiteral("结算日期：2024-05-18")));
    QVERIFY(text.contains(QStringLiteral("金石拍卖有限公司")));
    for (int i = 1; i <= 30; ++i)
        QVERIFY2(text.contains(code(i)), qPrintable(code(i)));
    QVERIFY(!text.contains(QStringLiteral("A-031")));
    QVERIFY(text.contains(QStringLiteral("藏品A-030")));
    // One lot is checked in full: hammer 150,123.00 plus fee 130.35 gives the 150,253.35 looked
    // for next.
    QVERIFY(text.contains(QStringLiteral("150,123.00"))); // A-030's hammer
    QVERIFY(text.contains(QStringLiteral("150,253.35"))); // … and its total with the fee
    QVERIFY(text.contains(QStringLiteral("2,328,690.00")));
    QVERIFY(text.contains(QStringLiteral("3,475.50")));
    QVERIFY(text.contains(QStringLiteral("2,332,165.50")));
    QVERIFY(text.contains(QStringLiteral("贰佰叁拾叁万贰仟壹佰陆拾伍元伍角整")));
    QVERIFY(!text.contains(QStringLiteral("[<"))); // every placeholder filled
    // The list is left as it was: no blank rows, same page.
    QCOMPARE(w.DBGridEh2->rowCount(), 30);
}

void TestSettlement::pagedStatementCarriesPageTotals()
{
    TfrmJSQuery w;
    w.choosePub(m_sale.pub, QStringLiteral("GP-2024-08"), QStringLiteral("2024年秋季艺术品拍卖会"));
    w.chkAutoPage->setChecked(true);
    w.cmdNextPage->click();
    const QString text = printToPdf(w, QStringLiteral("buyer-statement-page2.pdf"));
    QVERIFY2(!text.isEmpty(), "no PDF written");
    // pdftotext ends each page with a form feed, so a single one means that the statement fits on
    // one PDF page.
    QCOMPARE(text.count(u'\f'), 1);
    // A-021 is the last lot of the first page, which makes it the one to show up here if the page
    // boundary were off by one.
    QVERIFY(!text.contains(code(21)));
    for (int i = 22; i <= 30; ++i)
        QVERIFY(text.contains(code(i)));
    QVERIFY2(text.contains(QStringLiteral("1,171,107.00")), qPrintable(text)); // the page's hammer
    QVERIFY(text.contains(QStringLiteral("1,137.15")));                        // … fees
    QVERIFY(text.contains(QStringLiteral("1,172,244.15")));                    // … payable
    // The words follow the total of the page as well, 1,171,107.00 + 1,137.15 = 1,172,244.15, and
    // not the total of all 30 lots.
    QVERIFY(text.contains(QStringLiteral("壹佰壹拾柒万贰仟贰佰肆拾肆元壹角伍分整")));
    QVERIFY(text.contains(QStringLiteral("结算单号：2024-"))); // the page's first row's bill
}

// 60 lots of one buyer: with 21 rows a page the paging gives pages of 21, 21 and 18 lots, and each page
// prints as one PDF page holding its own lots and totals. Printed whole, the statement runs on over PDF pages with the
// heading on each, every lot once and in order, and the totals at the end.
void TestSettlement::sixtyLotStatementPagesByCode()
{
    const qint64 pub = FloorData::addPub(QStringLiteral("GP-2024-10"), QStringLiteral("六十件专场"));
    const auto codeOf = [](int k) { return QStringLiteral("B-%1").arg(k, 3, 10, QLatin1Char('0')); };
    for (int k = 1; k <= 60; ++k) {
        FloorData::LotSpec spec;
        spec.pmSort = k;
        spec.code = codeOf(k);
        spec.name = QStringLiteral("瓷器%1").arg(k);
        spec.saleStu = 1;
        const qint64 lot = FloorData::addLot(pub, spec);
        // The hammer is passed in units of 10,000 yuan: k = 21 gives 2.1, which is 21,000 yuan.
        SettleData::sold(pub, lot, codeOf(k), m_sale.wang, 8, k / 10.0, 10); // k × 1,000 yuan, fee 10
    }
    TfrmJSQuery w;
    w.choosePub(pub, QStringLiteral("GP-2024-10"), QStringLiteral("六十件专场"));
    QCOMPARE(w.DBGridEh2->rowCount(), 60);
    w.chkAutoPage->setChecked(true);
    QCOMPARE(w.LabelPages->text(), QStringLiteral("共 3 页"));

    struct Page
    {
        int first, last; // lots
        QString hammer, fees, payable;
    };
    // With k × 1,000 yuan and a fee of 10 per lot, the expected amounts follow from the lot
    // numbers. 1 to 21 add up to 231, hence 231,000.00 and 21 × 10 = 210.00; 43 to 60 add up to
    // 927, hence 927,000.00 and 18 × 10 = 180.00.
    const QList<Page> pages = {
        {1, 21, QStringLiteral("231,000.00"), QStringLiteral("210.00"), QStringLiteral("231,210.00")},
        {22, 42, QStringLiteral("672,000.00"), QStringLiteral("210.00"), QStringLiteral("672,210.00")},
        {43, 60, QStringLiteral("927,000.00"), QStringLiteral("180.00"), QStringLiteral("927,180.00")}};
    for (int n = 0; n < pages.size(); ++n) {
        const Page& p = pages[n];
        // Holds because the loop ends with a click on the next page. The click after the third
        // page has no page left to go to and changes nothing.
        QCOMPARE(w.currentPage(), n);
        QCOMPARE(w.DBGridEh2->rowCount(), p.last - p.first + 1);
        const QString text = printToPdf(w, QStringLiteral("sixty-page%1.pdf").arg(n + 1));
        QVERIFY2(!text.isEmpty(), "no PDF written");
        QCOMPARE(text.count(u'\f'), 1);
        // All 60 lots are tried on every page, so a lot that is printed on a wrong page fails just
        // like one that is missing. The line break in the search text is needed because 瓷器1 is
        // also the start of 瓷器10 to 瓷器19.
        for (int k = 1; k <= 60; ++k)
            QVERIFY2(text.contains(QStringLiteral("瓷器%1\n").arg(k)) == (k >= p.first && k <= p.last),
                     qPrintable(QStringLiteral("page %1, lot %2").arg(n + 1).arg(k)));
        QVERIFY(text.contains(p.hammer));
        QVERIFY(text.contains(p.fees));
        QVERIFY2(text.contains(p.payable), qPrintable(text));
        // The separators are removed and the C locale parses the rest, "231,210.00" becoming
        // 231210, so the result does not depend on the language settings of the machine.
        QVERIFY(text.contains(AmountToUpperWords(QLocale::c().toDouble(QString(p.payable).remove(u',')))));
        w.cmdNextPage->click();
    }

    w.chkAutoPage->setChecked(false);
    const QString whole = printToPdf(w, QStringLiteral("sixty.pdf"));
    // The form feed after the last page would leave an empty last part. It has to be skipped, or
    // sheets.last() below would not be the sheet with the totals.
    const QStringList sheets = whole.split(u'\f', Qt::SkipEmptyParts);
    QVERIFY2(sheets.size() >= 2, qPrintable(whole));
    int next = 1;
    for (const QString& sheet : sheets) {
        // The column heading has to be on each sheet, not only on the first one.
        QVERIFY2(sheet.contains(QStringLiteral("拍品编码")), qPrintable(sheet));
        // next is the first lot not found yet, and it carries over from sheet to sheet. A lot that
        // is printed nowhere stops the scan for good, so next reaches 61 only if all 60 were
        // found.
        while (next <= 60 && sheet.contains(QStringLiteral("瓷器%1\n").arg(next)))
            ++next;
    }
    QCOMPARE(next, 61); // every lot, in order, none on two sheets
    // The three page totals added up: 231,210 + 672,210 + 927,180 = 1,830,600.
    QVERIFY(sheets.last().contains(QStringLiteral("1,830,600.00")));
    QVERIFY(sheets.last().contains(AmountToUpperWords(1830600)));
}

void TestSettlement::sellerStatementPdf()
{
    TfrmJSQueryB w;
    w.choosePub(m_sale.pub, QStringLiteral("GP-2024-08"), QStringLiteral("2024年秋季艺术品拍卖会"));
    // Moving to a consignor in the upper list fills DBGridEh2 with that consignor's lots, so this
    // has to come before anything that reads or prints them.
    QVERIFY(w.DBGridEh1->locate(QStringLiteral("ID"), m_sale.huabao));
    QCOMPARE(w.DBGridEh2->rowCount(), 4);
    QCOMPARE(w.EditPageRows->value(), 22);

    // Blank rows leave no text in a PDF, so the statement is built into a document here and its
    // table rows are counted directly.
    QTextDocument doc;
    QVERIFY(w.buildStatement(doc));
    // 4 lots and 21 blank rows make 25 form rows, between the heading row and the total row.
    QTextTable* table = nullptr;
    // The form is recognised by its nine columns, as other frames and tables may stand beside it.
    // The null check below must come before table is used.
    for (QTextFrame* f : doc.rootFrame()->childFrames())
        if (auto* t = qobject_cast<QTextTable*>(f); t && t->columns() == 9)
            table = t;
    QVERIFY(table);
    QCOMPARE(table->rows(), 1 + 25 + 1);

    const QString text = printToPdf(w, QStringLiteral("seller-statement.pdf"));
    QVERIFY2(!text.isEmpty(), "no PDF written");
    QVERIFY(text.contains(QStringLiteral("委托人结算单")));
    QVERIFY(text.contains(QStringLiteral("委托人：华宝文物商店")));
    for (const QString& c : {code(1), code(2), code(3), QStringLiteral("A-032")})
        QVERIFY(text.contains(c));
    QVERIFY(!text.contains(code(4)));
    QVERIFY(text.contains(QStringLiteral("50,369.00")));
    QVERIFY(text.contains(QStringLiteral("850.75")));
    QVERIFY(text.contains(QStringLiteral("90.30")));
    QVERIFY(text.contains(QStringLiteral("300.00")));
    QVERIFY(text.contains(QStringLiteral("37.02")));
    QVERIFY(text.contains(QStringLiteral("49,090.93")));
    QVERIFY2(text.contains(AmountToUpperWords(49090.93)), qPrintable(AmountToUpperWords(49090.93)));
    // The line above compares the print with the output of the same function that wrote it. This
    // one pins part of the wording itself, so that a function losing the 93 fen would not go
    // unnoticed.
    QVERIFY(AmountToUpperWords(49090.93).contains(QStringLiteral("玖角叁分")));
    QVERIFY(!text.contains(QStringLiteral("[<")));
}

void TestSettlement::missingTemplateShowsAMessage()
{
    // The file removed must be there: the check would fail if init() had not put the template
    // where the window looks for it.
    QVERIFY(QFile::remove(Statement::templatePath(Side::Buyer)));
    TfrmJSQuery w;
    w.choosePub(m_sale.pub, QStringLiteral("GP-2024-08"), QStringLiteral("2024年秋季艺术品拍卖会"));
    QTextDocument doc;
    QVERIFY(!w.buildStatement(doc));
    QVERIFY(Prompt::lastText().startsWith(QStringLiteral("结算单模板文件不存在或已损坏")));
    // Not a document at all.
    QFile f(Statement::templatePath(Side::Buyer));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(200, '\x01'));
    f.close();
    QVERIFY(!w.buildStatement(doc));
}

// Each click leaves a message that the next one replaces, so lastText() is read straight after
// every click. No announcement has been chosen in either window at first.
void TestSettlement::messagesWithoutAList()
{
    TfrmJSQuery buyer;
    buyer.cmdRefreshHP->click();
    QCOMPARE(Prompt::lastText(), QStringLiteral("请首先选择公告！"));
    buyer.cmdPrint->click();
    QCOMPARE(Prompt::lastText(), QStringLiteral("请首先选择公告与号牌！"));
    buyer.cmdAdjustFee->click();
    QCOMPARE(Prompt::lastText(), QStringLiteral("没有选定的记录！"));

    TfrmJSQueryB seller;
    seller.cmdPrint->click();
    QCOMPARE(Prompt::lastText(), QStringLiteral("请首先选择公告与委托人！"));
    seller.cmdBatchTL->click();
    QCOMPARE(Prompt::lastText(), QStringLiteral("没有选定的记录！"));
    // An announcement whose consignors sold nothing: the list is open but empty.
    seller.choosePub(m_sale.otherPub, QStringLiteral("GP-2024-09"), QStringLiteral("冬季拍卖会"));
    QCOMPARE(seller.DBGridEh1->rowCount(), 0);
    QVERIFY(!seller.isDetailOpen());
}

void TestSettlement::buyerFeeAdjustment()
{
    TfrmJSQuery w;
    w.choosePub(m_sale.pub, QStringLiteral("GP-2024-08"), QStringLiteral("2024年秋季艺术品拍卖会"));
    QVERIFY(w.DBGridEh2->setCurrentRow(2)); // A-003, fee 103.35
    const qint64 id = w.DBGridEh2->currentValue(QStringLiteral("ID")).toLongLong();
    QString shown;
    // The handler only records what the dialog showed. The comparison is made after the click,
    // because a failing QCOMPARE inside the lambda would leave just the lambda and not the test.
    ModalDriver<TfrmInputAFloat> driver([&shown](TfrmInputAFloat* dlg) {
        auto* field = dlg->findChild<QLineEdit*>(QStringLiteral("EditValue"));
        shown = dlg->windowTitle() + u'|' + field->text();
        field->setText(QStringLiteral("88.5"));
        dlg->accept();
    });
    w.cmdAdjustFee->click();
    QVERIFY(driver.ran());
    QCOMPARE(shown, QStringLiteral("请输入新的佣金：|103.35"));
    QCOMPARE(ResultsData::scalar(QStringLiteral("Select DVPCustTotal from TSaleSuccess where ID=?"), {id}).toDouble(),
             88.5);
    QCOMPARE(w.DBGridEh2->currentValue(QStringLiteral("ID")).toLongLong(), id); // the list reopened on the row
    // The total is worked out again from the new fee: 15,123 + 88.50 = 15,211.50, where the old
    // fee of 103.35 gave 15,226.35.
    QCOMPARE(w.DBGridEh2->currentValue(QStringLiteral("TotalA")).toDouble(), 15123 + 88.5);
}

void TestSettlement::catalogueFeeBatch()
{
    TfrmJSQueryB w;
    w.choosePub(m_sale.pub, QStringLiteral("GP-2024-08"), QStringLiteral("2024年秋季艺术品拍卖会"));
    QVERIFY(w.DBGridEh1->locate(QStringLiteral("ID"), m_sale.huabao));
    // Reads the database and not the grid, so the checks show what was stored. Sum makes one
    // number out of the SaleType 1 rows of a code.
    const auto tl = [](const QString& c) {
        return ResultsData::scalar(
                   QStringLiteral("Select Sum(TLCust) from TSaleSuccess where ResCode=? and SaleType=1"), {c})
            .toDouble();
    };
    // Each answer serves one dialog. The blocks below end the driver's life before the next one is
    // created, so two drivers never wait for a dialog together.
    const auto answer = [](const char* value) {
        return std::make_unique<ModalDriver<TfrmInputAFloat>>([value](TfrmInputAFloat* dlg) {
            dlg->findChild<QLineEdit*>(QStringLiteral("EditValue"))->setText(QLatin1String(value));
            dlg->accept();
        });
    };
    // Nothing selected: the current row only.
    QVERIFY(w.DBGridEh2->setCurrentRow(1));
    // Clearing the selection leaves the current row where it is, which gives the case wanted here:
    // a current row, A-002, with nothing selected.
    w.DBGridEh2->view()->clearSelection();
    {
        auto d = answer("55");
        w.cmdBatchTL->click();
        QVERIFY(d->ran());
    }
    QCOMPARE(tl(code(1)), 100.0);
    QCOMPARE(tl(code(2)), 55.0);
    // Two rows selected: both, the others untouched.
    QItemSelectionModel* sel = w.DBGridEh2->view()->selectionModel();
    sel->clearSelection();
    const auto pick = [&w, sel](int row) {
        // Select without a clear flag adds to the selection, so two calls leave both rows picked;
        // ClearAndSelect would keep only the last.
        sel->select(w.DBGridEh2->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    pick(0);
    // Row 3 is A-032, since the consignor's list runs A-001, A-002, A-003, A-032. Picking rows 0
    // and 3 leaves a gap, so a batch that filled the whole range would be caught.
    pick(3);
    QCOMPARE(w.chosenResults().size(), 2);
    {
        auto d = answer("66.60");
        w.cmdBatchTL->click();
        QVERIFY(d->ran());
    }
    QCOMPARE(tl(code(1)), 66.6);
    QCOMPARE(tl(code(2)), 55.0);
    QCOMPARE(tl(code(3)), 100.0);
    QCOMPARE(tl(QStringLiteral("A-032")), 66.6);
}

void TestSettlement::catalogueFeeBatchIsAllOrNothing()
{
    // count() serves here to read a single number, the ID of the code's sale record. The order of
    // the list matters below: A-003 has to be written last.
    const QList<qint64> ids{FloorData::count(QStringLiteral("Select ID from TSaleSuccess where ResCode='A-001'")),
                            FloorData::count(QStringLiteral("Select ID from TSaleSuccess where ResCode='A-002'")),
                            FloorData::count(QStringLiteral("Select ID from TSaleSuccess where ResCode='A-003'"))};
    const auto sum = [] {
        return ResultsData::scalar(QStringLiteral("Select Sum(TLCust) from TSaleSuccess where ResCode in "
                                                  "('A-001','A-002','A-003')"))
            .toDouble();
    };
    // The third write is refused: the first two are rolled back.
    QVERIFY(Db::exec(QStringLiteral("Create trigger refuse before update of TLCust on TSaleSuccess when "
                                    "old.ResCode='A-003' begin select raise(abort, 'refused'); end")));
    QVERIFY(!Settlement::setCatalogueFee(ids, Money::fromUnits(10'0000)));
    QCOMPARE(sum(), 300.0);
    // A row gone since the list was read: nothing of the batch is kept either.
    QVERIFY(Db::exec(QStringLiteral("Drop trigger refuse")));
    // An update that matches no row is not an SQL error, so the missing record has to be noticed
    // by other means. Were the first write kept, the sum would be 10 + 100 + 100 = 210.
    QVERIFY(!Settlement::setCatalogueFee({ids[0], 999999}, Money::fromUnits(10'0000)));
    QCOMPARE(sum(), 300.0);
    QVERIFY(Settlement::setCatalogueFee(ids, Money::fromUnits(10'0000)));
    QCOMPARE(sum(), 30.0);

    // Through the window: the message, and the list as stored.
    QVERIFY(Db::exec(QStringLiteral("Create trigger refuse before update of TLCust on TSaleSuccess "
                                    "begin select raise(abort, 'refused'); end")));
    TfrmJSQueryB w;
    w.choosePub(m_sale.pub, QStringLiteral("GP-2024-08"), QStringLiteral("2024年秋季艺术品拍卖会"));
    QVERIFY(w.DBGridEh1->locate(QStringLiteral("ID"), m_sale.huabao));
    ModalDriver<TfrmInputAFloat> d([](TfrmInputAFloat* dlg) {
        dlg->findChild<QLineEdit*>(QStringLiteral("EditValue"))->setText(QStringLiteral("1"));
        dlg->accept();
    });
    w.cmdBatchTL->click();
    QVERIFY(d.ran());
    QCOMPARE(Prompt::lastText(), QStringLiteral("存储数据过程中出现错误！"));
    QCOMPARE(sum(), 30.0);
}

void TestSettlement::consignorFeeAdjustment()
{
    const qint64 id = FloorData::count(QStringLiteral("Select ID from TSaleSuccess where ResCode='A-002'"));
    {
        TfrmCustEditProv dlg;
        QVERIFY(dlg.ReadyData(id));
        QCOMPARE(dlg.windowTitle(), QStringLiteral("委托方费用调整"));
        QCOMPARE(dlg.EditPrvCust->text(), QStringLiteral("250.25"));
        QCOMPARE(dlg.EditBXCust->text(), QStringLiteral("30.10"));
        QCOMPARE(dlg.EditTLCust->text(), QStringLiteral("100.00"));
        QCOMPARE(dlg.EditOtherCust->text(), QStringLiteral("12.34"));
        // Only two of the four fees are edited. The stored record below must hold these two and
        // the old values of the others, 30.1 and 100.
        dlg.EditPrvCust->setText(QStringLiteral("300.5"));
        dlg.EditOtherCust->setText(QStringLiteral("0"));
        QVERIFY(dlg.SaveData());
    }
    RowSet rs;
    QVERIFY(Db::load(rs, QStringLiteral("Select PRVCustTotal, BXCust, TLCust, OtherCust from TSaleSuccess where ID=?"),
                     {id}));
    QCOMPARE(rs.rows.first(), (QList<QVariant>{300.5, 30.1, 100.0, 0.0}));

    // A refused write keeps the dialog open with its message and the record as it was.
    QVERIFY(Db::exec(QStringLiteral("Create trigger refuse before update on TSaleSuccess begin select raise(abort, "
                                    "'refused'); end")));
    TfrmCustEditProv dlg;
    QVERIFY(dlg.ReadyData(id));
    dlg.EditPrvCust->setText(QStringLiteral("1"));
    QVERIFY(!dlg.SaveData());
    QCOMPARE(Prompt::lastText(), QStringLiteral("存储数据发生错误！"));
    QCOMPARE(ResultsData::scalar(QStringLiteral("Select PRVCustTotal from TSaleSuccess where ID=?"), {id}).toDouble(),
             300.5);
    // The trigger blocks updates only, so reading still works and this failure comes from the
    // missing record alone, as the different message shows.
    QVERIFY(!AdjustConsignorFees(nullptr, 999999)); // gone: nothing opens
    QCOMPARE(Prompt::lastText(), QStringLiteral("读取数据发生错误！"));
}

// QTEST_MAIN supplies the main function with the application object that the windows need. The moc
// include has to follow because the class with Q_OBJECT is defined in this source file and not in
// a header.
QTEST_MAIN(TestSettlement)
#include "tst_settlement.moc"
