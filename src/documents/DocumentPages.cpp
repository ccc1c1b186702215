#include "documents/DocumentPages.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace {

// The cells of `table` (each once, spanning cells at their first row and column); empty when a cell
// has a border of its own.
QList<QTextTableCell> cellsOfAPlainGrid(QTextTable* table)
{
    QList<QTextTableCell> cells;
    for (int r = 0; r < table->rows(); ++r)
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            if (cell.row() != r || cell.column() != c)
                continue;
            const QTextFormat f = cell.format();
            for (int p = QTextFormat::TableCellTopBorder; p <= QTextFormat::TableCellRightBorderBrush; ++p)
                if (f.hasProperty(p))
                    return {};
            cells.append(cell);
        }
    return cells;
}

// Qt resolves every edge of a collapsed-border table against the neighbouring cells' edges, several
// cell lookups per edge, both when laying out and when painting: three times the cost of plain cell
// borders, seconds for a statement of a few thousand rows. A collapsed table drawn as the plain grid
// of its own border (no cell with a border of its own) prints the same when each line is given to
// one cell: every cell its right and bottom edge, the first column its left, the first row its top.
// Only tables with heading rows: a page break repeats the heading, which draws the line above the
// rows continued there (without a heading that line would belong to the row left on the page before).
void drawCollapsedGridsPlainly(QTextFrame* frame)
{
    for (QTextFrame* child : frame->childFrames()) {
        drawCollapsedGridsPlainly(child);
        auto* table = qobject_cast<QTextTable*>(child);
        if (!table)
            continue;
        QTextTableFormat format = table->format();
        const qreal width = format.border();
        if (!format.borderCollapse() || width <= 0 || format.headerRowCount() <= 0)
            continue;
        const QList<QTextTableCell> cells = cellsOfAPlainGrid(table);
        if (cells.isEmpty())
            continue;
        const QBrush brush = format.borderBrush().style() == Qt::NoBrush ? QBrush(Qt::black) : format.borderBrush();
        for (QTextTableCell cell : cells) {
            QTextTableCellFormat f = cell.format().toTableCellFormat();
            f.setTopBorder(cell.row() == 0 ? width : 0);
            f.setLeftBorder(cell.column() == 0 ? width : 0);
            f.setBottomBorder(width);
            f.setRightBorder(width);
            f.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
            f.setBorderBrush(brush);
            cell.setFormat(f);
        }
        format.setBorderCollapse(false);
        format.setBorder(0);
        format.setCellSpacing(0);
        table->setFormat(format);
    }
}

} // namespace

DocumentPages::DocumentPages() = default;
DocumentPages::~DocumentPages() = default;

QPageLayout DocumentPages::defaultPageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
}

int DocumentPages::layout(const QTextDocument& source, QPagedPaintDevice* device)
{
    m_pages = 0;
    m_doc.reset();
    if (!device || source.isEmpty())
        return 0;
    // A copy, so that the caller's editor keeps its own layout and can go away meanwhile.
    m_doc.reset(source.clone());
    drawCollapsedGridsPlainly(m_doc->rootFrame());
    // The margins are the page's; the document adds none of its own.
    m_doc->setDocumentMargin(0);
    // Measured with the device's fonts at its resolution; lengths given in screen pixels (pictures,
    // table widths) are scaled to it by the layout.
    m_doc->documentLayout()->setPaintDevice(device);
    m_body = QSizeF(device->width(), device->height());
    m_doc->setPageSize(m_body);
    m_pages = m_doc->pageCount();
    return m_pages;
}

void DocumentPages::drawPage(QPainter* painter, int index) const
{
    if (!m_doc || index < 0 || index >= m_pages)
        return;
    painter->save();
    const QRectF view(0, index * m_body.height(), m_body.width(), m_body.height());
    painter->translate(0, -view.top());
    painter->setClipRect(view);
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.clip = view;
    ctx.palette.setColor(QPalette::Text, Qt::black);
    m_doc->documentLayout()->draw(painter, ctx);
    painter->restore();
}

bool DocumentPages::print(const QTextDocument& source, QPagedPaintDevice* device)
{
    DocumentPages pages;
    if (pages.layout(source, device) == 0)
        return false;
    QPainter painter;
    if (!painter.begin(device))
        return false;
    for (int i = 0; i < pages.pageCount(); ++i) {
        if (i > 0 && !device->newPage())
            return false;
        pages.drawPage(&painter, i);
    }
    return painter.end();
}
