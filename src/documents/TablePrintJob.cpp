/*
 * Holds the contents of a table to be printed: header rows, data rows, a footer, and a width and
 * alignment for each column. setColumnCount brings the stored rows to a common length, so setters
 * can index directly once they have checked the range, while getters answer a bad index with an
 * empty text or a default. Captions are split at '|' into the header grid, and headerSpans joins
 * equal neighbours of that grid into rectangles. The column count has to be set before cells,
 * widths and captions, because what lies outside it is dropped; fromTextGrid follows that order.
 */
#include "documents/TablePrintJob.h"

#include <QHash>

#include <algorithm>

namespace {
constexpr int kDefaultWidth = 64;

void resizeRow(QStringList& row, int columns)
{
    while (row.size() < columns)
        row.append(QString());
    if (row.size() > columns)
        row.resize(columns);
}
} // namespace

// Out-of-range indexes are ignored, the way a printing control drops what it has no cell for.

void TablePrintJob::setColumnCount(int count)
{
    count = std::max(0, count);
    // The old count is taken before the lists change, so the defaults go to added columns and
    // existing ones keep their settings.
    const int old = columnCount();
    m_widths.resize(count);
    m_alignments.resize(count);
    for (int c = old; c < count; ++c) {
        m_widths[c] = kDefaultWidth;
        m_alignments[c] = AlignLeft;
    }
    for (QStringList& row : m_headers)
        resizeRow(row, count);
    for (QStringList& row : m_rows)
        resizeRow(row, count);
    resizeRow(m_footer, count);
}

void TablePrintJob::setColumnWidth(int column, int pixels)
{
    // A width of 0 hides the column: visibleColumns leaves it out while its texts stay stored.
    // Negative widths become 0 and so hide it too.
    if (hasColumn(column))
        m_widths[column] = std::max(0, pixels);
}

int TablePrintJob::columnWidth(int column) const
{
    return hasColumn(column) ? m_widths[column] : 0;
}

void TablePrintJob::setColumnAlignment(int column, int code)
{
    // An unknown code is stored as left alignment.
    if (hasColumn(column))
        m_alignments[column] = (code == AlignCenter || code == AlignRight) ? code : AlignLeft;
}

int TablePrintJob::columnAlignment(int column) const
{
    return hasColumn(column) ? m_alignments[column] : AlignLeft;
}

QList<int> TablePrintJob::visibleColumns() const
{
    QList<int> out;
    for (int c = 0; c < columnCount(); ++c)
        if (m_widths[c] > 0)
            out.append(c);
    return out;
}

int TablePrintJob::visibleWidth() const
{
    int sum = 0;
    // Hidden columns have width 0, so adding up all widths gives the visible ones.
    for (int w : m_widths)
        sum += w;
    return sum;
}

void TablePrintJob::setHeaderRowCount(int count)
{
    // There is always at least one header row. Lowering the count discards the rows beyond it;
    // raising it stores nothing until setHeaderCell needs the row.
    m_headerRows = std::max(1, count);
    if (m_headers.size() > m_headerRows)
        m_headers.resize(m_headerRows);
}

void TablePrintJob::setHeaderCell(int column, int row, const QString& text)
{
    if (!hasColumn(column) || row < 0 || row >= m_headerRows)
        return;
    // Rows are created up to the one asked for. Those skipped over stay empty lists, which
    // headerCell reads as empty texts.
    while (m_headers.size() <= row)
        m_headers.append(QStringList());
    resizeRow(m_headers[row], columnCount());
    m_headers[row][column] = text;
}

QString TablePrintJob::headerCell(int column, int row) const
{
    return row >= 0 && row < m_headers.size() ? cellOf(m_headers[row], column) : QString();
}

void TablePrintJob::setCaptions(const QStringList& captions)
{
    // The caption with the most parts sets the number of header rows for all columns.
    const int rows = headerRowCountFor(captions);
    setHeaderRowCount(rows);
    for (int c = 0; c < captions.size(); ++c) {
        const QStringList parts = splitCaption(captions[c], rows);
        for (int r = 0; r < rows; ++r)
            setHeaderCell(c, r, parts[r]);
    }
}

void TablePrintJob::setDataRowCount(int count)
{
    count = std::max(0, count);
    const int old = dataRowCount();
    m_rows.resize(count);
    for (int r = old; r < count; ++r)
        resizeRow(m_rows[r], columnCount());
}

void TablePrintJob::setDataCell(int column, int row, const QString& text)
{
    if (hasColumn(column) && row >= 0 && row < dataRowCount())
        m_rows[row][column] = text;
}

QString TablePrintJob::dataCell(int column, int row) const
{
    return row >= 0 && row < m_rows.size() ? cellOf(m_rows[row], column) : QString();
}

void TablePrintJob::setFooterShown(bool shown)
{
    m_footerShown = shown;
}

