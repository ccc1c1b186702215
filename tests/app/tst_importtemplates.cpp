/*
 * Checks the Excel import templates laid out in an application folder, together with the import
 * dialogs that read them. Each import test opens a template as shipped, then copies it, has
 * addRow() write one data row into the copy's XML, and imports that copy through the dialog. The
 * outcome is read from two sides: the prompts gathered by shownTexts() and the database rows
 * fetched with SQL. The format test goes round the dialogs and reads style ids from the sheet's
 * XML. Clock, prompts and shell hook are global state, so init() sets them up before every run.
 */
#include "../imports/ImportTestSupport.h"
#include "../support/FreshAppFolder.h"

#include "app/ImportTemplates.h"
#include "catalogue/TfrmPPLoadIn.h"
#include "catalogue/TfrmWTRLoadIn.h"
#include "common/Clock.h"
#include "imports/MappingGrid.h"
#include "platform/Shell.h"
#include "registration/TfrmExcelLoadIn.h"
#include "registration/TfrmJMRLoadIn.h"
#include "registration/TfrmRegisterLoadIn.h"
#include "widgets/Prompt.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <zip.h>

#include <memory>

using namespace ImportTest;

// Qt Test calls init() and cleanup() round each test function, and for a function with a _data
// partner round each data row, so every row gets its own fixed clock and an empty prompt list.
class TestImportTemplates : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void freshFolderHoldsEveryTemplate_data();
    void freshFolderHoldsEveryTemplate();
    void partyAndRegistrationTemplates_data();
    void partyAndRegistrationTemplates();
    void lotTemplate();
    void paddleTemplate();
    void existingFilesAreKept();
};

