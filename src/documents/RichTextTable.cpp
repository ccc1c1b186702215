/*
 * Carries out table commands on a QTextTable found through a text cursor. Most commands first call
 * selectedCells, which turns the selection into a rectangle of grid positions that cuts through no
 * merged cell, and then edit the table by those positions. Adding or removing columns is followed
 * by fitColumnWidths, unless the whole table goes. Commands made of several edits hold an
 * EditBlock for their duration. Positions and spans are read before the edit that would change
 * them, and the order of the steps in splitting and unmerging depends on that.
 */
#include "documents/RichTextTable.h"

#include <QTextCursor>
#include <QTextTable>

#include <algorithm>

namespace {

// One undo step for everything a command does.
class EditBlock
{
public:
    // The block is opened and closed through its own copy of the cursor, so the caller's cursor
    // need not outlive it. Leaving the scope closes it, early returns included.
    explicit EditBlock(const QTextCursor& cursor) : m_cursor(cursor) { m_cursor.beginEditBlock(); }
    ~EditBlock() { m_cursor.endEditBlock(); }
    // A copied guard would call endEditBlock twice for one beginEditBlock.
    EditBlock(const EditBlock&) = delete;
    EditBlock& operator=(const EditBlock&) = delete;

private:
    QTextCursor m_cursor;
};

// Plain grid coordinates that do not follow the table when rows or columns are inserted, so
// whoever stores them must order the edits accordingly.
struct CellPos
{
    int row;
    int column;
};

// The top-left corners of the distinct cells of the range.
QList<CellPos> distinctCells(QTextTable* table, const RichTable::CellRange& range)
{
    QList<CellPos> out;
    for (int r = range.firstRow; r < range.firstRow + range.numRows; ++r) {
        for (int c = range.firstColumn; c < range.firstColumn + range.numColumns; ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            // cellAt gives the same cell for each grid position a merged cell covers, while row()
            // and column() name its top-left corner. A 2 by 2 merged cell is met four times and
            // added once.
            if (cell.row() == r && cell.column() == c)
                out.append({r, c});
        }
    }
    return out;
}

// A selection's rectangle can cut through a merged cell; it always takes the whole cell.
void growOverMergedCells(QTextTable* table, RichTable::CellRange& range)
{
    // One pass can miss cells. Take row 0, columns 1 to 2, where the cell at (0, 2) also covers
    // row 1 and the cell at (1, 0) covers columns 0 to 1. The first pass grows the range down to
    // row 1 and then left to column 0, but (0, 0) was already passed by, so another pass must look
    // at it. The loop ends because the range can only grow and the table is finite.
    bool grown = true;
    while (grown) {
        grown = false;
        for (int r = range.firstRow; r < range.firstRow + range.numRows; ++r) {
            for (int c = range.firstColumn; c < range.firstColumn + range.numColumns; ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                const int top = std::min(range.firstRow, cell.row());
                const int left = std::min(range.firstColumn, cell.column());
                const int bottom = std::max(range.firstRow + range.numRows, cell.row() + cell.rowSpan());
                const int right = std::max(range.firstColumn + range.numColumns, cell.column() + cell.columnSpan());
                if (top != range.firstRow || left != range.firstColumn || bottom != range.firstRow + range.numRows ||
                    right != range.firstColumn + range.numColumns) {
                    range = {top, bottom - top, left, right - left};
                    grown = true;
                }
            }
        }
    }
}

// Column widths are shares of the page width adding up to 100 %: equal for a new table, and
// scaled again whenever columns come or go, so the table keeps the page width. Qt copies the
// neighbour's share for a new column and drops the share of a removed one.
void fitColumnWidths(QTextTable* table)
{
    QTextTableFormat format = table->format();
    QList<QTextLength> widths = format.columnWidthConstraints();
    const int columns = table->columns();
    double total = 0;
    // The shares can be scaled only if there is one for each column and all are percentages;
    // otherwise the columns are made equal.
    bool percentages = widths.size() == columns;
    for (const QTextLength& w : std::as_const(widths)) {
        percentages = percentages && w.type() == QTextLength::PercentageLength;
        total += w.rawValue();
    }
    // Scaling divides by the sum, so a sum of zero also falls back to equal shares. For example
    // 50, 50, 25, 25 adds up to 150 and becomes about 33.3, 33.3, 16.7, 16.7.
    if (!percentages || total <= 0) {
        widths = QList<QTextLength>(columns, QTextLength(QTextLength::PercentageLength, 100.0 / columns));
    } else {
        for (QTextLength& w : widths)
            w = QTextLength(QTextLength::PercentageLength, w.rawValue() * 100.0 / total);
    }
    format.setColumnWidthConstraints(widths);
    table->setFormat(format);
}

// New rows go in front of row `at`, so the index just after a range puts them directly below it.
// When that index is past the last row, they are appended.
void addRows(QTextTable* table, int at, int count)
{
    if (at >= table->rows())
        table->appendRows(count);
    else
        table->insertRows(at, count);
}

void addColumns(QTextTable* table, int at, int count)
{
    if (at >= table->columns())
        table->appendColumns(count);
    else
        table->insertColumns(at, count);
    fitColumnWidths(table);
}

// Shares `total` out as evenly as whole numbers allow, the larger pieces first: 7 in 3 parts gives
// 3, 2, 2. The pieces always add up to `total`.
int pieceSize(int total, int parts, int index)
{
    return total / parts + (index < total % parts ? 1 : 0);
}

// The cell at (row, column) becomes `parts` cells side by side.
void splitIntoColumns(QTextTable* table, int row, int column, int parts)
{
    const QTextTableCell cell = table->cellAt(row, column);
    // Both spans are read before any column is added, since the steps below work from the cell's
    // old extent.
    const int rowSpan = cell.rowSpan();
    const int colSpan = cell.columnSpan();
    if (colSpan < parts) {
        const int added = parts - colSpan;
        const int at = column + colSpan;
        addColumns(table, at, added);
        // In the other rows the cell that ended where the columns went in grows over them.
        for (int r = 0; r < table->rows(); ++r) {
            // In the rows of the split cell itself the new columns become its parts and must stay
            // separate.
            if (r >= row && r < row + rowSpan)
                continue;
            const QTextTableCell left = table->cellAt(r, at - 1);
            // The row test handles a cell that is several rows tall once, at its top row. A cell
            // that reaches across the new columns already ends beyond `at` and is left alone.
            if (left.row() == r && left.column() + left.columnSpan() == at)
                table->mergeCells(r, left.column(), left.rowSpan(), left.columnSpan() + added);
        }
    }
    // A cell of 5 columns split in 2 keeps its 5 columns and gets pieces of 3 and 2. A cell of 1
    // column split in 3 has gained two columns and gets three pieces of 1.
    const int width = std::max(colSpan, parts);
    // Down to single columns first, so that the loop can group them anew. The row span is kept on
    // the first piece only.
    if (colSpan > 1)
        table->splitCell(row, column, rowSpan, 1);
    int c = column;
    for (int i = 0; i < parts; ++i) {
        const int w = pieceSize(width, parts, i);
        // The first piece still has its full height, so it needs a merge only when it is wider
        // than one column. The later pieces start as single cells and must also be merged
        // downwards when the original was several rows tall.
        if (w > 1 || (i > 0 && rowSpan > 1))
            table->mergeCells(row, c, rowSpan, w);
        c += w;
    }
}

// The cell at (row, column) becomes `parts` cells one above the other.
void splitIntoRows(QTextTable* table, int row, int column, int parts)
{
    const QTextTableCell cell = table->cellAt(row, column);
    const int rowSpan = cell.rowSpan();
    const int colSpan = cell.columnSpan();
    // The same scheme as splitIntoColumns with rows and columns exchanged. Splitting a one-row
    // cell in 2 adds a row below it, and cells of other columns that ended at that edge grow by
    // one row. Column widths are not affected, so nothing is rescaled.
    if (rowSpan < parts) {
        const int added = parts - rowSpan;
        const int at = row + rowSpan;
        addRows(table, at, added);
        for (int c = 0; c < table->columns(); ++c) {
            if (c >= column && c < column + colSpan)
                continue;
            // The column test makes a cell that is several columns wide grow once, at its left
            // column.
            const QTextTableCell above = table->cellAt(at - 1, c);
            if (above.column() == c && above.row() + above.rowSpan() == at)
                table->mergeCells(above.row(), c, above.rowSpan() + added, above.columnSpan());
        }
    }
    const int height = std::max(rowSpan, parts);
    if (rowSpan > 1)
        table->splitCell(row, column, 1, colSpan);
    int r = row;
    for (int i = 0; i < parts; ++i) {
        const int h = pieceSize(height, parts, i);
        // The top piece kept its column span, while the lower ones are single cells that must be
        // merged across the original width.
        if (h > 1 || (i > 0 && colSpan > 1))
            table->mergeCells(r, column, h, colSpan);
        r += h;
    }
}

} // namespace

