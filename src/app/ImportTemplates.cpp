/*
 * Writes the empty Excel workbooks that clerks fill in for the imports. all() describes each
 * workbook as a sheet name and columns, taking the headings from the import modules themselves so
 * that both sides agree; write() turns one description into a file under a temporary name and
 * renames it when complete. writeMissing() does this for those not yet in the folder, and
 * writeShippedAppFiles() calls it after the display files are written.
 */
#include "app/ImportTemplates.h"

#include "catalogue/LotImport.h"
#include "display/ShippedTemplates.h"
#include "imports/PartyImport.h"
#include "registration/PaddleImport.h"
#include "registration/RegistrationImport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <vector>

namespace ImportTemplates {

namespace {

// Returns false in every case, so a caller can set the message and leave in one statement; `error`
// may be null.
bool fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

Template lots()
{
    Template t{QStringLiteral("拍品导入模板.xlsx"), QStringLiteral("拍品表"), {}};
    for (const MappingRow& r : LotImport::basicMapping().rows) {
        Column c;
        c.title = r.caption;
        const QString& f = r.field;
        // Marks quantity and amounts as numeric: write() then leaves the column without the text
        // format, and columnWidth() starts from 12 instead of 20.
        c.number = f == QLatin1String("Qty") || f == QLatin1String("MoneyStart") || f == QLatin1String("MoneyStep") ||
                   f == QLatin1String("ErnMoney") || f == QLatin1String("MoneyLimit");
        // The import reads "总价" and "万元"; anything else counts as unit price and yuan, so a mistyped
        // 万元 would read the amounts as yuan: the lists keep the clerk to the two values.
        if (f == QLatin1String("PriceStyle"))
            c.choices = QStringList{QStringLiteral("总价"), QStringLiteral("单价")};
        if (f == QLatin1String("MoneyUnit")) {
            c.choices = QStringList{QStringLiteral("万元"), QStringLiteral("元")};
            c.note = QStringLiteral("万元 或 元。起拍价、增价幅度、保证金、保留价都按这里的单位填写。");
        }
        if (f == QLatin1String("ResCode"))
            c.note = QStringLiteral("拍品图片（JPG）放在本文件所在的文件夹或其子文件夹中，文件名以拍品编号开头，"
                                    "如 A01.jpg、A01-2.jpg，导入时自动加为拍品图片。");
        if (f == QLatin1String("ProvID"))
            c.note = QStringLiteral("委托人名称；系统中还没有的委托人导入时自动建立。");
        t.columns << c;
    }
    return t;
}

// No column is marked as a number, so every one gets the text format, and ID card or phone numbers
// keep all their digits and leading zeros.
Template party(const QString& fileName, const PartyImport::Spec& spec)
{
    Template t{fileName, spec.sheet, {}};
    for (const QString& title : spec.columns) {
        Column c;
        c.title = title;
        t.columns << c;
    }
    return t;
}

Template registrations()
{
    Template t{QStringLiteral("报名信息导入模板.xlsx"), RegistrationImport::sheetName(), {}};
    // The hints hang on the exact titles: if RegistrationImport renames a column, it still appears
    // here, but without its note or number format until the matching text below is changed too.
    for (const QString& title : RegistrationImport::columns()) {
        Column c;
        c.title = title;
        if (title == QStringLiteral("报名编号"))
            c.note = QStringLiteral("可以为空：为空时按当月顺序自动编号。");
        else if (title == QStringLiteral("竞买人名称"))
            c.note = QStringLiteral("系统中还没有的竞买人导入时自动建立。");
        else if (title == QStringLiteral("公告号"))
            c.note = QStringLiteral("必须是系统中已经建立的公告/批次的公告号。");
        else if (title == QStringLiteral("缴纳保证金_万"))
            c.number = true;
        else if (title == QStringLiteral("竞价号牌")) {
            c.number = true;
            c.note = QStringLiteral("号牌号码（整数）；号牌库中没有的号牌导入时自动加入。");
        }
        t.columns << c;
    }
    return t;
}

Template paddles()
{
    Template t{QStringLiteral("号牌导入模板.xlsx"), QStringLiteral("号牌"), {}};
    for (const MappingRow& r : PaddleImport::mapping().rows) {
        Column c;
        c.title = r.caption;
        c.number = true;
        c.note = QStringLiteral("每行一个号牌号码（整数）；号牌库中已有的号牌导入时跳过。");
        t.columns << c;
    }
    return t;
}

// Column width in characters: wide enough for an 18-digit ID card number, or for the title.
double columnWidth(const Column& c)
{
    // Starts with 2 characters of margin; characters from U+2E80 on, Chinese among them, count
    // double. "缴纳保证金_万" gives 2 + 6 × 2 + 1 = 15, which exceeds the 12 of a number column.
    double title = 2;
    for (const QChar ch : c.title)
        title += ch.unicode() >= 0x2E80 ? 2 : 1;
    return std::max(c.number ? 12.0 : 20.0, title);
}

} // namespace

QList<Template> all()
{
    return {lots(), party(QStringLiteral("委托人导入模板.xlsx"), PartyImport::consignors()),
            party(QStringLiteral("竞买人导入模板.xlsx"), PartyImport::bidders()), registrations(), paddles()};
}

bool write(const QString& path, const Template& book, QString* error)
{
    const QFileInfo target(path);
    // exists() follows links and is false for a dangling one, so links are asked about separately;
    // the name counts as taken either way.
    if (target.exists() || target.isSymLink())
        return fail(error, QStringLiteral("%1 exists already").arg(path));
    QString tempPath;
    {
        // Reserves a unique name in the target's own folder, so the later rename stays on one file
        // system. Auto-removal is off because the file must outlive this object, and the block
        // ends here so that the handle is closed before the library opens the file.
        QTemporaryFile reserve(path + QStringLiteral(".XXXXXX"));
        reserve.setAutoRemove(false);
        if (!reserve.open())
            return fail(error, QStringLiteral("cannot create a file in %1").arg(target.absolutePath()));
        tempPath = reserve.fileName();
    }

    bool ok = true;
    // Remembers that something failed without returning at once: the workbook still has to go
    // through workbook_close(), which frees it. The column loop stops at its next test of `ok`.
    const auto check = [&ok](lxw_error e) {
        if (e != LXW_NO_ERROR)
            ok = false;
    };
    lxw_workbook* wb = workbook_new(QFile::encodeName(tempPath).constData());
    if (!wb) {
        QFile::remove(tempPath);
        return fail(error, QStringLiteral("cannot write %1").arg(tempPath));
    }
    lxw_worksheet* ws = workbook_add_worksheet(wb, book.sheet.toUtf8().constData());
    lxw_format* heading = workbook_add_format(wb);
    format_set_bold(heading);
    format_set_bg_color(heading, 0xDDEBF7);
    format_set_border(heading, LXW_BORDER_THIN);
    lxw_format* text = workbook_add_format(wb);
    format_set_num_format_index(text, 49); // "@": what is typed stays text
    if (!ws)
        ok = false;
    for (int i = 0; ok && i < book.columns.size(); ++i) {
        const Column& c = book.columns[i];
        const lxw_col_t col = lxw_col_t(i);
        // Excel keeps only 15 significant digits of a number, so an 18-digit ID card number
        // survives only in a text column.
        check(worksheet_set_column(ws, col, col, columnWidth(c), c.number ? nullptr : text));
        check(worksheet_write_string(ws, 0, col, c.title.toUtf8().constData(), heading));
        if (!c.note.isEmpty())
            check(worksheet_write_comment(ws, 0, col, c.note.toUtf8().constData()));
        if (!c.choices.isEmpty()) {
            // The library expects an array of char pointers ended by a null. `values` owns the
            // bytes behind them and must live until the validation call returns.
            std::vector<QByteArray> values;
            std::vector<char*> list;
            for (const QString& v : c.choices)
                values.push_back(v.toUtf8());
            for (QByteArray& v : values)
                list.push_back(v.data());
            list.push_back(nullptr);
            lxw_data_validation dv = {};
            dv.validate = LXW_VALIDATION_TYPE_LIST;
            dv.value_list = list.data();
            // Covers the rows from the second to the sheet's last, leaving the heading out.
            check(worksheet_data_validation_range(ws, 1, col, LXW_ROW_MAX - 1, col, &dv));
        }
    }
    if (ws) {
        worksheet_freeze_panes(ws, 1, 0);
        // Printed (to hand out or to check), all columns fit across a landscape page.
        worksheet_set_landscape(ws);
        // One page wide; the 0 leaves the number of pages downwards open, and the heading row is
        // repeated on each.
        worksheet_fit_to_pages(ws, 1, 0);
        worksheet_repeat_rows(ws, 0, 0);
    }
    // Closing is what writes the file and frees the workbook, so it runs after a failure too, and
    // its own result counts as well.
    const lxw_error closed = workbook_close(wb);
    if (!ok || closed != LXW_NO_ERROR) {
        QFile::remove(tempPath);
        const QString why = closed != LXW_NO_ERROR ? QString::fromUtf8(lxw_strerror(closed)) : QString();
        return fail(error, QStringLiteral("cannot write %1 %2").arg(path, why).trimmed());
    }
    // The reserved name was made private (0600); a shipped workbook is readable by everyone.
    QFile::setPermissions(tempPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                        QFileDevice::ReadOther);
    // rename() refuses an existing target, so a file that appeared meanwhile is kept.
    if (!QFile::rename(tempPath, path)) {
        QFile::remove(tempPath);
        return fail(error, QStringLiteral("cannot rename %1 to %2").arg(tempPath, path));
    }
    return true;
}

// Stops at the first failure. Workbooks written before it stay, and a later call skips them and
// carries on with the rest.
bool writeMissing(const QString& folder, QString* error)
{
    const QDir dir(folder);
    if (!QDir().mkpath(folder))
        return fail(error, QStringLiteral("cannot create %1").arg(folder));
    for (const Template& t : all()) {
        const QFileInfo fi(dir.filePath(t.fileName));
        // A workbook already there, perhaps filled in by a clerk, is never replaced. Without this
        // test write() would refuse it and end the whole run.
        if (fi.exists() || fi.isSymLink())
            continue;
        if (!write(fi.filePath(), t, error))
            return false;
    }
    return true;
}

} // namespace ImportTemplates

bool writeShippedAppFiles(const QString& appDir, const QString& dbFile, QString* error)
{
    // The order matters: when the display files fail, the templates are not attempted and `error`
    // keeps the first reason.
    return writeShippedDisplayFiles(appDir, dbFile, error) &&
           ImportTemplates::writeMissing(QDir(appDir).filePath(QStringLiteral("BasicExcel")), error);
}
