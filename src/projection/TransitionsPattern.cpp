// Blinds, combs, checkerboards, growing squares, fades, dissolves and diagonal stripes: the picture
// cut into strips, cells or pixels that change over one after another.
#include "projection/TransitionFamilies.h"
#include "projection/Transitions.h"

#include <QPainter>

#include <cstring>

using namespace TransitionFamilies;

namespace {

// Each strip of `grain` pixels opens in the same direction at the same time.
void blinds(QPainter& p, const Frame& f, int variant, int grain)
{
    p.drawImage(0, 0, f.from);
    const bool acrossColumns = variant >= 2;
    const bool backwards = variant % 2 == 1;
    const int a = lerp(0, grain, f.t);
    if (a == 0)
        return;
    const int extent = acrossColumns ? f.w : f.h;
    for (int s = 0; s < extent; s += grain) {
        // Backwards strips grow from their far edge; the part past the picture is clipped.
        const int start = backwards ? s + grain - a : s;
        reveal(p, f.to, acrossColumns ? QRect(start, 0, a, f.h) : QRect(0, start, f.w, a));
    }
}

// Alternate strips of the new picture slide in from opposite sides.
void comb(QPainter& p, const Frame& f, int variant, int grain)
{
    p.drawImage(0, 0, f.from);
    const bool upDown = variant == 1;
    const int extent = upDown ? f.w : f.h;
    for (int s = 0, i = 0; s < extent; s += grain, ++i) {
        const int from = i % 2 == 0 ? -1 : 1;
        const int len = qMin(grain, extent - s);
        if (upDown)
            p.drawImage(QPoint(s, lerp(from * f.h, 0, f.t)), f.to, QRect(s, 0, len, f.h));
        else
            p.drawImage(QPoint(lerp(from * f.w, 0, f.t), s), f.to, QRect(0, s, f.w, len));
    }
}

// The dark squares of a checkerboard fill during the first half, the light ones during the second.
void checker(QPainter& p, const Frame& f, int variant, int grain)
{
    p.drawImage(0, 0, f.from);
    const qreal first = qMin<qreal>(1, 2 * f.t);
    const qreal second = qMax<qreal>(0, 2 * f.t - 1);
    const int a1 = lerp(0, grain, first);
    const int a2 = lerp(0, grain, second);
    const bool down = variant == 1;
    for (int y = 0, row = 0; y < f.h; y += grain, ++row) {
        for (int x = 0, col = 0; x < f.w; x += grain, ++col) {
            const int a = (row + col) % 2 == 0 ? a1 : a2;
            if (a > 0)
                reveal(p, f.to, down ? QRect(x, y, grain, a) : QRect(x, y, a, grain));
        }
    }
}

// A square of the new picture grows from the centre of every cell.
void growSquares(QPainter& p, const Frame& f, int grain)
{
    p.drawImage(0, 0, f.from);
    const int s = lerp(0, grain, f.t);
    if (s == 0)
        return;
    const int inset = (grain - s) / 2;
    for (int y = 0; y < f.h; y += grain) {
        for (int x = 0; x < f.w; x += grain)
            reveal(p, f.to, QRect(x + inset, y + inset, s, s));
    }
}

void crossFade(QPainter& p, const Frame& f)
{
    p.drawImage(0, 0, f.from);
    if (f.t > 0) {
        p.setOpacity(f.t);
        p.drawImage(0, 0, f.to);
    }
}

// The old picture fades to black during the first half, the new one out of black in the second.
void fadeBlack(QPainter& p, const Frame& f)
{
    p.fillRect(QRect(0, 0, f.w, f.h), Qt::black);
    if (f.t < 0.5) {
        p.setOpacity(1 - 2 * f.t);
        p.drawImage(0, 0, f.from);
    } else if (f.t > 0.5) {
        p.setOpacity(2 * f.t - 1);
        p.drawImage(0, 0, f.to);
    }
}

// Seeds of the dissolve orders: each grain and the line dissolves get their own pattern.
constexpr quint32 kRowsSeed = 1001;
constexpr quint32 kColumnsSeed = 1002;

void dissolveCells(QImage& target, const Frame& f, int grain, TransitionRenderer& renderer)
{
    const int across = (f.w + grain - 1) / grain;
    const int down = (f.h + grain - 1) / grain;
    const std::vector<quint32>& rank = renderer.revealOrder(across * down, quint32(grain));
    const quint32 shown = quint32(lerp(0, across * down, f.t));
    for (int y = 0; y < f.h; ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(f.from.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(f.to.constScanLine(y));
        auto* d = reinterpret_cast<QRgb*>(target.scanLine(y));
        const quint32* r = rank.data() + size_t(y / grain) * size_t(across);
        if (grain == 1) {
            for (int x = 0; x < f.w; ++x)
                d[x] = r[x] < shown ? b[x] : a[x];
            continue;
        }
        for (int c = 0; c < across; ++c) {
            const int x = c * grain;
            std::memcpy(d + x, (r[c] < shown ? b : a) + x, size_t(qMin(grain, f.w - x)) * sizeof(QRgb));
        }
    }
}

void dissolveRows(QImage& target, const Frame& f, TransitionRenderer& renderer)
{
    const std::vector<quint32>& rank = renderer.revealOrder(f.h, kRowsSeed);
    const quint32 shown = quint32(lerp(0, f.h, f.t));
    for (int y = 0; y < f.h; ++y) {
        const QImage& source = rank[size_t(y)] < shown ? f.to : f.from;
        std::memcpy(target.scanLine(y), source.constScanLine(y), size_t(f.w) * sizeof(QRgb));
    }
}

void dissolveColumns(QImage& target, const Frame& f, TransitionRenderer& renderer)
{
    const std::vector<quint32>& rank = renderer.revealOrder(f.w, kColumnsSeed);
    const quint32 shown = quint32(lerp(0, f.w, f.t));
    for (int y = 0; y < f.h; ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(f.from.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(f.to.constScanLine(y));
        auto* d = reinterpret_cast<QRgb*>(target.scanLine(y));
        for (int x = 0; x < f.w; ++x)
            d[x] = rank[size_t(x)] < shown ? b[x] : a[x];
    }
}

// Bands at 45 degrees, each filling from its leading edge: band k holds the pixels whose x + y
// (x + the row counted from the bottom for the falling ones) lies in [k × grain, (k + 1) × grain).
void diagonalStripes(QImage& target, const Frame& f, int variant, int grain)
{
    const int a = lerp(0, grain, f.t);
    const bool rising = variant == 0;
    for (int y = 0; y < f.h; ++y) {
        auto* d = reinterpret_cast<QRgb*>(target.scanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(f.to.constScanLine(y));
        std::memcpy(d, f.from.constScanLine(y), size_t(f.w) * sizeof(QRgb));
        if (a == 0)
            continue;
        const int shift = rising ? y : f.h - 1 - y;
        for (int u = shift - shift % grain; u < f.w + shift; u += grain) {
            const int x0 = qMax(0, u - shift);
            const int x1 = qMin(f.w, u - shift + a);
            if (x1 > x0)
                std::memcpy(d + x0, b + x0, size_t(x1 - x0) * sizeof(QRgb));
        }
    }
}

} // namespace

void TransitionFamilies::drawPattern(QPainter& p, const Frame& f, const Spec& s)
{
    switch (s.family) {
    case Family::Blinds:
        blinds(p, f, s.variant, s.grain);
        break;
    case Family::Comb:
        comb(p, f, s.variant, s.grain);
        break;
    case Family::Checker:
        checker(p, f, s.variant, s.grain);
        break;
    case Family::GrowSquares:
        growSquares(p, f, s.grain);
        break;
    case Family::CrossFade:
        crossFade(p, f);
        break;
    default:
        fadeBlack(p, f);
        break;
    }
}

bool TransitionFamilies::isLineFamily(Family family)
{
    return family == Family::Dissolve || family == Family::Rows || family == Family::Columns ||
           family == Family::DiagonalStripes;
}

void TransitionFamilies::drawByLines(QImage& target, const Frame& f, const Spec& s, TransitionRenderer& renderer)
{
    switch (s.family) {
    case Family::DiagonalStripes:
        diagonalStripes(target, f, s.variant, s.grain);
        break;
    case Family::Rows:
        dissolveRows(target, f, renderer);
        break;
    case Family::Columns:
        dissolveColumns(target, f, renderer);
        break;
    default:
        dissolveCells(target, f, s.grain, renderer);
        break;
    }
}
