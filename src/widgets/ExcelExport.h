#pragma once

#include <QString>

#include <functional>

class DataGrid;
class QTableWidget;
class QWidget;

// Sends a list to the spreadsheet program: writes a new .xlsx into the temp folder (row 1 the title,
// row 2 the captions, then one row per record) and opens it with the desktop's default program.
// Failures are shown through Prompt.
void ExportGridToExcel(QWidget* parent, const QString& title, const DataGrid* grid);
// The same for a plain table: the caption row is the table's header (or, with the header hidden,
// its row 0), then every row and every column.
void ExportStringGridToExcel(QWidget* parent, const QString& title, const QTableWidget* grid);

namespace ExcelExport {

// Opens a written workbook; returns false when nothing could open it. Tests replace it so that no
// program starts; an empty function restores the default (QDesktopServices).
using OpenHook = std::function<bool(const QString& path)>;
void setOpenHook(OpenHook hook);

// A FormatFloat pattern as an Excel number format ("#,0" -> "#,##0", literal text quoted).
QString excelNumberFormat(const QString& pattern);

} // namespace ExcelExport
