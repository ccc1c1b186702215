/*
 * Checks that the workbook reader turns spreadsheet files into the same tables whatever their
 * format, and that it refuses broken ones. The format tests load prepared fixtures, while the row
 * and title test writes its own small workbook and reads it back. Cell kinds and cell texts are
 * compared separately, because a cell may differ in kind from its column. Number formatting is
 * also tested directly, without a file.
 */
#include "ImportTestSupport.h"

#include "imports/Workbook.h"

#include <QTemporaryDir>

using namespace ImportTest;

// Everything the reader gives of a workbook: sheets, titles, kinds, every cell's kind and text.
static QString dump(const Sheet::Workbook& wb)
{
    // Kinds go in as their enum numbers, so two formats that give equal text but a different kind
    // still produce different dumps.
    QString out;
    for (int s = 0; s < wb.sheetCount(); ++s) {
        const Sheet::Table* t = wb.sheet(s);
        out += t->name + u'\n' + t->columns.join(u'|') + u'\n';
        for (Sheet::Kind k : t->kinds)
            out += QString::number(int(k));
        out += u'\n';
        for (int r = 0; r < t->rowCount(); ++r) {
            for (int c = 0; c < t->columnCount(); ++c)
                out += QString::number(int(t->cell(r, c).kind)) + u':' + t->text(r, c) + u'|';
            out += u'\n';
        }
    }
    return out;
}

class TestWorkbook : public QObject
{
    Q_OBJECT
private slots:
    // The same workbook saved as .xls, .xlsx and .ods reads as the same tables.
    void everyFormatReadsAlike()
    {
        // The .xls dump becomes the reference that the other two formats are compared with.
        QString first;
        for (const char* f : {"import.xls", "import.xlsx", "import.ods"}) {
            Sheet::Workbook wb;
            QString error;
            QVERIFY2(wb.load(fixture(QLatin1String(f)), &error), qPrintable(error));
            const QString d = dump(wb);
            if (first.isEmpty())
                first = d;
            else
                QCOMPARE(d, first);
        }
    }

    void cells_data()
    {
        QTest::addColumn<QString>("file");
        for (const char* f : {"import.xls", "import.xlsx", "import.ods"})
            QTest::newRow(f) << QString::fromLatin1(f);
    }
    // Kinds come from a column's first non-empty cell; numbers keep their digits, dates read
    // "yyyy-MM-dd", a text stays text in a number column and a number in a text column.
    void cells()
    {
        QFETCH(QString, file);
        Sheet::Workbook wb;
        QVERIFY(wb.load(fixture(file)));
        QCOMPARE(wb.sheetNames(),
                 (QStringList{QStringLiteral("拍品表"), QStringLiteral("委托人"), QStringLiteral("竞买人"),
                              QStringLiteral("报名表"), QStringLiteral("号牌"), QStringLiteral("缺列")}));
        const Sheet::Table* lots = wb.sheet(QStringLiteral("拍品表"));
        QVERIFY(lots);
        QCOMPARE(lots->rowCount(), 5);
        const int qty = lots->column(QStringLiteral("拍品数量"));
        const int use = lots->column(QStringLiteral("用途"));
        const int date = lots->column(QStringLiteral("评估日期"));
        const int start = lots->column(QStringLiteral("起拍价"));
        // Column kinds are checked apart from cell kinds: the text column holds a numeric 2024 in
        // its second row, and the number column holds a textual 3 in its fifth.
        QCOMPARE(lots->kinds[qty], Sheet::Kind::Number);
        QCOMPARE(lots->kinds[use], Sheet::Kind::Text);
        QCOMPARE(lots->kinds[date], Sheet::Kind::Date);
        // Whole numbers must come back without a decimal part, while 12.5 in the same column keeps
        // its fraction.
        QCOMPARE(lots->text(1, start), QStringLiteral("58000"));
        QCOMPARE(lots->text(0, start), QStringLiteral("12.5"));
        QCOMPARE(lots->cell(1, use).kind, Sheet::Kind::Number);
        QCOMPARE(lots->text(1, use), QStringLiteral("2024"));
        QCOMPARE(lots->text(0, date), QStringLiteral("2024-05-01"));
        QCOMPARE(lots->cell(2, date).kind, Sheet::Kind::Empty);
        QCOMPARE(lots->cell(4, qty).kind, Sheet::Kind::Text);
        QCOMPARE(lots->text(4, qty), QStringLiteral("3"));

        const Sheet::Table* parties = wb.sheet(QStringLiteral("委托人"));
        QCOMPARE(parties->text(0, parties->column(QStringLiteral("帐号"))), QStringLiteral("6222020200112233"));
        QCOMPARE(parties->text(0, parties->column(QStringLiteral("手机号码"))), QStringLiteral("13800138000"));
        // These 18 digits lie above 2^53, where a double can no longer hold every whole number.
        // They survive only if the value stays text all the way.
        QCOMPARE(parties->text(0, parties->column(QStringLiteral("身份证号"))), QStringLiteral("330102198001011234"));
        QCOMPARE(parties->text(0, parties->column(QStringLiteral("所在地区"))), QStringLiteral("浙江\\杭州"));
    }

