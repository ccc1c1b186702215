/*
 * Runs the lot import from a sheet to the finished tables and checks the rows, attachment files
 * and report lines it leaves. A test that touches the database first opens a FreshAppFolder.
 * importSheet() then seeds an announcement with its indicator template, maps the sheet's columns
 * by their headings and calls LotImport::run(). The sheets come from committed workbooks or are
 * written by the test from lotHead() and lot(). The clock stands still during each test, because
 * stored picture names carry the time.
 */
#include "../imports/ImportTestSupport.h"

#include "catalogue/AttachmentData.h"
#include "catalogue/LotImport.h"
#include "common/Clock.h"

#include <QFile>

using namespace ImportTest;

namespace {

// An announcement with one indicator template of type 5 (古玩字画): 面积, 用途, 评估日期.
qint64 seed()
{
    // Db::exec puts the new row's ID into its last argument. The template's ID links the detail
    // rows below, and the announcement's ID goes back to the caller.
    QVariant pub;
    Db::exec(QStringLiteral("Insert into TPubMain (PubCode, PubTitle) values ('P2024-01', '春拍')"), {}, nullptr, &pub);
    QVariant cat;
    Db::exec(QStringLiteral("Insert into TExdPara (UseForType, Title) values (5, '古玩')"), {}, nullptr, &cat);
    int sort = 0;
    // The element type is deduced from the one spelled-out std::pair, and the bare braces after it
    // convert to that type. The numbers are kinds: indicatorMapping() below reads 0 back as 文本, 1
    // as 数值 and 2 as 日期.
    for (const auto& [name, type] : {std::pair{"面积", 1}, {"用途", 0}, {"评估日期", 2}})
        Db::exec(QStringLiteral("Insert into TExdParaDetail (MainID, SortIdx, PropertyName, PropertyType) "
                                "values (?, ?, ?, ?)"),
                 {cat, ++sort, QString::fromUtf8(name), type});
    // A bidder named like a consignor of the sheet: the lot import looks at consignors only.
    Db::exec(QStringLiteral("Insert into TBuy (UserType, Name, Code) values (0, '张三', 'ZS')"));
    return pub.toLongLong();
}

// The announcement is created inside importSheet(), so its ID has to travel back with the outcome
// for tests that select by PubID.
struct Run
{
    Import::Outcome out;
    qint64 pubId = -1;
};

// Needs a live FreshAppFolder and is meant for one call in it, since each call seeds another
// announcement and template. seed() must come before indicatorMapping(), which reads the template
// from the database. Both mappings are matched against the same headings: the basic one takes the
// lot's own fields, the other takes indicators such as 用途.
Run importSheet(const Sheet::Table& t, const QList<LotImport::Picture>& pictures = {},
                const Import::Progress& progress = {})
{
    Run run;
    run.pubId = seed();
    ColumnMapping basic = LotImport::basicMapping();
    basic.autoMap(t.columns);
    ColumnMapping paras;
    LotImport::indicatorMapping(5, paras);
    paras.autoMap(t.columns);
    LotImport::Options o;
    o.pubId = run.pubId;
    o.jjModelId = 1;
    o.cjModelId = 2;
    o.lpModelId = 3;
    o.pictures = pictures;
    run.out = LotImport::run(t, basic, paras, o, progress);
    return run;
}

// The order must match the cells of lot(), because the two are joined by position alone. The texts
// must stay as the mappings know them, or autoMap() finds no column. Of the three seeded
// indicators only 用途 has a column here.
QVariantList lotHead()
{
    return {QStringLiteral("拍品编号"), QStringLiteral("拍品名称"), QStringLiteral("委托人"),
            QStringLiteral("竞价方式"), QStringLiteral("竞价单位"), QStringLiteral("拍品数量"),
            QStringLiteral("拍品单位"), QStringLiteral("起拍价"),   QStringLiteral("增价幅度"),
            QStringLiteral("保证金"),   QStringLiteral("保留价"),   QStringLiteral("用途")};
}

// One data row under lotHead(). The start price is a QVariant so that a test can pass a number or
// typed text such as "12,345.67". The fixed 1, 2 and 3 after it are 增价幅度, 保证金 and 保留价.
QVariantList lot(const QString& code, const char* unitText, const QVariant& start, const QString& use = {})
{
    const QString unit = QString::fromUtf8(unitText);
    return {code,
            QString(QStringLiteral("品") + code),
            QStringLiteral("杭州文物公司"),
            QStringLiteral("总价"),
            unit,
            1,
            QStringLiteral("件"),
            start,
            1,
            2,
            3,
            use};
}

// What the import wrote, independent of row IDs.
QString database()
{
    // Lots are identified by code and consignors by name, and IDs serve just for joins and
    // ordering. Two runs that number their rows differently therefore still give equal text.
    QStringList all;
    all << rows(QStringLiteral("Select PubID, PMSort, JJModelID, CJModelID, LPModelID, ResType, ResCode, ResName, "
                               "(Select Name from TBuy where ID=ProvID), PriceStyle, MoneyUnit, Qty, Unit, MoneyStart, "
                               "MoneyStep, ErnMoney, MoneyLimit from TRes order by ResCode"));
    all << rows(QStringLiteral("Select R.ResCode, P.ParaName, P.ParaType, P.ParaValue, P.FormatStr from TResPara P "
                               "join TRes R on R.ID=P.ResID order by R.ResCode, P.ID"));
    // FileName can be compared between runs because its time part comes from the fixed clock.
    all << rows(QStringLiteral("Select R.ResCode, F.FJName, F.FileName, F.AsMainMap from TResFJ F join TRes R on "
                               "R.ID=F.MainID order by R.ResCode, F.ID"));
    all << rows(QStringLiteral("Select UserType, Name, Code, LinkName from TBuy order by Name"));
    return all.join(u'\n');
}

} // namespace

