#pragma once

#include <QString>

class DataGrid;
class QTableWidget;
class QWidget;

// Sends a list to the spreadsheet program: asks where to save a new .xlsx (proposing the title and
// the time as its name, in the documents folder), writes it (row 1 the title, row 2 the captions,
// then one row per record) and opens it through the shell with the desktop's program for .xlsx.
// Failures, and a file that nothing could open, are shown through Prompt.
void ExportGridToExcel(QWidget* parent, const QString& title, const DataGrid* grid);
// The same for a plain table: the caption row is the table's header (or, with the header hidden,
// its row 0), then every row and every column.
void ExportStringGridToExcel(QWidget* parent, const QString& title, const QTableWidget* grid);

namespace ExcelExport {

// A FormatFloat pattern as an Excel number format ("#,0" -> "#,##0", literal text quoted).
QString excelNumberFormat(const QString& pattern);

} // namespace ExcelExport
