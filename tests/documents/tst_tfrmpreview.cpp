/*
 * Checks how TfrmPreview turns a DataGrid or a QTableWidget into a TablePrintJob and how its
 * window shows, pages and saves that job. The job builders are tested directly, cell by cell. The
 * Print functions block in a modal window, so those tests set a timer first and look at the window
 * from inside its event loop. Prompt stands between the code and the user: it runs
 * non-interactively, records messages and answers file dialogs from a queue. Its state is shared,
 * so init clears it before each test.
 */
#include "common/AppPaths.h"
#include "documents/TablePrinter.h"
#include "documents/TfrmPreview.h"
#include "widgets/DataGrid.h"
#include "widgets/Prompt.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

// The grid preview window and how lists are turned into printed tables.
class TestTfrmPreview : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void unloadedDataGridShowsNoResult();
    void dataGridPrintsWhatTheGridShows();
    void loadedEmptyGridOpensWithHeadersOnly();
    void stringGridHeadings_data();
    void stringGridHeadings();
    void windowNavigatesAndSavesPdf();

private:
    static QList<ColumnSpec> resultColumns();
    static QList<QWidget*> openPreviews();
    // Runs `open` (which blocks in the modal window) and `inspect` on the window once it shows.
    static void whileOpen(const std::function<void()>& open, const std::function<void(TfrmPreview*)>& inspect);
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestTfrmPreview::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    Arv::setAppDir(m_dir->path());
    Prompt::clear();
    // Messages are recorded rather than shown, so a test can read them and does not wait for a
    // click.
    Prompt::setNonInteractive(true);
}

void TestTfrmPreview::cleanup()
{
    // A preview left open by one test would be picked up by openPreviews in the next, so it is
    // reported where it happened.
    QCOMPARE(openPreviews().size(), 0);
}

// Five columns that between them cover a hidden key, a fixed footer text, a summed amount, a code
// shown as a word and a formatted date. Two captions share their upper part, which gives the
// printed header two rows.
QList<ColumnSpec> TestTfrmPreview::resultColumns()
{
    return {
        ColumnSpec::text(QStringLiteral("ID"), QStringLiteral("ID"), 40).hide(),
        ColumnSpec::text(QStringLiteral("LotNo"), QStringLiteral("拍品号"), 70).textFooter(QStringLiteral("合计")),
        ColumnSpec::number(QStringLiteral("Price"), QStringLiteral("成交|单价"), QStringLiteral("#,0.00"), 90)
            .sumFooter(),
        ColumnSpec::picked(
            QStringLiteral("Stu"), QStringLiteral("成交|状态"),
            {{QStringLiteral("1"), QStringLiteral("成交")}, {QStringLiteral("2"), QStringLiteral("流拍")}}, 60)
            .align(Qt::AlignHCenter),
        ColumnSpec::text(QStringLiteral("SaleDate"), QStringLiteral("日期"), 90).dates(QStringLiteral("yyyy-MM-dd")),
    };
}

QList<QWidget*> TestTfrmPreview::openPreviews()
{
    QList<QWidget*> out;
    // Hidden windows are passed over, because a closed preview can stay in the list of top-level
    // widgets until it is deleted.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TfrmPreview*>(w) && w->isVisible())
            out.append(w);
    return out;
}

void TestTfrmPreview::whileOpen(const std::function<void()>& open, const std::function<void(TfrmPreview*)>& inspect)
{
    bool seen = false;
    // The timer is set before `open` is called, since `open` does not return while the window is
    // up. It fires in the window's own event loop, and the locals captured by reference are still
    // alive then.
    QTimer::singleShot(0, qApp, [&] {
        const QList<QWidget*> shown = openPreviews();
        if (shown.size() == 1) {
            // openPreviews lists nothing but TfrmPreview windows, so the static cast holds.
            auto* window = static_cast<TfrmPreview*>(shown.first());
            seen = true;
            QVERIFY(window->isModal());
            inspect(window);
            // A failed check inside `inspect` returns only from `inspect`, so the window is still
            // closed here and the test run does not hang.
            window->findChild<QAction*>(QStringLiteral("actClose"))->trigger();
        }
    });
    open(); // returns once the window is closed
    // Without this a window that never appeared would go unnoticed, as `inspect` would not have
    // run.
    QVERIFY(seen);
}

