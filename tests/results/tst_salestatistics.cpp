// Sales statistics: grouped by the fixed keys, each lot counted once by its current sale, exact sums
// with missing fees as 0, footers equal to the ungrouped totals, the title, and the chart of every
// kind. With ARV_SHOTS_DIR set the run leaves a picture of the window with its bar chart there.

#include "../support/FreshAppFolder.h"
#include "ResultsTestData.h"

#include "data/CurrentResult.h"
#include "results/TfrmSaleCount.h"
#include "widgets/DataGrid.h"
#include "widgets/Prompt.h"

#include <QBarSet>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineSeries>
#include <QPieSeries>
#include <QPrinter>
#include <QStackedBarSeries>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using SaleStatistics::Key;

namespace {

// One ending as it is written to TSaleSuccess. The total is in 万 and the two fees in yuan. The
// last two members have defaults, so most fixture rows give only the first six values.
struct Row
{
    const char* year;
    const char* quarter;
    int saleType;
    double totalWan;
    // A QVariant and not a double, so that a fee can be missing: an empty QVariant is bound as
    // NULL, which is not the same as 0.
    QVariant buyerFee;
    QVariant consignorFee;
    int resType = 5;
    const char* buyer = "王建国";
};

// One lot per call with its endings in order (the last one is its current result).
void lot(qint64 pub, const QList<Row>& endings)
{
    // Static, so the number keeps rising over all tests and no two lots of a run share a code.
    static int n = 0;
    FloorData::LotSpec spec;
    spec.code = QStringLiteral("S-%1").arg(++n);
    const qint64 id = FloorData::addLot(pub, spec);
    // Inserted one after the other, so the last ending gets the highest id and becomes the current
    // result.
    for (const Row& r : endings)
        FloorData::insert(QStringLiteral("insert into TSaleSuccess (PubID, ResID, ResTYpe, SaleType, DvpName, Total, "
                                         "SaleYear, SaleQuarter, DVPCustTotal, PRVCustTotal) values (?, ?, ?, ?, ?, ?, "
                                         "?, ?, ?, ?)"),
                          {pub, id, r.resType, r.saleType, QString::fromUtf8(r.buyer), r.totalWan,
                           QLatin1String(r.year), QString::fromUtf8(r.quarter), r.buyerFee, r.consignorFee});
}

// Adds plain doubles, which is exact enough for its one use here, the whole numbers of the count
// column.
double sumOf(const RowSet& rs, const QString& column)
{
    double s = 0;
    for (int r = 0; r < rs.rowCount(); ++r)
        s += rs.value(r, column).toDouble();
    return s;
}

} // namespace

class TestSaleStatistics : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void yearByQuarter();
    void footersEqualTheUngroupedTotals();
    void sameKeysAreRefused();
    void titles_data();
    void titles();
    void lotTypesShowTheirNames();
    void chartKinds();
    void chartPrintsAndSaves();
    void barChartScreenshot();

private:
    std::unique_ptr<FreshAppFolder> m_app;
    qint64 m_pub = -1;
};

void TestSaleStatistics::init()
{
    // Prompt keeps its state outside this object, so texts and queued files of an earlier test
    // have to be cleared. Non-interactive mode is set before a window can raise a message, as no
    // one is there to answer it.
    Prompt::clear();
    Prompt::setNonInteractive(true);
    m_app = std::make_unique<FreshAppFolder>();
    QVERIFY(m_app->ok);
    m_pub = FloorData::addPub(QStringLiteral("GP-2023-01"), QStringLiteral("春拍"));
    // Of the eight lots created here five count as sold: three in 2023 and two in 2024. The others
    // end passed or abandoned.
    lot(m_pub, {{"2023", "1季", 1, 10.5, 1000.0, 500.0}});
    lot(m_pub, {{"2023", "1季", 1, 20, 2000.0, QVariant()}}); // the consignor's fee missing: 0
    lot(m_pub, {{"2023", "3季", 1, 1.00105, 100.095, 0.0}});
    lot(m_pub, {{"2024", "2季", 1, 5, 100.0, 50.0}});
    lot(m_pub, {{"2024", "2季", 2, 0, 0.0, 0.0}});                                       // passed
    lot(m_pub, {{"2024", "2季", 3, 9, 900.0, 0.0}});                                     // abandoned
    lot(m_pub, {{"2024", "2季", 3, 7, 700.0, 0.0}, {"2024", "2季", 1, 3, 300.0, 30.0}}); // abandoned, sold again
    lot(m_pub, {{"2024", "1季", 1, 4, 400.0, 0.0}, {"2024", "2季", 2, 0, 0.0, 0.0}});    // sold, then passed
}

void TestSaleStatistics::cleanup()
{
    m_app.reset();
    Prompt::clear();
}