namespace {

// The laid-out folder with the program's shipped files, the import templates of BasicExcel/ among them.
struct LaidOutFolder : LaidOutAppFolder
{
    // Handing writeShippedAppFiles to the base class is what puts the templates into the folder.
    // Tests check ok before they use any path from here.
    LaidOutFolder() : LaidOutAppFolder(writeShippedAppFiles) {}
    // With no name this is the BasicExcel folder itself, because QDir::filePath() returns the
    // directory's own path for an empty file name.
    QString basicExcel(const QString& name = QString()) const
    {
        return QDir(dir.filePath(QStringLiteral("BasicExcel"))).filePath(name);
    }
    // The shipped template copied to a working folder, as a clerk fills one in.
    QString copyOf(const QString& name) const
    {
        // The copies go to a folder beside BasicExcel, so filling one in leaves the shipped
        // templates as they were laid out.
        QDir().mkpath(dir.filePath(QStringLiteral("work")));
        const QString copy = dir.filePath(QStringLiteral("work/") + name);
        // QFile::copy() does not overwrite, so a second copy of the same name in one folder gives
        // a null string. addRow() then fails to open it and the test stops there.
        return QFile::copy(basicExcel(name), copy) ? copy : QString();
    }
};

// A file that cannot be opened and an empty file both give an empty array, so callers compare with
// content they know.
QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns the whole uncompressed entry, or an empty array when the entry is absent or cannot be
// read.
QByteArray zipEntry(zip_t* z, const char* name)
{
    zip_stat_t st;
    QByteArray out;
    if (zip_stat(z, name, 0, &st) != 0)
        return out;
    if (zip_file_t* f = zip_fopen(z, name, 0)) {
        out.resize(qsizetype(st.size));
        // A short read drops everything, so that half an XML part is never edited and written
        // back.
        if (zip_fread(f, out.data(), st.size) != zip_int64_t(st.size))
            out.clear();
        zip_fclose(f);
    }
    return out;
}

// Types one data row into a workbook's first sheet the way a spreadsheet program saves it: texts in
// the shared strings, numbers as values.
bool addRow(const QString& path, const QVariantList& cells)
{
    int err = 0;
    // Flags of 0 open an existing archive for changes and do not create one, so a wrong path fails
    // here.
    zip_t* z = zip_open(QFile::encodeName(path).constData(), 0, &err);
    if (!z)
        return false;
    QByteArray sheet = zipEntry(z, "xl/worksheets/sheet1.xml");
    QByteArray shared = zipEntry(z, "xl/sharedStrings.xml");
    // Cells refer to shared strings by zero-based position, so the count of existing entries is
    // the index of the first new one. If 11 are there already, the six texts of the lot row take
    // 11 to 16 and index ends at 17.
    qsizetype index = shared.count("<si>");
    QByteArray row = "<row r=\"2\">";
    QByteArray strings;
    for (int c = 0; c < cells.size(); ++c) {
        // One letter per column reaches only as far as Z. The widest row used here has 13 cells,
        // A2 to M2.
        const QByteArray ref = QByteArray(1, char('A' + c)) + "2";
        const QVariant& v = cells[c];
        // An invalid QVariant leaves its cell out, but the column letter still moves on. The
        // registration row starts with one, so its bidder name lands in B2.
        if (!v.isValid())
            continue;
        if (v.typeId() == QMetaType::QString) {
            row += "<c r=\"" + ref + "\" t=\"s\"><v>" + QByteArray::number(index++) + "</v></c>";
            strings += "<si><t>" + v.toString().toHtmlEscaped().toUtf8() + "</t></si>";
        } else {
            // 17 significant digits are enough for a double to be read back as exactly the same
            // value.
            row += "<c r=\"" + ref + "\"><v>" + QByteArray::number(v.toDouble(), 'g', 17) + "</v></c>";
        }
    }
    row += "</row>";
    const qsizetype end = sheet.indexOf("</sheetData>");
    const qsizetype sstEnd = shared.indexOf("</sst>");
    // Both closing tags must be found before anything is inserted. A sheet written as a
    // self-closing sheetData element, or a workbook without shared strings, is turned down with
    // the file unchanged.
    if (end < 0 || sstEnd < 0) {
        zip_discard(z);
        return false;
    }
    sheet.insert(end, row);
    // New strings go after the existing ones, which keeps the indexes used by the title cells
    // valid.
    shared.insert(sstEnd, strings);
    static const QRegularExpression counts(QStringLiteral("(count|uniqueCount)=\"\\d+\""));
    // Both attributes get the new total, as index has moved past the last string added. A row of
    // numbers only leaves index at the count found.
    shared = QString::fromUtf8(shared).replace(counts, QStringLiteral("\\1=\"%1\"").arg(index)).toUtf8();
    bool ok = true;
    for (const auto& [name, bytes] :
         {std::pair{"xl/worksheets/sheet1.xml", &sheet}, {"xl/sharedStrings.xml", &shared}}) {
        // The last argument, 0, leaves the buffer with the caller, and libzip reads it only in
        // zip_close(). The two byte arrays must therefore outlive this loop and stay unchanged
        // until then.
        zip_source_t* src = zip_source_buffer(z, bytes->constData(), zip_uint64_t(bytes->size()), 0);
        if (!src || zip_file_add(z, name, src, ZIP_FL_OVERWRITE) < 0) {
            // The archive takes over a source only when zip_file_add() succeeds, so after a
            // failure it is released here. Releasing a null source does nothing.
            zip_source_free(src);
            ok = false;
        }
    }
    if (!ok) {
        zip_discard(z);
        return false;
    }
    // The file on disk is rewritten only at this call, so its result decides whether the row was
    // really saved.
    return zip_close(z) == 0;
}

// The number format of every column a sheet formats (column title -> numFmtId).
QHash<QString, int> columnFormats(const QString& path)
{
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    if (!z)
        return {};
    const QByteArray sheet = zipEntry(z, "xl/worksheets/sheet1.xml");
    const QByteArray styles = zipEntry(z, "xl/styles.xml");
    zip_close(z);
    // A cell style number is a position in this list, so the formats must be kept in document
    // order.
    QList<int> xfFormats;
    QXmlStreamReader st(styles);
    // The styles part also has xf elements under cellStyleXfs. Counting those would shift every
    // position, hence the flag.
    bool inCellXfs = false;
    while (!st.atEnd()) {
        st.readNext();
        if (st.isStartElement() && st.name() == QLatin1String("cellXfs"))
            inCellXfs = true;
        else if (st.isEndElement() && st.name() == QLatin1String("cellXfs"))
            inCellXfs = false;
        else if (inCellXfs && st.isStartElement() && st.name() == QLatin1String("xf"))
            xfFormats << st.attributes().value(QLatin1String("numFmtId")).toInt();
    }
    // The column titles come from the program's own workbook reader. If it cannot load the file, t
    // stays null and the result is empty.
    Sheet::Workbook wb;
    const Sheet::Table* t = wb.load(path) ? wb.sheet(0) : nullptr;
    QHash<QString, int> out;
    QXmlStreamReader x(sheet);
    while (t && !x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement || x.name() != QLatin1String("col"))
            continue;
        const auto a = x.attributes();
        const int style = a.value(QLatin1String("style")).toInt();
        // A col element covers a one-based, inclusive range, while the titles are zero-based: min
        // 1 and max 3 give titles 0, 1 and 2 the same format. A col without a style counts as
        // style 0.
        for (int c = a.value(QLatin1String("min")).toInt(); c <= a.value(QLatin1String("max")).toInt(); ++c)
            out.insert(t->columns.value(c - 1), xfFormats.value(style));
    }
    return out;
}