namespace RichTable {

// `range` may be null when just the table is wanted, and it is left untouched when the result is
// nullptr.
QTextTable* selectedCells(const QTextCursor& cursor, CellRange* range)
{
    QTextTable* table = cursor.currentTable();
    if (!table)
        return nullptr;
    CellRange r;
    // True when the selection reaches over several cells. Text selected inside one cell takes the
    // other branch and counts as that cell.
    if (cursor.hasComplexSelection()) {
        cursor.selectedTableCells(&r.firstRow, &r.numRows, &r.firstColumn, &r.numColumns);
    } else {
        const QTextTableCell cell = table->cellAt(cursor);
        if (!cell.isValid())
            return nullptr;
        r = {cell.row(), cell.rowSpan(), cell.column(), cell.columnSpan()};
    }
    growOverMergedCells(table, r);
    if (range)
        *range = r;
    return table;
}

QTextTable* insertTable(QTextCursor& cursor, int rows, int columns)
{
    QTextTableFormat format;
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Inset);
    format.setBorderBrush(QColor(Qt::black));
    format.setBackground(QColor(Qt::white));
    format.setCellPadding(0);
    format.setCellSpacing(0);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    // Margins written out, as a table read back from HTML has them; the stored text then does not
    // change on its first save after loading.
    format.setTopMargin(0);
    format.setBottomMargin(0);
    format.setLeftMargin(0);
    format.setRightMargin(0);
    format.setColumnWidthConstraints(
        QList<QTextLength>(columns, QTextLength(QTextLength::PercentageLength, 100.0 / columns)));
    // Drops the selection without deleting its text, so the table goes in at the cursor position.
    cursor.clearSelection();
    return cursor.insertTable(rows, columns, format);
}

