/*
 * Drives DataGrid through its API, its header and simulated clicks, then checks row order, current
 * row, column widths and footer geometry. Rows are generated from a list of ids, so an expected
 * order can be written as ids and read back from the model. The sort direction lives in
 * SortToggle, which the grids share, and is reset before each test. Tests that click or measure
 * positions first show the widget and wait until it is exposed.
 */
#include "common/AppPaths.h"
#include "widgets/DataGrid.h"
#include "widgets/Prompt.h"
#include "widgets/SortToggle.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Each value follows from the id: 2 gives 阿明 and 20.0, and 6 would wrap round to 张三 with 60.0. Ids
// must start at 1, because 0 would index the names at -1.
RowSet people(const QList<int>& idList)
{
    static const QStringList names = {QStringLiteral("张三"), QStringLiteral("阿明"), QStringLiteral("李四"),
                                      QStringLiteral("王五"), QStringLiteral("赵六")};
    RowSet rs;
    rs.columns = {QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("Amount")};
    for (int id : idList)
        rs.rows.append({qlonglong(id), names[(id - 1) % names.size()], double(id * 10)});
    return rs;
}

// The three columns cover a fixed footer text, a count and a sum. In the count pattern the 0 is
// replaced by the number of rows, so three rows show "3 条". A width of 0 asks for the grid's
// default.
QList<ColumnSpec> columns(int width = 0)
{
    return {
        ColumnSpec::number(QStringLiteral("ID"), QStringLiteral("编号"), QStringLiteral("0"), width)
            .textFooter(QStringLiteral("合计")),
        ColumnSpec::text(QStringLiteral("Name"), QStringLiteral("姓名"), width).countFooter(QStringLiteral("0 条")),
        ColumnSpec::number(QStringLiteral("Amount"), QStringLiteral("金额"), QStringLiteral("0.00"), width).sumFooter(),
    };
}

// Reads the rows by model position, so the result reflects the order after sorting, not the order
// of loading.
QList<qlonglong> ids(const DataGrid& g)
{
    QList<qlonglong> out;
    for (int r = 0; r < g.rowCount(); ++r)
        out << g.model()->value(r, QStringLiteral("ID")).toLongLong();
    return out;
}

// Aims at the middle of the title, away from the section edges where a press would start a resize.
// The event goes to the header's viewport, which is the widget that receives mouse input in a
// scroll area.
void clickTitle(DataGrid& g, int column)
{
    QHeaderView* header = g.view()->horizontalHeader();
    const QPoint p(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, p);
}

// Where the title cell of a column lies, in the grid's coordinates.
QRect titleRect(const DataGrid& g, int column)
{
    // sectionViewportPosition() already takes the scroll offset into account, so the rectangle can
    // begin left of the visible area once the grid is scrolled.
    const QHeaderView* header = g.view()->horizontalHeader();
    const QPoint topLeft = header->viewport()->mapTo(&g, QPoint(header->sectionViewportPosition(column), 0));
    return QRect(topLeft, QSize(header->sectionSize(column), header->height()));
}
} // namespace

