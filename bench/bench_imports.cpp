// The lot import of 10,000 rows with three indicators each from .xlsx (the reader, then LotImport::run
// with its checks, consignor lookups, savepoints and batched commits), next to the two bare halves
// of the same work in the same run: liborcus reading the workbook into its own document model, and
// prepared INSERTs of the same lot and indicator rows in one transaction. Goal: ≤ 3 × their sum.

#include "catalogue/LotImport.h"
#include "common/AppPaths.h"
#include "data/DbBuilder.h"
#include "data/TDM.h"
#include "imports/Workbook.h"

#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/document.hpp>
#include <orcus/spreadsheet/factory.hpp>
#include <xlsxwriter.h>

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// importOnce() treats any other number of imported rows as a failure.
constexpr int kRows = 10000;
constexpr int kRuns = 3;

// The position here is the sheet column. bareInsert() reads cells by these positions, while the
// import matches columns by heading. The last three must be spelled like the property names that
// freshDatabase() stores.
const char* const kHead[] = {"拍品编号", "拍品名称", "委托人", "竞价方式", "竞价单位", "拍品数量", "拍品单位",
                             "起拍价",   "增价幅度", "保证金", "保留价",   "面积",     "用途",     "评估日期"};

// libxlsxwriter assembles the file in workbook_close(), which also frees the workbook with its
// sheet and format, so the result of that call decides success.
bool writeWorkbook(const QString& path)
{
    lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet* ws = workbook_add_worksheet(wb, "拍品表");
    lxw_format* date = workbook_add_format(wb);
    // An .xlsx date is a plain number; the cell format is what marks it as a date for a reader.
    format_set_num_format(date, "yyyy-mm-dd");
    for (int c = 0; c < 14; ++c)
        worksheet_write_string(ws, 0, lxw_col_t(c), kHead[c], nullptr);
    // Row 0 holds the headings, so data starts at 1. Row 1, for example, gets code L1, 委托单位1, 总价,
    // 万元, quantity 2 and a starting price of 12.5.
    for (int r = 1; r <= kRows; ++r) {
        const QByteArray code = "L" + QByteArray::number(r);
        const QByteArray name = QStringLiteral("拍品%1号").arg(r).toUtf8();
        // Only 20 different consignors occur, so each name comes up 500 times in the 10,000 rows.
        const QByteArray prov = QStringLiteral("委托单位%1").arg(r % 20).toUtf8();
        worksheet_write_string(ws, r, 0, code.constData(), nullptr);
        worksheet_write_string(ws, r, 1, name.constData(), nullptr);
        worksheet_write_string(ws, r, 2, prov.constData(), nullptr);
        worksheet_write_string(ws, r, 3, r % 3 ? "总价" : "单价", nullptr);
        worksheet_write_string(ws, r, 4, r % 2 ? "万元" : "元", nullptr);
        worksheet_write_number(ws, r, 5, 1 + r % 7, nullptr);
        worksheet_write_string(ws, r, 6, "件", nullptr);
        // Odd rows are in 万元 and even rows in 元, so the amounts here and in the next three columns
        // switch scale along with the unit in column 4.
        worksheet_write_number(ws, r, 7, r % 2 ? 12.5 : 58000, nullptr);
        worksheet_write_number(ws, r, 8, r % 2 ? 0.5 : 1000, nullptr);
        worksheet_write_number(ws, r, 9, r % 2 ? 2 : 10000, nullptr);
        worksheet_write_number(ws, r, 10, r % 2 ? 15 : 60000, nullptr);
        worksheet_write_number(ws, r, 11, 0.25 * r, nullptr);
        worksheet_write_string(ws, r, 12, r % 2 ? "收藏" : "装饰", nullptr);
        // Serial day numbers from 45000 to 45364, so the dates repeat after 365 rows.
        worksheet_write_number(ws, r, 13, 45000 + r % 365, date);
    }
    return workbook_close(wb) == LXW_NO_ERROR;
}

