/*
 * Exercises the row set model directly, without a view: a four-record sample is loaded, and texts,
 * alignment, footers, row search and sorting are read back from the model. Most sort tests compare
 * the list of IDs in current row order with an expected list. A randomised test checks text order
 * against QCollator instead. The sort direction flag is shared state outside the model, so its
 * test resets it before and after.
 */
#include "common/AppPaths.h"
#include "widgets/RowSetModel.h"
#include "widgets/SortToggle.h"

#include <QCollator>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
QVariant n() // a database NULL
{
    return QVariant();
}

// ID, Code, Name, Price, Qty, Type, RegTime - as the SQLite driver hands them back.
RowSet lots()
{
    RowSet rs;
    rs.columns = {QStringLiteral("ID"),  QStringLiteral("Code"), QStringLiteral("Name"),   QStringLiteral("Price"),
                  QStringLiteral("Qty"), QStringLiteral("Type"), QStringLiteral("RegTime")};
    rs.rows = {
        {qlonglong(1), QStringLiteral("A01"), QStringLiteral("张三"), 1234.5, qlonglong(3), qlonglong(0),
         QStringLiteral("2024-03-05 10:00:00")},
        {qlonglong(2), QStringLiteral("A02"), QStringLiteral("阿明"), 0.25, qlonglong(10), qlonglong(2),
         QStringLiteral("2024-12-31 23:59:59")},
        {qlonglong(3), QStringLiteral("A03"), QStringLiteral("李四"), n(), qlonglong(9), qlonglong(99), n()},
        {qlonglong(4), QStringLiteral("A04"), QStringLiteral("王五"), QStringLiteral("12.5"), qlonglong(100),
         qlonglong(0), QStringLiteral("2023-01-01 08:00:00")},
    };
    return rs;
}

// Tests address columns by their position here: 2 is Price, 4 is Type, 5 is RegTime. ID has no
// spec and so no column. "name" differs in case from the field it names, and "Missing" matches no
// field.
QList<ColumnSpec> lotColumns()
{
    return {
        ColumnSpec::text(QStringLiteral("Code"), QStringLiteral("编码")).textFooter(QStringLiteral("合计")),
        ColumnSpec::text(QStringLiteral("name"), QStringLiteral("名称")).countFooter(QStringLiteral("0条")),
        ColumnSpec::number(QStringLiteral("Price"), QStringLiteral("价格"), QStringLiteral("#,0.00"))
            .sumFooter(QStringLiteral("0.0000")),
        ColumnSpec::number(QStringLiteral("Qty"), QStringLiteral("数量"), QString()).sumFooter(),
        ColumnSpec::picked(
            QStringLiteral("Type"), QStringLiteral("类型"),
            ColumnSpec::indexedPickList({QStringLiteral("土地"), QStringLiteral("探矿权"), QStringLiteral("采矿权")})),
        ColumnSpec::text(QStringLiteral("RegTime"), QStringLiteral("日期")).dates(QStringLiteral("yyyy-MM-dd")),
        ColumnSpec::text(QStringLiteral("Missing"), QStringLiteral("无此列")),
    };
}

// Reads ID by field name, which works although no column shows it.
QList<qlonglong> ids(const RowSetModel& m)
{
    QList<qlonglong> out;
    for (int r = 0; r < m.rowCount(); ++r)
        out << m.value(r, QStringLiteral("ID")).toLongLong();
    return out;
}
} // namespace

class TestRowSetModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_appDir.isValid());
        Arv::setAppDir(m_appDir.path());
    }

    void displayText_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        // Rows are positions in the loaded order counted from 0, so row 1 is the record with ID 2.
        QTest::newRow("thousands and decimals") << 0 << 2 << QStringLiteral("1,234.50");
        QTest::newRow("small number") << 1 << 2 << QStringLiteral("0.25");
        QTest::newRow("null number is empty") << 2 << 2 << QString();
        // The stored string "12.5" goes through the number format too and gains its second
        // decimal.
        QTest::newRow("number stored as text") << 3 << 2 << QStringLiteral("12.50");
        QTest::newRow("unformatted integer") << 1 << 3 << QStringLiteral("10");
        QTest::newRow("pick key 0") << 0 << 4 << QStringLiteral("土地");
        QTest::newRow("pick key 2") << 1 << 4 << QStringLiteral("采矿权");
        QTest::newRow("pick without match") << 2 << 4 << QString();
        QTest::newRow("date pattern") << 1 << 5 << QStringLiteral("2024-12-31");
        QTest::newRow("null date") << 2 << 5 << QString();
        QTest::newRow("field not in the rows") << 0 << 6 << QString();
        QTest::newRow("field name case-insensitive") << 1 << 1 << QStringLiteral("阿明");
    }
    void displayText()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, text);
        RowSetModel m;
        m.setColumns(lotColumns());
        m.setRowSet(lots());
        QCOMPARE(m.data(m.index(row, column)).toString(), text);
        // The key behind a picked text stays reachable.
        QCOMPARE(m.data(m.index(0, 4), RowSetModel::RawValueRole).toLongLong(), 0);
    }

    void alignmentFollowsKind()
    {
        RowSetModel m;
        m.setColumns(lotColumns());
        m.setRowSet(lots());
        // The role also carries vertical flags, which the mask removes before the comparison.
        const auto h = [&](int c) {
            return m.data(m.index(0, c), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask;
        };
        QCOMPARE(h(0), Qt::AlignLeft);
        QCOMPARE(h(2), Qt::AlignRight); // formatted
        QCOMPARE(h(3), Qt::AlignRight); // a number without format
        QCOMPARE(h(4), Qt::AlignLeft);  // picked text
    }

    void footers()
    {
        RowSetModel m;
        // Attached before the first change, so signals from setColumns() are counted as well.
        QSignalSpy spy(&m, &RowSetModel::footersChanged);
        m.setColumns(lotColumns());
        m.setRowSet(lots());
        QVERIFY(m.hasFooter());
        QCOMPARE(m.footerText(0), QStringLiteral("合计"));
        QCOMPARE(m.footerText(1), QStringLiteral("4条"));
        // Nulls add nothing; text that reads as a number counts.
        QCOMPARE(m.footerText(2), QStringLiteral("1247.2500"));
        // 3 + 10 + 9 + 100 = 122, shown plainly because this footer has no pattern. The price sum
        // above is 1234.5 + 0.25 + 12.5 = 1247.25, with four decimals from its own footer pattern
        // rather than the column's two.
        QCOMPARE(m.footerText(3), QStringLiteral("122"));
        QCOMPARE(m.footerText(4), QString());

        RowSet fewer = lots();
        // Without the first record the prices left are 0.25 and 12.5, which makes 12.75.
        fewer.rows.removeFirst();
        m.setRowSet(std::move(fewer));
        QCOMPARE(m.footerText(1), QStringLiteral("3条"));
        QCOMPARE(m.footerText(2), QStringLiteral("12.7500"));

        // With no rows the footers still show a formatted zero instead of going blank.
        m.setRowSet(RowSet{lots().columns, {}});
        QCOMPARE(m.footerText(1), QStringLiteral("0条"));
        QCOMPARE(m.footerText(2), QStringLiteral("0.0000"));
        // Three row sets were loaded, so at least three signals are due; additional ones are
        // accepted.
        QVERIFY(spy.count() >= 3);
    }

    void loadedState()
    {
        RowSetModel m;
        QVERIFY(!m.isLoaded());
        // Loaded means that a row set was given, even one without rows; clear() takes that state
        // back.
        m.setRowSet(RowSet{lots().columns, {}});
        QVERIFY(m.isLoaded());
        QCOMPARE(m.rowCount(), 0);
        // Without specs every RowSet column shows as it is.
        QCOMPARE(m.columnCount(), 7);
        QCOMPARE(m.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Name"));
        m.clear();
        QVERIFY(!m.isLoaded());
    }

    void findRowComparesNumbersAsNumbers()
    {
        RowSetModel m;
        m.setRowSet(lots());
        // The result is a row position, not the ID: ID 3 sits in row 2.
        QCOMPARE(m.findRow(QStringLiteral("ID"), 3), 2);
        QCOMPARE(m.findRow(QStringLiteral("id"), QStringLiteral("4")), 3);
        QCOMPARE(m.findRow(QStringLiteral("Price"), 0.25), 1);
        // The third argument is the row to start from. Type 0 occurs in rows 0 and 3, so a search
        // from row 1 finds 3.
        QCOMPARE(m.findRow(QStringLiteral("Type"), 0, 1), 3);
        // A value that does not occur and a field that does not exist both give -1.
        QCOMPARE(m.findRow(QStringLiteral("ID"), 42), -1);
        QCOMPARE(m.findRow(QStringLiteral("NoSuchField"), 1), -1);
    }

    void sorting_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("order");
        QTest::addColumn<QList<qlonglong>>("expected");
        // 3 < 9 < 10 < 100: numbers, not "10" < "100" < "3" < "9".
        QTest::newRow("numbers ascending")
            << QStringLiteral("Qty") << int(Qt::AscendingOrder) << QList<qlonglong>{1, 3, 2, 4};
        QTest::newRow("numbers descending")
            << QStringLiteral("Qty") << int(Qt::DescendingOrder) << QList<qlonglong>{4, 2, 3, 1};
        // Pinyin: a(阿) < li(李) < wang(王) < zhang(张); code points would put 张 before 李.
        QTest::newRow("chinese ascending")
            << QStringLiteral("Name") << int(Qt::AscendingOrder) << QList<qlonglong>{2, 3, 4, 1};
        QTest::newRow("chinese descending")
            << QStringLiteral("Name") << int(Qt::DescendingOrder) << QList<qlonglong>{1, 4, 3, 2};
        // Equal keys (types 0 and 0) keep their order in both directions; no match (99) still sorts.
        QTest::newRow("stable ascending")
            << QStringLiteral("Type") << int(Qt::AscendingOrder) << QList<qlonglong>{1, 4, 2, 3};
        // Turning the ascending result round would put 4 before 1, so descending order needs its
        // own stable sort. The raw key decides, not the picked text: key 99 has an empty text, yet
        // comes last when ascending.
        QTest::newRow("stable descending")
            << QStringLiteral("Type") << int(Qt::DescendingOrder) << QList<qlonglong>{3, 2, 1, 4};
        // Empty values first when ascending; a column mixing numbers and text sorts as text.
        QTest::newRow("dates with a null")
            << QStringLiteral("RegTime") << int(Qt::AscendingOrder) << QList<qlonglong>{3, 4, 1, 2};
        // The null comes first, then 0.25, "12.5" and 1234.5, which gives the IDs 3, 2, 4, 1.
        QTest::newRow("mixed column as text")
            << QStringLiteral("Price") << int(Qt::AscendingOrder) << QList<qlonglong>{3, 2, 4, 1};
    }
    void sorting()
    {
        QFETCH(QString, field);
        QFETCH(int, order);
        QFETCH(QList<qlonglong>, expected);
        RowSetModel m;
        m.setColumns(lotColumns());
        m.setRowSet(lots());
        // Columns are looked up by field, and a negative result means there is none, so it is
        // checked before sorting.
        const int column = m.columnOf(field);
        QVERIFY(column >= 0);
        m.sort(column, Qt::SortOrder(order));
        QCOMPARE(ids(m), expected);
        QCOMPARE(m.sortColumn(), column);
    }

    // Text sorting must agree with the Chinese collation itself, whichever way the keys are built.
    void textOrderMatchesCollation_data()
    {
        // Small alphabets, so that ties and shared prefixes are common.
        QTest::addColumn<QString>("alphabet");
        QTest::newRow("latin and digits") << QStringLiteral("aAbBeEzZ019 -.,:_'");
        QTest::newRow("han and cjk punctuation") << QStringLiteral("张李王赵阿啊重行长〇、。《》【】");
        QTest::newRow("full-width and quotes") << QStringLiteral("AaＡａ0０()（）￥¥·×—‘’“”-'\"");
        QString han = QStringLiteral("aZ");
        // Steps of 397 pick 53 characters spread over the range, which with "a" and "Z" makes an
        // alphabet of 55.
        for (char16_t c = 0x4E00; c < 0x9FA5; c += 397)
            han += QChar(c);
        QTest::newRow("broad han") << han;
        QTest::newRow("accents") << QStringLiteral("eEéÉab");
        QTest::newRow("units and ligatures") << QStringLiteral("㎡m2….ßsz");
        QTest::newRow("pinyin letters and bopomofo") << QStringLiteral("aāáǎàbㄅ阿");
    }
    void textOrderMatchesCollation()
    {
        QFETCH(QString, alphabet);
        // The fixed seed produces the same texts on every run, so a failure can be repeated.
        QRandomGenerator rng(7);
        RowSet rs;
        rs.columns = {QStringLiteral("Seq"), QStringLiteral("Text")};
        for (int i = 0; i < 3000; ++i) {
            QString t;
            // Lengths run from 0 to 4, so empty texts take part as well.
            const int len = int(rng.bounded(5)); // short texts: many ties and shared prefixes
            for (int k = 0; k < len; ++k)
                t += alphabet[int(rng.bounded(int(alphabet.size())))];
            // The first field stores the loaded position, which the check for ties relies on
            // below.
            rs.rows.append({i, t});
        }
        RowSetModel m;
        m.setRowSet(std::move(rs));
        m.sort(1, Qt::AscendingOrder);
        // The reference order: Chinese collation that ignores case, so "a" and "A" compare equal
        // and must keep their loaded order.
        QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        // Comparing neighbours is enough, because collation order is transitive.
        for (int r = 1; r < m.rowCount(); ++r) {
            const QString a = m.value(r - 1, 1).toString();
            const QString b = m.value(r, 1).toString();
            const int cmp = collator.sortKey(a).compare(collator.sortKey(b));
            QVERIFY2(cmp <= 0, qPrintable(a + QStringLiteral(" > ") + b));
            if (cmp == 0) // equal texts keep their loaded order
                QVERIFY(m.value(r - 1, 0).toInt() < m.value(r, 0).toInt());
        }
    }

    void sortKeepsPersistentIndexesOnTheirRows()
    {
        RowSetModel m;
        m.setColumns(lotColumns());
        m.setRowSet(lots());
        // An ordinary index may not be kept across a sort. The model has to update a persistent
        // one, so the checks look at the record it leads to, not at its row number.
        const QPersistentModelIndex lisi = m.index(2, 1); // 李四, ID 3
        m.sort(1, Qt::DescendingOrder);
        QVERIFY(lisi.isValid());
        QCOMPARE(lisi.data().toString(), QStringLiteral("李四"));
        QCOMPARE(m.value(lisi.row(), QStringLiteral("ID")).toLongLong(), 3);
        // Footers do not depend on the order.
        QCOMPARE(m.footerText(2), QStringLiteral("1247.2500"));
    }

    void sortRepeatedIsStableOnPreviousOrder()
    {
        // Sorting by type after sorting by name leaves names in order inside each type.
        RowSetModel m;
        m.setColumns(lotColumns());
        m.setRowSet(lots());
        // Sorting by name gives 2, 3, 4, 1. The type sort then leaves 4 before 1, although 1 was
        // loaded first, so it must start from the current order and not from the loaded one.
        m.sort(1, Qt::AscendingOrder);
        m.sort(4, Qt::AscendingOrder);
        QCOMPARE(ids(m), (QList<qlonglong>{4, 1, 2, 3})); // 王五, 张三 (type 0), 阿明 (2), 李四 (99)
    }

    void sortToggleIsOneFlagFlippedEachTime()
    {
        // flip() changes the flag and returns the order for its new value: true is ascending,
        // false descending. After a reset the first flip therefore gives ascending.
        SortToggle::reset();
        QCOMPARE(SortToggle::flag(), false);
        QCOMPARE(SortToggle::flip(), Qt::AscendingOrder);
        QCOMPARE(SortToggle::flag(), true);
        QCOMPARE(SortToggle::flip(), Qt::DescendingOrder);
        QCOMPARE(SortToggle::flip(), Qt::AscendingOrder);
        SortToggle::reset();
    }

private:
    QTemporaryDir m_appDir;
};

// No widget is created here, so a core application object without a GUI is sufficient.
QTEST_GUILESS_MAIN(TestRowSetModel)
#include "tst_rowsetmodel.moc"
