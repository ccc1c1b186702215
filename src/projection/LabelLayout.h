#pragma once

#include "display/LabelFile.h"

#include <QList>
#include <QPoint>
#include <QRect>

// Designer operations on a template's label list. `current` is the index of the current label (-1 when
// none).
namespace LabelLayout {

// The label added by "添加文字" at (x, y), already selected (the designer deselects the previous one).
TDisplayText newTextLabel(int x, int y);
// Topmost label (last in drawing order) whose rectangle widened by 4 pixels holds `pos`; -1 when none.
int labelAt(const QList<TDisplayText>& labels, QPoint pos);

// "复制选定项": a copy of the current label 20 pixels right and down, unselected, appended; returns its
// index, -1 when there is no current label.
int copyLabel(QList<TDisplayText>& labels, int current);
// "左对齐" / "顶对齐": every selected label takes the current label's Left / Top. Labels move whole (Right /
// Bottom follow), here and in spreadVertically and moveSelected.
void alignLeft(QList<TDisplayText>& labels, int current);
void alignTop(QList<TDisplayText>& labels, int current);
// "垂直方向间距等分": n > 2 selected labels spread between the smallest Top and the largest Bottom; the
// label of rank c by Top gets a + round(((b − a) ÷ n + 3) × c). Two or fewer: nothing.
void spreadVertically(QList<TDisplayText>& labels);
// Ctrl+arrow: every selected label moves by (dx, dy).
void moveSelected(QList<TDisplayText>& labels, int dx, int dy);
// "统一文本色".
void setSelectedColor(QList<TDisplayText>& labels, int windowsColor);
// "从其它模板导入": the labels of another template appended, positions kept, unselected.
void appendLabels(QList<TDisplayText>& labels, const QList<TDisplayText>& imported);

// "复位图象显示区到初始状态".
inline constexpr QRect kDefaultPictureArea{88, 208, 313, 441};

} // namespace LabelLayout