class TestLotImport : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before every data row as well as every plain test. The moment chosen here
    // is the prefix 20240701093000 expected in the stored file names.
    void init() { Clock::set(QDateTime(QDate(2024, 7, 1), QTime(9, 30, 0))); }
    void cleanup() { Clock::reset(); }

    void fixture_data()
    {
        QTest::addColumn<QString>("file");
        for (const char* f : {"import.xls", "import.xlsx", "import.ods"})
            QTest::newRow(f) << QString::fromLatin1(f);
    }
    // The committed workbook in every format: the same database, with the worked examples in it.
    void fixture()
    {
        QFETCH(QString, file);
        // Static, so it outlives the call: fixture() runs once for each format, the first run
        // stores its database text and later runs are compared with it. A format run alone is
        // compared with itself, which leaves the literal checks to judge it.
        static QString first;
        FreshAppFolder app;
        QVERIFY(app.ok);
        const Sheet::Table t = table(ImportTest::fixture(file), QStringLiteral("拍品表"));
        // The qualifier is needed, since plain fixture would name this slot inside the class.
        const Run run = importSheet(t, LotImport::findPictures(ImportTest::fixture({})));
        QVERIFY2(!run.out.failed(), qPrintable(run.out.error));
        QCOMPARE(run.out.imported, 4);
        QCOMPARE(run.out.skipped, 1);
        QCOMPARE(run.out.report, QStringList{QStringLiteral("编号为：A01的拍品已经存在，该拍品资料已经跳过！")});
        // Every row takes a sale number, the skipped one too.
        QCOMPARE(rows(QStringLiteral("Select ResCode, PMSort from TRes order by PMSort")),
                 S({"A01|1", "A0|2", "A1|3", "A10|5"}));
        // 元: 58000 is stored as 5.8 万元.
        QCOMPARE(rows(QStringLiteral("Select MoneyUnit, PriceStyle, MoneyStart, MoneyStep, ErnMoney, MoneyLimit, Qty "
                                     "from TRes where ResCode='A0'")),
                 S({"1|1|5.8|0.1|1|6|2"}));
        QCOMPARE(rows(QStringLiteral("Select MoneyUnit, PriceStyle, MoneyStart, MoneyStep, ErnMoney, MoneyLimit, Qty "
                                     "from TRes where ResCode='A01'")),
                 S({"0|0|12.5|0.5|2|15|1"}));
        QCOMPARE(TDM::GetDataBySQL(QStringLiteral("Select Qty from TRes where ResCode='A10'")), QStringLiteral("3"));
        // Consignors by name, made with pinyin initials; the bidder 张三 is not a consignor.
        QCOMPARE(rows(QStringLiteral("Select Name, Code, LinkName from TBuy where UserType=1 order by ID")),
                 (QStringList{QStringLiteral("杭州文物公司|HZWWGS|杭州文物公司"), QStringLiteral("张三|ZS|张三"),
                              QStringLiteral("李四|LS|李四")}));
        // The rows follow the template's order, and the format text depends on the kind: four
        // decimals for a number, none for text, a date pattern for a date. 2024 belongs to a text
        // indicator, so it stays as it is.
        QCOMPARE(rows(QStringLiteral("Select ParaName, ParaType, ParaValue, FormatStr from TResPara where ResID="
                                     "(Select ID from TRes where ResCode='A0') order by ID")),
                 (QStringList{QStringLiteral("面积|数值|1.5|0.0000"), QStringLiteral("用途|文本|2024|"),
                              QStringLiteral("评估日期|日期|2024-06-15|yyyy年MM月dd日")}));
        // Pictures: the one named like the code is the main picture; A01's never go to A0, A1's never to A10.
        QCOMPARE(rows(QStringLiteral("Select R.ResCode, F.FJName, F.AsMainMap, F.FJType from TResFJ F join TRes R "
                                     "on R.ID=F.MainID order by R.PMSort, F.ID")),
                 S({"A01|A01.JPG|1|0", "A01|A01.JPG|0|0", "A01|a01-3.jpg|0|0", "A01|A01-2.JPG|0|0", "A1|A1.JPG|1|0",
                    "A10|A10.JPG|1|0"}));
        // Two pictures of one name from different folders: two files, neither overwritten.
        const QStringList files = rows(QStringLiteral("Select FileName from TResFJ order by ID"));
        // The name is the time followed by the picture's own name. With the clock fixed, both
        // files called A01.JPG would get this same name, so the import has to tell them apart
        // itself.
        QCOMPARE(files.first(), QStringLiteral("20240701093000A01.JPG"));
        QStringList sources;
        for (const QString& f : files) {
            QFile copy(Attachment::filePath(f));
            QVERIFY2(copy.open(QIODevice::ReadOnly), qPrintable(f));
            // The last line of each fixture picture holds its own relative path, so the copy tells
            // which source it came from. A line break at the end of such a file would make this
            // part empty.
            sources << QString::fromUtf8(copy.readAll().split('\n').last());
        }
        // Both pictures named exactly A01 come before those with a suffix, and the first of them
        // is the main one. A0 has no entry, as no picture belongs to it.
        QCOMPARE(sources, (QStringList{QStringLiteral("A01.JPG"), QStringLiteral("其他/A01.JPG"),
                                       QStringLiteral("a01-3.jpg"), QStringLiteral("图片/A01-2.JPG"),
                                       QStringLiteral("图片/A1.JPG"), QStringLiteral("图片/A10.JPG")}));
        const QString db = database();
        // Filled at the end, so a run that fails an earlier check does not become the reference
        // for the other formats.
        if (first.isEmpty())
            first = db;
        QCOMPARE(db, first);
    }

    // The sheets have no heading row; the test adds it. An expected lot reads code, sale number,
    // start price.
    void workedExamples_data()
    {
        QTest::addColumn<QList<QVariantList>>("sheet");
        QTest::addColumn<QStringList>("lots");
        QTest::addColumn<QStringList>("report");
        // OLD sits in announcement 99, so a code counts as taken across all announcements. B1 gets
        // 1, OLD uses up 2 and B2 gets 3.
        QTest::newRow("a code of another announcement is skipped, the sale number jumps by 2")
            << QList<QVariantList>{lot(QStringLiteral("B1"), "万元", 1), lot(QStringLiteral("OLD"), "万元", 1),
                                   lot(QStringLiteral("B2"), "万元", 1)}
            << S({"B1|1|1", "B2|3|1"})
            << QStringList{QStringLiteral("编号为：OLD的拍品已经存在，该拍品资料已经跳过！")};
        QTest::newRow("元 58000 is 5.8 万元")
            << QList<QVariantList>{lot(QStringLiteral("Y1"), "元", 58000)} << S({"Y1|1|5.8"}) << QStringList{};
        // The thousands comma is dropped and 12345.67 divided by 10000 is 1.234567. All six
        // decimals must survive.
        QTest::newRow("typed amounts are exact")
            << QList<QVariantList>{lot(QStringLiteral("Y2"), "元", QStringLiteral("12,345.67"))} << S({"Y2|1|1.234567"})
            << QStringList{};
        // The row number in the report counts data rows from 1, without the heading. X1 still uses
        // up sale number 1, so X2 is stored with 2.
        QTest::newRow("an amount that is no number is reported")
            << QList<QVariantList>{lot(QStringLiteral("X1"), "万元", QStringLiteral("面议")),
                                   lot(QStringLiteral("X2"), "万元", 2)}
            << S({"X2|2|2"})
            << QStringList{QStringLiteral("第1行 编号为：X1的拍品 起拍价“面议”不是有效的金额，该拍品资料已经跳过！")};
        // With no code to name, the message can point to the lot by its row number alone.
        QTest::newRow("an empty code is reported")
            << QList<QVariantList>{lot(QString(), "万元", 1), lot(QStringLiteral("E2"), "万元", 1)} << S({"E2|2|1"})
            << QStringList{QStringLiteral("第1行 拍品编号为空，该拍品资料已经跳过！")};
    }
    void workedExamples()
    {
        QFETCH(QList<QVariantList>, sheet);
        QFETCH(QStringList, lots);
        QFETCH(QStringList, report);
        FreshAppFolder app;
        QVERIFY(app.ok);
        // Must be there before the import runs. The check below selects by the new announcement's
        // ID, so this row does not appear among the lots.
        sql(QStringLiteral("Insert into TRes (PubID, PMSort, ResCode) values (99, 1, 'OLD')"));
        const QString path = app.dir.filePath(QStringLiteral("lots.xlsx"));
        // QFETCH gives a local copy, so the heading does not get into the stored test data.
        sheet.prepend(lotHead());
        QVERIFY(writeXlsx(path, {{QStringLiteral("拍品表"), sheet}}));
        const Run run = importSheet(table(path, QStringLiteral("拍品表")));
        // Skipped rows are no failure: they show up in the report, while failed() stands for a run
        // that broke off.
        QVERIFY2(!run.out.failed(), qPrintable(run.out.error));
        QCOMPARE(rows(QStringLiteral("Select ResCode, PMSort, MoneyStart from TRes where PubID=? order by PMSort"),
                      {run.pubId}),
                 lots);
        QCOMPARE(run.out.report, report);
        QCOMPARE(run.out.imported, int(lots.size()));
    }

    // The indicator rows come from the type's first template (the one stored first, whatever its
    // title), in their order, with the grid's kind texts; no type or no template gives none.
    void indicatorMapping()
    {
        FreshAppFolder app;
        QVERIFY(app.ok);
        seed();
        // A second template for the same type, stored later. Its indicator 作者 must not appear in
        // the mapping.
        sql(QStringLiteral("Insert into TExdPara (UseForType, Title) values (5, '书画')"));
        sql(QStringLiteral("Insert into TExdParaDetail (MainID, SortIdx, PropertyName, PropertyType) "
                           "values ((Select max(ID) from TExdPara), 1, '作者', 0)"));
        ColumnMapping paras;
        QVERIFY(LotImport::indicatorMapping(5, paras));
        QStringList got;
        for (const MappingRow& r : paras.rows)
            got << r.caption + u' ' + r.kind;
        QCOMPARE(got, S({"面积 数值", "用途 文本", "评估日期 日期"}));
        // paras still holds the three rows from before, so an empty result shows that the call
        // clears what it is given. Having no template counts as success.
        QVERIFY(LotImport::indicatorMapping(3, paras));
        QCOMPARE(paras.rowCount(), 0);
        QVERIFY(LotImport::indicatorMapping(-1, paras));
        QCOMPARE(paras.rowCount(), 0);
    }

    // Every key field needs a column: the sheet without 保留价 names it.
    void unmappedKeyField()
    {
        FreshAppFolder app;
        QVERIFY(app.ok);
        const Sheet::Table t = table(ImportTest::fixture(QStringLiteral("import.xlsx")), QStringLiteral("缺列"));
        ColumnMapping basic = LotImport::basicMapping();
        basic.autoMap(t.columns);
        // The position counts the key fields in mapping order, which is also the order of
        // lotHead(), where 保留价 is the eleventh heading.
        QCOMPARE(
            LotImport::mappingMessage(basic),
            QStringLiteral("第11个关键数据 保留价 没有指定对应列！\r关键数据必须指定对应列，即便是空列或0数值列！"));
        // run() has to refuse the incomplete mapping by itself, as a caller might not have asked
        // mappingMessage() first.
        const Import::Outcome out = LotImport::run(t, basic, {}, {});
        QVERIFY(out.failed());
        QCOMPARE(count(), 0);
    }

    // A write that fails inside a lot leaves none of that lot (no lot, indicator, picture row or
    // file) and ends the run; the lots before it stay.
    void failingRowLeavesNothingHalf()
    {
        FreshAppFolder app;
        QVERIFY(app.ok);
        // The trigger makes the database reject one indicator value, which only A02 carries. Its
        // text "refused" must turn up in the error of the run.
        sql(QStringLiteral("Create trigger refuse before insert on TResPara when new.ParaValue='坏' "
                           "begin select raise(abort, 'refused'); end"));
        const QString path = app.dir.filePath(QStringLiteral("lots.xlsx"));
        QVERIFY(writeXlsx(path, {{QStringLiteral("拍品表"),
                                  {lotHead(), lot(QStringLiteral("A01"), "万元", 1, QStringLiteral("好")),
                                   lot(QStringLiteral("A02"), "万元", 1, QStringLiteral("坏")),
                                   lot(QStringLiteral("A03"), "万元", 1)}}}));
        // Both entries copy the same file. The second member is the name that is matched with the
        // code and stored, so A02 has a picture of its own that could be left behind.
        const QList<LotImport::Picture> pictures{
            {ImportTest::fixture(QStringLiteral("A01.JPG")), QStringLiteral("A01.JPG")},
            {ImportTest::fixture(QStringLiteral("A01.JPG")), QStringLiteral("A02.JPG")}};
        const Run run = importSheet(table(path, QStringLiteral("拍品表")), pictures);
        QVERIFY(run.out.failed());
        QVERIFY2(run.out.error.contains(QStringLiteral("refused")), qPrintable(run.out.error));
        QCOMPARE(run.out.imported, 1);
        // A03 has nothing the trigger objects to, so its absence shows that the run ended at A02
        // and did not just skip it.
        QCOMPARE(rows(QStringLiteral("Select ResCode from TRes")), S({"A01"}));
        // The one row is A01's 用途. Indicators without a column in the sheet get no row.
        QCOMPARE(rows(QStringLiteral("Select count(*) from TResPara")), S({"1"}));
        QCOMPARE(rows(QStringLiteral("Select FJName from TResFJ")), S({"A01.JPG"}));
        // The folder is checked separately, because undoing database writes does not remove a
        // copied file.
        QCOMPARE(QDir(Attachment::folder()).entryList(QDir::Files), S({"20240701093000A01.JPG"}));
        QVERIFY(Import::summary(run.out, QStringLiteral("数据导入完成！")).contains(QStringLiteral("导入 1 条")));
    }

    // A picture whose file cannot be copied gets no row; the lot still comes in.
    void pictureNotCopied()
    {
        FreshAppFolder app;
        QVERIFY(app.ok);
        const QString path = app.dir.filePath(QStringLiteral("lots.xlsx"));
        QVERIFY(writeXlsx(path, {{QStringLiteral("拍品表"), {lotHead(), lot(QStringLiteral("A01"), "万元", 1)}}}));
        // The folder gone does not exist, so the first copy must fail. This is the exact match
        // that would otherwise be the main picture.
        const QList<LotImport::Picture> pictures{
            {app.dir.filePath(QStringLiteral("gone/A01.JPG")), QStringLiteral("A01.JPG")},
            {ImportTest::fixture(QStringLiteral("a01-3.jpg")), QStringLiteral("a01-3.jpg")}};
        const Run run = importSheet(table(path, QStringLiteral("拍品表")), pictures);
        QCOMPARE(run.out.imported, 1);
        // The main mark passes to the next picture that was copied, although its name has a
        // suffix.
        QCOMPARE(rows(QStringLiteral("Select FJName, AsMainMap from TResFJ")), S({"a01-3.jpg|1"}));
        QCOMPARE(run.out.report, QStringList{QStringLiteral("编号为：A01的拍品图片A01.JPG复制失败，该图片没有导入！")});
    }

    // Cancelling keeps every lot imported completely and nothing after it.
    void cancel()
    {
        FreshAppFolder app;
        QVERIFY(app.ok);
        const QString path = app.dir.filePath(QStringLiteral("lots.xlsx"));
        QList<QVariantList> sheet{lotHead()};
        for (int i = 1; i <= 5; ++i)
            sheet << lot(QStringLiteral("C%1").arg(i), "万元", i);
        QVERIFY(writeXlsx(path, {{QStringLiteral("拍品表"), sheet}}));
        // Returning false stops the import. With two lots done, 2 < 2 is false, so C3 to C5 are
        // not started.
        const Run run = importSheet(table(path, QStringLiteral("拍品表")), {}, [](int done, int) { return done < 2; });
        QVERIFY(run.out.cancelled);
        QCOMPARE(run.out.imported, 2);
        QCOMPARE(rows(QStringLiteral("Select ResCode from TRes order by PMSort")), S({"C1", "C2"}));
        QVERIFY(Import::summary(run.out, {}).startsWith(QStringLiteral("导入已取消")));
    }

    // A picture belongs to a code if its name starts with it, ignoring case, and the next
    // character is neither a letter nor a digit. For A01.JPG and A0 the next character is 1, so it
    // does not belong; for A01 it is the dot, so it does.
    void pictureBelongs_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("belongs");

        QTest::newRow("exact") << QStringLiteral("A01.JPG") << QStringLiteral("A01") << true;
        QTest::newRow("with suffix") << QStringLiteral("A01-2.JPG") << QStringLiteral("A01") << true;
        QTest::newRow("case ignored") << QStringLiteral("a01_3.jpg") << QStringLiteral("A01") << true;
        QTest::newRow("digit after the code") << QStringLiteral("A01.JPG") << QStringLiteral("A0") << false;
        QTest::newRow("longer code") << QStringLiteral("A10.JPG") << QStringLiteral("A1") << false;
        QTest::newRow("letter after the code") << QStringLiteral("A01B.JPG") << QStringLiteral("A01") << false;
        QTest::newRow("other code") << QStringLiteral("B01.JPG") << QStringLiteral("A01") << false;
        // An empty code is a prefix of every name and would claim all pictures without a rule of
        // its own.
        QTest::newRow("empty code") << QStringLiteral("A01.JPG") << QStringLiteral("") << false;
    }
    void pictureBelongs()
    {
        QFETCH(QString, file);
        QFETCH(QString, code);
        QFETCH(bool, belongs);
        QCOMPARE(LotImport::pictureBelongs(file, code), belongs);
    }

private:
    // Counts over all announcements. It stands outside the slots section, so Qt Test does not run
    // it as a test.
    static int count() { return TDM::GetDataBySQL(QStringLiteral("Select count(*) from TRes")).toInt(); }
};

// Starts the tests with a core application, without a GUI. The moc include is needed because the
// Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestLotImport)
#include "tst_lotimport.moc"