class TestDataGrid : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_appDir.isValid());
        Arv::setAppDir(m_appDir.path());
        Prompt::setNonInteractive(true);
    }

    // Without the reset the direction of a first click would depend on the tests run before; the
    // three sorting clicks of the next test, for instance, leave the flag true.
    void init() { SortToggle::reset(); }

    void titleClicksShareOneToggleAcrossGrids()
    {
        QWidget window;
        window.resize(900, 400);
        DataGrid a(&window);
        DataGrid b(&window);
        a.setGeometry(0, 0, 440, 400);
        b.setGeometry(450, 0, 440, 400);
        for (DataGrid* g : {&a, &b}) {
            g->setColumns(columns());
            g->setRowSet(people({1, 2, 3, 4}));
            g->setSortingEnabled(true);
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QHeaderView* ha = a.view()->horizontalHeader();
        QHeaderView* hb = b.view()->horizontalHeader();

        // First click of the run: flag false -> true, ascending.
        clickTitle(a, 1);
        QCOMPARE(SortToggle::flag(), true);
        // This is pinyin order. Comparing by code point would put 张 (U+5F20) first and 阿 (U+963F)
        // last, giving 1, 3, 4, 2.
        QCOMPARE(ids(a), (QList<qlonglong>{2, 3, 4, 1})); // 阿 李 王 张
        QVERIFY(ha->isSortIndicatorShown());
        QCOMPARE(ha->sortIndicatorSection(), 1);
        QCOMPARE(ha->sortIndicatorOrder(), Qt::AscendingOrder);

        // The other grid's click continues from the same flag: descending.
        clickTitle(b, 2);
        QCOMPARE(SortToggle::flag(), false);
        QCOMPARE(ids(b), (QList<qlonglong>{4, 3, 2, 1}));
        QCOMPARE(hb->sortIndicatorOrder(), Qt::DescendingOrder);
        QCOMPARE(ha->sortIndicatorSection(), 1); // a keeps its own marker

        // Back on the first grid, another column: ascending again, the marker moves there alone.
        clickTitle(a, 2);
        QCOMPARE(ids(a), (QList<qlonglong>{1, 2, 3, 4}));
        QCOMPARE(ha->sortIndicatorSection(), 2);
        QCOMPARE(ha->sortIndicatorOrder(), Qt::AscendingOrder);

        // A grid without sorting neither sorts nor flips the flag.
        b.setSortingEnabled(false);
        clickTitle(b, 1);
        QCOMPARE(SortToggle::flag(), true);
        // Switching sorting off hides the marker but leaves the rows in their last sorted order.
        QCOMPARE(ids(b), (QList<qlonglong>{4, 3, 2, 1}));
        QVERIFY(!hb->isSortIndicatorShown());
    }

    void sortKeepsTheCurrentRecord()
    {
        DataGrid g;
        g.setColumns(columns());
        g.setRowSet(people({1, 2, 3}));
        QVERIFY(g.locate(QStringLiteral("ID"), 1));
        // Created after locate(), so the spy counts only what the sort itself emits.
        QSignalSpy spy(&g, &DataGrid::currentRowChanged);
        // The ids become 2, 3, 1: the record with ID 1 stays current but moves from row 0 to row
        // 2, and that move is reported once.
        g.sortByColumn(1, Qt::AscendingOrder); // 阿明 李四 张三
        QCOMPARE(g.currentValue(QStringLiteral("ID")).toLongLong(), 1);
        QCOMPARE(g.currentRow(), 2);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 2);
    }

    void reloadKeepsCurrentRowByKey_data()
    {
        QTest::addColumn<QString>("keyField");
        QTest::addColumn<QList<int>>("reloaded");
        QTest::addColumn<int>("expectedRow");
        // Each case starts with ID 3 current at row 2. Here the reloaded list has 3 at index 4, so
        // the current row follows it there.
        QTest::newRow("key moved down") << QStringLiteral("ID") << QList<int>{5, 4, 1, 2, 3} << 4;
        QTest::newRow("key gone: first row") << QStringLiteral("ID") << QList<int>{1, 2, 4} << 0;
        // ID 3 is in this list too, but with no key field to match on, the grid falls back to row
        // 0.
        QTest::newRow("no key field: first row") << QString() << QList<int>{5, 4, 1, 2, 3} << 0;
        QTest::newRow("empty list") << QStringLiteral("ID") << QList<int>{} << -1;
    }
    void reloadKeepsCurrentRowByKey()
    {
        QFETCH(QString, keyField);
        QFETCH(QList<int>, reloaded);
        QFETCH(int, expectedRow);
        DataGrid g;
        g.setKeyField(keyField);
        g.setColumns(columns());
        g.setRowSet(people({1, 2, 3}));
        QCOMPARE(g.currentRow(), 0);
        QVERIFY(g.setCurrentRow(2)); // ID 3
        QSignalSpy spy(&g, &DataGrid::currentRowChanged);
        g.setRowSet(people(reloaded));
        QCOMPARE(g.currentRow(), expectedRow);
        // Exactly one notification per load, after the rows are in.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), expectedRow);
        // The selection must agree with the current row: one selected row, or none when the list
        // is empty.
        QCOMPARE(g.view()->selectionModel()->selectedRows().size(), expectedRow < 0 ? 0 : 1);
    }

    void reloadKeepsDraggedWidthsAndHiddenColumns()
    {
        DataGrid g;
        QList<ColumnSpec> specs = columns(80);
        // A hidden column keeps its index, so Name and Amount are still columns 1 and 2 below.
        specs[0].hide();
        g.setColumns(specs);
        g.setRowSet(people({1, 2}));
        QCOMPARE(g.visibleColumns(), (QList<int>{1, 2}));
        QCOMPARE(g.columnWidth(1), 80);
        // Stands in for a drag by the user. The specs still say 80, so the next load must not
        // apply them again.
        g.view()->horizontalHeader()->resizeSection(1, 133);
        g.setRowSet(people({1, 2, 3}));
        QCOMPARE(g.columnWidth(1), 133);
        QVERIFY(!g.isColumnVisible(0));
        QCOMPARE(g.model()->footerText(1), QStringLiteral("3 条"));
    }

    // A column is never narrower than its title, with the plain style and with the shipped skin
    // (bold, padded titles), also when the skin comes after the grid; wider columns keep their width.
    void titlesAreNeverCutOff_data()
    {
        QTest::addColumn<QString>("skin"); // "", "before" or "after"
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("width");
        QTest::newRow("plain, narrow") << QString() << QStringLiteral("竞价方式") << 40;
        QTest::newRow("plain, long title") << QString() << QStringLiteral("参与竞价号牌") << 78;
        QTest::newRow("plain, default width") << QString() << QStringLiteral("参与竞价号牌号码") << 0;
        QTest::newRow("skin") << QStringLiteral("before") << QStringLiteral("交易状态") << 58;
        QTest::newRow("skin after the grid") << QStringLiteral("after") << QStringLiteral("指标类型") << 56;
        QTest::newRow("wide stays wide") << QStringLiteral("before") << QStringLiteral("编号") << 200;
    }
    void titlesAreNeverCutOff()
    {
        QFETCH(QString, skin);
        QFETCH(QString, caption);
        QFETCH(int, width);
        QString sheet;
        // Cases without a skin read no file and so do not depend on ARV_TEST_FIXTURES.
        if (!skin.isEmpty()) {
            QFile f(
                QDir(qEnvironmentVariable("ARV_TEST_FIXTURES")).filePath(QStringLiteral("../../dist/Img/Skin.Skn")));
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
            sheet = QString::fromUtf8(f.readAll());
        }
        if (skin == u"before")
            qApp->setStyleSheet(sheet);
        {
            // The inner block destroys the grid before the application's style sheet is cleared.
            DataGrid g;
            g.resize(300, 200);
            g.setColumns({ColumnSpec::text(QStringLiteral("ID"), QStringLiteral("ID"), 30),
                          ColumnSpec::text(QStringLiteral("Name"), caption, width)});
            g.setRowSet(people({1}));
            g.show();
            QVERIFY(QTest::qWaitForWindowExposed(&g));
            // No events are processed between this call and the width check, so the wider column
            // must be in place without a turn of the event loop.
            if (skin == u"after")
                qApp->setStyleSheet(sheet);
            const QHeaderView* header = g.view()->horizontalHeader();
            QFont font = header->font();
            font.setBold(!skin.isEmpty());
            // The needed width is worked out independently of the grid: the caption's advance plus
            // the style's header margin on both sides, or in bold with 6 pixels on each side under
            // the skin.
            const int padding = skin.isEmpty() ? 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin) : 2 * 6;
            const int title = QFontMetrics(font).horizontalAdvance(caption) + padding;
            QVERIFY2(g.columnWidth(1) >= title, qPrintable(QStringLiteral("%1 < %2").arg(g.columnWidth(1)).arg(title)));
            // A requested width larger than the title must be kept exactly: 200 for the short 编号
            // stays 200. A smaller one, such as 0, is only held to the minimum above.
            if (width > title)
                QCOMPARE(g.columnWidth(1), width);
        }
        qApp->setStyleSheet(QString());
    }

    void footerFollowsColumnsWhenResizedAndScrolled()
    {
        DataGrid g;
        g.resize(300, 200);
        g.setColumns(columns(150));
        g.setRowSet(people({1, 2, 3}));
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QVERIFY(g.footer()->isVisible());
        QVERIFY(g.footer()->geometry().top() >= g.view()->geometry().bottom());

        const auto checkAligned = [&](int column) {
            const QRect title = titleRect(g, column);
            const QRect cell = g.footerCellRect(column);
            // The viewport's geometry is relative to the view, so adding the view's position
            // brings it into grid coordinates, the same as the title and footer rectangles.
            const QRect viewport = g.view()->viewport()->geometry().translated(g.view()->pos());
            // A footer cell covers just the visible part of its column, so the title is clipped
            // sideways before comparing. The strip starts at the title's own top, which keeps the
            // height from making the intersection empty.
            const QRect visibleTitle = title.intersected(QRect(viewport.left(), title.top(), viewport.width(), 1));
            QCOMPARE(cell.left(), visibleTitle.left());
            QCOMPARE(cell.width(), visibleTitle.width());
        };
        checkAligned(0);
        checkAligned(1);

        // Narrowing column 0 from 150 to 60 shifts column 1 left by 90, and its footer cell has to
        // move along.
        g.view()->horizontalHeader()->resizeSection(0, 60);
        QApplication::processEvents();
        checkAligned(1);

        // Three columns of 150 do not fit: scroll through the bar under the footer.
        auto* bar = g.findChild<QScrollBar*>(QStringLiteral("hbar"));
        // The bar is found by its object name, so renaming it in the grid breaks this test.
        QVERIFY(bar);
        QVERIFY(bar->isVisible());
        QVERIFY(bar->geometry().top() >= g.footer()->geometry().bottom());
        const int before = g.footerCellRect(2).left();
        // The columns now take 60 + 150 + 150 = 360 pixels in a grid 300 wide, which leaves a
        // range of at least 60 and makes 40 reachable.
        QVERIFY(bar->maximum() > 40);
        bar->setValue(40);
        QApplication::processEvents();
        // The bar and the view's own scroll bar are separate objects, and a value set on one must
        // arrive in the other. The unit is pixels, as the footer's shift by exactly 40 shows.
        QCOMPARE(g.view()->horizontalScrollBar()->value(), 40);
        QCOMPARE(g.footerCellRect(2).left(), before - 40);
        checkAligned(1);
        checkAligned(2);
    }

    void footerHiddenWithoutFooterSpecs()
    {
        DataGrid g;
        g.setColumns({ColumnSpec::text(QStringLiteral("Name"), QStringLiteral("姓名"))});
        g.setRowSet(people({1}));
        // isHidden() is used because this grid is never shown, and isVisible() would be false for
        // any footer.
        QVERIFY(g.footer()->isHidden());
        QVERIFY(g.footerCellRect(0).isNull());
    }

    void activationReportsRow()
    {
        DataGrid g;
        g.setColumns(columns());
        g.setRowSet(people({1, 2}));
        QSignalSpy spy(&g, &DataGrid::rowActivated);
        // Emitting the view's signal directly avoids the mouse gesture for activation, which
        // differs between platforms and styles.
        emit g.view()->activated(g.model()->index(1, 1));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 1);
    }

private:
    QTemporaryDir m_appDir;
};

// Widgets and qApp->setStyleSheet() need a full QApplication, which this macro creates.
QTEST_MAIN(TestDataGrid)
#include "tst_datagrid.moc"