    // Empty rows are no records, untitled columns get a name, titles are trimmed.
    void rowsAndTitles()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("t.xlsx"));
        // The second title is missing and the third data row holds nothing but spaces, which must
        // count as an empty row.
        QVERIFY(writeXlsx(path, {{QStringLiteral("表"),
                                  {{QStringLiteral(" 编号 "), QVariant(), QStringLiteral("名称")},
                                   {QStringLiteral("A"), 1, QStringLiteral("甲")},
                                   {QVariant(), QVariant(), QStringLiteral("  ")},
                                   {QStringLiteral("B"), 2.5, QVariant()}}}}));
        const Sheet::Table t = table(path, QStringLiteral("表"));
        // The placeholder title carries the column's position counted from one, so the second
        // column becomes F2.
        QCOMPARE(t.columns, (QStringList{QStringLiteral("编号"), QStringLiteral("F2"), QStringLiteral("名称")}));
        QCOMPARE(t.rowCount(), 2);
        // With the blank row dropped, record 1 is the row of B, not the row of spaces.
        QCOMPARE(t.text(1, 1), QStringLiteral("2.5"));
    }

    void badFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("text") << QByteArray("拍品编号,拍品名称\n");
        // The explicit length keeps the zero bytes; without it the array would end at the first
        // one, after five bytes.
        QTest::newRow("cut xlsx") << QByteArray("PK\x03\x04\x14\x00\x00\x00", 8);
        QTest::newRow("cut xls") << QByteArray::fromHex("d0cf11e0a1b11ae10000");
        QTest::newRow("empty") << QByteArray();
    }
    // A file that is no workbook is refused with a reason, never a crash.
    void badFiles()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        // Every content gets the .xlsx name, including the row labelled as a cut .xls, so here the
        // extension does not tell what is inside.
        const QString path = dir.filePath(QStringLiteral("bad.xlsx"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        // Closing flushes the buffered bytes, so the reader sees the complete content.
        f.close();
        Sheet::Workbook wb;
        QString error;
        QVERIFY(!wb.load(path, &error));
        QVERIFY(!error.isEmpty());
        // Only the return value counts here, as error may still hold the text of the previous
        // failure.
        QVERIFY(!wb.load(dir.filePath(QStringLiteral("missing.xls")), &error));
    }

    void numberText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 58000.0 << QStringLiteral("58000");
        QTest::newRow("decimal") << 5.8 << QStringLiteral("5.8");
        QTest::newRow("phone") << 13800138000.0 << QStringLiteral("13800138000");
        // 1e20 is beyond the 64-bit integer range, so the digits cannot come from a cast to
        // qint64, and no exponent may appear.
        QTest::newRow("large") << 1e20 << QStringLiteral("100000000000000000000");
        QTest::newRow("negative") << -0.25 << QStringLiteral("-0.25");
        // Negative zero must lose its sign.
        QTest::newRow("zero") << -0.0 << QStringLiteral("0");
    }
    void numberText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(Sheet::numberText(value), text);
    }
};

// No widgets are involved, so a core application is enough and no display is needed.
QTEST_GUILESS_MAIN(TestWorkbook)
#include "tst_workbook.moc"