// Tests compare the whole list or its size, so an extra prompt fails them just as a lacking one
// does.
QStringList shownTexts()
{
    QStringList out;
    for (const Prompt::Shown& s : Prompt::shown())
        out << s.text;
    return out;
}

const int kText = 49; // "@"

} // namespace

void TestImportTemplates::init()
{
    // The expected registration number BM202401-0001 contains this year and month, so changing the
    // date means changing that row too.
    Clock::set(QDateTime(QDate(2024, 1, 15), QTime(10, 0)));
    Prompt::clear();
    Prompt::setNonInteractive(true);
    // The hook reports success for every shell request and does nothing else.
    Shell::setHook([](const Shell::Request&) { return true; });
}

void TestImportTemplates::cleanup()
{
    Clock::reset();
    Shell::setHook({});
    Prompt::clear();
}

void TestImportTemplates::freshFolderHoldsEveryTemplate_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("sheet");
    // Columns in neither list are not checked for their format, but they still count in the test's
    // comparison of formatted columns with sheet columns.
    QTest::addColumn<QStringList>("textColumns");   // formatted as text: codes, ID card and phone numbers
    QTest::addColumn<QStringList>("numberColumns"); // left for numbers
    QTest::newRow("lots") << QStringLiteral("拍品导入模板.xlsx") << QStringLiteral("拍品表")
                          << S({"拍品编号", "拍品名称", "委托人", "竞价方式", "竞价单位", "拍品单位"})
                          << S({"拍品数量", "起拍价", "增价幅度", "保证金", "保留价"});
    QTest::newRow("consignors") << QStringLiteral("委托人导入模板.xlsx") << QStringLiteral("委托人")
                                << S({"委托人编码", "邮政编码", "帐号", "身份证号", "联系电话", "手机号码"})
                                << QStringList();
    QTest::newRow("bidders") << QStringLiteral("竞买人导入模板.xlsx") << QStringLiteral("竞买人")
                             << S({"竞买人编码", "邮政编码", "帐号", "身份证号", "联系电话", "手机号码"})
                             << QStringList();
    QTest::newRow("registrations") << QStringLiteral("报名信息导入模板.xlsx") << QStringLiteral("报名表")
                                   << S({"报名编号", "竞买人名称", "公告号"}) << S({"缴纳保证金_万", "竞价号牌"});
    QTest::newRow("paddles") << QStringLiteral("号牌导入模板.xlsx") << QStringLiteral("号牌") << QStringList()
                             << S({"广告牌编码"});
}

