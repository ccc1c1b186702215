// Irises, circles, diamonds, clocks and diagonal wipes: shapes filled with one picture as a texture, so
// every pixel inside shows that picture at its own place.
#include "projection/TransitionFamilies.h"

#include <QPainter>
#include <QPolygon>

#include <cmath>

using namespace TransitionFamilies;

namespace {

// Fills with `image` laid at the origin and no outline; shapes keep hard edges, so each pixel is
// wholly one picture or the other.
void fillWith(QPainter& p, const QImage& image)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QBrush(image));
}

// A radius that covers a w × h picture from its centre, with a margin for the rasterised edge.
int coverRadius(int w, int h)
{
    return int(std::ceil(std::hypot(w, h) / 2)) + 2;
}

QPoint corner(int variant, int w, int h)
{
    return QPoint(variant % 2 == 0 ? 0 : w, variant < 2 ? 0 : h);
}

void iris(QPainter& p, const Frame& f, int variant)
{
    const QPoint c(f.w / 2, f.h / 2);
    const int R = coverRadius(f.w, f.h);
    const bool closing = variant == 1;
    p.drawImage(0, 0, closing ? f.to : f.from);
    const int r = closing ? lerp(R, 0, f.t) : lerp(0, R, f.t);
    if (r > 0) {
        fillWith(p, closing ? f.from : f.to);
        p.drawEllipse(c, r, r);
    }
}

void circleGrid(QPainter& p, const Frame& f, int grain)
{
    p.drawImage(0, 0, f.from);
    // Half the cell's diagonal and a pixel more covers the cell.
    const int r = lerp(0, int(std::ceil(grain * M_SQRT1_2)) + 1, f.t);
    if (r == 0)
        return;
    fillWith(p, f.to);
    for (int y = 0; y < f.h; y += grain) {
        for (int x = 0; x < f.w; x += grain)
            p.drawEllipse(QPoint(x + grain / 2, y + grain / 2), r, r);
    }
}

void cornerCircle(QPainter& p, const Frame& f, int variant)
{
    p.drawImage(0, 0, f.from);
    // From a corner the circle must cover a picture twice as large from its centre.
    const int r = lerp(0, coverRadius(2 * f.w, 2 * f.h), f.t);
    if (r == 0)
        return;
    fillWith(p, f.to);
    p.drawEllipse(corner(variant, f.w, f.h), r, r);
}

void diamond(QPainter& p, const Frame& f, int variant)
{
    const bool closing = variant == 1;
    p.drawImage(0, 0, closing ? f.to : f.from);
    // Half-diagonals of the picture's own size and more reach past its corners.
    const int a = closing ? lerp(f.w + 2, 0, f.t) : lerp(0, f.w + 2, f.t);
    const int b = closing ? lerp(f.h + 2, 0, f.t) : lerp(0, f.h + 2, f.t);
    if (a == 0 || b == 0)
        return;
    const int cx = f.w / 2;
    const int cy = f.h / 2;
    fillWith(p, closing ? f.from : f.to);
    p.drawPolygon(QPolygon({QPoint(cx - a, cy), QPoint(cx, cy - b), QPoint(cx + a, cy), QPoint(cx, cy + b)}));
}

// Sweeps round the centre, starting at twelve o'clock (Qt counts sixteenths of a degree,
// anticlockwise from three o'clock).
void clock(QPainter& p, const Frame& f, int variant)
{
    p.drawImage(0, 0, f.from);
    const int R = coverRadius(f.w, f.h);
    const QRect box(f.w / 2 - R, f.h / 2 - R, 2 * R, 2 * R);
    constexpr int kTwelve = 90 * 16;
    constexpr int kFull = 360 * 16;
    fillWith(p, f.to);
    switch (variant) {
    case 0:
    case 1: {
        const int span = lerp(0, kFull, f.t);
        if (span > 0)
            p.drawPie(box, kTwelve, variant == 0 ? -span : span);
        break;
    }
    case 2: {
        const int half = lerp(0, kFull / 2, f.t);
        if (half > 0) {
            p.drawPie(box, kTwelve, half);
            p.drawPie(box, kTwelve, -half);
        }
        break;
    }
    default: {
        const int blade = lerp(0, kFull / 4, f.t);
        if (blade > 0) {
            for (int k = 0; k < 4; ++k)
                p.drawPie(box, kTwelve - k * kFull / 4, -blade);
        }
        break;
    }
    }
}

// A triangle from one corner whose long side passes the opposite corner at the end.
void diagonalWipe(QPainter& p, const Frame& f, int variant)
{
    p.drawImage(0, 0, f.from);
    const int a = lerp(0, 2 * f.w + 2, f.t);
    const int b = lerp(0, 2 * f.h + 2, f.t);
    if (a == 0 || b == 0)
        return;
    const QPoint c = corner(variant, f.w, f.h);
    const int sx = c.x() == 0 ? 1 : -1;
    const int sy = c.y() == 0 ? 1 : -1;
    fillWith(p, f.to);
    p.drawPolygon(QPolygon({c, c + QPoint(sx * a, 0), c + QPoint(0, sy * b)}));
}

} // namespace

void TransitionFamilies::drawShape(QPainter& p, const Frame& f, const Spec& s)
{
    switch (s.family) {
    case Family::Iris:
        iris(p, f, s.variant);
        break;
    case Family::CircleGrid:
        circleGrid(p, f, s.grain);
        break;
    case Family::CornerCircle:
        cornerCircle(p, f, s.variant);
        break;
    case Family::Diamond:
        diamond(p, f, s.variant);
        break;
    case Family::Clock:
        clock(p, f, s.variant);
        break;
    default:
        diagonalWipe(p, f, s.variant);
        break;
    }
}
