#pragma once

#include "documents/TablePrintJob.h"

#include <QList>
#include <QPageLayout>

class QPagedPaintDevice;

// What one printed page holds, top to bottom.
struct TablePage
{
    bool title = false;  // the title above the table (first page only)
    int headerRows = 0;  // header rows at the top of the table (all of them on every page)
    int firstRow = 0;    // first data row on the page
    int rowCount = 0;    // data rows on the page
    bool footer = false; // the footer row after the last data row
    bool operator==(const TablePage&) const = default;
};

// Prints a TablePrintJob on any paged device (a PDF writer, a printer, the print preview): the
// column widths are scaled to the printable width, text wraps inside its cell and the row grows,
// headers repeat on every page and the bottom of each page carries "第 n 页 / 共 m 页".
// Layout follows the device's own page layout, so a page set up in a print dialog is respected.
class TablePrinter
{
public:
    explicit TablePrinter(const TablePrintJob& job);

    // A4 with 15 mm margins; landscape when the printed columns are wider than a portrait page
    // (their pixel widths read at 96 dpi).
    static QPageLayout defaultPageLayout(const TablePrintJob& job);

    // Page breaks for the device's current page layout and resolution.
    QList<TablePage> layout(const QPagedPaintDevice* device) const;
    // Draws every page; false when the device could not be painted on.
    bool print(QPagedPaintDevice* device) const;

    // Writes the job to a PDF file with the default page layout.
    static bool writePdf(const TablePrintJob& job, const QString& fileName);

private:
    TablePrintJob m_job; // a copy: the lists inside are shared, not duplicated
};