// Every template is there, blank (titles only), readable by everyone, with the columns that hold
// long digit strings formatted as text so that a spreadsheet program keeps every digit.
void TestImportTemplates::freshFolderHoldsEveryTemplate()
{
    QFETCH(QString, file);
    QFETCH(QString, sheet);
    QFETCH(QStringList, textColumns);
    QFETCH(QStringList, numberColumns);
    LaidOutFolder app;
    QVERIFY(app.ok);
    // Hidden files are listed as well, so a leftover whose name starts with a dot would also break
    // the comparison.
    QStringList files = QDir(app.basicExcel()).entryList(QDir::Files | QDir::Hidden);
    QStringList expected = S({"拍品导入模板.xlsx", "委托人导入模板.xlsx", "竞买人导入模板.xlsx",
                              "报名信息导入模板.xlsx", "号牌导入模板.xlsx"});
    files.sort();
    expected.sort();
    QCOMPARE(files, expected); // and no temporary file left beside them
    const QString path = app.basicExcel(file);
    QVERIFY(QFile::permissions(path) & QFileDevice::ReadOther);

    Sheet::Workbook wb;
    QString error;
    QVERIFY2(wb.load(path, &error), qPrintable(error));
    QCOMPARE(wb.sheetNames(), QStringList{sheet});
    QCOMPARE(wb.sheet(0)->rowCount(), 0);
    const QHash<QString, int> formats = columnFormats(path);
    // Holds only if every titled column has a format entry of its own. Two columns with the same
    // title would share one key and fail here.
    QCOMPARE(formats.size(), wb.sheet(0)->columnCount());
    // The default of -1 makes a title that is not in the sheet fail, since no format has that id.
    for (const QString& c : textColumns)
        QVERIFY2(formats.value(c, -1) == kText, qPrintable(c));
    // contains() is needed here: for an unknown title value() gives 0, which differs from kText
    // and would pass unnoticed.
    for (const QString& c : numberColumns)
        QVERIFY2(formats.contains(c) && formats.value(c) != kText, qPrintable(c));
}

void TestImportTemplates::partyAndRegistrationTemplates_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QVariantList>("row");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("stored");
    // Values stand in the template's column order. Postcode 010010 and the 19-digit account number
    // are strings on purpose: as doubles the first would lose its leading zero and the second its
    // last digits.
    const QVariantList party{QStringLiteral("HZWW"),
                             QStringLiteral("杭州文物公司"),
                             QStringLiteral("浙江\\杭州"),
                             QStringLiteral("解放路3号"),
                             QStringLiteral("010010"),
                             QStringLiteral("建设银行"),
                             QStringLiteral("6222020200112233445"),
                             QStringLiteral("www.hzww.cn"),
                             QStringLiteral("王五"),
                             QStringLiteral("33010219900202345X"),
                             QStringLiteral("0571-12345678"),
                             QStringLiteral("13700000001"),
                             QStringLiteral("ww5@example.cn")};
    // There is no where clause, so the comparison also proves that the import added exactly one
    // party. The last column counts its contact rows: 0 is expected for the consignor and 1 for
    // the bidder.
    const QString partyQuery = QStringLiteral(
        "Select UserType, Code, Name, City, Address, PostCode, Bank, BankNo, HomePage, LinkName, SFCode, Tel, "
        "Mobile, Email, (Select count(*) from TBuyLinker L where L.MainID=TBuy.ID) from TBuy");
    QTest::newRow("consignors")
        << 0 << QStringLiteral("委托人导入模板.xlsx") << party << partyQuery
        << S({"1|HZWW|杭州文物公司|浙江\\杭州|解放路3号|010010|建设银行|6222020200112233445|"
              "www.hzww.cn|王五|33010219900202345X|0571-12345678|13700000001|ww5@example.cn|0"});
    QTest::newRow("bidders") << 1 << QStringLiteral("竞买人导入模板.xlsx") << party << partyQuery
                             << S({"0|HZWW|杭州文物公司|浙江\\杭州|解放路3号|010010|建设银行|6222020200112233445|"
                                   "www.hzww.cn|王五|33010219900202345X|0571-12345678|13700000001|ww5@example.cn|1"});
    // The number cell is left blank and the import supplies BM202401-0001. The test inserts no
    // bidder, so the join finds a name only if the import added one. The final 1 is the UseStu of
    // paddle 101.
    QTest::newRow("registrations")
        << 2 << QStringLiteral("报名信息导入模板.xlsx")
        << QVariantList{QVariant(), QStringLiteral("李四"), QStringLiteral("P2024-01"), 5, 101}
        << QStringLiteral("Select R.BillID, R.PubNo, B.Name, R.HPCode, R.Earnestmoney, "
                          "(Select UseStu from THP where HPCode=R.HPCode) from TRegisterMain R join TBuy B on "
                          "B.ID=R.DvpID")
        << S({"BM202401-0001|P2024-01|李四|101|5|1"});
}

