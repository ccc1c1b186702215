/*
 * Paints the demo pictures with QPainter: a table maps each kind to a painter function, and draw
 * prepares a white page, seeds the dice and calls the painter found there. The vase and jade
 * painters are defined here, together with the backdrop, shadow, font and seal helpers. Painters
 * work back to front in fixed page coordinates of W by H, so a close-up needs only a transform set
 * before the call. Random variation comes from the one dice passed along, so adding or removing a
 * throw changes whatever is drawn with later throws.
 */
#include "demo/DemoPictures.h"

#include "demo/DemoPaint.h"

#include <QHash>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <functional>

namespace DemoPaint {

// The size is cut to whole pixels and kept at 1 or more, because Qt does not accept a pixel size
// of zero or below.
QFont chineseFont(double pixelSize, bool bold)
{
    QFont f(QStringLiteral("WenQuanYi Micro Hei"));
    f.setPixelSize(qMax(1, int(pixelSize)));
    f.setBold(bold);
    return f;
}

// The gradient runs down the left edge of r in the same coordinates as the fill, so top and bottom
// land exactly on the edges of r. fillRect leaves the painter's pen and brush alone.
void verticalGradient(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(r, g);
}

// Covers the whole page, so it must come before anything else in a picture. The wall and floor
// meet at 78% of the height, about y = 599, and the spot fades from a weak white to nothing so
// that it leaves no edge.
void studio(QPainter& p, const QColor& wall, const QColor& floor)
{
    verticalGradient(p, QRectF(0, 0, W, H * 0.78), wall.lighter(125), wall);
    verticalGradient(p, QRectF(0, H * 0.78, W, H * 0.22), floor, floor.darker(140));
    QRadialGradient spot(W / 2, H * 0.42, W * 0.45);
    spot.setColorAt(0, QColor(255, 255, 255, 70));
    spot.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(QRectF(0, 0, W, H), spot);
}

// Draws a round shadow squashed to 16% of its height. The two translations keep (cx, y) in place
// while scaling: a halfWidth of 200 reaches 200 to each side but only 32 up and down. The restore
// keeps the squash from affecting later strokes.
void groundShadow(QPainter& p, double cx, double y, double halfWidth)
{
    QRadialGradient g(cx, y, halfWidth);
    g.setColorAt(0, QColor(0, 0, 0, 120));
    g.setColorAt(1, QColor(0, 0, 0, 0));
    p.save();
    p.translate(cx, y);
    p.scale(1, 0.16);
    p.translate(-cx, -y);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QPointF(cx, y), halfWidth, halfWidth);
    p.restore();
}

// The fill is slightly see-through, so the paper shows a little. Letters are 36% of the seal's
// height, which leaves room for wrapped text in two rows.
void redSeal(QPainter& p, const QRectF& r, const QString& text)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(178, 34, 34, 225));
    p.drawRoundedRect(r, 3, 3);
    p.setPen(QColor(255, 235, 225));
    p.setFont(chineseFont(r.height() * 0.36, true));
    p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, text);
    p.restore();
}

