#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <vector>

class QRandomGenerator;

// The picture-to-picture transitions of the advert loop: a hundred effects in families (wipes,
// slides, pushes, uncovers, blinds, combs, checkerboards, dissolves, fades, zooms, stretches, irises,
// circles, diamonds, clocks and diagonals), each in several directions or grain sizes.
class TransitionRenderer
{
public:
    static int effectCount();
    // A short English name for the benchmark and test output ("wipe right", "dissolve 4px").
    static QString effectName(int effect);

    // One transition advances by 3 per hundred each frame, one frame every 30 ms: progress 0, 0.03,
    // … 0.99, 1 (35 frames, the first showing the old picture and the last the new one).
    static constexpr int kFrameMs = 30;
    static int frameCount();
    static qreal frameProgress(int frame);

    // Draws `effect` at `progress` (0: `from` alone, 1: `to` alone) over the whole of `target`.
    // The three images have the same size; Format_RGB32 is the fast path, others are converted.
    void render(QImage& target, const QImage& from, const QImage& to, int effect, qreal progress);

    // The random order in which a dissolve of `cells` cells reveals them: rank[cell] < revealed count
    // means the cell shows the new picture. Kept per cell count; a fixed seed gives each grain its
    // own but repeatable pattern.
    const std::vector<quint32>& revealOrder(int cells, quint32 seed);

private:
    struct Order
    {
        int cells;
        quint32 seed;
        std::vector<quint32> rank;
    };
    std::vector<Order> m_orders;
};

// An effect number from 0 to effectCount() − 1, evenly chosen.
int pickTransition(QRandomGenerator& random);
