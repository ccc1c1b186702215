/*
 * Paints the paddles as a square of cells and turns presses into a current cell. Paddles are
 * stored as a flat list; row * side + column links a cell to its paddle and its font size, so the
 * list and the layout must belong together. Painting, hit testing and cellRect share one pitch,
 * the cell plus its gap.
 */
#include "projection/SelfSelectGrid.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace {
constexpr int kLine = 2;
const QColor kLineColour(64, 64, 64);
const QColor kMoneyGreen(192, 220, 192);
} // namespace

SelfSelectGrid::SelfSelectGrid(QWidget* parent) : QWidget(parent), m_cellColour(164, 209, 90)
{
    // paintEvent fills the whole exposed area itself, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QFont f = font();
    f.setBold(true);
    setFont(f);
}

void SelfSelectGrid::setPaddles(const QStringList& paddles, const SelfSelect::GridLayout& layout)
{
    m_paddles = paddles;
    m_layout = layout;
    m_row = 0;
    m_column = 0;
    // Each cell has its line on the left and top only; the extra width closes the grid at the
    // right and bottom.
    const int extent = m_layout.extent() + kLine;
    setFixedSize(extent, extent);
    update();
}

void SelfSelectGrid::setCellColour(const QColor& colour)
{
    m_cellColour = colour;
    update();
}

QString SelfSelectGrid::text(int row, int column) const
{
    if (row < 0 || column < 0 || row >= side() || column >= side())
        return {};
    // value() gives an empty string past the end of the list, as in the unused cells of the last
    // rows.
    return m_paddles.value(row * side() + column);
}

QRect SelfSelectGrid::cellRect(int row, int column) const
{
    const int pitch = m_layout.cell + SelfSelect::kCellGap;
    // For a cell of 146 the pitch is 149, so row 1, column 2 starts at x 300, y 151 and is 147
    // wide.
    return QRect(column * pitch + kLine, row * pitch + kLine, pitch - kLine, pitch - kLine);
}

void SelfSelectGrid::setCurrentCell(int row, int column)
{
    if (row < 0 || column < 0 || row >= side() || column >= side())
        return;
    m_row = row;
    m_column = column;
    update();
}

QSize SelfSelectGrid::sizeHint() const
{
    const int extent = m_layout.extent() + kLine;
    return QSize(extent, extent);
}

void SelfSelectGrid::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    // The lines are never drawn as such: they are what the cells leave uncovered of this fill.
    p.fillRect(event->rect(), kLineColour);
    // Only the cells in the exposed part: a scrolled grid of a thousand paddles stays cheap.
    const int pitch = m_layout.cell + SelfSelect::kCellGap;
    const QRect exposed = event->rect();
    const int firstRow = std::max(0, exposed.top() / pitch);
    const int lastRow = std::min(side() - 1, exposed.bottom() / pitch);
    const int firstCol = std::max(0, exposed.left() / pitch);
    const int lastCol = std::min(side() - 1, exposed.right() / pitch);
    QFont f = font();
    int fontSize = -1;
    for (int r = firstRow; r <= lastRow; ++r) {
        for (int c = firstCol; c <= lastCol; ++c) {
            const QRect cell = cellRect(r, c);
            const bool current = r == m_row && c == m_column;
            p.fillRect(cell, current ? kMoneyGreen : m_cellColour);
            const int i = r * side() + c;
            if (i >= m_paddles.size())
                continue;
            const int size = m_layout.fontSizes.value(i, SelfSelect::kMinFontSize);
            // The font is set again only when the size changes, which is rare as paddles of equal
            // length share a size.
            if (size != fontSize) {
                fontSize = size;
                f.setPointSize(size);
                p.setFont(f);
            }
            p.setPen(current ? QColor(Qt::red) : QColor(Qt::white));
            p.drawText(cell, Qt::AlignCenter, m_paddles.at(i));
        }
    }
}

void SelfSelectGrid::mousePressEvent(QMouseEvent* event)
{
    const int pitch = m_layout.cell + SelfSelect::kCellGap;
    const QPoint pos = event->position().toPoint();
    const int row = pos.y() / pitch;
    const int column = pos.x() / pitch;
    // A press on a line counts for the cell to its right or below; on the closing line the
    // division gives side(), which is no cell.
    if (row >= side() || column >= side())
        return;
    // The cell is made current before the signal, so a receiver can already read currentText().
    setCurrentCell(row, column);
    emit cellClicked(row, column);
}