namespace {

// --- porcelain ---

// Right half of a vase's profile as (height fraction, half width fraction) points, bottom to top.
QList<QPointF> vaseProfile(const QString& style)
{
    // The widths are fractions of the scale passed to vasePath, not of the vase's height. A style
    // without a branch of its own, an empty one included, gets the last profile.
    if (style == u"brushpot")
        return {{0, 0.30}, {0.03, 0.31}, {0.97, 0.31}, {1, 0.33}};
    if (style == u"fencai") // meiping: small mouth, broad shoulder
        return {{0, 0.15},    {0.04, 0.16}, {0.30, 0.20}, {0.62, 0.30},
                {0.80, 0.27}, {0.90, 0.12}, {0.94, 0.08}, {1, 0.09}};
    if (style == u"jihong") // yuhuchun: pear body, flared mouth
        return {{0, 0.15}, {0.04, 0.16}, {0.28, 0.31}, {0.45, 0.28}, {0.68, 0.10}, {0.90, 0.085}, {1, 0.17}};
    if (style == u"celadon" || style == u"douqing") // with handles, drawn separately
        return {{0, 0.15}, {0.05, 0.16}, {0.40, 0.27}, {0.62, 0.22}, {0.80, 0.12}, {0.93, 0.11}, {1, 0.13}};
    // shangping: round belly, long neck
    return {{0, 0.14}, {0.04, 0.15}, {0.25, 0.29}, {0.42, 0.27}, {0.58, 0.12}, {0.90, 0.09}, {1, 0.12}};
}

// Builds the closed outline up the right side and down the mirrored left. In a profile point x is
// the height and y the half width. For the default vase in drawVase, (0, 0.14) becomes x = 512 +
// 0.14 * 629.76, about 600, at the bottom line, and its mirror 2 * cx - x is about 424. The
// profile must not be empty, since its first point is used at once.
QPainterPath vasePath(const QList<QPointF>& profile, double cx, double bottom, double height, double scale)
{
    QPainterPath right;
    QList<QPointF> pts;
    for (const QPointF& q : profile)
        pts << QPointF(cx + q.y() * scale, bottom - q.x() * height);
    QPainterPath path(QPointF(cx - pts.first().x() + cx, pts.first().y()));
    path.lineTo(pts.first());
    for (int i = 1; i < pts.size(); ++i) {
        const QPointF a = pts[i - 1];
        const QPointF b = pts[i];
        // Both control points lie at half height, straight above or below their end points. The
        // curve is therefore vertical at each profile point, and neighbouring pieces join without
        // a kink.
        path.cubicTo(QPointF(a.x(), (a.y() + b.y()) / 2), QPointF(b.x(), (a.y() + b.y()) / 2), b);
    }
    for (int i = pts.size() - 1; i > 0; --i) {
        const QPointF a(2 * cx - pts[i].x(), pts[i].y());
        const QPointF b(2 * cx - pts[i - 1].x(), pts[i - 1].y());
        // Only the first step on the left needs this line: it crosses the mouth from the right rim
        // to the left one.
        if (i == pts.size() - 1)
            path.lineTo(a);
        path.cubicTo(QPointF(a.x(), (a.y() + b.y()) / 2), QPointF(b.x(), (a.y() + b.y()) / 2), b);
    }
    path.closeSubpath();
    return path;
}

// The vine is five curves that bend up and down in turn, each ending on the centre line so that
// they join. A curve reaches three quarters of its control offset, about 0.26 of the band height,
// and the blossoms sit at 0.18 on the same side, close to the bend.
void lotusScroll(QPainter& p, const QRectF& band, const QColor& ink, Dice& dice)
{
    p.setPen(QPen(ink, 5, Qt::SolidLine, Qt::RoundCap));
    QPainterPath vine;
    vine.moveTo(band.left(), band.center().y());
    const int waves = 5;
    for (int i = 0; i < waves; ++i) {
        const double x0 = band.left() + band.width() * i / waves;
        const double x1 = band.left() + band.width() * (i + 1) / waves;
        const double dy = band.height() * (i % 2 ? 0.35 : -0.35);
        vine.cubicTo(QPointF(x0 + (x1 - x0) / 3, band.center().y() + dy),
                     QPointF(x0 + 2 * (x1 - x0) / 3, band.center().y() + dy), QPointF(x1, band.center().y()));
    }
    p.setBrush(Qt::NoBrush);
    p.drawPath(vine);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < waves; ++i) {
        const double x = band.left() + band.width() * (i + 0.5) / waves;
        const double y = band.center().y() + band.height() * (i % 2 ? 0.18 : -0.18);
        const double r = band.height() * dice.real(0.17, 0.22);
        p.setBrush(ink);
        for (int k = 0; k < 6; ++k) {
            const double a = k * M_PI / 3;
            p.drawEllipse(QPointF(x + std::cos(a) * r * 0.7, y + std::sin(a) * r * 0.7), r * 0.45, r * 0.45);
        }
        p.setBrush(ink.lighter(160));
        p.drawEllipse(QPointF(x, y), r * 0.35, r * 0.35);
    }
}

