/*
 * Carries out the designer's edits on a template's label list. List order is drawing order, so
 * copies and imports go to the end and hit testing starts there. Group operations act on the
 * labels with Selected set and move them by shifting opposite edges together. Operations that take
 * a current index change nothing when it lies outside the list.
 */
#include "projection/LabelLayout.h"

#include <algorithm>
#include <cmath>

namespace LabelLayout {

namespace {
void shift(TDisplayText& l, int dx, int dy)
{
    l.Left += dx;
    l.Right += dx;
    l.Top += dy;
    l.Bottom += dy;
}
} // namespace

TDisplayText newTextLabel(int x, int y)
{
    TDisplayText l;
    l.Left = x;
    l.Top = y;
    l.Right = x + 173;
    l.Bottom = y + 44;
    l.Text = QStringLiteral("文本标签");
    l.FontName = QStringLiteral("宋体");
    l.FontSize = 32;
    // Full red, since the low byte of a Windows colour holds red.
    l.FontColor = 255;
    l.WorWarpWZCount = 10;
    l.Selected = true;
    return l;
}

int labelAt(const QList<TDisplayText>& labels, QPoint pos)
{
    for (int i = int(labels.size()) - 1; i >= 0; --i) {
        const TDisplayText& l = labels[i];
        // Both limits are inclusive: a label from Left 100 to Right 200 is hit from x = 96 to 204.
        if (pos.x() >= l.Left - 4 && pos.x() <= l.Right + 4 && pos.y() >= l.Top - 4 && pos.y() <= l.Bottom + 4)
            return i;
    }
    return -1;
}

int copyLabel(QList<TDisplayText>& labels, int current)
{
    if (current < 0 || current >= labels.size())
        return -1;
    TDisplayText copy = labels[current];
    shift(copy, 20, 20);
    copy.Selected = false;
    labels.append(copy);
    return int(labels.size()) - 1;
}

// Aligning and spreading move whole labels: the width and height stay, so a label centred in its own
// area keeps that area.
void alignLeft(QList<TDisplayText>& labels, int current)
{
    if (current < 0 || current >= labels.size())
        return;
    // The current label only supplies the edge: it need not be selected, and if it is, it shifts
    // by 0.
    const int left = labels[current].Left;
    for (TDisplayText& l : labels)
        if (l.Selected)
            shift(l, left - l.Left, 0);
}

void alignTop(QList<TDisplayText>& labels, int current)
{
    if (current < 0 || current >= labels.size())
        return;
    const int top = labels[current].Top;
    for (TDisplayText& l : labels)
        if (l.Selected)
            shift(l, 0, top - l.Top);
}

void spreadVertically(QList<TDisplayText>& labels)
{
    // Holds indices, so ranking by Top leaves the list itself, and with it the drawing order,
    // unchanged.
    QList<int> picked;
    for (int i = 0; i < labels.size(); ++i)
        if (labels[i].Selected)
            picked.append(i);
    const int n = int(picked.size());
    if (n <= 2)
        return;
    int a = labels[picked.first()].Top;
    int b = labels[picked.first()].Bottom;
    for (int i : picked) {
        a = std::min(a, labels[i].Top);
        b = std::max(b, labels[i].Bottom);
    }
    // Rank by Top; equal Tops keep their drawing order.
    std::stable_sort(picked.begin(), picked.end(), [&](int x, int y) { return labels[x].Top < labels[y].Top; });
    // Divides by n, not n − 1: three labels spanning 100 to 400 give a pitch of 103 and Tops of
    // 100, 203 and 306.
    const double pitch = double(b - a) / n + 3;
    for (int c = 0; c < n; ++c) {
        TDisplayText& l = labels[picked[c]];
        // Each position is rounded from the start a, so rounding errors do not add up from label
        // to label.
        shift(l, 0, a + int(std::lround(pitch * c)) - l.Top);
    }
}

void moveSelected(QList<TDisplayText>& labels, int dx, int dy)
{
    for (TDisplayText& l : labels)
        if (l.Selected)
            shift(l, dx, dy);
}

void setSelectedColor(QList<TDisplayText>& labels, int windowsColor)
{
    for (TDisplayText& l : labels)
        if (l.Selected)
            l.FontColor = windowsColor;
}

void appendLabels(QList<TDisplayText>& labels, const QList<TDisplayText>& imported)
{
    for (TDisplayText l : imported) {
        // Keeps the next group move or recolouring from catching the imported labels along with
        // the current selection.
        l.Selected = false;
        labels.append(l);
    }
}

} // namespace LabelLayout