bool applyPropertiesLook(const QTextCursor& cursor)
{
    QTextTable* table = cursor.currentTable();
    if (!table)
        return false;
    // Starting from the present format keeps what is not set here, such as the column widths,
    // background and margins.
    QTextTableFormat format = table->format();
    format.setBorder(2);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Outset);
    format.setBorderBrush(QColor(Qt::red));
    format.setCellPadding(3);
    format.setCellSpacing(0);
    table->setFormat(format);
    return true;
}

bool insertRowAbove(const QTextCursor& cursor)
{
    CellRange r;
    QTextTable* table = selectedCells(cursor, &r);
    if (!table)
        return false;
    table->insertRows(r.firstRow, 1);
    return true;
}

bool insertRowBelow(const QTextCursor& cursor)
{
    CellRange r;
    QTextTable* table = selectedCells(cursor, &r);
    if (!table)
        return false;
    addRows(table, r.firstRow + r.numRows, 1);
    return true;
}

bool insertColumnLeft(const QTextCursor& cursor)
{
    CellRange r;
    QTextTable* table = selectedCells(cursor, &r);
    if (!table)
        return false;
    // The insertion and the new widths are two edits, which must be undone together.
    EditBlock block(cursor);
    table->insertColumns(r.firstColumn, 1);
    fitColumnWidths(table);
    return true;
}

bool insertColumnRight(const QTextCursor& cursor)
{
    CellRange r;
    QTextTable* table = selectedCells(cursor, &r);
    if (!table)
        return false;
    EditBlock block(cursor);
    addColumns(table, r.firstColumn + r.numColumns, 1);
    return true;
}

bool deleteRows(const QTextCursor& cursor)
{
    CellRange r;
    QTextTable* table = selectedCells(cursor, &r);
    if (!table)
        return false;
    // Removing every row takes the table itself away.
    if (r.numRows >= table->rows())
        table->removeRows(0, table->rows());
    else
        table->removeRows(r.firstRow, r.numRows);
    return true;
}