// Each blossom is painted stem first, then leaf, petals and centre, so that later parts cover
// earlier ones. Only the blossom centres are kept inside area; stems and petals may reach past it,
// and drawVase clips them to the body.
void flowers(QPainter& p, const QRectF& area, Dice& dice)
{
    const QColor petals[] = {QColor(228, 110, 140), QColor(236, 160, 70), QColor(200, 90, 170)};
    for (int i = 0; i < 7; ++i) {
        const QPointF c(dice.real(area.left(), area.right()), dice.real(area.top(), area.bottom()));
        const double r = dice.real(14, 26);
        p.setPen(QPen(QColor(70, 130, 80), 4));
        p.drawLine(c, c + QPointF(dice.real(-40, 40), r * 2.5));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(90, 150, 90));
        p.drawEllipse(c + QPointF(r * 1.2, r * 1.4), r * 0.9, r * 0.4);
        p.setBrush(petals[i % 3]);
        for (int k = 0; k < 5; ++k) {
            const double a = k * 2 * M_PI / 5;
            p.drawEllipse(c + QPointF(std::cos(a) * r * 0.65, std::sin(a) * r * 0.65), r * 0.5, r * 0.5);
        }
        p.setBrush(QColor(250, 220, 110));
        p.drawEllipse(c, r * 0.3, r * 0.3);
    }
    // A bird on a branch.
    const QPointF b(area.center().x() + area.width() * 0.15, area.top() + area.height() * 0.2);
    // The bird uses no dice, so it has the same place and size for every seed, on top of whatever
    // blossoms lie there.
    p.setPen(QPen(QColor(110, 80, 50), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(b + QPointF(-120, 40), b + QPointF(60, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 110, 170));
    p.drawEllipse(b + QPointF(-20, -10), 34, 20);
    p.drawEllipse(b + QPointF(14, -22), 14, 13);
    p.setBrush(QColor(240, 190, 60));
    p.drawPolygon(QPolygonF({b + QPointF(26, -24), b + QPointF(40, -20), b + QPointF(26, -16)}));
}

} // namespace