void TestSaleStatistics::yearByQuarter()
{
    RowSet rs;
    QString error;
    QVERIFY2(SaleStatistics::load(Key::Year, Key::Quarter, rs, &error), qPrintable(error));
    // The first two headings come from the chosen keys, while the last three are the same for
    // every grouping.
    QCOMPARE(rs.columns, (QStringList{QStringLiteral("年度"), QStringLiteral("季度"), QStringLiteral("宗数"),
                                      QStringLiteral("成交总金额_万"), QStringLiteral("服务费_元")}));
    QCOMPARE(rs.rowCount(), 3); // the superseded 2024 1季 sale is not counted
    // Worked from the lots in init: 2023 1季 has 10.5 + 20 = 30.5 and fees of 1500 + 2000 = 3500.
    // 2024 2季 has 5 + 3 = 8 and fees of 150 + 330 = 480, with the abandoned 7 and 9 left out.
    const QList<QList<QVariant>> expected = {
        {QStringLiteral("2023"), QStringLiteral("1季"), 2, 30.5, 3500.0},
        {QStringLiteral("2023"), QStringLiteral("3季"), 1, 1.00105, 100.095},
        {QStringLiteral("2024"), QStringLiteral("2季"), 2, 8.0, 480.0},
    };
    for (int r = 0; r < 3; ++r) {
        QCOMPARE(rs.value(r, 0).toString(), expected[r][0].toString());
        QCOMPARE(rs.value(r, 1).toString(), expected[r][1].toString());
        QCOMPARE(rs.value(r, 2).toInt(), expected[r][2].toInt());
        // QCOMPARE allows doubles a tiny relative difference, so this does not prove exact sums.
        // The footer test does that with rounded texts.
        QCOMPARE(rs.value(r, 3).toDouble(), expected[r][3].toDouble());
        QCOMPARE(rs.value(r, 4).toDouble(), expected[r][4].toDouble());
    }
}

// init already holds one sale of this kind, and two more bring the 2023 3季 group to three.
void TestSaleStatistics::footersEqualTheUngroupedTotals()
{
    // Three amounts of 1.00105 万 and fees of 100.095 in one group: exact sums show 3.0032 and 300.29,
    // where adding doubles gives 3.0031499… and 300.28499….
    lot(m_pub, {{"2023", "3季", 1, 1.00105, 100.095, 0.0}});
    lot(m_pub, {{"2023", "3季", 1, 1.00105, 100.095, 0.0}});
    TfrmSaleCount w;
    w.setKeys(Key::Year, Key::Quarter);
    QVERIFY(w.cmdCountClick());
    // The model is fetched once and read again after later counts, which works only as long as
    // cmdCountClick refills this model and does not put another in its place.
    RowSetModel* m = w.DBGridEh1->model();
    QCOMPARE(m->displayText(1, 3), QStringLiteral("3.0032"));
    QCOMPARE(m->displayText(1, 4), QStringLiteral("300.29"));
    const QStringList grouped{m->footerText(2), m->footerText(3), m->footerText(4)};

    RowSet all;
    // Each fee needs its own Coalesce. NULL plus a number is NULL in SQL and Sum skips it, so the
    // 2000 yuan of the lot without a consignor's fee would drop out of the total.
    QVERIFY(Db::load(all, QStringLiteral("Select Count(*), Sum(Total), Sum(Coalesce(DVPCustTotal,0)+Coalesce("
                                         "PRVCustTotal,0)) from V_Sale V where ") +
                              CurrentResult::isCurrentSaleCondition(QStringLiteral("V"))));
    QCOMPARE(grouped[0], all.value(0, 0).toString());
    // 2 + 3 + 2 = 7 lots, 30.5 + 3.00315 + 8 = 41.50315 and 3500 + 300.285 + 480 = 4280.285, the
    // amounts then rounded to four and two decimals.
    QCOMPARE(grouped, (QStringList{QStringLiteral("7"), QStringLiteral("41.5032"), QStringLiteral("4280.29")}));

    // The same totals whatever the grouping.
    for (Key k : SaleStatistics::level1Keys()) {
        // With a single key the table has one column less, so the footers are addressed from the
        // right-hand end.
        w.setKeys(k, std::nullopt);
        QVERIFY(w.cmdCountClick());
        QCOMPARE((QStringList{m->footerText(m->columnCount() - 3), m->footerText(m->columnCount() - 2),
                              m->footerText(m->columnCount() - 1)}),
                 grouped);
    }
    RowSet byType;
    QVERIFY(SaleStatistics::load(Key::LotType, Key::Buyer, byType));
    // Groups may split the lots in any way, but each lot belongs to exactly one, so the counts
    // still add up to 7.
    QCOMPARE(sumOf(byType, SaleStatistics::kCount), 7.0);
}