// A fresh database with the announcement and an indicator template of type 5 for the three columns.
bool freshDatabase(const QString& dir, int n)
{
    // The previous database is closed before the next one is opened. Callers pass a new n each
    // time, which gives each database a file of its own.
    TDM::close();
    const QString file = dir + QStringLiteral("/db%1.dat").arg(n);
    if (!buildFreshDatabase(file) || !TDM::openFile(file))
        return false;
    QSqlQuery q(Db::connection());
    // The fixed IDs are relied on elsewhere: importOnce() and bareInsert() use announcement 1, the
    // detail rows below point at template 1, and type 5 is the one passed to indicatorMapping().
    bool ok = q.exec(QStringLiteral("Insert into TPubMain (ID, PubCode) values (1, 'P1')")) &&
              q.exec(QStringLiteral("Insert into TExdPara (ID, UseForType, Title) values (1, 5, '古玩')"));
    int sort = 0;
    // Adds the three properties with SortIdx 1, 2 and 3. Once ok is false, the && skips the
    // remaining inserts.
    for (const char* p : {"面积", "用途", "评估日期"})
        ok = ok && q.exec(QStringLiteral("Insert into TExdParaDetail (MainID, SortIdx, PropertyName, PropertyType) "
                                         "values (1, %1, '%2', 0)")
                              .arg(++sort)
                              .arg(QString::fromUtf8(p)));
    return ok;
}

// Returns milliseconds, or -1 on failure. It needs a database fresh from freshDatabase(). The
// timed span covers reading the workbook, mapping the columns and the import itself.
double importOnce(const QString& xlsx)
{
    QElapsedTimer t;
    t.start();
    Sheet::Workbook wb;
    if (!wb.load(xlsx))
        return -1;
    // A reference into wb, which therefore has to outlive every use of table.
    const Sheet::Table& table = *wb.sheet(0);
    ColumnMapping basic = LotImport::basicMapping();
    basic.autoMap(table.columns);
    ColumnMapping paras;
    LotImport::indicatorMapping(5, paras);
    paras.autoMap(table.columns);
    LotImport::Options o;
    o.pubId = 1;
    o.jjModelId = o.cjModelId = o.lpModelId = 1;
    const Import::Outcome out = LotImport::run(table, basic, paras, o);
    const double ms = t.nsecsElapsed() / 1e6;
    // A partial import would look faster than it is, so it counts as a failure and not as a time.
    if (out.imported != kRows) {
        std::fprintf(stderr, "import: %d rows (%s)\n", out.imported, qPrintable(out.error));
        return -1;
    }
    return ms;
}

// Times filling liborcus's own document model, with nothing copied out of it.
double bareRead(const QString& xlsx)
{
    QElapsedTimer t;
    t.start();
    // The largest sheet the .xlsx format allows, in rows and columns.
    orcus::spreadsheet::range_size_t size{1048576, 16384};
    orcus::spreadsheet::document doc(size);
    // The factory works on doc and the reader on the factory. Declared in this order, they are
    // destroyed in reverse, so none outlives what it uses.
    orcus::spreadsheet::import_factory factory(doc);
    orcus::orcus_xlsx app(&factory);
    app.read_file(QFile::encodeName(xlsx).toStdString());
    return t.nsecsElapsed() / 1e6;
}

