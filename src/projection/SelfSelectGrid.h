#pragma once

#include "projection/SelfSelect.h"

#include <QColor>
#include <QStringList>
#include <QWidget>

// The square grid of free paddles on the self-selection screen: cells in the grid colour with white
// numbers, the current cell in money green with a red number, 2-pixel lines. A click (or a touch)
// on a cell makes it the current one.
class SelfSelectGrid : public QWidget
{
    Q_OBJECT
public:
    explicit SelfSelectGrid(QWidget* parent = nullptr);

    // Lays the paddles out (the current cell goes back to the first) and takes the layout's size.
    void setPaddles(const QStringList& paddles, const SelfSelect::GridLayout& layout);
    void setCellColour(const QColor& colour);

    int side() const { return m_layout.side; }
    const SelfSelect::GridLayout& layout() const { return m_layout; }
    const QStringList& paddles() const { return m_paddles; }
    // The number in a cell; empty for a cell past the last paddle.
    QString text(int row, int column) const;
    QRect cellRect(int row, int column) const;

    int currentRow() const { return m_row; }
    int currentColumn() const { return m_column; }
    void setCurrentCell(int row, int column);
    QString currentText() const { return text(m_row, m_column); }

    QSize sizeHint() const override;

signals:
    void cellClicked(int row, int column);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QStringList m_paddles;
    SelfSelect::GridLayout m_layout;
    QColor m_cellColour;
    int m_row = 0;
    int m_column = 0;
};