void TestSaleStatistics::sameKeysAreRefused()
{
    TfrmSaleCount w;
    w.setKeys(Key::LotType, Key::LotType);
    QVERIFY(!w.cmdCountClick());
    QCOMPARE(Prompt::lastText(), QStringLiteral("一级分类与二级分类不能相同！"));
    // The refusal comes before any query, so the grid stays unloaded.
    QVERIFY(!w.DBGridEh1->isLoaded());
    RowSet rs;
    // The loader refuses equal keys by itself too, so callers without the window are covered by
    // the same rule.
    QVERIFY(!SaleStatistics::load(Key::Year, Key::Year, rs));
    // The quarter is a second key only.
    QVERIFY(!SaleStatistics::level1Keys().contains(Key::Quarter));
    // Buttons carry the key's number as their id, and QButtonGroup returns a null pointer for an
    // id it does not have.
    QVERIFY(w.GroupLevel1->button(int(Key::Quarter)) == nullptr);
}

void TestSaleStatistics::titles_data()
{
    QTest::addColumn<int>("level1");
    QTest::addColumn<int>("level2"); // -1 none
    QTest::addColumn<QString>("title");
    QTest::newRow("year by quarter") << int(Key::Year) << int(Key::Quarter)
                                     << QStringLiteral("按[年度]和[季度]统计的土地成交信息");
    QTest::newRow("one key") << int(Key::Consignor) << -1 << QStringLiteral("按[提供方]统计的土地成交信息");
    QTest::newRow("button caption") << int(Key::Buyer) << int(Key::LotType)
                                    << QStringLiteral("按[竟得人]和[拍品类型]统计的土地成交信息");
}

void TestSaleStatistics::titles()
{
    QFETCH(int, level1);
    QFETCH(int, level2);
    QFETCH(QString, title);
    // Turns the -1 of the table into "no second key" before the cast, since -1 is not one of the
    // keys.
    const std::optional<Key> l2 = level2 < 0 ? std::nullopt : std::optional<Key>(Key(level2));
    QCOMPARE(SaleStatistics::title(Key(level1), l2), title);
    TfrmSaleCount w;
    w.setKeys(Key(level1), l2);
    // Counting comes first, because the window's title is compared for the statistics it has just
    // produced.
    QVERIFY(w.cmdCountClick());
    QCOMPARE(w.reportTitle(), title);
}

void TestSaleStatistics::lotTypesShowTheirNames()
{
    // The seventh value is the lot type, 0 in place of the default 5. Sorted by type, this lot's
    // group becomes row 0 and the type 5 groups follow.
    lot(m_pub, {{"2023", "2季", 1, 2, 0.0, 0.0, 0}});
    TfrmSaleCount w;
    w.setKeys(Key::LotType, Key::Year);
    QVERIFY(w.cmdCountClick());
    RowSetModel* m = w.DBGridEh1->model();
    QCOMPARE(m->displayText(0, 0), QStringLiteral("国有建设用地使用权"));
    QCOMPARE(m->displayText(1, 0), QStringLiteral("古玩字画"));
    // A point label is the texts of both keys joined without a separator, with the type given by
    // name and not by number.
    QCOMPARE(SaleStatistics::pointLabel(m->rowSet(), 0, Key::LotType, Key::Year),
             QStringLiteral("国有建设用地使用权2023"));
    QCOMPARE(w.DBGridEh1->columnWidth(0) >= 50, true);
}

