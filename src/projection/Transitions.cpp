/*
 * Holds the numbered list of slide show effects and draws single frames of them. An effect number
 * is an index into a table of family, variant, grain and name; pickTransition draws such a number
 * at random. For each frame render() brings both pictures to one size and format, looks the effect
 * up and passes the work to the drawing function for its family. Progress comes from
 * frameProgress(), and revealOrder() supplies a shuffled order that stays the same from frame to
 * frame.
 */
#include "projection/Transitions.h"

#include "projection/TransitionFamilies.h"

#include <QPainter>
#include <QRandomGenerator>

#include <algorithm>
#include <numeric>

using namespace TransitionFamilies;

namespace {

struct Entry
{
    Spec spec;
    QString name;
};

// Directions as the moving picture travels: right, left, down, up and the four diagonals.
const char* const kDirNames[8] = {"right", "left", "down", "up", "down right", "down left", "up right", "up left"};

// The order of the add calls fixes the effect numbers, so inserting an entry shifts those after it
// and changes what a given random seed plays. Wipes take 0 to 13, slides 14 to 21, pushes 22 to 25
// and uncovers 26 to 33. Blinds start at 34 with three grains per direction, which makes "blinds
// right 32px" 34 + 2 * 3 + 1 = 41. There are 100 effects in all.
std::vector<Entry> buildTable()
{
    std::vector<Entry> v;
    auto add = [&v](Family f, int variant, int grain, const QString& name) {
        v.push_back({{f, variant, grain}, name});
    };
    // The stated return type forces a finished QString, where + may otherwise yield a
    // QStringBuilder expression that refers to temporaries.
    auto px = [](int grain) -> QString { return QString::number(grain) + QLatin1String("px"); };

    const char* const wipes[14] = {"wipe right",
                                   "wipe left",
                                   "wipe down",
                                   "wipe up",
                                   "split open sideways",
                                   "split close sideways",
                                   "split open up-down",
                                   "split close up-down",
                                   "box out",
                                   "box in",
                                   "corner wipe from top left",
                                   "corner wipe from top right",
                                   "corner wipe from bottom left",
                                   "corner wipe from bottom right"};
    for (int i = 0; i < 14; ++i)
        add(Family::Wipe, i, 0, QLatin1String(wipes[i]));
    for (int i = 0; i < 8; ++i)
        add(Family::Slide, i, 0, QLatin1String("slide ") + QLatin1String(kDirNames[i]));
    // Pushes use just the first four directions, without the diagonals.
    for (int i = 0; i < 4; ++i)
        add(Family::Push, i, 0, QLatin1String("push ") + QLatin1String(kDirNames[i]));
    for (int i = 0; i < 8; ++i)
        add(Family::Uncover, i, 0, QLatin1String("uncover ") + QLatin1String(kDirNames[i]));

    const char* const blinds[4] = {"blinds down", "blinds up", "blinds right", "blinds left"};
    for (int i = 0; i < 4; ++i) {
        for (int g : {16, 32, 64})
            add(Family::Blinds, i, g, QLatin1String(blinds[i]) + QLatin1Char(' ') + px(g));
    }
    add(Family::Comb, 0, 32, QStringLiteral("comb sideways 32px"));
    add(Family::Comb, 1, 32, QStringLiteral("comb up-down 32px"));
    for (int i = 0; i < 2; ++i) {
        for (int g : {32, 64, 128})
            add(Family::Checker, i, g, QLatin1String(i == 0 ? "checkerboard across " : "checkerboard down ") + px(g));
    }
    for (int g : {24, 48, 96})
        add(Family::GrowSquares, 0, g, QLatin1String("growing squares ") + px(g));

    for (int g : {1, 2, 4, 8, 16, 32})
        add(Family::Dissolve, 0, g, QLatin1String("dissolve ") + px(g));
    add(Family::Rows, 0, 1, QStringLiteral("random lines"));
    add(Family::Columns, 0, 1, QStringLiteral("random columns"));
    add(Family::CrossFade, 0, 0, QStringLiteral("cross-fade"));
    add(Family::FadeBlack, 0, 0, QStringLiteral("fade through black"));

    const char* const zooms[6] = {"zoom in",
                                  "zoom out",
                                  "zoom from top left",
                                  "zoom from top right",
                                  "zoom from bottom left",
                                  "zoom from bottom right"};
    for (int i = 0; i < 6; ++i)
        add(Family::Zoom, i, 0, QLatin1String(zooms[i]));
    const char* const stretches[4] = {"stretch sideways", "stretch up-down", "stretch from left", "stretch from top"};
    for (int i = 0; i < 4; ++i)
        add(Family::Stretch, i, 0, QLatin1String(stretches[i]));

    add(Family::Iris, 0, 0, QStringLiteral("iris out"));
    add(Family::Iris, 1, 0, QStringLiteral("iris in"));
    for (int g : {32, 64, 128})
        add(Family::CircleGrid, 0, g, QLatin1String("circles ") + px(g));
    const char* const corners[4] = {"top left", "top right", "bottom left", "bottom right"};
    for (int i = 0; i < 4; ++i)
        add(Family::CornerCircle, i, 0, QLatin1String("circle from ") + QLatin1String(corners[i]));
    add(Family::Diamond, 0, 0, QStringLiteral("diamond out"));
    add(Family::Diamond, 1, 0, QStringLiteral("diamond in"));
    const char* const clocks[4] = {"clock", "clock backwards", "fan", "windmill"};
    for (int i = 0; i < 4; ++i)
        add(Family::Clock, i, 0, QLatin1String(clocks[i]));
    for (int i = 0; i < 4; ++i)
        add(Family::DiagonalWipe, i, 0, QLatin1String("diagonal wipe from ") + QLatin1String(corners[i]));
    for (int i = 0; i < 2; ++i) {
        for (int g : {24, 64})
            add(Family::DiagonalStripes, i, g,
                QLatin1String(i == 0 ? "diagonal stripes / " : "diagonal stripes \\ ") + px(g));
    }
    return v;
}

// Built on first use and unchanged afterwards, so references to its entries stay valid.
const std::vector<Entry>& table()
{
    static const std::vector<Entry> t = buildTable();
    return t;
}

constexpr int kStepPercent = 3;

} // namespace