// The fixed-template imports take the template as shipped (every column found, nothing to import)
// and bring in the row a clerk types into it.
void TestImportTemplates::partyAndRegistrationTemplates()
{
    QFETCH(int, which);
    QFETCH(QString, file);
    QFETCH(QVariantList, row);
    QFETCH(QString, query);
    QFETCH(QStringList, stored);
    LaidOutFolder app;
    QVERIFY(app.ok);
    // The registration row names this announcement; the two party imports do not refer to it.
    sql(QStringLiteral("Insert into TPubMain (PubCode) values ('P2024-01')"));
    const auto window = [which]() -> std::unique_ptr<FixedSheetImportDialog> {
        if (which == 0)
            return std::make_unique<TfrmWTRLoadIn>();
        if (which == 1)
            return std::make_unique<TfrmJMRLoadIn>();
        return std::make_unique<TfrmRegisterLoadIn>();
    };

    {
        // The untouched template must open and import with a count of zero. This dialog is gone at
        // the end of the block, before the filled copy gets one of its own.
        auto blank = window();
        blank->show();
        QVERIFY(blank->openWorkbook(app.basicExcel(file)));
        blank->cmdImportClick();
        QCOMPARE(shownTexts().size(), 1);
        QVERIFY2(Prompt::lastText().startsWith(QStringLiteral("数据导入完成！\r导入 0 条，跳过 0 条。")),
                 qPrintable(Prompt::lastText()));
    }

    // The blank run left its own message, and the comparison below expects exactly one.
    Prompt::clear();
    const QString filled = app.copyOf(file);
    QVERIFY(addRow(filled, row));
    auto dlg = window();
    dlg->show();
    QVERIFY(dlg->openWorkbook(filled));
    dlg->cmdImportClick();
    QCOMPARE(shownTexts(), QStringList{QStringLiteral("数据导入完成！\r导入 1 条，跳过 0 条。")});
    QCOMPARE(rows(query), stored);
}

// The lot import maps every key field from the template's titles by itself and imports the row.
void TestImportTemplates::lotTemplate()
{
    LaidOutFolder app;
    QVERIFY(app.ok);
    sql(QStringLiteral("Insert into TPubMain (ID, PubCode) values (7, 'P2024-01')"));
    int id = 900;
    // Gives announcement 7 one model for each of three steps: model 901 for step 5, 902 for step 7
    // and 903 for step 6. The id is raised in the first insert and reused in the second, so their
    // order matters.
    for (const auto& [step, name] : {std::pair{5, "竞价"}, {7, "成交"}, {6, "流拍"}}) {
        sql(QStringLiteral("Insert into TFaceModel (ID, ModelName, ModelType) values (?, ?, ?)"),
            {++id, QString::fromUtf8(name), step});
        sql(QStringLiteral("Insert into TPubModel (MainID, UseStep, ModelID, ModelName) values (7, ?, ?, ?)"),
            {step, id, QString::fromUtf8(name)});
    }

    {
        TfrmPPLoadIn blank(7);
        blank.show();
        QVERIFY(blank.openWorkbook(app.basicExcel(QStringLiteral("拍品导入模板.xlsx"))));
        // firstUnmapped() gives -1 when no field is left without a column. Opening alone must
        // reach that, and without any prompt.
        QCOMPARE(blank.basicGrid()->mapping().firstUnmapped(), -1);
        QCOMPARE(shownTexts(), QStringList());
    }

    const QString filled = app.copyOf(QStringLiteral("拍品导入模板.xlsx"));
    QVERIFY(addRow(filled,
                   {QStringLiteral("A01"), QStringLiteral("清代青花瓷瓶"), QStringLiteral("杭州文物公司"),
                    QStringLiteral("总价"), QStringLiteral("元"), 2, QStringLiteral("件"), 58000, 1000, 5000, 60000}));
    TfrmPPLoadIn dlg(7);
    dlg.show();
    QVERIFY(dlg.openWorkbook(filled));
    const ColumnMapping& m = dlg.basicGrid()->mapping();
    QCOMPARE(m.firstUnmapped(), -1);
    // Column and caption must be equal, which shows that fields were matched by title and not
    // merely filled with some column.
    for (const MappingRow& r : m.rows)
        QCOMPARE(r.column, r.caption);
    if (const QString shots = qEnvironmentVariable("ARV_GRAB_DIR"); !shots.isEmpty())
        dlg.grab().save(shots + QStringLiteral("/lot-import-of-template.png"));
    dlg.cmdImportClick();
    QCOMPARE(shownTexts(), QStringList{QStringLiteral("数据导入完成！\r导入 1 条，跳过 0 条。")});
    // Amounts are typed in yuan and stored in units of ten thousand: 58000 becomes 5.8, 1000
    // becomes 0.1, 5000 becomes 0.5 and 60000 becomes 6. The consignor was typed by name only, and
    // the expected code HZWWGS is the pinyin initials of that name.
    QCOMPARE(rows(QStringLiteral("Select R.ResCode, R.ResName, B.Name, B.Code, R.PriceStyle, R.MoneyUnit, R.Qty, "
                                 "R.Unit, R.MoneyStart, R.MoneyStep, R.ErnMoney, R.MoneyLimit from TRes R join TBuy "
                                 "B on B.ID=R.ProvID")),
             S({"A01|清代青花瓷瓶|杭州文物公司|HZWWGS|0|1|2|件|5.8|0.1|0.5|6"}));
}

