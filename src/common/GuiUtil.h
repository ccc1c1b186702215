#pragma once

#include <QColor>
#include <QRect>

class QFont;
class QString;

// The same rectangle with left <= right and top <= bottom.
QRect NormalizeRect(const QRect& rect);

// Windows colour values (templates and settings store them): red in the low byte, then green, then
// blue. System colours (0xFF0000nn) map to the standard Windows palette; "none" (0x1FFFFFFF) and
// "default" (0x20000000) give an invalid QColor.
QColor colorFromWin(int bgr);
// The colour's Windows value; an invalid colour gives "none" (0x1FFFFFFF).
int winFromColor(const QColor& color);

// Keeps the title bars of every open window in step with the application display name (the house's
// title): the window system adds that name to a window's title only when the title is set, so
// without this open windows keep the old name until they are opened again. Installs once.
void FollowDisplayNameInTitles();

// The side n of the smallest n × n grid that holds `count` cells (at least 1): the paddle grids.
int SquareGridSide(int count);

// The largest point size (200 down to 8, never below 8) at which `text` in `font`'s family and
// styles fits an s × s square.
int GetFontSize(const QFont& font, const QString& text, int s);
