#pragma once

#include "display/LabelFile.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QRect>
#include <QStringList>

class QPainter;

// Drawing the text labels of a display template. The window draws its page into an off-screen
// image with these; nothing here needs a widget.
namespace LabelPainter {

// A Windows colour value (red in the low byte) and back.
QColor windowsColor(int value);
int windowsColorValue(const QColor& color);

// The point size a label is drawn with at scale k (the template's size ÷ k, whole points, at least 1).
int scaledPointSize(const TDisplayText& label, int k);
// The label's font at scale k. The size is set in pixels as a 96-dpi screen would show the points, so
// the page looks the same on every screen and in every image.
QFont labelFont(const TDisplayText& label, int k);

struct Options
{
    int k = 1;            // 1 full size, 3 small window
    int pageWidth = 1024; // window width, for "HShowCenter"
    int shadowOffset = 2; // 2 at full size, 1 in the small window
};

// Draws one label (type 0; other types are skipped) with a transparent background and, where the
// drawing rules say so, recomputes its Right and Bottom. Returns the rectangle touched (shadow and
// glyph overhang included) so the caller can repaint only that part of the screen.
QRect paintLabel(QPainter& painter, TDisplayText& label, const Options& options);

// The design-mode marks of a selected label: a 1-pixel rectangle and 8 × 8 lime squares on the
// top-left and bottom-right corners. Returns the rectangle touched.
QRect paintSelection(QPainter& painter, const TDisplayText& label);

// The live values some labels show instead of their own text.
struct LiveValues
{
    bool designMode = false;
    QStringList progressLines; // "[<拍卖进度表>]"
    bool countdownActive = false;
    QString countdownCaption;
    QDateTime countdownTarget;
    QDateTime now;
};

// The label's text rules before drawing: the progress table (display modes only), the countdown
// and the clock replace the label's text. Returns false when the label is not drawn at all (a
// countdown label while no countdown runs, outside design mode).
bool applyLiveText(TDisplayText& label, const LiveValues& values);

} // namespace LabelPainter