bool deleteColumns(const QTextCursor& cursor)
{
    CellRange r;
    QTextTable* table = selectedCells(cursor, &r);
    if (!table)
        return false;
    // Once all columns are removed the table is gone, so this case returns before fitColumnWidths
    // could touch it.
    if (r.numColumns >= table->columns()) {
        table->removeColumns(0, table->columns());
        return true;
    }
    EditBlock block(cursor);
    table->removeColumns(r.firstColumn, r.numColumns);
    fitColumnWidths(table);
    return true;
}

bool mergeCells(const QTextCursor& cursor)
{
    CellRange r;
    QTextTable* table = selectedCells(cursor, &r);
    // A single cell, even a merged one, leaves nothing to merge.
    if (!table || distinctCells(table, r).size() < 2)
        return false;
    EditBlock block(cursor);
    table->mergeCells(r.firstRow, r.firstColumn, r.numRows, r.numColumns);
    // Qt's mergeCells reports no result, so success is read from the spans the corner cell has
    // afterwards.
    const QTextTableCell merged = table->cellAt(r.firstRow, r.firstColumn);
    return merged.rowSpan() == r.numRows && merged.columnSpan() == r.numColumns;
}

bool splitCells(const QTextCursor& cursor, Qt::Orientation orientation, int parts)
{
    CellRange r;
    QTextTable* table = selectedCells(cursor, &r);
    if (!table || parts < 2)
        return false;
    QList<CellPos> cells = distinctCells(table, r);
    // From the last column (or row) backwards: what is added lies after the cell being split, so
    // the corners of the cells still to do stay where they are.
    std::sort(cells.begin(), cells.end(), [orientation](const CellPos& a, const CellPos& b) {
        // With cells at columns 0 and 1 split in 2, column 1 goes first and adds a column at 2;
        // column 0 is still at 0 when its turn comes.
        return orientation == Qt::Vertical ? a.column > b.column : a.row > b.row;
    });
    EditBlock block(cursor);
    // Selected cells of the same column share the added columns. Splitting the first widens the
    // second to the same span, so when the second is split in turn it finds enough columns and
    // adds none.
    for (const CellPos& cell : std::as_const(cells)) {
        if (orientation == Qt::Vertical)
            splitIntoColumns(table, cell.row, cell.column, parts);
        else
            splitIntoRows(table, cell.row, cell.column, parts);
    }
    return true;
}

bool unmergeCells(const QTextCursor& cursor, bool rows, bool columns)
{
    CellRange r;
    QTextTable* table = selectedCells(cursor, &r);
    if (!table || (!rows && !columns))
        return false;
    EditBlock block(cursor);
    bool changed = false;
    // The list is complete before the first split, and its positions stay valid because unmerging
    // adds or removes no rows or columns.
    for (const CellPos& pos : distinctCells(table, r)) {
        // A cell handle reads its spans live; keep the ones from before the split.
        const QTextTableCell cell = table->cellAt(pos.row, pos.column);
        const int oldRowSpan = cell.rowSpan();
        const int oldColSpan = cell.columnSpan();
        const int rowSpan = rows ? 1 : oldRowSpan;
        const int colSpan = columns ? 1 : oldColSpan;
        if (rowSpan == oldRowSpan && colSpan == oldColSpan)
            continue;
        // Qt frees every other covered cell; the span that stays is given back to them.
        table->splitCell(pos.row, pos.column, rowSpan, colSpan);
        // Taking the row span off a cell of 2 rows and 3 columns leaves the top row merged and
        // three single cells below, which are joined here into a second 1 by 3 cell. With both
        // spans taken off, neither loop runs and six single cells remain.
        if (colSpan > 1) {
            for (int r = pos.row + 1; r < pos.row + oldRowSpan; ++r)
                table->mergeCells(r, pos.column, 1, colSpan);
        }
        if (rowSpan > 1) {
            for (int c = pos.column + 1; c < pos.column + oldColSpan; ++c)
                table->mergeCells(pos.row, c, rowSpan, 1);
        }
        changed = true;
    }
    // False when no selected cell had a span to take off, although the cursor was in a table.
    return changed;
}

} // namespace RichTable