void TestSaleStatistics::chartKinds()
{
    TfrmSaleCount w;
    QCOMPARE(w.ChartView->chart()->title(), QStringLiteral("土地成交统计分析图"));
    w.setKeys(Key::Year, Key::Quarter);
    QVERIFY(w.cmdCountClick());
    QChart* chart = w.ChartView->chart();
    // The default title seen above gives way to an empty one as soon as there is a count to draw.
    QCOMPARE(chart->title(), QString());
    QCOMPARE(chart->series().size(), 1);

    // Bars: one set per row, labelled with both keys, valued by 宗数.
    auto* bars = qobject_cast<QStackedBarSeries*>(chart->series().first());
    QVERIFY(bars);
    QStringList labels;
    QList<double> values;
    for (int i = 0; i < bars->count(); ++i) {
        // Row i has a bar set of its own, with its value at position i. That gives each row its
        // own legend entry and colour while its bar stands in its own category.
        labels << bars->barSets()[i]->label();
        values << bars->barSets()[i]->at(i);
    }
    QCOMPARE(labels, (QStringList{QStringLiteral("20231季"), QStringLiteral("20233季"), QStringLiteral("20242季")}));
    QCOMPARE(values, (QList<double>{2, 1, 2}));
    QVERIFY(bars->barSets()[0]->brush().gradient()); // 3D look
    QVERIFY(chart->legend()->isVisible());

    // The value choice, formatted "0.00".
    w.cmbValue->setCurrentText(SaleStatistics::kFees);
    // Fetched again after each change of an option, because redrawing may replace the series and
    // leave the old pointer dangling.
    bars = qobject_cast<QStackedBarSeries*>(chart->series().first());
    QVERIFY(bars);
    // The fees of 2023 3季 are 100.095, which two decimals turn into 100.10. No new count is needed
    // for the chart to follow the value choice.
    QCOMPARE(bars->barSets()[1]->at(1), 100.1);
    w.chk3D->setChecked(false);
    bars = qobject_cast<QStackedBarSeries*>(chart->series().first());
    QVERIFY(!bars->barSets()[0]->brush().gradient());
    w.chkLegend->setChecked(false);
    QVERIFY(!chart->legend()->isVisible());

    // Line, in blue.
    w.cmbChartType->setCurrentIndex(1);
    // Still one series, so the bars have to be removed when the line is drawn. The line keeps the
    // chosen value: its third point is the 480 yuan of 2024 2季.
    QCOMPARE(chart->series().size(), 1);
    auto* line = qobject_cast<QLineSeries*>(chart->series().first());
    QVERIFY(line);
    QCOMPARE(line->count(), 3);
    QCOMPARE(line->at(2).y(), 480.0);
    QCOMPARE(line->pen().color(), QColor(Qt::blue));

    // Pie.
    w.cmbChartType->setCurrentIndex(2);
    auto* pie = qobject_cast<QPieSeries*>(chart->series().first());
    QVERIFY(pie);
    QCOMPARE(pie->count(), 3);
    // Checks only the start, so the label may go on after the two keys.
    QVERIFY(pie->slices()[0]->label().startsWith(QStringLiteral("20231季")));
    // 3500 + 100.1 + 480: the slices hold the rounded values, as the exact 100.095 would give
    // 4080.095.
    QCOMPARE(pie->sum(), 4080.1);
}

void TestSaleStatistics::chartPrintsAndSaves()
{
    TfrmSaleCount w;
    w.resize(900, 600);
    QVERIFY(w.cmdCountClick());
    QTemporaryDir out;
    QPrinter printer(QPrinter::HighResolution);
    // Printing to PDF needs no installed printer, and the file goes to a temporary folder that is
    // removed when out leaves scope.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(out.filePath(QStringLiteral("chart.pdf")));
    QVERIFY(w.printChart(&printer));
    // QFileInfo gives size 0 for a file that does not exist, so this fails for a missing file as
    // well as for a nearly empty one.
    QVERIFY(QFileInfo(out.filePath(QStringLiteral("chart.pdf"))).size() > 1000);

    const QString picture = out.filePath(QStringLiteral("chart.png"));
    // The answer has to be queued before the click, because click() runs the connected code at
    // once and asks for the file name within the call.
    Prompt::queueFile(picture);
    w.cmdChartFile->click();
    QCOMPARE(Prompt::lastFileRequest().title, QStringLiteral("选择存储位置以及图片文件名称"));
    QImage saved(picture);
    QVERIFY(!saved.isNull());
    QCOMPARE(saved.size(), w.ChartView->size());
}

void TestSaleStatistics::barChartScreenshot()
{
    // A year by quarter with every quarter sold in, for the picture.
    const char* quarters[] = {"1季", "2季", "3季", "4季"};
    // Quarter q gets q + 1 lots, so the bars rise from 1 to 4. The amounts rise too: 4季 has 12.5 +
    // 25 + 37.5 + 50 = 125 万.
    for (int q = 0; q < 4; ++q)
        for (int k = 0; k <= q; ++k)
            lot(m_pub, {{"2022", quarters[q], 1, 12.5 * (k + 1), 800.0, 400.0}});
    TfrmSaleCount w;
    w.resize(1000, 660);
    w.show();
    w.setKeys(Key::Year, Key::Quarter);
    QVERIFY(w.cmdCountClick());
    w.PageControl1->setCurrentIndex(1);
    // Lets the pending layout and paint events of the newly shown page run before the window is
    // grabbed.
    QCoreApplication::processEvents();
    const QImage shot = w.grab().toImage();
    QVERIFY(!shot.isNull());
    // Without the variable the test ends with the check above. With it, the folder must already
    // exist, as saving an image does not create one.
    if (const QString dir = qEnvironmentVariable("ARV_SHOTS_DIR"); !dir.isEmpty()) {
        QVERIFY(shot.save(dir + QStringLiteral("/statistics-bar.png")));
        w.PageControl1->setCurrentIndex(0);
        QCoreApplication::processEvents();
        QVERIFY(w.grab().save(dir + QStringLiteral("/statistics-table.png")));
    }
}

// The windows and charts need a full QApplication, which this macro sets up and the guiless one
// does not.
QTEST_MAIN(TestSaleStatistics)
#include "tst_salestatistics.moc"