void TablePrintJob::setFooterCell(int column, const QString& text)
{
    if (!hasColumn(column))
        return;
    // Writing a cell also turns the footer on, even after setFooterShown(false).
    m_footer[column] = text;
    m_footerShown = true;
}

QString TablePrintJob::footerCell(int column) const
{
    return cellOf(m_footer, column);
}

QString TablePrintJob::cellOf(const QStringList& row, int column)
{
    return column >= 0 && column < row.size() ? row[column] : QString();
}

QList<TablePrintJob::HeaderSpan> TablePrintJob::headerSpans() const
{
    const QList<int> columns = visibleColumns();
    const int rows = m_headerRows;

    // A column's own caption is the run of equal texts at the bottom; the rows above it are groups.
    QHash<int, int> ownFrom;
    // Finds the row where each column's own caption starts. The texts "A", "B", "B" give row 1,
    // with "A" as a group above; the same text in all rows gives 0, so that column joins no group.
    for (int c : columns) {
        int r = rows - 1;
        while (r > 0 && headerCell(c, r - 1) == headerCell(c, rows - 1))
            --r;
        ownFrom.insert(c, r);
    }
    // Two columns share a group in a row if both have their own caption further down and their
    // texts agree from the top row to this one. "Sales|Q1" and "Sales|Q2" join in row 0 and stay
    // apart in row 1.
    const auto sameGroup = [&](int a, int b, int row) {
        if (row >= ownFrom.value(a) || row >= ownFrom.value(b))
            return false;
        for (int r = 0; r <= row; ++r)
            if (headerCell(a, r) != headerCell(b, r))
                return false;
        return true;
    };

    QList<HeaderSpan> spans;
    QHash<QPair<int, int>, qsizetype> openAbove; // (first, last column) -> span ending on the row above
    for (int r = 0; r < rows; ++r) {
        QHash<QPair<int, int>, qsizetype> openHere;
        for (qsizetype i = 0; i < columns.size();) {
            qsizetype j = i;
            while (j + 1 < columns.size() && sameGroup(columns[j], columns[j + 1], r))
                ++j;
            // The key holds real column numbers, so a span over columns 0 and 2 may enclose a
            // hidden column 1.
            const QPair<int, int> key(columns[i], columns[j]);
            const QString text = headerCell(columns[i], r);
            const auto above = openAbove.constFind(key);
            // A span grows downwards when the row above had one over the same columns with the
            // same text. Spans are remembered by index because appending to the list can move its
            // elements.
            if (above != openAbove.cend() && spans[*above].text == text) {
                spans[*above].lastRow = r;
                openHere.insert(key, *above);
            } else {
                spans.append({columns[i], columns[j], r, r, text});
                openHere.insert(key, spans.size() - 1);
            }
            i = j + 1;
        }
        openAbove = openHere;
    }
    return spans;
}

int TablePrintJob::headerRowCountFor(const QStringList& captions)
{
    int rows = 1;
    for (const QString& caption : captions)
        rows = std::max(rows, int(caption.count(QLatin1Char('|'))) + 1);
    return rows;
}

QStringList TablePrintJob::splitCaption(const QString& caption, int rows)
{
    // A short caption repeats its last part: "A|B" over three rows gives "A", "B", "B", which
    // headerSpans shows as a tall "B" under "A". Splitting an empty caption still yields one part,
    // so the index below is valid.
    QStringList parts = caption.split(QLatin1Char('|'));
    QStringList out;
    for (int r = 0; r < rows; ++r)
        out.append(parts[std::min<qsizetype>(r, parts.size() - 1)]);
    return out;
}

TablePrintJob TablePrintJob::fromTextGrid(const QString& title, const QList<QStringList>& cells,
                                          const QList<int>& widths, const QList<int>& alignments, int rowHeight)
{
    TablePrintJob job;
    job.title = title;
    job.rowHeight = rowHeight > 0 ? rowHeight : 16;
    // The widest of the width list, the alignment list and the rows decides, so no cell is cut
    // off.
    int columns = int(std::max(widths.size(), alignments.size()));
    for (const QStringList& row : cells)
        columns = std::max(columns, int(row.size()));
    job.setColumnCount(columns);
    for (int c = 0; c < columns; ++c) {
        job.setColumnWidth(c, c < widths.size() ? widths[c] : kDefaultWidth);
        job.setColumnAlignment(c, c < alignments.size() ? alignments[c] : AlignLeft);
    }
    QStringList captions;
    // The first grid row supplies the captions, with empty ones where it is shorter than the
    // table.
    for (int c = 0; c < columns; ++c)
        captions.append(cells.isEmpty() ? QString() : cellOf(cells.first(), c));
    job.setCaptions(captions);
    job.setDataRowCount(int(std::max<qsizetype>(0, cells.size() - 1)));
    // Grid row 1 becomes data row 0, and short rows are filled with empty texts.
    for (int r = 1; r < cells.size(); ++r)
        for (int c = 0; c < columns; ++c)
            job.setDataCell(c, r - 1, cellOf(cells[r], c));
    return job;
}
