// Paintings: ink landscapes on scrolls, calligraphy, oil paintings in gilt frames.
#include "demo/DemoPaint.h"

#include <QHash>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace DemoPaint {

namespace {

// --- ink painting and calligraphy ---

void scrollMount(QPainter& p, const QRectF& paper, bool horizontal)
{
    const QColor brocade(126, 98, 60);
    // A hanging scroll gets more mount above (70) and below (90) than at the sides (40), while a
    // handscroll gets 30 above and below. The paper position passed in must leave room for this
    // and for the rollers outside it.
    const QRectF mount = paper.adjusted(-40, horizontal ? -30 : -70, 40, horizontal ? 30 : 90);
    p.fillRect(mount, brocade);
    p.setPen(QPen(brocade.lighter(130), 2));
    // The stripes cross the full mount, and the two fills that follow hide them behind the paper.
    // Painting the paper earlier would leave stripes across it.
    for (double y = mount.top() + 8; y < mount.bottom(); y += 16)
        p.drawLine(QPointF(mount.left(), y), QPointF(mount.right(), y));
    p.fillRect(paper.adjusted(-8, -8, 8, 8), QColor(230, 220, 196));
    p.fillRect(paper, QColor(236, 226, 200));
    // Rollers.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 40, 24));
    // A handscroll has its rollers at the left and right ends, each overlapping the mount by 4 so
    // that no gap shows. A hanging scroll has a heavy roller at the foot, 24 wider than the mount
    // on each side, and a thinner rod at the top.
    if (horizontal) {
        p.drawRoundedRect(QRectF(mount.left() - 18, mount.top() - 6, 22, mount.height() + 12), 6, 6);
        p.drawRoundedRect(QRectF(mount.right() - 4, mount.top() - 6, 22, mount.height() + 12), 6, 6);
    } else {
        p.drawRoundedRect(QRectF(mount.left() - 24, mount.bottom() - 4, mount.width() + 48, 22), 8, 8);
        p.drawRoundedRect(QRectF(mount.left() - 6, mount.top() - 14, mount.width() + 12, 16), 5, 5);
    }
}

void mountains(QPainter& p, const QRectF& paper, Dice& dice, bool horizontal)
{
    // Ridges can rise past the paper's edge, so everything here is clipped to it. The matching
    // restore also gives the caller back its pen and brush.
    p.save();
    p.setClipRect(paper);
    p.setPen(Qt::NoPen);
    const int layers = 4;
    // Layers run from far to near, with each later one lower and painted over the ones before. On
    // a hanging scroll the base lines lie at 0.30, 0.47, 0.64 and 0.81 of the paper's height.
    for (int l = 0; l < layers; ++l) {
        const double base = paper.top() + paper.height() * (horizontal ? 0.45 + l * 0.12 : 0.30 + l * 0.17);
        QPainterPath ridge(QPointF(paper.left(), paper.bottom()));
        ridge.lineTo(paper.left(), base);
        const int peaks = horizontal ? 7 : 3;
        for (int k = 0; k < peaks; ++k) {
            const double x0 = paper.left() + paper.width() * k / peaks;
            const double x1 = paper.left() + paper.width() * (k + 1) / peaks;
            // Dividing by l + 1 flattens the nearer ridges: the random height counts double for
            // the farthest layer and half for the nearest. A far peak on a hanging scroll can have
            // its control points 0.56 of the height above a base at 0.30, and the curve climbs
            // three quarters of that, 0.42, so the clip is needed.
            const double top = base - paper.height() * dice.real(0.06, horizontal ? 0.22 : 0.28) / (l + 1) * 2;
            // Both control points share one height, which gives a rounded peak. The end point
            // wanders by up to 10 around the base, and the next peak starts from it, so the ridge
            // stays unbroken.
            ridge.cubicTo(QPointF(x0 + (x1 - x0) * 0.3, top), QPointF(x0 + (x1 - x0) * 0.6, top),
                          QPointF(x1, base + dice.real(-10, 10)));
        }
        ridge.lineTo(paper.right(), paper.bottom());
        ridge.closeSubpath();
        const int ink = 150 - l * 35;
        // The wash is placed relative to this layer's base, so it moves down with the layer. Below
        // its end the last, mostly transparent colour carries on to the foot of the paper and lets
        // the farther ridges show through like mist.
        QLinearGradient wash(0, base - paper.height() * 0.2, 0, base + paper.height() * 0.15);
        wash.setColorAt(0, QColor(ink - 60, ink - 50, ink - 40, 230));
        wash.setColorAt(1, QColor(ink + 40, ink + 40, ink + 30, 60));
        p.setBrush(wash);
        p.drawPath(ridge);
    }
    // Pines along the nearest ridge.
    p.setPen(QPen(QColor(40, 36, 30), 3));
    // Trunks stand between 0.72 and 0.86 of the height, around the nearest base at 0.81. The four
    // boughs narrow upwards, from 28 wide at the bottom to 16 at the top.
    for (int t = 0; t < (horizontal ? 14 : 6); ++t) {
        const double x = paper.left() + paper.width() * dice.real(0.05, 0.95);
        const double y = paper.top() + paper.height() * dice.real(0.72, 0.86);
        p.drawLine(QPointF(x, y), QPointF(x, y - 46));
        for (int b = 0; b < 4; ++b)
            p.drawLine(QPointF(x - 14 + b * 2, y - 12 - b * 10), QPointF(x + 14 - b * 2, y - 16 - b * 10));
    }
    // A small boat on the water.
    const QPointF boat(paper.left() + paper.width() * 0.62, paper.top() + paper.height() * 0.92);
    p.setBrush(QColor(50, 40, 30));
    p.setPen(Qt::NoPen);
    p.drawPolygon(
        QPolygonF({boat + QPointF(-30, 0), boat + QPointF(30, 0), boat + QPointF(20, 8), boat + QPointF(-20, 8)}));
    p.setPen(QPen(QColor(50, 40, 30), 2));
    p.drawLine(boat + QPointF(4, 0), boat + QPointF(4, -26));
    p.restore();
}

} // namespace

