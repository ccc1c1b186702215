#pragma once

#include <Qt>

class QTextCursor;
class QTextTable;

// Table commands of the document editor, on the cells a cursor selects: a rectangle of cells when
// the selection spans cells, otherwise the cell holding the caret. Each command is one undo step
// and returns false when the cursor is not in a table or the command does not apply.
namespace RichTable {

struct CellRange
{
    int firstRow = 0;
    int numRows = 0;
    int firstColumn = 0;
    int numColumns = 0;
};

// The table at the cursor and the rows and columns its selection covers (merged cells included
// whole); nullptr outside a table.
QTextTable* selectedCells(const QTextCursor& cursor, CellRange* range);

// A table of rows × columns at the cursor: white, lowered outer border, raised cell borders of
// width 1, no cell padding and no spacing.
QTextTable* insertTable(QTextCursor& cursor, int rows = 10, int columns = 6);
// The fixed look of "表格属性": raised outer border, lowered cell borders, red, width 2, padding 3,
// no spacing.
bool applyPropertiesLook(const QTextCursor& cursor);

bool insertRowAbove(const QTextCursor& cursor);
bool insertRowBelow(const QTextCursor& cursor);
bool insertColumnLeft(const QTextCursor& cursor);
bool insertColumnRight(const QTextCursor& cursor);
// Deletes the selected rows / columns; the whole table when they are all of them.
bool deleteRows(const QTextCursor& cursor);
bool deleteColumns(const QTextCursor& cursor);

bool mergeCells(const QTextCursor& cursor);
// Splits every selected cell into `parts` cells side by side (Qt::Vertical: divided by vertical
// lines, so into columns) or one above the other (Qt::Horizontal: into rows). Columns or rows are
// added where a cell does not span enough of them; the other cells of those columns or rows are
// widened over them. Fewer than two parts does nothing.
bool splitCells(const QTextCursor& cursor, Qt::Orientation orientation, int parts);
// Takes the row span, the column span or both off every selected merged cell.
bool unmergeCells(const QTextCursor& cursor, bool rows, bool columns);

} // namespace RichTable
