/*
 * Measures a print job for one paged device, splits it into pages and paints them. Geometry does
 * the measuring up front in device units, paginate adds up its heights to find the page breaks,
 * and TablePrinter::print walks the pages with the same heights, so the two must move down the
 * page in step. Page layout and resolution have to be set on the device beforehand, because
 * Geometry reads them once, in its constructor.
 */
#include "documents/TablePrinter.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <algorithm>

namespace {

constexpr qreal kScreenDpi = 96.0;
constexpr qreal kMarginMm = 15.0;
constexpr qreal kBodyPt = 9.0;
constexpr qreal kMinBodyPt = 6.5;
constexpr qreal kTitlePt = 14.0;
constexpr qreal kPageNumberPt = 8.0;

// The application's own family first; the Chinese face behind it covers any glyph it lacks, so a
// PDF never shows empty boxes.
QFont printFont(qreal points, bool bold)
{
    QStringList families = QGuiApplication::font().families();
    if (families.isEmpty())
        families.append(QGuiApplication::font().family());
    const QString chinese = QStringLiteral("WenQuanYi Micro Hei");
    if (!families.contains(chinese))
        families.append(chinese);
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

Qt::Alignment horizontalAlignment(int code)
{
    switch (code) {
    case TablePrintJob::AlignCenter:
        return Qt::AlignHCenter;
    case TablePrintJob::AlignRight:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

// Line breaks of a cell inside `width`; a single line separator stands for every kind of newline.
struct WrappedText
{
    // Breaks the text into lines at once and adds up their heights, so `height` is ready after
    // construction. The alignment moves text within a line but not the line breaks, which is why
    // measuring can use left for every cell.
    explicit WrappedText(QString text, const QFont& font, qreal width, Qt::Alignment align, const QPaintDevice* device)
        : layout(normalise(std::move(text)), font, device)
    {
        QTextOption option(align);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.setCacheEnabled(true);
        layout.beginLayout();
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            // A very narrow column can leave no room between its paddings; the width stays at
            // least 1 so that lines can still be laid out.
            line.setLineWidth(std::max<qreal>(width, 1));
            line.setPosition(QPointF(0, height));
            height += line.height();
        }
        layout.endLayout();
    }

    // The order of the replacements matters: "\r\n" goes first so that the pair counts as one
    // break and not two. QTextLayout starts a new line at the line separator character, not at
    // "\n".
    static QString normalise(QString text)
    {
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        text.replace(QLatin1Char('\n'), QChar::LineSeparator);
        return text;
    }

    QTextLayout layout;
    qreal height = 0;
};

// Everything measured for one device: column positions, fonts and the height of every band.
class Geometry
{
public:
    // The steps build on each other: columns and scale give the font size, fonts and padding give
    // minRow, the header is measured with all of these, and maxRow needs the header height before
    // any data row can be capped. The job is held by reference and must outlive this object.
    Geometry(const TablePrintJob& job, const QPagedPaintDevice* device) : m_job(job), m_device(device)
    {
        m_dpi = device->logicalDpiY();
        const QRect paint = device->pageLayout().paintRectPixels(device->logicalDpiX());
        pageWidth = paint.width();
        pageHeight = paint.height();

        // Widths scale to the printable width; the text shrinks with a strongly compressed table
        // (within limits) so that a wide list still reads like the screen.
        columns = job.visibleColumns();
        const int pixels = std::max(1, job.visibleWidth());
        const qreal scale = pageWidth / pixels;
        qreal x = 0;
        for (int c : columns) {
            columnX.append(x);
            columnW.append(job.columnWidth(c) * scale);
            x += columnW.last();
        }
        // The printed size relative to the screen size. A table 1360 pixels wide on paper that
        // holds 680 gives 0.5, so 9 pt would become 4.5 pt and is held at 6.5 pt; a stretched
        // table gives more than 1 and keeps 9 pt.
        const qreal physical = scale * kScreenDpi / m_dpi;
        const qreal bodyPt = std::max(kMinBodyPt, kBodyPt * std::min<qreal>(1.0, physical));
        body = printFont(bodyPt, false);
        bold = printFont(bodyPt, true);
        titleFont = printFont(kTitlePt, true);
        pageNumberFont = printFont(kPageNumberPt, false);

        padX = mm(1.2);
        padY = mm(0.7);
        lineWidth = mm(0.2);
        const qreal lineHeight = QFontMetricsF(body, device).height();
        // At least one line of text with its padding; otherwise the screen's row height, reduced
        // along with a compressed table but not enlarged with a stretched one.
        minRow = std::max(lineHeight + 2 * padY, job.rowHeight * m_dpi / kScreenDpi * std::min<qreal>(1.0, physical));

        titleHeight = job.title.isEmpty()
                          ? 0
                          : WrappedText(job.title, titleFont, pageWidth, Qt::AlignHCenter, device).height + mm(4);
        pageNumberHeight = QFontMetricsF(pageNumberFont, device).height() + mm(2);

        measureHeader();
        headerHeight = 0;
        for (qreal h : headerRowH)
            headerHeight += h;
        // No row may be taller than what a page holds under its headers; longer text is cut short.
        maxRow = std::max(minRow, pageHeight - pageNumberHeight - headerHeight);

        rowH.reserve(job.dataRowCount());
        for (int r = 0; r < job.dataRowCount(); ++r)
            rowH.append(measureRow([&](int c) { return job.dataCell(c, r); }, body));
        footerHeight = job.hasFooter() ? measureRow([&](int c) { return job.footerCell(c); }, bold) : 0;
    }

    qreal mm(qreal millimetres) const { return millimetres * m_dpi / 25.4; }
    bool hasTable() const { return !columns.isEmpty(); }
    qreal bodyBottom() const { return pageHeight - pageNumberHeight; }

    // Height the text needs in a cell of this width, padding included. Empty text gives 0, so an
    // empty cell leaves the row at its minimum.
    qreal textHeight(const QString& text, const QFont& font, qreal cellWidth) const
    {
        if (text.isEmpty())
            return 0;
        return WrappedText(text, font, cellWidth - 2 * padX, Qt::AlignLeft, m_device).height + 2 * padY;
    }

    // Place of a header cell when the header starts at `top`. Both end columns must be printed
    // ones: indexOf gives -1 for a hidden column, which is no valid index into columnX.
    QRectF spanRect(const TablePrintJob::HeaderSpan& span, qreal top) const
    {
        const qsizetype first = columns.indexOf(span.firstColumn);
        const qsizetype last = columns.indexOf(span.lastColumn);
        qreal y = top;
        for (int r = 0; r < span.firstRow; ++r)
            y += headerRowH[r];
        qreal h = 0;
        for (int r = span.firstRow; r <= span.lastRow; ++r)
            h += headerRowH[r];
        return QRectF(columnX[first], y, columnX[last] + columnW[last] - columnX[first], h);
    }

    const TablePrintJob& m_job;
    const QPagedPaintDevice* m_device;
    qreal m_dpi = 72;
    qreal pageWidth = 0;
    qreal pageHeight = 0;
    QList<int> columns; // printed job columns, left to right
    QList<qreal> columnX;
    QList<qreal> columnW;
    QFont body, bold, titleFont, pageNumberFont;
    qreal padX = 0, padY = 0, lineWidth = 0;
    qreal minRow = 0, maxRow = 0;
    qreal titleHeight = 0, pageNumberHeight = 0, headerHeight = 0, footerHeight = 0;
    QList<TablePrintJob::HeaderSpan> spans;
    QList<qreal> headerRowH;
    QList<qreal> rowH;

private:
    // The tallest cell decides the row, between minRow and maxRow. `cellText` gets the job's
    // column number, not the position among the printed columns, so hidden columns do not shift
    // the texts.
    template <typename CellText> qreal measureRow(CellText cellText, const QFont& font) const
    {
        qreal h = minRow;
        for (qsizetype i = 0; i < columns.size(); ++i)
            h = std::max(h, textHeight(cellText(columns[i]), font, columnW[i]));
        return std::min(h, std::max(minRow, maxRow));
    }

    void measureHeader()
    {
        if (!hasTable())
            return;
        spans = m_job.headerSpans();
        headerRowH = QList<qreal>(m_job.headerRowCount(), minRow);
        // One-row cells set their row's height; a cell over several rows then widens its last row
        // when the rows above do not leave it room enough.
        for (int pass = 0; pass < 2; ++pass) {
            for (const TablePrintJob::HeaderSpan& span : std::as_const(spans)) {
                if ((span.firstRow == span.lastRow) != (pass == 0))
                    continue;
                // The rectangle is taken anew for each cell, so it includes what earlier cells
                // added. With two rows of 50 and a two-row cell that needs 130, the last row grows
                // by 30 to 80.
                const QRectF rect = spanRect(span, 0);
                const qreal need = textHeight(span.text, bold, rect.width());
                if (need > rect.height())
                    headerRowH[span.lastRow] += need - rect.height();
            }
        }
    }
};

// Draws a cell's text inside its borders: wrapped, centred vertically, the last line that fits
// elided when the text is longer than the cell.
void drawCellText(QPainter& painter, const Geometry& g, const QRectF& cell, const QString& text, const QFont& font,
                  Qt::Alignment align)
{
    if (text.isEmpty())
        return;
    const QRectF inner = cell.adjusted(g.padX, g.padY, -g.padX, -g.padY);
    WrappedText wrapped(text, font, inner.width(), align, g.m_device);
    const QTextLayout& layout = wrapped.layout;
    int shown = 0;
    qreal used = 0;
    // The first line is shown even when it is too tall; the clip below keeps it inside the cell.
    // The half unit lets a cell measured to fit exactly keep its last line despite rounding.
    while (shown < layout.lineCount() && (shown == 0 || used + layout.lineAt(shown).height() <= inner.height() + 0.5)) {
        used += layout.lineAt(shown).height();
        ++shown;
    }
    const qreal top = inner.top() + std::max<qreal>(0, (inner.height() - used) / 2);
    painter.save();
    painter.setClipRect(cell);
    painter.setFont(font);
    for (int i = 0; i < shown; ++i) {
        const QTextLine line = layout.lineAt(i);
        const bool cut = i == shown - 1 && shown < layout.lineCount();
        if (!cut) {
            line.draw(&painter, QPointF(inner.left(), top));
            continue;
        }
        // The cut line takes all the text from its start on, not just its own words, so that
        // elidedText can put the ellipsis where the width runs out. Separators become spaces
        // because the result is drawn as a single line.
        QString rest = layout.text().mid(line.textStart());
        rest.replace(QChar::LineSeparator, QLatin1Char(' '));
        const QString elided = QFontMetricsF(font, g.m_device).elidedText(rest, Qt::ElideRight, inner.width());
        painter.drawText(QRectF(inner.left(), top + line.y(), inner.width(), line.height()),
                         int(align | Qt::AlignVCenter), elided);
    }
    painter.restore();
}

// Closes the current page when the next row does not fit. Without printed columns the result is
// one page with the title alone, and a job without rows still gives one page with its headers.
QList<TablePage> paginate(const TablePrintJob& job, const Geometry& g)
{
    QList<TablePage> pages;
    const int headerRows = g.hasTable() ? job.headerRowCount() : 0;
    const qreal header = g.hasTable() ? g.headerHeight : 0;
    TablePage page;
    page.title = true;
    page.headerRows = headerRows;
    qreal y = g.titleHeight + header;
    // The first page may be left with no rows: the title takes room there that a row as tall as
    // maxRow needs, so such a row moves to page two. On later pages the first row goes in whatever
    // its height, which keeps the loop from producing empty pages.
    const auto fits = [&](qreal height) {
        // Something always goes on a page; a page with rows on it moves on when the next is too tall.
        return y + height <= g.bodyBottom() || (page.rowCount == 0 && !page.title);
    };
    const auto nextPage = [&](int firstRow) {
        pages.append(page);
        page = TablePage();
        page.headerRows = headerRows;
        page.firstRow = firstRow;
        y = header;
    };
    page.firstRow = 0;
    if (g.hasTable()) {
        for (int r = 0; r < job.dataRowCount(); ++r) {
            if (!fits(g.rowH[r]))
                nextPage(r);
            y += g.rowH[r];
            ++page.rowCount;
        }
        if (job.hasFooter()) {
            // The footer can land on a page of its own; firstRow then equals the data row count
            // and rowCount stays 0, so print draws no data row there.
            if (!fits(g.footerHeight))
                nextPage(job.dataRowCount());
            page.footer = true;
        }
    }
    pages.append(page);
    return pages;
}

} // namespace

TablePrinter::TablePrinter(const TablePrintJob& job) : m_job(job) {}

// A4 is 210 mm wide, 180 mm without the margins, which is about 680.3 pixels at 96 dpi: 680 pixels
// of printed columns stay portrait, 681 turn landscape.
QPageLayout TablePrinter::defaultPageLayout(const TablePrintJob& job)
{
    const QPageSize a4(QPageSize::A4);
    const qreal portraitMm = a4.size(QPageSize::Millimeter).width() - 2 * kMarginMm;
    const qreal portraitPixels = portraitMm / 25.4 * kScreenDpi;
    const auto orientation = job.visibleWidth() > portraitPixels ? QPageLayout::Landscape : QPageLayout::Portrait;
    return QPageLayout(a4, orientation, QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
}

QList<TablePage> TablePrinter::layout(const QPagedPaintDevice* device) const
{
    return paginate(m_job, Geometry(m_job, device));
}

bool TablePrinter::print(QPagedPaintDevice* device) const
{
    const Geometry g(m_job, device);
    const QList<TablePage> pages = paginate(m_job, g);
    QPainter painter;
    if (!painter.begin(device))
        return false;
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(Qt::black);
    pen.setWidthF(g.lineWidth);
    const QColor headerFill(0xEE, 0xEE, 0xEE);

    // Draws one bordered row, for data and footer alike. Pen and brush are set again for each cell
    // because the header leaves its grey fill behind and the text drawing around the table uses
    // another pen.
    const auto drawRowCells = [&](qreal y, qreal height, const auto& cellText, const QFont& font) {
        for (qsizetype i = 0; i < g.columns.size(); ++i) {
            const QRectF cell(g.columnX[i], y, g.columnW[i], height);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(cell);
            const int c = g.columns[i];
            drawCellText(painter, g, cell, cellText(c), font, horizontalAlignment(m_job.columnAlignment(c)));
        }
    };

    for (qsizetype p = 0; p < pages.size(); ++p) {
        const TablePage& page = pages[p];
        if (p > 0)
            device->newPage();
        qreal y = 0;
        if (page.title) {
            painter.setPen(Qt::black);
            // drawCellText takes off padding on all sides, so the rectangle is enlarged by it; the
            // title then wraps at the full page width it was measured with.
            drawCellText(painter, g, QRectF(-g.padX, 0, g.pageWidth + 2 * g.padX, g.titleHeight - g.mm(4) + 2 * g.padY),
                         m_job.title, g.titleFont, Qt::AlignHCenter);
            y = g.titleHeight;
        }
        if (page.headerRows > 0) {
            for (const TablePrintJob::HeaderSpan& span : g.spans) {
                const QRectF cell = g.spanRect(span, y);
                painter.setPen(pen);
                painter.setBrush(headerFill);
                painter.drawRect(cell);
                drawCellText(painter, g, cell, span.text, g.bold, Qt::AlignHCenter);
            }
            y += g.headerHeight;
        }
        for (int r = page.firstRow; r < page.firstRow + page.rowCount; ++r) {
            drawRowCells(
                y, g.rowH[r], [&](int c) { return m_job.dataCell(c, r); }, g.body);
            y += g.rowH[r];
        }
        if (page.footer)
            drawRowCells(
                y, g.footerHeight, [&](int c) { return m_job.footerCell(c); }, g.bold);

        painter.setPen(Qt::black);
        painter.setFont(g.pageNumberFont);
        const QString number = QStringLiteral("第 %1 页 / 共 %2 页").arg(p + 1).arg(pages.size());
        painter.drawText(QRectF(0, g.bodyBottom(), g.pageWidth, g.pageNumberHeight), Qt::AlignHCenter | Qt::AlignBottom,
                         number);
    }
    return painter.end();
}

bool TablePrinter::writePdf(const TablePrintJob& job, const QString& fileName)
{
    QPdfWriter writer(fileName);
    writer.setPageLayout(defaultPageLayout(job));
    writer.setResolution(300);
    writer.setTitle(job.title);
    writer.setCreator(QStringLiteral("Arvellin"));
    return TablePrinter(job).print(&writer);
}