void drawLandscape(QPainter& p, const Spec& s, Dice& dice)
{
    // Any style other than "handscroll" gives the hanging scroll.
    const bool horizontal = s.style == u"handscroll";
    verticalGradient(p, QRectF(0, 0, W, H), QColor(92, 76, 64), QColor(58, 46, 40));
    // The hanging paper starts at 90 because the mount takes 70 above it and the rod 14 more,
    // which puts the top of the rod at 6.
    const QRectF paper = horizontal ? QRectF(70, 250, W - 140, 250) : QRectF(W / 2 - 150, 90, 300, 560);
    scrollMount(p, paper, horizontal);
    mountains(p, paper, dice, horizontal);
    // Inscription and seals.
    p.setPen(QColor(30, 26, 22));
    p.setFont(chineseFont(15));
    const QString words = QStringLiteral("秋山行旅写于湖上山樵");
    const double x0 = horizontal ? paper.right() - 40 : paper.right() - 30;
    // The text is drawn one character at a time, 17 apart, to read downwards. Its ten characters
    // end 187 below the paper's top, and the seal starts at 200, so a change of the words moves
    // the seal with them.
    for (int i = 0; i < words.size(); ++i)
        p.drawText(QRectF(x0, paper.top() + 16 + i * 17, 20, 18), Qt::AlignCenter, words.mid(i, 1));
    redSeal(p, QRectF(x0 - 2, paper.top() + 30 + words.size() * 17, 24, 24), QStringLiteral("山樵"));
}

