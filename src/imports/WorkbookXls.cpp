// Excel 97-2003 workbooks through FreeXL.
#include "imports/Workbook.h"

#include <freexl.h>

#include <QFile>

namespace Sheet {

namespace {

QString freexlError(int code)
{
    return QStringLiteral("FreeXL 错误 %1").arg(code);
}

// FreeXL gives dates as "yyyy-mm-dd" and date-times as "yyyy-mm-dd hh:mm:ss".
Cell dateFromText(const char* text, bool withTime)
{
    // Parts that the text doesn't supply stay 0, so a plain date gets midnight. "2024-03-05
    // 14:30:00" with withTime gives dateCell(2024, 3, 5, 14, 30, 0).
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    const QByteArray t(text ? text : "");
    if (withTime)
        std::sscanf(t.constData(), "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s);
    else
        std::sscanf(t.constData(), "%d-%d-%d", &y, &mo, &d);
    return dateCell(y, mo, d, h, mi, s);
}

} // namespace

// Copies all worksheets cell by cell into `out`. Sheets are appended as they are finished, so
// after a false the list may hold the earlier ones and should be discarded, as Workbook::load
// does.
bool readXls(const QString& path, QList<RawSheet>& out, QString* error)
{
    const void* handle = nullptr;
    const QByteArray file = QFile::encodeName(path);
    int rc = freexl_open(file.constData(), &handle);
    if (rc != FREEXL_OK) {
        if (error)
            *error = freexlError(rc);
        // A failed open can still have set a handle, which must be closed here because the Closer
        // below doesn't exist yet.
        if (handle)
            freexl_close(handle);
        return false;
    }
    // Closes the workbook on every return from here on, so the error exits below need no close of
    // their own.
    struct Closer
    {
        const void* h;
        ~Closer() { freexl_close(h); }
    } closer{handle};

    unsigned int sheets = 0;
    rc = freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets);
    if (rc != FREEXL_OK) {
        if (error)
            *error = freexlError(rc);
        return false;
    }
    for (unsigned short i = 0; i < sheets; ++i) {
        RawSheet raw;
        const char* name = nullptr;
        // The size and cell calls below carry no sheet number and work on the active worksheet, so
        // the selection has to come first.
        if (freexl_get_worksheet_name(handle, i, &name) != FREEXL_OK ||
            freexl_select_active_worksheet(handle, i) != FREEXL_OK) {
            if (error)
                *error = QStringLiteral("无法读取第%1个工作表").arg(i + 1);
            return false;
        }
        raw.name = QString::fromUtf8(name ? name : "");
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK) {
            if (error)
                *error = QStringLiteral("无法读取工作表 %1 的大小").arg(raw.name);
            return false;
        }
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue v;
                // An unreadable cell is left out and stays a gap in the grid; it doesn't fail the
                // import.
                if (freexl_get_cell_value(handle, r, c, &v) != FREEXL_OK)
                    continue;
                Cell cell;
                switch (v.type) {
                case FREEXL_CELL_INT:
                    cell.kind = Kind::Number;
                    cell.number = v.value.int_value;
                    cell.text = numberText(cell.number);
                    break;
                case FREEXL_CELL_DOUBLE:
                    cell.kind = Kind::Number;
                    cell.number = v.value.double_value;
                    cell.text = numberText(cell.number);
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                    cell.kind = Kind::Text;
                    cell.text = QString::fromUtf8(v.value.text_value ? v.value.text_value : "");
                    break;
                case FREEXL_CELL_DATE:
                    cell = dateFromText(v.value.text_value, false);
                    break;
                case FREEXL_CELL_DATETIME:
                    cell = dateFromText(v.value.text_value, true);
                    break;
                // A time without a day has no date to count from, so it is kept as text and its
                // number stays 0.
                case FREEXL_CELL_TIME:
                    cell.kind = Kind::Text;
                    cell.text = QString::fromUtf8(v.value.text_value ? v.value.text_value : "");
                    break;
                default:
                    // Goes on with the next column, not just out of the switch, so empty and
                    // unhandled cells are never set and don't widen the grid.
                    continue;
                }
                raw.set(int(r), int(c), std::move(cell));
            }
        }
        out.append(std::move(raw));
    }
    return true;
}

} // namespace Sheet