// Works from back to front: backdrop, shadow, glazed body, decoration by style, then the light and
// the outline over it all. The style picks the profile, colours and decoration, and an unknown one
// becomes a white vase with a blue scroll.
void drawVase(QPainter& p, const Spec& s, Dice& dice)
{
    // The jihong and celadon glazes stand before a light wall, the others before a dark one, so
    // that the body stands out.
    const bool dark = s.style == u"jihong" || s.style == u"celadon";
    studio(p, dark ? QColor(196, 186, 170) : QColor(72, 66, 70), dark ? QColor(150, 136, 118) : QColor(46, 40, 44));
    const double cx = W / 2;
    const double bottom = H * 0.86;
    const double height = s.style == u"brushpot" ? H * 0.48 : H * 0.74;
    // Width has its own scale so that a brushpot can be squat: its main half width of 0.31 * 806
    // is about 250, so it is some 500 wide but only about 369 high.
    const double scale = H * (s.style == u"brushpot" ? 1.05 : 0.82);
    const QPainterPath body = vasePath(vaseProfile(s.style), cx, bottom, height, scale);
    groundShadow(p, cx, bottom, scale * 0.42);

    QColor base, shade;
    if (s.style == u"jihong") {
        base = QColor(170, 24, 30);
        shade = QColor(70, 6, 12);
    } else if (s.style == u"celadon") {
        base = QColor(142, 178, 150);
        shade = QColor(70, 100, 82);
    } else if (s.style == u"douqing") {
        base = QColor(186, 206, 170);
        shade = QColor(110, 130, 100);
    } else {
        base = QColor(246, 246, 240);
        shade = QColor(170, 176, 180);
    }
    const QRectF box = body.boundingRect();
    // Both ends have the same y, so the colour changes only from side to side. The brightest stop
    // at 38% makes the body look round and lit from the left.
    QLinearGradient glaze(box.left(), 0, box.right(), 0);
    glaze.setColorAt(0, shade);
    glaze.setColorAt(0.38, base.lighter(112));
    glaze.setColorAt(0.55, base);
    glaze.setColorAt(1, shade.darker(115));
    p.setPen(Qt::NoPen);
    p.setBrush(glaze);
    p.drawPath(body);

    if (s.style == u"celadon" || s.style == u"douqing") {
        // Two handles on the neck.
        p.setPen(QPen(shade, 16, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        const double y = bottom - height * 0.82;
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock.
        // Starting at 90 and turning 180 gives the left half of an ellipse, starting at -90 the
        // right half, so both handles bulge outwards.
        p.drawArc(QRectF(cx - scale * 0.20, y - 30, 60, 70), 90 * 16, 180 * 16);
        p.drawArc(QRectF(cx + scale * 0.20 - 60, y - 30, 60, 70), -90 * 16, 180 * 16);
        // Fine crackle in the glaze.
        p.save();
        // The cracks start anywhere in the bounding box, which is wider than the neck, so without
        // the clip they would run over the wall.
        p.setClipPath(body);
        QColor crackle = shade.darker(120);
        crackle.setAlpha(90);
        p.setPen(QPen(crackle, 1));
        for (int i = 0; i < 90; ++i) {
            QPointF a(dice.real(box.left(), box.right()), dice.real(box.top(), box.bottom()));
            for (int k = 0; k < 3; ++k) { // short broken strokes, as crazing runs
                const QPointF b = a + QPointF(dice.real(-14, 14), dice.real(-14, 14));
                p.drawLine(a, b);
                a = b;
            }
        }
        p.restore();
    } else if (s.style != u"jihong") {
        p.save();
        p.setClipPath(body);
        if (s.style == u"fencai") {
            flowers(p, QRectF(box.left() + 30, bottom - height * 0.70, box.width() - 60, height * 0.35), dice);
        } else {
            const QColor cobalt(30, 60, 140);
            // The belly value places the scroll. At 0.32 the band runs from 0.20 to 0.46 of the
            // height and the upper two lines lie at 0.49 and 0.51, just above it; a brushpot moves
            // all of these up by 0.18.
            const double belly = s.style == u"brushpot" ? 0.5 : 0.32;
            lotusScroll(p, QRectF(box.left(), bottom - height * (belly + 0.14), box.width(), height * 0.26), cobalt,
                        dice);
            p.setPen(QPen(cobalt, 4));
            for (double f : {0.08, 0.11, belly + 0.17, belly + 0.19})
                p.drawLine(QPointF(box.left(), bottom - height * f), QPointF(box.right(), bottom - height * f));
            if (s.style != u"brushpot") {
                // Banana-leaf band on the neck.
                p.setBrush(cobalt);
                p.setPen(Qt::NoPen);
                for (int k = -3; k <= 3; ++k) {
                    const double x = cx + k * 22;
                    p.drawPolygon(QPolygonF({QPointF(x - 9, bottom - height * 0.62), QPointF(x, bottom - height * 0.84),
                                             QPointF(x + 9, bottom - height * 0.62)}));
                }
            } else {
                // A boat and hills in a panel.
                p.setPen(QPen(cobalt, 5));
                QPainterPath hills(QPointF(box.left(), bottom - height * 0.30));
                hills.cubicTo(QPointF(cx - 100, bottom - height * 0.52), QPointF(cx, bottom - height * 0.22),
                              QPointF(box.right(), bottom - height * 0.36));
                p.setBrush(Qt::NoBrush);
                p.drawPath(hills);
            }
        }
        p.restore();
    }
    // The light from the left window.
    QLinearGradient shine(box.left(), 0, box.right(), 0);
    // Outside the first and last stop the gradient goes on with their colour, which is fully
    // transparent, so only a streak between 25% and 40% of the width shows.
    shine.setColorAt(0.25, QColor(255, 255, 255, 0));
    shine.setColorAt(0.32, QColor(255, 255, 255, 110));
    shine.setColorAt(0.40, QColor(255, 255, 255, 0));
    p.setBrush(shine);
    p.setPen(Qt::NoPen);
    p.drawPath(body);
    p.setPen(QPen(shade.darker(150), 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(body);
}

namespace {

// --- jade ---

QColor jadeColor(int seed)
{
    // Seeds 2 and 6 are green, 3 and 7 greenish white. The others take the default, negative seeds
    // too, as their remainder is never positive in C++.
    switch (seed % 4) {
    case 2:
        return QColor(40, 150, 80); // emerald green jadeite
    case 3:
        return QColor(200, 214, 190); // greenish white
    default:
        return QColor(238, 236, 222); // mutton-fat white
    }
}

// The radius is about 666 and the corners are 640 from the centre, so the page is almost at the
// darkest colour there.
void velvet(QPainter& p)
{
    QRadialGradient g(W / 2, H / 2, W * 0.65);
    g.setColorAt(0, QColor(48, 28, 40));
    g.setColorAt(1, QColor(12, 6, 12));
    p.fillRect(QRectF(0, 0, W, H), g);
}

} // namespace

// The gourd is finished in its own branch and returns; the other kinds share the ring code, with
// disc drawn round and the rest flattened to 62% of their height. Variation comes from the seed's
// colour alone.
void drawJade(QPainter& p, const Spec& s, Dice& dice)
{
    Q_UNUSED(dice);
    velvet(p);
    // Seed 22 would give the green of jadeColor anyway, as 22 % 4 is 2; for a bangle it is
    // replaced by a slightly brighter green.
    const QColor jade = s.kind == u"bangle" && s.seed == 22 ? QColor(30, 160, 80) : jadeColor(s.seed);
    const QPointF c(W / 2, H / 2);
    p.setPen(Qt::NoPen);
    QRadialGradient g(c + QPointF(-60, -60), 320);
    g.setColorAt(0, jade.lighter(125));
    g.setColorAt(0.7, jade);
    g.setColorAt(1, jade.darker(150));
    if (s.kind == u"gourd") {
        p.setPen(QPen(QColor(176, 30, 36), 6));
        p.drawLine(c + QPointF(0, -300), c + QPointF(0, -200));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        QPainterPath gourd;
        gourd.addEllipse(c + QPointF(0, -120), 80, 86);
        gourd.addEllipse(c + QPointF(0, 70), 150, 160);
        p.drawPath(gourd.simplified());
        p.setBrush(jade.darker(125));
        QPainterPath leaf(c + QPointF(10, -200));
        leaf.cubicTo(c + QPointF(120, -230), c + QPointF(170, -140), c + QPointF(60, -150));
        leaf.closeSubpath();
        p.drawPath(leaf);
        p.setPen(QPen(QColor(255, 255, 255, 120), 8, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(c.x() - 120, c.y() - 40, 180, 220), 110 * 16, 60 * 16);
        return;
    }
    const double outer = s.kind == u"disc" ? 230 : 270;
    const double inner = s.kind == u"disc" ? 70 : 205;
    QPainterPath ring;
    ring.addEllipse(c, outer, s.kind == u"disc" ? outer : outer * 0.62);
    ring.addEllipse(c, inner, s.kind == u"disc" ? inner : inner * 0.62);
    // A point inside both ellipses counts twice and stays unpainted, which makes the hole. The
    // clip below uses the same path, so the clouds stay out of the hole too.
    ring.setFillRule(Qt::OddEvenFill);
    groundShadow(p, c.x(), c.y() + outer * 0.7, outer);
    p.setBrush(g);
    p.drawPath(ring);
    // Cloudy inclusions and a highlight.
    p.save();
    p.setClipPath(ring);
    for (int i = 0; i < 18; ++i) {
        QColor cloud = jade.lighter(140);
        cloud.setAlpha(60);
        p.setBrush(cloud);
        // The positions come from the loop counter, not the dice, so the clouds look scattered but
        // are the same for every seed.
        p.drawEllipse(c + QPointF(std::cos(i) * outer * 0.85, std::sin(i * 1.7) * outer * 0.5), 30, 14);
    }
    p.restore();
    p.setPen(QPen(QColor(255, 255, 255, 150), 10, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // The arc follows the outer edge, 22 inside it at the sides and 14 at top and bottom, and runs
    // from 110 to 160 degrees, the upper left.
    p.drawArc(QRectF(c.x() - outer + 22, c.y() - (s.kind == u"disc" ? outer : outer * 0.62) + 14, 2 * outer - 44,
                     2 * (s.kind == u"disc" ? outer : outer * 0.62) - 28),
              110 * 16, 50 * 16);
    if (s.kind == u"disc") {
        p.setPen(QPen(QColor(176, 30, 36), 6));
        // The cord runs from the top of the hole to the page's upper edge and is drawn last, so it
        // passes in front of the jade.
        p.drawLine(c + QPointF(0, -inner), c + QPointF(0, -H / 2));
    }
}

} // namespace DemoPaint

namespace {

using namespace DemoPaint;

using Painter = std::function<void(QPainter&, const Spec&, Dice&)>;

// Built once on first use and read by both kinds and draw, so a new entry is at once listed and
// drawable. The three jade kinds share drawJade, which tells them apart by the spec's kind.
const QHash<QString, Painter>& painters()
{
    static const QHash<QString, Painter> all = {
        {QStringLiteral("vase"), drawVase},
        {QStringLiteral("landscape"), drawLandscape},
        {QStringLiteral("calligraphy"), drawCalligraphy},
        {QStringLiteral("bangle"), drawJade},
        {QStringLiteral("gourd"), drawJade},
        {QStringLiteral("disc"), drawJade},
        {QStringLiteral("oil"), drawOil},
        {QStringLiteral("car"), drawCar},
        {QStringLiteral("land"), drawLand},
        {QStringLiteral("building"), drawBuilding},
        {QStringLiteral("shop"), drawShop},
    };
    return all;
}

} // namespace

QStringList DemoPictures::kinds()
{
    QStringList k = painters().keys();
    // QHash gives its keys in no fixed order, so they are sorted to keep the list the same from
    // run to run.
    k.sort();
    return k;
}

QImage DemoPictures::draw(const Spec& spec)
{
    const auto it = painters().constFind(spec.kind);
    if (it == painters().constEnd())
        return {};
    QImage img(kWidth, kHeight, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the page must be filled before painting.
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Seeded anew for each call and before the detail switch, so a close-up throws the same
    // numbers as the full picture and shows the same object.
    Dice dice(spec.seed);
    if (spec.detail) {
        // Twice the size around the upper middle, where each picture has its finest work.
        p.translate(-W * 0.5, -H * 0.35);
        // Together with the shift above, a page point (x, y) lands on (2x - 512, 2y - 268.8). The
        // image then shows x from 256 to 768 and y from 134.4 to 518.4, and the rest falls
        // outside.
        p.scale(2, 2);
    }
    (*it)(p, spec, dice);
    // Painting is ended before the image is handed back, so that no painter is still active on it.
    p.end();
    return img;
}