// Draws nothing at random, so the picture follows from the spec alone; the dice parameter keeps
// the signature in step with the other draw functions here.
void drawCalligraphy(QPainter& p, const Spec& s, Dice& dice)
{
    Q_UNUSED(dice);
    const bool vertical = s.style == u"vertical";
    verticalGradient(p, QRectF(0, 0, W, H), QColor(110, 100, 92), QColor(70, 62, 58));
    // The substitute text also keeps the character count above zero, which the division for the
    // cell size relies on.
    const QString text = s.text.isEmpty() ? QStringLiteral("书法") : s.text;
    const QRectF paper = vertical ? QRectF(W / 2 - 140, 80, 280, 580) : QRectF(90, 240, W - 180, 260);
    scrollMount(p, paper, !vertical);
    p.setPen(QColor(20, 18, 16));
    const int n = int(text.size());
    // The characters share the length left after the margins. On vertical paper 580 high that is
    // 460, so four characters get cells of 115 and a font size of about 94; the column starts 40
    // down and leaves 80 at the foot.
    const double cell = vertical ? (paper.height() - 120) / n : (paper.width() - 140) / n;
    p.setFont(chineseFont(cell * 0.82, true));
    for (int i = 0; i < n; ++i) {
        const QRectF r = vertical ? QRectF(paper.left(), paper.top() + 40 + i * cell, paper.width(), cell)
                                  : QRectF(paper.left() + 70 + i * cell, paper.top(), cell, paper.height());
        // Moving the origin to the centre of the cell makes the character turn about its own
        // middle. Save and restore keep the turns from adding up; even characters lean 1.5 degrees
        // anticlockwise and odd ones clockwise.
        p.save();
        p.translate(r.center());
        p.rotate((i % 2 ? 1.5 : -1.5));
        p.drawText(QRectF(-r.width() / 2, -r.height() / 2, r.width(), r.height()), Qt::AlignCenter, text.mid(i, 1));
        p.restore();
    }
    p.setFont(chineseFont(14));
    const QString sign = QStringLiteral("砚之书");
    // The signature goes to the lower left of a vertical sheet and to the upper right of a
    // horizontal one. Its three characters take 48, and the seal follows at 54.
    const double sx = vertical ? paper.left() + 24 : paper.right() - 44;
    const double sy = vertical ? paper.bottom() - 100 : paper.top() + 40;
    for (int i = 0; i < sign.size(); ++i)
        p.drawText(QRectF(sx, sy + i * 16, 18, 16), Qt::AlignCenter, sign.mid(i, 1));
    redSeal(p, QRectF(sx - 2, sy + 54, 24, 24), QStringLiteral("砚之"));
    // The second seal sits at the top on the side away from the signature.
    redSeal(p, QRectF(vertical ? paper.right() - 40 : paper.left() + 24, paper.top() + 20, 26, 34),
            QStringLiteral("闲章"));
}

// --- oil painting in a gilt frame ---