// The paddle import maps its one column from the template's title and adds the numbers.
void TestImportTemplates::paddleTemplate()
{
    LaidOutFolder app;
    QVERIFY(app.ok);
    {
        TfrmExcelLoadIn blank;
        blank.show();
        QVERIFY(blank.openWorkbook(app.basicExcel(QStringLiteral("号牌导入模板.xlsx"))));
        QCOMPARE(blank.mappingGrid()->mapping().firstUnmapped(), -1);
        QCOMPARE(shownTexts(), QStringList());
    }
    const QString filled = app.copyOf(QStringLiteral("号牌导入模板.xlsx"));
    // A plain number, so the cell holds the value itself and no shared string is added.
    QVERIFY(addRow(filled, {58}));
    TfrmExcelLoadIn dlg;
    dlg.show();
    QVERIFY(dlg.openWorkbook(filled));
    dlg.cmdImportClick();
    QCOMPARE(shownTexts(),
             QStringList{QStringLiteral("导入数据结束，请在基本信息\\号牌管理中查看！\r导入 1 条，跳过 0 条。")});
    QCOMPARE(rows(QStringLiteral("Select HPCode, UseStu from THP")), S({"58|1"}));
}

// Laying out again writes only the templates that are missing: a template the house edited (or
// replaced by a file of its own) is never touched, and write() refuses an existing file.
void TestImportTemplates::existingFilesAreKept()
{
    // Uses a bare temporary folder because the layout has to run twice on the same one.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString error;
    QVERIFY2(layoutAppFolder(dir.path(), {}, false, &error, writeShippedAppFiles), qPrintable(error));
    const QDir basic(dir.filePath(QStringLiteral("BasicExcel")));
    const QString edited = basic.filePath(QStringLiteral("拍品导入模板.xlsx"));
    const QString removed = basic.filePath(QStringLiteral("号牌导入模板.xlsx"));
    const QString kept = basic.filePath(QStringLiteral("竞买人导入模板.xlsx"));
    {
        QFile f(edited);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // This is not a workbook at all, so any rewriting of the file shows up in the byte
        // comparison.
        f.write("the house's own lot sheet");
    }
    QVERIFY(QFile::remove(removed));
    // Taken before the second layout, to show that an unedited template is not written again
    // either.
    const QByteArray keptBytes = readBytes(kept);

    QVERIFY2(layoutAppFolder(dir.path(), {}, false, &error, writeShippedAppFiles), qPrintable(error));
    QCOMPARE(readBytes(edited), QByteArray("the house's own lot sheet"));
    QCOMPARE(readBytes(kept), keptBytes);
    Sheet::Workbook wb;
    QVERIFY2(wb.load(removed, &error), qPrintable(error));
    // Five again: the removed template is back and nothing extra lies beside it.
    QCOMPARE(basic.entryList(QDir::Files | QDir::Hidden).size(), 5);

    // Any template will do here, since the refusal depends on the target file being there already.
    // The checks after it show that the refused call neither changed that file nor left another.
    QVERIFY(!ImportTemplates::write(edited, ImportTemplates::all().constFirst(), &error));
    QCOMPARE(readBytes(edited), QByteArray("the house's own lot sheet"));
    QCOMPARE(basic.entryList(QDir::Files | QDir::Hidden).size(), 5);
}

QTEST_MAIN(TestImportTemplates)
#include "tst_importtemplates.moc"