void TestTfrmPreview::unloadedDataGridShowsNoResult()
{
    DataGrid grid;
    // The grid has columns but no row set, which is different from a row set with no rows.
    grid.setColumns(resultColumns());
    bool opened = false;
    // Should a window open after all, this notes it and closes it, so the test fails instead of
    // blocking.
    QTimer::singleShot(0, qApp, [&] {
        opened = !openPreviews().isEmpty();
        for (QWidget* w : openPreviews())
            w->close();
    });
    TfrmPreview::PrintDataGrid(nullptr, QStringLiteral("成交结果查询统计"), &grid);
    QCOMPARE(Prompt::lastText(), QStringLiteral("无查询结果！"));
    QTest::qWait(0); // let the check above run; a window would have blocked until it did
    QVERIFY(!opened);

    // A list that was loaded and then cleared is "not loaded" again.
    grid.setRowSet(RowSet{{QStringLiteral("LotNo")}, {{QStringLiteral("001")}}});
    grid.clear();
    // The first message has to be forgotten, or lastText would pass with the old one.
    Prompt::clear();
    TfrmPreview::PrintDataGrid(nullptr, QString(), &grid);
    QCOMPARE(Prompt::lastText(), QStringLiteral("无查询结果！"));
}

void TestTfrmPreview::dataGridPrintsWhatTheGridShows()
{
    DataGrid grid;
    grid.setColumns(resultColumns());
    RowSet rows;
    rows.columns = {QStringLiteral("ID"), QStringLiteral("LotNo"), QStringLiteral("Price"), QStringLiteral("Stu"),
                    QStringLiteral("SaleDate")};
    rows.rows = {
        {7, QStringLiteral("001"), 12345.5, 1, QStringLiteral("2024-05-18 14:30:00")},
        {8, QStringLiteral("002"), 800.0, 9, QVariant()},
        {9, QStringLiteral("003"), QVariant(), 2, QStringLiteral("2024-05-19 09:00:00")},
    };
    grid.setRowSet(std::move(rows));
    // Column 1 of the grid holds the lot number, so the printed order must be 003, 002, 001.
    grid.sortByColumn(1, Qt::DescendingOrder); // paper follows the order on screen

    const TablePrintJob job = TfrmPreview::jobFromDataGrid(QStringLiteral("成交结果查询统计"), &grid);
    QCOMPARE(job.title, QStringLiteral("成交结果查询统计"));
    QVERIFY(job.rowHeight > 0);
    QCOMPARE(job.columnCount(), 5);
    // Screen order with the hidden column last and without width.
    QCOMPARE(job.headerCell(0, 0), QStringLiteral("拍品号"));
    QCOMPARE(job.headerCell(4, 0), QStringLiteral("ID"));
    QCOMPARE(job.columnWidth(4), 0);
    // The hidden key moves to the end, so the job's column 0 is the grid's column 1.
    QCOMPARE(job.columnWidth(0), grid.columnWidth(1));
    QCOMPARE(job.headerRowCount(), 2);
    QCOMPARE(job.headerCell(1, 0), QStringLiteral("成交"));
    QCOMPARE(job.headerCell(1, 1), QStringLiteral("单价"));
    QCOMPARE(job.headerCell(0, 1), QStringLiteral("拍品号"));
    QCOMPARE(job.columnAlignment(1), int(TablePrintJob::AlignRight));
    QCOMPARE(job.columnAlignment(2), int(TablePrintJob::AlignCenter));
    QCOMPARE(job.columnAlignment(0), int(TablePrintJob::AlignLeft));

    QCOMPARE(job.dataRowCount(), 3);
    // A null amount prints as blank, not as 0.00, and the time of day is cut from the date. The
    // hidden key column is filled as well.
    const QStringList first{QStringLiteral("003"), QString(), QStringLiteral("流拍"), QStringLiteral("2024-05-19"),
                            QStringLiteral("9")};
    // Code 9 is not in the list and is printed as it stands.
    const QStringList second{QStringLiteral("002"), QStringLiteral("800.00"), QStringLiteral("9"), QString(),
                             QStringLiteral("8")};
    const QStringList third{QStringLiteral("001"), QStringLiteral("12,345.50"), QStringLiteral("成交"),
                            QStringLiteral("2024-05-18"), QStringLiteral("7")};
    const QList<QStringList> expected{first, second, third};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c)
            QCOMPARE(job.dataCell(c, r), expected[r][c]);

    QVERIFY(job.hasFooter());
    QCOMPARE(job.footerCell(0), QStringLiteral("合计"));
    // 12345.5 + 800 = 13145.5 in the column's number format; the null price adds nothing.
    QCOMPARE(job.footerCell(1), QStringLiteral("13,145.50"));
    QCOMPARE(job.footerCell(2), QString());

    DataGrid plain;
    plain.setColumns({ColumnSpec::text(QStringLiteral("LotNo"), QStringLiteral("拍品号"))});
    plain.setRowSet(RowSet{{QStringLiteral("LotNo")}, {{QStringLiteral("001")}}});
    // No column here asks for a footer, so the job has none.
    QVERIFY(!TfrmPreview::jobFromDataGrid(QString(), &plain).hasFooter());
}