// The same rows, already in memory, inserted with two prepared statements in one transaction.
double bareInsert(const Sheet::Table& table)
{
    QSqlDatabase db = Db::connection();
    QElapsedTimer t;
    t.start();
    db.transaction();
    QSqlQuery lot(db), para(db);
    // The eleven placeholders are filled by position, so the addBindValue() calls below must keep
    // this column order. The consignor is the constant 1: sheet column 2 is not read and no lookup
    // takes place.
    lot.prepare(QStringLiteral(
        "Insert into TRes (PubID, PMSort, JJModelID, CJModelID, LPModelID, ResType, ResCode, ResName, ProvID, "
        "PriceStyle, MoneyUnit, Qty, Unit, MoneyStart, MoneyStep, ErnMoney, MoneyLimit) "
        "values (1, ?, 1, 1, 1, 5, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?)"));
    para.prepare(QStringLiteral("Insert into TResPara (ResID, ParaName, ParaType, ParaValue, FormatStr) "
                                "values (?, ?, ?, ?, ?)"));
    for (int r = 0; r < table.rowCount(); ++r) {
        lot.addBindValue(r + 1);
        lot.addBindValue(table.text(r, 0));
        lot.addBindValue(table.text(r, 1));
        // Stored as codes: 总价 and 万元 become 0, any other text becomes 1.
        lot.addBindValue(table.text(r, 3) == QStringLiteral("总价") ? 0 : 1);
        lot.addBindValue(table.text(r, 4) == QStringLiteral("万元") ? 0 : 1);
        lot.addBindValue(table.cell(r, 5).number);
        lot.addBindValue(table.text(r, 6));
        // Sheet columns 7 to 10 supply MoneyStart, MoneyStep, ErnMoney and MoneyLimit, in that
        // order.
        for (int c = 7; c <= 10; ++c)
            lot.addBindValue(table.cell(r, c).number);
        if (!lot.exec())
            return -1;
        // Ties the three indicator rows to the lot just inserted, so it has to be read before the
        // next lot goes in.
        const QVariant id = lot.lastInsertId();
        for (int c = 11; c <= 13; ++c) {
            para.addBindValue(id);
            para.addBindValue(table.columns[c]);
            para.addBindValue(QStringLiteral("文本"));
            para.addBindValue(table.text(r, c));
            para.addBindValue(QString());
            if (!para.exec())
                return -1;
        }
    }
    // The commit comes before the clock is read, so the cost of writing the transaction out is
    // counted.
    db.commit();
    return t.nsecsElapsed() / 1e6;
}

// The smallest value. The list must not be empty. Since failures are recorded as -1, a single
// failed run becomes the result, and main() relies on that to detect it.
double best(QList<double> v)
{
    return *std::min_element(v.begin(), v.end());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    Arv::setAppDir(dir.path());
    const QString xlsx = dir.filePath(QStringLiteral("lots.xlsx"));
    if (!writeWorkbook(xlsx)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(xlsx));
        return 1;
    }
    Sheet::Workbook wb;
    wb.load(xlsx);
    // Copied out once before any timing, so bareInsert() measures the inserts without the reading.
    const Sheet::Table table = *wb.sheet(0);

    QList<double> imports, reads, inserts;
    int n = 0;
    // Each round builds two databases, one for the import and one for the bare inserts, so neither
    // meets rows left by the other or by an earlier round. The first round uses db1.dat and
    // db2.dat, the second db3.dat and db4.dat.
    for (int run = 0; run < kRuns; ++run) {
        if (!freshDatabase(dir.path(), ++n))
            return 1;
        imports << importOnce(xlsx);
        reads << bareRead(xlsx);
        if (!freshDatabase(dir.path(), ++n))
            return 1;
        inserts << bareInsert(table);
    }
    TDM::close();
    // Catches the -1 of any failed run before it can distort the sum or the ratio.
    if (std::min({best(imports), best(reads), best(inserts)}) < 0)
        return 1;
    const double sum = best(reads) + best(inserts);
    std::printf("lot import, %d rows x 3 indicators from .xlsx (best of %d runs)\n", kRows, kRuns);
    std::printf("  import (reader + LotImport::run):      %8.1f ms\n", best(imports));
    std::printf("  bare read (liborcus document model):   %8.1f ms\n", best(reads));
    std::printf("  bare insert (prepared, 1 transaction): %8.1f ms\n", best(inserts));
    std::printf("  ratio import / (read + insert) = %.2f (goal <= 3)\n", best(imports) / sum);
    return 0;
}