void drawOil(QPainter& p, const Spec& s, Dice& dice)
{
    verticalGradient(p, QRectF(0, 0, W, H), QColor(200, 190, 176), QColor(160, 150, 138));
    const QRectF canvas(190, 120, W - 380, H - 250);
    // The frame is 44 wide all round, and its shadow has to be painted first to show only past the
    // right and lower edges.
    const QRectF frame = canvas.adjusted(-44, -44, 44, 44);
    p.fillRect(frame.translated(10, 14), QColor(0, 0, 0, 70));
    QLinearGradient gold(frame.topLeft(), frame.bottomRight());
    gold.setColorAt(0, QColor(214, 176, 90));
    gold.setColorAt(0.5, QColor(150, 110, 40));
    gold.setColorAt(1, QColor(226, 190, 110));
    p.fillRect(frame, gold);
    p.setPen(QPen(QColor(110, 80, 30), 3));
    p.drawRect(canvas.adjusted(-16, -16, 16, 16));
    p.save();
    // Several scene shapes run past the canvas, such as the lake's water and the rain, and without
    // the clip they would paint over the frame.
    p.setClipRect(canvas);
    // An unknown or empty style falls through to scene 1, the golden field.
    const int scene = s.style == u"lake" ? 2 : s.style == u"lane" ? 0 : 1;
    switch (scene) {
    case 2: { // misty lake with a pagoda
        verticalGradient(p, canvas, QColor(214, 222, 228), QColor(160, 184, 196));
        // The water is as tall as the whole canvas although it starts below the middle; the clip
        // cuts off the surplus.
        p.fillRect(QRectF(canvas.left(), canvas.center().y() + 40, canvas.width(), canvas.height()),
                   QColor(120, 150, 170, 170));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(110, 120, 130, 150));
        QPainterPath hills(QPointF(canvas.left(), canvas.center().y() + 40));
        hills.cubicTo(QPointF(canvas.left() + 150, canvas.center().y() - 60),
                      QPointF(canvas.left() + 300, canvas.center().y() + 10),
                      QPointF(canvas.right(), canvas.center().y() + 30));
        hills.lineTo(canvas.right(), canvas.center().y() + 40);
        p.drawPath(hills);
        const QPointF pg(canvas.left() + canvas.width() * 0.68, canvas.center().y() - 10);
        p.setBrush(QColor(70, 70, 80, 200));
        // Each storey is 3 narrower than the one below, from 28 down to 16, and the shift of 1.5
        // keeps them on one axis. A step of 22 for a height of 20 leaves a gap of 2 between
        // storeys.
        for (int k = 0; k < 5; ++k)
            p.drawRect(QRectF(pg.x() - 14 + k * 1.5, pg.y() - k * 22, 28 - k * 3, 20));
        p.setPen(QPen(QColor(80, 110, 80, 200), 3));
        for (int k = 0; k < 30; ++k) { // willow strands
            const double x = canvas.left() + 40 + k * 6;
            p.drawLine(QPointF(x, canvas.top()), QPointF(x + dice.real(-10, 10), canvas.top() + dice.real(120, 220)));
        }
        break;
    }
    case 0: { // a wet lane between white walls
        verticalGradient(p, canvas, QColor(150, 158, 166), QColor(96, 100, 108));
        // This point anchors the far end of the lane, an opening 60 wide and 100 high. Walls,
        // eaves and ground all run from the canvas corners to its corners, so the numbers around
        // vx and vy must change together.
        const double vx = canvas.center().x();
        const double vy = canvas.top() + canvas.height() * 0.42;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(236, 234, 226));
        p.drawPolygon(
            QPolygonF({canvas.topLeft(), QPointF(vx - 30, vy - 40), QPointF(vx - 30, vy + 60), canvas.bottomLeft()}));
        p.drawPolygon(
            QPolygonF({canvas.topRight(), QPointF(vx + 30, vy - 40), QPointF(vx + 30, vy + 60), canvas.bottomRight()}));
        p.setBrush(QColor(40, 44, 50));
        // The dark band along the top of the wall is 60 deep at the front and 10 at the far end,
        // which carries the perspective.
        p.drawPolygon(QPolygonF({canvas.topLeft(), QPointF(vx - 30, vy - 40), QPointF(vx - 30, vy - 30),
                                 canvas.topLeft() + QPointF(0, 60)}));
        p.drawPolygon(QPolygonF({canvas.topRight(), QPointF(vx + 30, vy - 40), QPointF(vx + 30, vy - 30),
                                 canvas.topRight() + QPointF(0, 60)}));
        p.setBrush(QColor(120, 126, 134));
        p.drawPolygon(QPolygonF(
            {QPointF(vx - 30, vy + 60), QPointF(vx + 30, vy + 60), canvas.bottomRight(), canvas.bottomLeft()}));
        p.setBrush(QColor(170, 40, 50)); // a red umbrella
        // Qt counts angles in sixteenths of a degree, so this is the upper half of the ellipse
        // with its flat side down.
        p.drawChord(QRectF(vx - 50, vy + 20, 100, 60), 0, 180 * 16);
        p.setPen(QPen(QColor(255, 255, 255, 70), 1.5));
        for (int k = 0; k < 160; ++k) {
            const QPointF a(dice.real(canvas.left(), canvas.right()), dice.real(canvas.top(), canvas.bottom()));
            p.drawLine(a, a + QPointF(-4, 18));
        }
        break;
    }
    default: { // golden field under a summer sky
        verticalGradient(p, QRectF(canvas.left(), canvas.top(), canvas.width(), canvas.height() * 0.5),
                         QColor(70, 130, 200), QColor(170, 206, 236));
        verticalGradient(p, QRectF(canvas.left(), canvas.center().y(), canvas.width(), canvas.height() * 0.5),
                         QColor(236, 190, 60), QColor(180, 120, 30));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 240, 180));
        p.drawEllipse(QPointF(canvas.right() - 110, canvas.top() + 80), 40, 40);
        p.setPen(QPen(QColor(150, 96, 20), 2));
        // Stalks are rooted at least 10 below the horizon and grow 8 to 22 upwards, so the tallest
        // at the back can reach 12 above it and soften the edge.
        for (int k = 0; k < 220; ++k) {
            const QPointF a(dice.real(canvas.left(), canvas.right()),
                            dice.real(canvas.center().y() + 10, canvas.bottom()));
            p.drawLine(a, a + QPointF(dice.real(-3, 3), -dice.real(8, 22)));
        }
        p.setBrush(QColor(255, 255, 255, 200));
        p.setPen(Qt::NoPen);
        // The ellipses are 80 wide but only 36 apart, so they merge into one cloud.
        for (int k = 0; k < 4; ++k)
            p.drawEllipse(QPointF(canvas.left() + 80 + k * 36, canvas.top() + 70 + (k % 2) * 8), 40, 20);
        break;
    }
    }
    p.restore();
}

} // namespace DemoPaint