void TestTfrmPreview::loadedEmptyGridOpensWithHeadersOnly()
{
    DataGrid grid;
    grid.setColumns(resultColumns());
    // A row set without rows counts as loaded, so the window opens instead of the message. It also
    // lacks some of the grid's columns, which must not prevent that.
    grid.setRowSet(RowSet{{QStringLiteral("LotNo"), QStringLiteral("Price")}, {}});
    whileOpen([&] { TfrmPreview::PrintDataGrid(nullptr, QStringLiteral("报名信息"), &grid); },
              [](TfrmPreview* window) {
                  QCOMPARE(window->windowTitle(), QStringLiteral("打印预览窗口"));
                  // The headers alone still take one page.
                  QCOMPARE(window->previewWidget()->pageCount(), 1);
              });
    QVERIFY(Prompt::shown().isEmpty());
}

void TestTfrmPreview::stringGridHeadings_data()
{
    QTest::addColumn<bool>("headerItems");
    QTest::addColumn<int>("dataRows");
    QTest::addColumn<QString>("firstHeading");
    QTest::addColumn<QString>("firstData");
    // Without header labels, row 0 of the grid supplies the headings and leaves two data rows.
    // With labels, the same row 0 is data and all three rows are printed.
    QTest::newRow("headings in row 0") << false << 2 << QStringLiteral("号牌") << QStringLiteral("8001");
    QTest::newRow("headings in the header") << true << 3 << QStringLiteral("竞买号") << QStringLiteral("号牌");
}

