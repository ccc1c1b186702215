// Wipes, slides, pushes, uncovers, zooms and stretches: whole rectangles of the pictures, moved or
// scaled.
#include "projection/TransitionFamilies.h"

#include <QPainter>

using namespace TransitionFamilies;

namespace {

// The way the moving picture travels, in the order of the effect names.
const QPoint kDirs[8] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};

void drawScaled(QPainter& p, const QImage& image, const QRect& r)
{
    if (!r.isEmpty())
        p.drawImage(r, image);
}

void wipe(QPainter& p, const Frame& f, int variant)
{
    const int W = f.w;
    const int H = f.h;
    const int a = lerp(0, W, f.t);
    const int b = lerp(0, H, f.t);
    if (variant == 9) {
        // Box in: the old picture shrinks to the centre, cut, over the new one.
        p.drawImage(0, 0, f.to);
        const int ia = lerp(W, 0, f.t);
        const int ib = lerp(H, 0, f.t);
        reveal(p, f.from, QRect((W - ia) / 2, (H - ib) / 2, ia, ib));
        return;
    }
    p.drawImage(0, 0, f.from);
    switch (variant) {
    case 0:
        reveal(p, f.to, QRect(0, 0, a, H));
        break;
    case 1:
        reveal(p, f.to, QRect(W - a, 0, a, H));
        break;
    case 2:
        reveal(p, f.to, QRect(0, 0, W, b));
        break;
    case 3:
        reveal(p, f.to, QRect(0, H - b, W, b));
        break;
    case 4:
        reveal(p, f.to, QRect((W - a) / 2, 0, a, H));
        break;
    case 5: {
        // Both halves close in; each covers its rounded-up half at the end.
        const int half = lerp(0, (W + 1) / 2, f.t);
        reveal(p, f.to, QRect(0, 0, half, H));
        reveal(p, f.to, QRect(W - half, 0, half, H));
        break;
    }
    case 6:
        reveal(p, f.to, QRect(0, (H - b) / 2, W, b));
        break;
    case 7: {
        const int half = lerp(0, (H + 1) / 2, f.t);
        reveal(p, f.to, QRect(0, 0, W, half));
        reveal(p, f.to, QRect(0, H - half, W, half));
        break;
    }
    case 8:
        reveal(p, f.to, QRect((W - a) / 2, (H - b) / 2, a, b));
        break;
    case 10:
        reveal(p, f.to, QRect(0, 0, a, b));
        break;
    case 11:
        reveal(p, f.to, QRect(W - a, 0, a, b));
        break;
    case 12:
        reveal(p, f.to, QRect(0, H - b, a, b));
        break;
    default:
        reveal(p, f.to, QRect(W - a, H - b, a, b));
        break;
    }
}

// The new picture slides in over the old one, arriving from the side opposite its travel.
void slide(QPainter& p, const Frame& f, QPoint d)
{
    p.drawImage(0, 0, f.from);
    p.drawImage(lerp(-d.x() * f.w, 0, f.t), lerp(-d.y() * f.h, 0, f.t), f.to);
}

// The new picture pushes the old one out; the two stay edge to edge.
void push(QPainter& p, const Frame& f, QPoint d)
{
    const int x = lerp(0, d.x() * f.w, f.t);
    const int y = lerp(0, d.y() * f.h, f.t);
    p.drawImage(x, y, f.from);
    p.drawImage(x - d.x() * f.w, y - d.y() * f.h, f.to);
}

// The old picture slides away and uncovers the new one, which stays still.
void uncover(QPainter& p, const Frame& f, QPoint d)
{
    p.drawImage(0, 0, f.to);
    p.drawImage(lerp(0, d.x() * f.w, f.t), lerp(0, d.y() * f.h, f.t), f.from);
}

void zoom(QPainter& p, const Frame& f, int variant)
{
    const int W = f.w;
    const int H = f.h;
    if (variant == 1) {
        // Zoom out: the whole old picture shrinks into the centre.
        p.drawImage(0, 0, f.to);
        const int a = lerp(W, 0, f.t);
        const int b = lerp(H, 0, f.t);
        drawScaled(p, f.from, QRect((W - a) / 2, (H - b) / 2, a, b));
        return;
    }
    p.drawImage(0, 0, f.from);
    const int a = lerp(0, W, f.t);
    const int b = lerp(0, H, f.t);
    QRect r;
    switch (variant) {
    case 0:
        r = QRect((W - a) / 2, (H - b) / 2, a, b);
        break;
    case 2:
        r = QRect(0, 0, a, b);
        break;
    case 3:
        r = QRect(W - a, 0, a, b);
        break;
    case 4:
        r = QRect(0, H - b, a, b);
        break;
    default:
        r = QRect(W - a, H - b, a, b);
        break;
    }
    drawScaled(p, f.to, r);
}

// The whole new picture squeezed into a growing band.
void stretch(QPainter& p, const Frame& f, int variant)
{
    const int W = f.w;
    const int H = f.h;
    const int a = lerp(0, W, f.t);
    const int b = lerp(0, H, f.t);
    p.drawImage(0, 0, f.from);
    switch (variant) {
    case 0:
        drawScaled(p, f.to, QRect((W - a) / 2, 0, a, H));
        break;
    case 1:
        drawScaled(p, f.to, QRect(0, (H - b) / 2, W, b));
        break;
    case 2:
        drawScaled(p, f.to, QRect(0, 0, a, H));
        break;
    default:
        drawScaled(p, f.to, QRect(0, 0, W, b));
        break;
    }
}

} // namespace

void TransitionFamilies::drawMotion(QPainter& p, const Frame& f, const Spec& s)
{
    switch (s.family) {
    case Family::Wipe:
        wipe(p, f, s.variant);
        break;
    case Family::Slide:
        slide(p, f, kDirs[s.variant]);
        break;
    case Family::Push:
        push(p, f, kDirs[s.variant]);
        break;
    case Family::Uncover:
        uncover(p, f, kDirs[s.variant]);
        break;
    case Family::Zoom:
        zoom(p, f, s.variant);
        break;
    default:
        stretch(p, f, s.variant);
        break;
    }
}