int TransitionRenderer::effectCount()
{
    return int(table().size());
}

QString TransitionRenderer::effectName(int effect)
{
    if (effect < 0 || effect >= effectCount())
        return {};
    return table()[size_t(effect)].name;
}

// The division rounds up so that the last step reaches 100: (100 + 2) / 3 = 34 steps, plus frame
// 0, makes 35 frames.
int TransitionRenderer::frameCount()
{
    // 0, 3, … 99 per hundred, then the whole picture.
    return (100 + kStepPercent - 1) / kStepPercent + 1;
}

// Frame 10 gives 0.3. The last frame, 34, would give 1.02 and is capped to exactly 1.
qreal TransitionRenderer::frameProgress(int frame)
{
    return qBound<qreal>(0, frame * kStepPercent / 100.0, 1);
}

void TransitionRenderer::render(QImage& target, const QImage& from, const QImage& to, int effect, qreal progress)
{
    const QImage a = from.format() == QImage::Format_RGB32 ? from : from.convertToFormat(QImage::Format_RGB32);
    QImage b = to.format() == QImage::Format_RGB32 ? to : to.convertToFormat(QImage::Format_RGB32);
    // The second picture is stretched to the size of the first, since the families expect both to
    // match.
    if (b.size() != a.size())
        b = b.scaled(a.size());
    // A fitting target is reused from frame to frame. Its pixels are then left over from the last
    // frame, and those of a new image are undefined, so the drawing has to cover the whole
    // picture.
    if (target.size() != a.size() || target.format() != QImage::Format_RGB32)
        target = QImage(a.size(), QImage::Format_RGB32);
    if (a.isNull())
        return;
    // An effect number out of range is clamped rather than refused: -5 draws effect 0 and 500
    // draws effect 99. effectName() returns an empty string for both.
    const Spec& spec = table()[size_t(qBound(0, effect, effectCount() - 1))].spec;
    const Frame f{a, b, qBound<qreal>(0, progress, 1), a.width(), a.height()};
    // These families write into the target's lines directly, so they are dealt with before a
    // painter is opened on it. They receive the renderer itself, which gives them access to
    // revealOrder().
    if (isLineFamily(spec.family)) {
        drawByLines(target, f, spec, *this);
        return;
    }
    QPainter p(&target);
    switch (spec.family) {
    case Family::Wipe:
    case Family::Slide:
    case Family::Push:
    case Family::Uncover:
    case Family::Zoom:
    case Family::Stretch:
        drawMotion(p, f, spec);
        break;
    case Family::Blinds:
    case Family::Comb:
    case Family::Checker:
    case Family::GrowSquares:
    case Family::CrossFade:
    case Family::FadeBlack:
        drawPattern(p, f, spec);
        break;
    // A family that is neither listed above nor drawn by lines ends up here, so a new one needs
    // its own case if another function draws it.
    default:
        drawShape(p, f, spec);
        break;
    }
}

// Returns the numbers 0 to cells - 1 in shuffled order, computed once per pair of cells and seed
// and then kept. The same seed gives the same order, so a cell revealed in one frame stays
// revealed in the next. A count of zero or less gives an empty list.
const std::vector<quint32>& TransitionRenderer::revealOrder(int cells, quint32 seed)
{
    for (const Order& o : m_orders) {
        if (o.cells == cells && o.seed == seed)
            return o.rank;
    }
    Order o{cells, seed, std::vector<quint32>(size_t(qMax(0, cells)))};
    std::iota(o.rank.begin(), o.rank.end(), 0u);
    QRandomGenerator random(seed);
    // Each pass swaps the last open slot with a random one up to and including itself. With 3
    // cells, slot 2 swaps with one of 0 to 2, then slot 1 with 0 or 1, and slot 0 keeps what is
    // left.
    for (size_t i = o.rank.size(); i > 1; --i)
        std::swap(o.rank[i - 1], o.rank[random.bounded(quint32(i))]);
    m_orders.push_back(std::move(o));
    return m_orders.back().rank;
}

// The upper bound is exclusive, so the result is always a valid index into the table.
int pickTransition(QRandomGenerator& random)
{
    return int(random.bounded(quint32(TransitionRenderer::effectCount())));
}

void TransitionFamilies::reveal(QPainter& p, const QImage& image, const QRect& r)
{
    const QRect c = r & image.rect();
    // An empty rectangle must not reach drawImage, which takes a source size of zero as the rest
    // of the picture and would paint far too much.
    if (!c.isEmpty())
        p.drawImage(c.topLeft(), image, c);
}
