/*
 * Turns a loaded grid or a plain table into an .xlsx file. Both exporters first copy their source
 * into a neutral Sheet of captions, pixel widths and typed cells, then hand it to exportSheet.
 * That function asks for a path, has writeWorkbook build the file with libxlsxwriter, and opens
 * the result through the shell. Cells get their type before anything is written, so numbers arrive
 * as numbers with a format while codes and labels stay text.
 */
#include "widgets/ExcelExport.h"

#include "common/Clock.h"
#include "platform/Shell.h"
#include "widgets/DataGrid.h"
#include "widgets/Prompt.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QHeaderView>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableWidget>

#include <xlsxwriter.h>

namespace {

const char* const kNoData = "查询过程没有执行，没有数据库可以发送！";

// `kind` decides which members count: `text` for Text, `number` and `format` for Number. tableCell
// leaves the source text in `text` even for a Number, and the writer ignores it there.
struct Cell
{
    enum Kind
    {
        Blank,
        Text,
        Number
    } kind = Blank;
    QString text;
    double number = 0;
    QString format; // Excel number format for Number cells
};

// Index i stands for the same output column in captions, widths and each row, so a column skipped
// in one has to be skipped in the others.
struct Sheet
{
    QStringList captions;
    QList<int> widths; // pixels, 0 for the default
    QList<QList<Cell>> rows;
};

// The name proposed for a title: the title made safe for a file name plus the time, in the user's
// documents folder (the home folder where there is none), not taken yet.
QString proposedPath(const QString& title)
{
    QString base = title.trimmed();
    // Replaces path separators, wildcards, quotes and control characters one for one: "A/B:C"
    // becomes "A_B_C".
    static const QRegularExpression unsafe(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
    base.replace(unsafe, QStringLiteral("_"));
    if (base.isEmpty())
        base = QStringLiteral("导出");
    base.truncate(80); // file names are limited to 255 bytes, three per Chinese character
    base += QLatin1Char('_') + Clock::now().toString(QStringLiteral("yyyyMMddhhmmss"));
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    const QDir dir(folder);
    QString path = dir.filePath(base + QStringLiteral(".xlsx"));
    // Appends _1, _2 and so on until a free name turns up, which covers two exports of the same
    // title within one second.
    for (int n = 1; QFile::exists(path); ++n)
        path = dir.filePath(base + QLatin1Char('_') + QString::number(n) + QStringLiteral(".xlsx"));
    return path;
}

// Writes the title in row 0, the captions in row 1 and the records from row 2 on. Returns false if
// the workbook can't be created, or if a checked write or the final close fails.
bool writeWorkbook(const QString& path, const QString& title, const Sheet& sheet)
{
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook* wb = workbook_new(file.constData());
    if (!wb)
        return false;
    // Kept in a named variable because `props` stores a bare pointer into it; the title cell below
    // uses the same bytes.
    const QByteArray titleUtf8 = title.toUtf8();
    lxw_doc_properties props = {};
    props.title = const_cast<char*>(titleUtf8.constData()); // read only by the library
    workbook_set_properties(wb, &props);
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    if (!ws) {
        // Closing also frees the workbook, so it is needed on this path too.
        workbook_close(wb);
        return false;
    }
    bool ok = true;
    // Errors are sticky: one failed call clears `ok` and nothing sets it again, so the result can
    // be judged once at the end.
    const auto check = [&ok](lxw_error e) {
        if (e != LXW_NO_ERROR)
            ok = false;
    };

    lxw_format* bold = workbook_add_format(wb);
    format_set_bold(bold);
    QHash<QString, lxw_format*> numberFormats;
    // Creates one workbook format per distinct pattern, not one per cell. An empty pattern gives
    // nullptr, the library's default format. The formats belong to the workbook and are freed when
    // it closes, so the hash must not be used after that.
    const auto numberFormat = [&](const QString& pattern) -> lxw_format* {
        if (pattern.isEmpty())
            return nullptr;
        auto it = numberFormats.constFind(pattern);
        if (it != numberFormats.cend())
            return *it;
        lxw_format* f = workbook_add_format(wb);
        format_set_num_format(f, pattern.toUtf8().constData());
        numberFormats.insert(pattern, f);
        return f;
    };

    // A width of 0 or less sets nothing and leaves the spreadsheet's default.
    for (int c = 0; c < sheet.widths.size(); ++c)
        if (sheet.widths[c] > 0)
            check(worksheet_set_column_pixels(ws, lxw_col_t(c), lxw_col_t(c), uint32_t(sheet.widths[c]), nullptr));
    if (!title.isEmpty())
        check(worksheet_write_string(ws, 0, 0, titleUtf8.constData(), bold));
    for (int c = 0; c < sheet.captions.size(); ++c)
        check(worksheet_write_string(ws, 1, lxw_col_t(c), sheet.captions[c].toUtf8().constData(), bold));
    // Stops after the first row with a failed write, as the file will be discarded anyway.
    for (int r = 0; r < sheet.rows.size() && ok; ++r) {
        const QList<Cell>& row = sheet.rows[r];
        for (int c = 0; c < row.size(); ++c) {
            const Cell& cell = row[c];
            // Skips the title and caption rows: record 0 goes to row index 2, which the
            // spreadsheet shows as row 3.
            const lxw_row_t xr = lxw_row_t(r + 2);
            switch (cell.kind) {
            case Cell::Blank:
                break;
            case Cell::Text:
                // An empty text writes no cell at all, the same result as Blank.
                if (!cell.text.isEmpty())
                    check(worksheet_write_string(ws, xr, lxw_col_t(c), cell.text.toUtf8().constData(), nullptr));
                break;
            case Cell::Number:
                check(worksheet_write_number(ws, xr, lxw_col_t(c), cell.number, numberFormat(cell.format)));
                break;
            }
        }
    }
    // The library assembles the file here, so disk errors such as an unwritable folder show up in
    // this result. It runs even when `ok` is already false because it also releases the workbook.
    const lxw_error closed = workbook_close(wb);
    if (!ok || closed != LXW_NO_ERROR) {
        // Leaves no partial workbook behind for the user to open by mistake.
        QFile::remove(path);
        return false;
    }
    return true;
}

// Asks where to save (proposing the name), writes the workbook there and opens it with the desktop's
// program for .xlsx files; only when none takes it is the user told where the file is.
void exportSheet(QWidget* parent, const QString& title, const Sheet& sheet)
{
    const QString path = Prompt::saveFile(parent, QStringLiteral("保存Excel文件"), proposedPath(title),
                                          QStringLiteral("Excel工作簿(*.xlsx)|*.xlsx"), QStringLiteral("xlsx"));
    // An empty path means the user cancelled, so nothing is written or reported.
    if (path.isEmpty())
        return;
    if (!writeWorkbook(path, title, sheet)) {
        Prompt::warning(parent,
                        QStringLiteral("保存文件发生错误，确认目标位置可写入！\r") + QDir::toNativeSeparators(path));
        return;
    }
    if (!ShellOpen(path))
        Prompt::information(parent,
                            QStringLiteral("文件已保存到：\r") + QDir::toNativeSeparators(path) +
                                QStringLiteral("\r系统中没有可以打开Excel文件(.xlsx)的程序，请用表格软件打开它。"));
}

// A table cell holding a plain decimal number goes over as a number keeping its decimals; codes with
// leading zeros ("007") and texts with units ("12.5万") stay text.
bool plainNumber(const QString& text, double* value, QString* format)
{
    // Allows at most 15 integer digits and 10 decimals, so an 18-digit identity number stays text.
    // "1,234", "+5" and "1e5" don't match either.
    static const QRegularExpression re(QStringLiteral("^-?(0|[1-9][0-9]{0,14})(\\.([0-9]{1,10}))?$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return false;
    bool ok = false;
    *value = text.toDouble(&ok);
    // Group 3 holds the digits after the point: "12.50" has two, giving "0.00", so the trailing
    // zero stays visible. "12" has none and gets an empty format.
    const qsizetype decimals = m.capturedLength(3);
    *format = decimals > 0 ? QStringLiteral("0.") + QString(decimals, QLatin1Char('0')) : QString();
    return ok;
}

// A missing item or null display data gives Blank. A value already stored as a number keeps the
// default format; anything else is read as text and tested by plainNumber.
Cell tableCell(const QTableWidgetItem* item)
{
    Cell cell;
    if (!item)
        return cell;
    const QVariant v = item->data(Qt::DisplayRole);
    if (v.isNull())
        return cell;
    if (RowSetModel::isNumber(v)) {
        cell.kind = Cell::Number;
        cell.number = v.toDouble();
        return cell;
    }
    cell.text = v.toString();
    if (plainNumber(cell.text, &cell.number, &cell.format))
        cell.kind = Cell::Number;
    else
        cell.kind = Cell::Text;
    return cell;
}

} // namespace

// Works in two passes. The first copies number-format characters and gathers other text into
// quoted literals, so "0.00元" becomes 0.00"元". The second rewrites the grouping part, so "#,0.00"
// ends as "#,##0.00".
QString ExcelExport::excelNumberFormat(const QString& pattern)
{
    QString out;
    QString literal;
    // Has to run before any format character is added to `out`, or the literal would land behind
    // it.
    const auto flushLiteral = [&] {
        if (!literal.isEmpty()) {
            out += QLatin1Char('"') + literal + QLatin1Char('"');
            literal.clear();
        }
    };
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar ch = pattern[i];
        if (ch == QLatin1Char('"') || ch == QLatin1Char('\'')) {
            const qsizetype end = pattern.indexOf(ch, i + 1);
            // Text between matching quotes joins the pending literal without its quotes. An
            // unclosed quote takes the rest of the pattern, and setting `i` to the size then ends
            // the loop.
            literal += pattern.mid(i + 1, (end < 0 ? pattern.size() : end) - i - 1);
            i = end < 0 ? pattern.size() : end;
            continue;
        }
        // E or e counts as an exponent just when + or - follows, as in "0.00E+00"; otherwise the
        // letter is literal text.
        if (QStringLiteral("0#.,;%").contains(ch) ||
            ((ch == QLatin1Char('E') || ch == QLatin1Char('e')) && i + 1 < pattern.size() &&
             (pattern[i + 1] == QLatin1Char('+') || pattern[i + 1] == QLatin1Char('-')))) {
            flushLiteral();
            out += ch;
            // Copies the sign together with the letter and steps past it, so the loop doesn't
            // handle it twice.
            if (ch == QLatin1Char('E') || ch == QLatin1Char('e'))
                out += pattern[++i];
            continue;
        }
        if (ch == QLatin1Char('-') || ch == QLatin1Char(' ')) {
            flushLiteral();
            out += ch;
            continue;
        }
        literal += ch;
    }
    // Text at the end of the pattern has no format character after it to trigger a flush: "0条"
    // needs this call to give 0"条".
    flushLiteral();
    // "#,0" groups thousands in the program's patterns; Excel spells it "#,##0".
    static const QRegularExpression grouping(QStringLiteral("[#0]*,[#0,]*"));
    QString result;
    qsizetype last = 0;
    for (auto it = grouping.globalMatch(out); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        result += out.mid(last, m.capturedStart() - last);
        const QString run = m.captured();
        // A run with at most one zero takes the standard form, while more zeros are a minimum
        // digit count to keep: "#,0" becomes "#,##0", but "0,000" stays as it is.
        result += run.count(QLatin1Char('0')) <= 1 ? QStringLiteral("#,##0") : run;
        last = m.capturedEnd();
    }
    result += out.mid(last);
    return result;
}

// Exports the visible columns in the order the grid reports them, with every row of the model. A
// null grid or one that isn't loaded gives a message and no file.
void ExportGridToExcel(QWidget* parent, const QString& title, const DataGrid* grid)
{
    if (!grid || !grid->isLoaded()) {
        Prompt::information(parent, QString::fromUtf8(kNoData));
        return;
    }
    const RowSetModel* model = grid->model();
    const QList<int> columns = grid->visibleColumns();
    Sheet sheet;
    QStringList formats;
    for (int c : columns) {
        sheet.captions << model->headerData(c, Qt::Horizontal, RowSetModel::CaptionRole).toString();
        sheet.widths << grid->columnWidth(c);
        // Converted once per column here and reused for each of its cells below.
        formats << ExcelExport::excelNumberFormat(model->column(c).format);
    }
    const int n = model->rowCount();
    sheet.rows.reserve(n);
    for (int r = 0; r < n; ++r) {
        QList<Cell> row;
        row.reserve(columns.size());
        for (int i = 0; i < columns.size(); ++i) {
            // `c` is the model's column and `i` the position in the sheet. They differ once a
            // column is hidden: with columns 0 and 2 visible, i = 1 means c = 2, and `formats`
            // goes by `i`.
            const int c = columns[i];
            Cell cell;
            double d = 0;
            // A null in a pick-list column isn't skipped, because the list may have a text for it;
            // such a cell goes through the branches below.
            if (model->value(r, c).isNull() && model->column(c).pickList.isEmpty()) {
                // nothing: an empty field stays an empty cell
            } else if (model->numberValue(r, c, &d)) {
                cell.kind = Cell::Number;
                cell.number = d;
                cell.format = formats[i];
            } else {
                cell.kind = Cell::Text;
                cell.text = model->displayText(r, c);
            }
            row.append(std::move(cell));
        }
        sheet.rows.append(std::move(row));
    }
    exportSheet(parent, title, sheet);
}

// Takes each column of the table, hidden ones included, and lets tableCell decide cell by cell
// what is a number.
void ExportStringGridToExcel(QWidget* parent, const QString& title, const QTableWidget* grid)
{
    if (!grid) {
        Prompt::information(parent, QString::fromUtf8(kNoData));
        return;
    }
    Sheet sheet;
    const int columns = grid->columnCount();
    // With its header hidden the table carries its captions in row 0, as a fixed row would.
    const bool captionsInRow0 = grid->horizontalHeader()->isHidden();
    for (int c = 0; c < columns; ++c) {
        sheet.widths << grid->columnWidth(c);
        if (captionsInRow0) {
            // With no rows or no item the caption is empty but still added, so captions stay lined
            // up with widths.
            const QTableWidgetItem* item = grid->rowCount() > 0 ? grid->item(0, c) : nullptr;
            sheet.captions << (item ? item->text() : QString());
        } else {
            const QTableWidgetItem* item = grid->horizontalHeaderItem(c);
            sheet.captions << (item ? item->text() : QString());
        }
    }
    // Starts at row 1 when row 0 supplied the captions, or they would appear a second time as a
    // record.
    for (int r = captionsInRow0 ? 1 : 0; r < grid->rowCount(); ++r) {
        QList<Cell> row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row.append(tableCell(grid->item(r, c)));
        sheet.rows.append(std::move(row));
    }
    exportSheet(parent, title, sheet);
}
