/*
 * Runs the two Excel export functions end to end and compares the saved workbooks cell by cell. A
 * queued answer stands in for the save dialog, so it has to be queued before each export call; a
 * shell hook records the file that the export then asks to open, and Workbook reads that file
 * back. The folder, the hook and the clock are set once for the whole run, while prompts and
 * recorded opens are cleared before each test. The number format conversion is also checked
 * directly, without a grid.
 */
#include "../support/XlsxWorkbook.h"
#include "common/AppPaths.h"
#include "common/Clock.h"
#include "platform/Shell.h"
#include "widgets/DataGrid.h"
#include "widgets/ExcelExport.h"
#include "widgets/Prompt.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Expected message texts. The chosen path follows directly after the trailing \r, and
// kNothingOpens begins with \r because it comes after the path.
const QString kNoData = QStringLiteral("查询过程没有执行，没有数据库可以发送！");
const QString kCannotWrite = QStringLiteral("保存文件发生错误，确认目标位置可写入！\r");
const QString kSavedAt = QStringLiteral("文件已保存到：\r");
const QString kNothingOpens = QStringLiteral("\r系统中没有可以打开Excel文件(.xlsx)的程序，请用表格软件打开它。");

// Two records chosen for contrast. The first fills every field and has a code with leading zeros;
// the second has null MoneyStart and Qty, a ResType of 99 that no pick text matches, and a name
// full of characters that XML must escape.
RowSet lots()
{
    RowSet rs;
    rs.columns = {QStringLiteral("ID"),         QStringLiteral("ResCode"), QStringLiteral("ResName"),
                  QStringLiteral("MoneyStart"), QStringLiteral("ResType"), QStringLiteral("Qty")};
    rs.rows = {
        {qlonglong(11), QStringLiteral("007"), QStringLiteral("东郊地块"), 1234.5, qlonglong(0), qlonglong(3)},
        {qlonglong(12), QStringLiteral("P-2"), QStringLiteral("玉镯 \"A\" & <B>"), QVariant(), qlonglong(99),
         QVariant()},
    };
    return rs;
}

// ID is hidden, so the sheet columns start at ResCode: A code, B name, C start price, D type, E
// quantity. The tests address cells by these letters, so reordering or hiding a column here shifts
// their expectations. The pick list has a single text, for key 0.
QList<ColumnSpec> lotColumns()
{
    return {
        ColumnSpec::text(QStringLiteral("ID"), QStringLiteral("ID")).hide(),
        ColumnSpec::text(QStringLiteral("ResCode"), QStringLiteral("拍品编码")),
        ColumnSpec::text(QStringLiteral("ResName"), QStringLiteral("拍品名称")).countFooter(QStringLiteral("0条")),
        ColumnSpec::number(QStringLiteral("MoneyStart"), QStringLiteral("起始价(万)"), QStringLiteral("#,0.00")),
        ColumnSpec::picked(QStringLiteral("ResType"), QStringLiteral("拍品类型"),
                           ColumnSpec::indexedPickList({QStringLiteral("国有建设用地使用权")})),
        ColumnSpec::text(QStringLiteral("Qty"), QStringLiteral("数量")),
    };
}
} // namespace

class TestExcelExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Every path used later is built on this folder, so the run stops here if it could not be
        // created.
        QVERIFY(m_appDir.isValid());
        Arv::setAppDir(m_appDir.path());
        Prompt::setNonInteractive(true);
        // The documents folder is the test's own; so is every file the tests choose.
        QVERIFY(QDir().mkpath(m_appDir.filePath(QStringLiteral("home/Documents"))));
        QVERIFY(QDir().mkpath(m_appDir.filePath(QStringLiteral("out"))));
        qputenv("HOME", m_appDir.filePath(QStringLiteral("home")).toLocal8Bit());
        // On Linux, Qt looks for user-dirs.dirs in the config folder to locate Documents. With
        // this variable unset, that lookup falls back to the HOME set above, and a developer's own
        // setting cannot redirect the proposed path.
        qunsetenv("XDG_CONFIG_HOME");
        // A "folder" that is a file: nothing can be created in it, even by root.
        QFile blocker(m_appDir.filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        // Only Open requests are recorded; others are answered false. The target is noted before
        // the result is returned, so a failed open still counts as one attempt, which the "nothing
        // opens it" row relies on.
        Shell::setHook([this](const Shell::Request& r) {
            if (r.action != Shell::Action::Open)
                return false;
            m_opened << r.target;
            return m_openSucceeds;
        });
        // A fixed time makes the proposed names predictable: this one becomes the stamp
        // 20240506070809.
        Clock::set(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
    }

    void cleanupTestCase()
    {
        // The hook captures this, so it is removed before the test object goes away.
        Shell::setHook({});
        Clock::reset();
    }

    void init()
    {
        // Qt Test calls init before each data row too, so one row's message or failed open cannot
        // leak into the next.
        Prompt::clear();
        m_opened.clear();
        m_openSucceeds = true;
    }

    // Asks where to save, proposing the title and the time as the name in the documents folder;
    // writes there and opens that file through the shell.
    void gridExportWritesTitleCaptionsAndRecords()
    {
        DataGrid grid;
        grid.setColumns(lotColumns());
        grid.setRowSet(lots());
        // Serves three times: as the queued answer, as the name the dialog must propose, and as
        // the file the shell must be asked to open.
        const QString proposed =
            m_appDir.filePath(QStringLiteral("home/Documents/公告[GG01]的拍品信息_20240506070809.xlsx"));
        Prompt::queueFile(proposed);
        ExportGridToExcel(nullptr, QStringLiteral("公告[GG01]的拍品信息"), &grid);
        QVERIFY2(Prompt::shown().isEmpty(), qPrintable(Prompt::lastText()));
        QCOMPARE(Prompt::lastFileRequest().title, QStringLiteral("保存Excel文件"));
        QCOMPARE(Prompt::lastFileRequest().dir, proposed);
        QVERIFY(Prompt::lastFileRequest().filter.contains(QStringLiteral("*.xlsx")));
        QCOMPARE(m_opened, QStringList{proposed});

        Workbook wb;
        QVERIFY(wb.read(proposed));
        // Row 1 holds the title, row 2 the captions, and records start at row 3, so two records
        // end at row 4.
        QCOMPARE(wb.text(QStringLiteral("A1")), QStringLiteral("公告[GG01]的拍品信息"));
        // Visible columns only: the hidden ID is left out.
        QCOMPARE(wb.text(QStringLiteral("A2")), QStringLiteral("拍品编码"));
        QCOMPARE(wb.text(QStringLiteral("E2")), QStringLiteral("数量"));
        QVERIFY(!wb.cells.contains(QStringLiteral("F2")));
        // Codes stay text (leading zeros kept); picked columns carry the text.
        QCOMPARE(wb.text(QStringLiteral("A3")), QStringLiteral("007"));
        QVERIFY(!wb.cells[QStringLiteral("A3")].number);
        QCOMPARE(wb.text(QStringLiteral("B4")), QStringLiteral("玉镯 \"A\" & <B>"));
        QCOMPARE(wb.text(QStringLiteral("D3")), QStringLiteral("国有建设用地使用权"));
        // Numbers go over as numbers with the column's format in Excel's spelling.
        QVERIFY(wb.cells[QStringLiteral("C3")].number);
        QCOMPARE(wb.text(QStringLiteral("C3")).toDouble(), 1234.5);
        QCOMPARE(wb.cells[QStringLiteral("C3")].numberFormat, QStringLiteral("#,##0.00"));
        QVERIFY(wb.cells[QStringLiteral("E3")].number);
        QCOMPARE(wb.text(QStringLiteral("E3")), QStringLiteral("3"));
        // Empty fields and keys without a pick text leave the cell empty.
        QVERIFY(!wb.cells.contains(QStringLiteral("C4")) || wb.text(QStringLiteral("C4")).isEmpty());
        QVERIFY(wb.text(QStringLiteral("D4")).isEmpty());
        QCOMPARE(wb.maxRow, 4);

        // A second export in the same second is offered a name of its own; unsafe characters go.
        Prompt::queueFile(QString());
        // The clock stands still and the first export's file is on disk, so the same title and
        // stamp now get the suffix _1. The empty answer queued above cancels the dialog.
        ExportGridToExcel(nullptr, QStringLiteral("公告[GG01]的拍品信息"), &grid);
        QCOMPARE(Prompt::lastFileRequest().dir,
                 m_appDir.filePath(QStringLiteral("home/Documents/公告[GG01]的拍品信息_20240506070809_1.xlsx")));
        Prompt::queueFile(QString());
        ExportGridToExcel(nullptr, QStringLiteral("公告<P-1>的拍品信息"), &grid);
        // The characters < and > each turn into an underscore, while the square brackets in the
        // earlier title were kept.
        QCOMPARE(QFileInfo(Prompt::lastFileRequest().dir).fileName(),
                 QStringLiteral("公告_P-1_的拍品信息_20240506070809.xlsx"));
        // Still just the first export's file: the two cancelled ones opened nothing.
        QCOMPARE(m_opened.size(), 1);
    }

    void exportFollowsTheGridsOrder()
    {
        DataGrid grid;
        grid.setColumns(lotColumns());
        grid.setRowSet(lots());
        // lots() lists 007 first, so finding P-2 in A3 shows that the rows follow the grid's
        // sorting and not the order they were loaded in.
        grid.sortByColumn(1, Qt::DescendingOrder);
        Prompt::queueFile(m_appDir.filePath(QStringLiteral("out/排序.xlsx")));
        ExportGridToExcel(nullptr, QStringLiteral("排序"), &grid);
        Workbook wb;
        // value(0) yields an empty path when nothing was opened, where indexing would run out of
        // range.
        QVERIFY(wb.read(m_opened.value(0)));
        QCOMPARE(wb.text(QStringLiteral("A3")), QStringLiteral("P-2"));
        QCOMPARE(wb.text(QStringLiteral("A4")), QStringLiteral("007"));
    }

    void emptyLoadedListGivesTitleAndHeaderOnly()
    {
        DataGrid grid;
        grid.setColumns(lotColumns());
        // A row set with columns but no rows counts as loaded. It differs from a grid that never
        // received one, which gets the kNoData message in messages().
        grid.setRowSet(RowSet{lots().columns, {}});
        Prompt::queueFile(m_appDir.filePath(QStringLiteral("out/空列表.xlsx")));
        ExportGridToExcel(nullptr, QStringLiteral("空列表"), &grid);
        QVERIFY(Prompt::shown().isEmpty());
        Workbook wb;
        QVERIFY(wb.read(m_opened.value(0)));
        QCOMPARE(wb.text(QStringLiteral("A1")), QStringLiteral("空列表"));
        QCOMPARE(wb.text(QStringLiteral("B2")), QStringLiteral("拍品名称"));
        QCOMPARE(wb.maxRow, 2);
    }

    void messages_data()
    {
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<QString>("chosen"); // relative to the test folder; "" cancels
        QTest::addColumn<bool>("openable");
        QTest::addColumn<QString>("message"); // "@" stands for the chosen file
        QTest::addColumn<int>("opened");
        QTest::addColumn<bool>("written");
        QTest::newRow("query never ran") << false << QStringLiteral("out/a.xlsx") << true << kNoData << 0 << false;
        QTest::newRow("cancelled") << true << QString() << true << QString() << 0 << false;
        // Here blocker is a regular file, so no a.xlsx can be created beneath it.
        QTest::newRow("cannot be written")
            << true << QStringLiteral("blocker/a.xlsx") << true << kCannotWrite + QStringLiteral("@") << 0 << false;
        // The workbook stays on disk although opening fails, hence one attempt and a written file.
        QTest::newRow("nothing opens it") << true << QStringLiteral("out/b.xlsx") << false
                                          << kSavedAt + QStringLiteral("@") + kNothingOpens << 1 << true;
    }
    void messages()
    {
        QFETCH(bool, loaded);
        QFETCH(QString, chosen);
        QFETCH(bool, openable);
        QFETCH(QString, message);
        QFETCH(int, opened);
        QFETCH(bool, written);
        DataGrid grid;
        grid.setColumns(lotColumns());
        // Skipping setRowSet leaves the grid as it is before any query has run.
        if (loaded)
            grid.setRowSet(lots());
        // An empty choice must stay empty to mean cancel; joined to the test folder it would
        // become a non-empty path.
        const QString path = chosen.isEmpty() ? QString() : m_appDir.filePath(chosen);
        Prompt::queueFile(path);
        m_openSucceeds = openable;
        ExportGridToExcel(nullptr, QStringLiteral("标题"), &grid);
        message.replace(QLatin1Char('@'), QDir::toNativeSeparators(path));
        QCOMPARE(Prompt::shown().size(), message.isEmpty() ? 0 : 1);
        QCOMPARE(Prompt::lastText(), message);
        QCOMPARE(m_opened.size(), opened);
        QCOMPARE(!path.isEmpty() && QFileInfo::exists(path), written);
    }

    void stringGrid_data()
    {
        QTest::addColumn<bool>("headerVisible");
        QTest::newRow("captions in the header") << true;
        QTest::newRow("captions in row 0") << false;
    }
    void stringGrid()
    {
        QFETCH(bool, headerVisible);
        const QStringList captions = {QStringLiteral("拍卖序号"), QStringLiteral("起始|总价"),
                                      QStringLiteral("拍品编码")};
        const QList<QStringList> rows = {
            {QStringLiteral("1"), QStringLiteral("12.5000"), QStringLiteral("007")},
            {QStringLiteral("合计"), QStringLiteral("58000.00元"), QString()},
        };
        // When the header is hidden the captions take a row of their own, so the table has three
        // rows instead of two. Both layouts must give the same workbook.
        QTableWidget table(int(rows.size()) + (headerVisible ? 0 : 1), 3);
        int r = 0;
        if (headerVisible) {
            table.setHorizontalHeaderLabels(captions);
        } else {
            table.horizontalHeader()->hide();
            for (int c = 0; c < 3; ++c)
                table.setItem(r, c, new QTableWidgetItem(captions[c]));
            ++r;
        }
        for (const QStringList& row : rows) {
            // Empty texts get no item at all, so the last cell of the total row is a null item for
            // the export to cope with.
            for (int c = 0; c < 3; ++c)
                if (!row[c].isEmpty())
                    table.setItem(r, c, new QTableWidgetItem(row[c]));
            ++r;
        }
        Prompt::queueFile(m_appDir.filePath(QStringLiteral("out/成果汇总表.xlsx")));
        ExportStringGridToExcel(nullptr, QStringLiteral("成果汇总表"), &table);
        QVERIFY(Prompt::shown().isEmpty());
        Workbook wb;
        QVERIFY(wb.read(m_opened.value(0)));
        QCOMPARE(wb.text(QStringLiteral("A1")), QStringLiteral("成果汇总表"));
        QCOMPARE(wb.text(QStringLiteral("B2")), QStringLiteral("起始|总价"));
        QCOMPARE(wb.text(QStringLiteral("C2")), QStringLiteral("拍品编码"));
        QVERIFY(wb.cells[QStringLiteral("A3")].number);
        QVERIFY(wb.cells[QStringLiteral("B3")].number);
        // The text 12.5000 is stored as the number 12.5, and the format 0.0000 keeps its four
        // decimals visible. 007 remains text because of its leading zeros, as does 58000.00元
        // because of its unit.
        QCOMPARE(wb.text(QStringLiteral("B3")).toDouble(), 12.5);
        QCOMPARE(wb.cells[QStringLiteral("B3")].numberFormat, QStringLiteral("0.0000"));
        QVERIFY(!wb.cells[QStringLiteral("C3")].number);
        QCOMPARE(wb.text(QStringLiteral("C3")), QStringLiteral("007"));
        QCOMPARE(wb.text(QStringLiteral("B4")), QStringLiteral("58000.00元"));
        QCOMPARE(wb.maxRow, 4);
    }

    // Pairs of grid pattern and Excel format. The short grouping #,0 expands to #,##0, an already
    // expanded one passes unchanged, and unit text is quoted with any space before it left outside
    // the quotes.
    void numberFormats_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("excel");
        QTest::newRow("plain") << QStringLiteral("0.0000") << QStringLiteral("0.0000");
        QTest::newRow("grouping") << QStringLiteral("#,0") << QStringLiteral("#,##0");
        QTest::newRow("grouping decimals") << QStringLiteral("#,0.00") << QStringLiteral("#,##0.00");
        QTest::newRow("already excel") << QStringLiteral("#,##0.00") << QStringLiteral("#,##0.00");
        QTest::newRow("unit text") << QStringLiteral("0条") << QStringLiteral("0\"条\"");
        QTest::newRow("spaced unit") << QStringLiteral("0 条") << QStringLiteral("0 \"条\"");
        QTest::newRow("empty") << QString() << QString();
    }
    void numberFormats()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, excel);
        QCOMPARE(ExcelExport::excelNumberFormat(pattern), excel);
    }

private:
    // Shared by all tests and deleted with the object. Files stay between tests, so out/a.xlsx
    // must be used only by the row that expects it not to exist.
    QTemporaryDir m_appDir;
    QStringList m_opened;
    // The hook's answer to Open requests; messages() sets it per row and init() restores it to
    // true.
    bool m_openSucceeds = true;
};

// The grids are widgets, so this test needs the full application object that QTEST_MAIN creates.
QTEST_MAIN(TestExcelExport)
#include "tst_excelexport.moc"
