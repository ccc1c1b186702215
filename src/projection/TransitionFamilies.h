#pragma once

// The effect families behind TransitionRenderer; only Transitions*.cpp include this.

#include <QImage>

class QPainter;
class TransitionRenderer;

namespace TransitionFamilies {

enum class Family
{
    Wipe,
    Slide,
    Push,
    Uncover,
    Blinds,
    Comb,
    Checker,
    GrowSquares,
    Dissolve,
    Rows,
    Columns,
    CrossFade,
    FadeBlack,
    Zoom,
    Stretch,
    Iris,
    CircleGrid,
    CornerCircle,
    Diamond,
    Clock,
    DiagonalWipe,
    DiagonalStripes,
};

// One effect: its family, the variant within it (direction, shape) and the grain in pixels where
// the family has one.
struct Spec
{
    Family family;
    int variant;
    int grain;
};

// What a frame is drawn from: both pictures (same size, RGB32) and the progress 0…1.
struct Frame
{
    const QImage& from;
    const QImage& to;
    qreal t;
    int w;
    int h;
};

// a at t = 0, b at t = 1 exactly, rounded in between.
inline int lerp(int a, int b, qreal t)
{
    return a + qRound((b - a) * t);
}

// Copies the part of `image` inside `r` (clipped to the picture) to the same place.
void reveal(QPainter& p, const QImage& image, const QRect& r);

// Families drawn with the painter on a target that is not yet painted.
void drawMotion(QPainter& p, const Frame& f, const Spec& s);  // wipes, slides, pushes, uncovers, zooms
void drawPattern(QPainter& p, const Frame& f, const Spec& s); // blinds, combs, checkers, squares, fades
void drawShape(QPainter& p, const Frame& f, const Spec& s);   // irises, circles, diamonds, clocks, diagonal wipes

// Dissolves and diagonal stripes choose each pixel from one picture or the other, copied straight
// into the target's lines: thousands of tiny pieces per frame cost a painter call each otherwise.
bool isLineFamily(Family family);
void drawByLines(QImage& target, const Frame& f, const Spec& s, TransitionRenderer& renderer);

} // namespace TransitionFamilies