void TestTfrmPreview::stringGridHeadings()
{
    QFETCH(bool, headerItems);
    QFETCH(int, dataRows);
    QFETCH(QString, firstHeading);
    QFETCH(QString, firstData);

    QTableWidget grid(3, 3);
    // The last row has no third cell, so the grid has no item there.
    const QList<QStringList> cells{{QStringLiteral("号牌"), QStringLiteral("姓名"), QStringLiteral("保证金")},
                                   {QStringLiteral("8001"), QStringLiteral("王明"), QStringLiteral("50,000")},
                                   {QStringLiteral("8002"), QStringLiteral("李华")}};
    for (int r = 0; r < cells.size(); ++r)
        for (int c = 0; c < cells[r].size(); ++c) {
            auto* item = new QTableWidgetItem(cells[r][c]);
            // Alignment is set on the single cells, and the job has to derive the alignment of the
            // column from them.
            if (c == 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid.setItem(r, c, item);
        }
    if (headerItems)
        grid.setHorizontalHeaderLabels({QStringLiteral("竞买号"), QStringLiteral("竞买人"), QStringLiteral("金额")});
    // Width and visibility are read separately: 77 must arrive unchanged, while a hidden column
    // becomes width 0.
    grid.setColumnWidth(0, 77);
    grid.setColumnHidden(1, true);

    const TablePrintJob job = TfrmPreview::jobFromStringGrid(QStringLiteral("报名信息"), &grid);
    QCOMPARE(job.title, QStringLiteral("报名信息"));
    QCOMPARE(job.columnCount(), 3);
    QCOMPARE(job.columnWidth(0), 77);
    QCOMPARE(job.columnWidth(1), 0);
    QCOMPARE(job.columnAlignment(2), int(TablePrintJob::AlignRight));
    QCOMPARE(job.rowHeight, grid.verticalHeader()->defaultSectionSize());
    QCOMPARE(job.headerCell(0, 0), firstHeading);
    QCOMPARE(job.dataRowCount(), dataRows);
    QCOMPARE(job.dataCell(0, 0), firstData);
    // dataRows - 1 is the grid's last row in both cases, whether or not row 0 went to the
    // headings.
    QCOMPARE(job.dataCell(2, dataRows - 1), QString()); // a cell without an item

    whileOpen([&] { TfrmPreview::PrintStringGrid(nullptr, QStringLiteral("报名信息"), &grid); },
              [](TfrmPreview* window) { QCOMPARE(window->previewWidget()->pageCount(), 1); });
}

void TestTfrmPreview::windowNavigatesAndSavesPdf()
{
    TablePrintJob job;
    job.title = QStringLiteral("拍品清单");
    job.setColumnCount(2);
    job.setColumnWidth(0, 300);
    // 300 + 500 = 800 exceeds the 680 pixels that fit upright, so the window has to start in
    // landscape.
    job.setColumnWidth(1, 500); // wider than a portrait page
    job.setCaptions({QStringLiteral("拍品号"), QStringLiteral("名称")});
    job.setDataRowCount(200);
    for (int r = 0; r < 200; ++r) {
        job.setDataCell(0, r, QString::number(r + 1));
        job.setDataCell(1, r, QStringLiteral("拍品 %1").arg(r + 1));
    }

    TfrmPreview window(job);
    // Shown without a modal loop, so the test can trigger actions one after another and needs no
    // timer.
    window.show();
    QPrintPreviewWidget* preview = window.previewWidget();
    QCOMPARE(preview->zoomMode(), QPrintPreviewWidget::FitToWidth);
    QCOMPARE(window.printer()->pageLayout().orientation(), QPageLayout::Landscape);
    const int pages = preview->pageCount();
    QVERIFY(pages > 3);
    // The preview must show as many pages as TablePrinter computes for the same printer.
    QCOMPARE(pages, int(TablePrinter(job).layout(window.printer()).size()));

    auto* label = window.findChild<QLabel*>(QStringLiteral("Label1"));
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("1 / %1").arg(pages));
    // The steps build on each other: going to the last page first is what makes the step back land
    // on pages - 1.
    window.findChild<QAction*>(QStringLiteral("actLast"))->trigger();
    QCOMPARE(label->text(), QStringLiteral("%1 / %1").arg(pages));
    window.findChild<QAction*>(QStringLiteral("actPrior"))->trigger();
    QCOMPARE(label->text(), QStringLiteral("%1 / %2").arg(pages - 1).arg(pages));
    window.findChild<QAction*>(QStringLiteral("actFirst"))->trigger();
    QCOMPARE(preview->currentPage(), 1);

    // Portrait holds more rows per page, so the same list takes fewer pages.
    window.findChild<QAction*>(QStringLiteral("actPortrait"))->trigger();
    QCOMPARE(window.printer()->pageLayout().orientation(), QPageLayout::Portrait);
    // The lower count also shows that the preview is laid out again after the page has been
    // turned.
    QVERIFY(preview->pageCount() < pages);

    const QString pdf = m_dir->filePath(QStringLiteral("清单.pdf"));
    // The queued name answers the file dialog, so it has to be queued before the action is
    // triggered. The name is not plain ASCII, which covers such paths too.
    Prompt::queueFile(pdf);
    window.findChild<QAction*>(QStringLiteral("actSavePdf"))->trigger();
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A PDF starts with these five bytes, so this tells a real document from an empty file.
    QVERIFY(file.read(5) == "%PDF-");
    QVERIFY(Prompt::shown().isEmpty());

    // Cancelling the file dialog writes nothing; a folder that cannot be written says so.
    Prompt::queueFile(QString());
    window.findChild<QAction*>(QStringLiteral("actSavePdf"))->trigger();
    QVERIFY(Prompt::shown().isEmpty());
    // The folder "missing" is never created, so the file cannot be opened for writing.
    Prompt::queueFile(m_dir->filePath(QStringLiteral("missing/x.pdf")));
    window.findChild<QAction*>(QStringLiteral("actSavePdf"))->trigger();
    QVERIFY(Prompt::lastText().startsWith(QStringLiteral("无法写入文件")));

    window.findChild<QAction*>(QStringLiteral("actClose"))->trigger();
    QVERIFY(!window.isVisible());
}

QTEST_MAIN(TestTfrmPreview)
#include "tst_tfrmpreview.moc"
