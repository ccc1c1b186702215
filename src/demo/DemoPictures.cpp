#include "demo/DemoPictures.h"

#include <QFont>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <functional>
#include <random>

namespace {

constexpr double W = DemoPictures::kWidth;
constexpr double H = DemoPictures::kHeight;

// Small deterministic variation: the same seed always draws the same picture.
class Dice
{
public:
    explicit Dice(int seed) : m_gen(std::uint32_t(seed) * 2654435761u + 12345u) {}
    double real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(m_gen); }
    int whole(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_gen); }

private:
    std::mt19937 m_gen;
};

QFont chineseFont(double pixelSize, bool bold = false)
{
    QFont f(QStringLiteral("WenQuanYi Micro Hei"));
    f.setPixelSize(qMax(1, int(pixelSize)));
    f.setBold(bold);
    return f;
}

void verticalGradient(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(r, g);
}

// A soft studio backdrop with a floor line and a spot of light behind the object.
void studio(QPainter& p, const QColor& wall, const QColor& floor)
{
    verticalGradient(p, QRectF(0, 0, W, H * 0.78), wall.lighter(125), wall);
    verticalGradient(p, QRectF(0, H * 0.78, W, H * 0.22), floor, floor.darker(140));
    QRadialGradient spot(W / 2, H * 0.42, W * 0.45);
    spot.setColorAt(0, QColor(255, 255, 255, 70));
    spot.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(QRectF(0, 0, W, H), spot);
}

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

// --- porcelain ---

// Right half of a vase's profile as (height fraction, half width fraction) points, bottom to top.
QList<QPointF> vaseProfile(const QString& style)
{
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
        path.cubicTo(QPointF(a.x(), (a.y() + b.y()) / 2), QPointF(b.x(), (a.y() + b.y()) / 2), b);
    }
    for (int i = pts.size() - 1; i > 0; --i) {
        const QPointF a(2 * cx - pts[i].x(), pts[i].y());
        const QPointF b(2 * cx - pts[i - 1].x(), pts[i - 1].y());
        if (i == pts.size() - 1)
            path.lineTo(a);
        path.cubicTo(QPointF(a.x(), (a.y() + b.y()) / 2), QPointF(b.x(), (a.y() + b.y()) / 2), b);
    }
    path.closeSubpath();
    return path;
}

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
    p.setPen(QPen(QColor(110, 80, 50), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(b + QPointF(-120, 40), b + QPointF(60, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 110, 170));
    p.drawEllipse(b + QPointF(-20, -10), 34, 20);
    p.drawEllipse(b + QPointF(14, -22), 14, 13);
    p.setBrush(QColor(240, 190, 60));
    p.drawPolygon(QPolygonF({b + QPointF(26, -24), b + QPointF(40, -20), b + QPointF(26, -16)}));
}

void drawVase(QPainter& p, const DemoPictures::Spec& s, Dice& dice)
{
    const bool dark = s.style == u"jihong" || s.style == u"celadon";
    studio(p, dark ? QColor(196, 186, 170) : QColor(72, 66, 70), dark ? QColor(150, 136, 118) : QColor(46, 40, 44));
    const double cx = W / 2;
    const double bottom = H * 0.86;
    const double height = s.style == u"brushpot" ? H * 0.48 : H * 0.74;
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
        p.drawArc(QRectF(cx - scale * 0.20, y - 30, 60, 70), 90 * 16, 180 * 16);
        p.drawArc(QRectF(cx + scale * 0.20 - 60, y - 30, 60, 70), -90 * 16, 180 * 16);
        // Fine crackle in the glaze.
        p.save();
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

// --- ink painting and calligraphy ---

void scrollMount(QPainter& p, const QRectF& paper, bool horizontal)
{
    const QColor brocade(126, 98, 60);
    const QRectF mount = paper.adjusted(-40, horizontal ? -30 : -70, 40, horizontal ? 30 : 90);
    p.fillRect(mount, brocade);
    p.setPen(QPen(brocade.lighter(130), 2));
    for (double y = mount.top() + 8; y < mount.bottom(); y += 16)
        p.drawLine(QPointF(mount.left(), y), QPointF(mount.right(), y));
    p.fillRect(paper.adjusted(-8, -8, 8, 8), QColor(230, 220, 196));
    p.fillRect(paper, QColor(236, 226, 200));
    // Rollers.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 40, 24));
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
    p.save();
    p.setClipRect(paper);
    p.setPen(Qt::NoPen);
    const int layers = 4;
    for (int l = 0; l < layers; ++l) {
        const double base = paper.top() + paper.height() * (horizontal ? 0.45 + l * 0.12 : 0.30 + l * 0.17);
        QPainterPath ridge(QPointF(paper.left(), paper.bottom()));
        ridge.lineTo(paper.left(), base);
        const int peaks = horizontal ? 7 : 3;
        for (int k = 0; k < peaks; ++k) {
            const double x0 = paper.left() + paper.width() * k / peaks;
            const double x1 = paper.left() + paper.width() * (k + 1) / peaks;
            const double top = base - paper.height() * dice.real(0.06, horizontal ? 0.22 : 0.28) / (l + 1) * 2;
            ridge.cubicTo(QPointF(x0 + (x1 - x0) * 0.3, top), QPointF(x0 + (x1 - x0) * 0.6, top),
                          QPointF(x1, base + dice.real(-10, 10)));
        }
        ridge.lineTo(paper.right(), paper.bottom());
        ridge.closeSubpath();
        const int ink = 150 - l * 35;
        QLinearGradient wash(0, base - paper.height() * 0.2, 0, base + paper.height() * 0.15);
        wash.setColorAt(0, QColor(ink - 60, ink - 50, ink - 40, 230));
        wash.setColorAt(1, QColor(ink + 40, ink + 40, ink + 30, 60));
        p.setBrush(wash);
        p.drawPath(ridge);
    }
    // Pines along the nearest ridge.
    p.setPen(QPen(QColor(40, 36, 30), 3));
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

void drawLandscape(QPainter& p, const DemoPictures::Spec& s, Dice& dice)
{
    const bool horizontal = s.style == u"handscroll";
    verticalGradient(p, QRectF(0, 0, W, H), QColor(92, 76, 64), QColor(58, 46, 40));
    const QRectF paper = horizontal ? QRectF(70, 250, W - 140, 250) : QRectF(W / 2 - 150, 90, 300, 560);
    scrollMount(p, paper, horizontal);
    mountains(p, paper, dice, horizontal);
    // Inscription and seals.
    p.setPen(QColor(30, 26, 22));
    p.setFont(chineseFont(15));
    const QString words = QStringLiteral("秋山行旅写于湖上山樵");
    const double x0 = horizontal ? paper.right() - 40 : paper.right() - 30;
    for (int i = 0; i < words.size(); ++i)
        p.drawText(QRectF(x0, paper.top() + 16 + i * 17, 20, 18), Qt::AlignCenter, words.mid(i, 1));
    redSeal(p, QRectF(x0 - 2, paper.top() + 30 + words.size() * 17, 24, 24), QStringLiteral("山樵"));
}

void drawCalligraphy(QPainter& p, const DemoPictures::Spec& s, Dice& dice)
{
    Q_UNUSED(dice);
    const bool vertical = s.style == u"vertical";
    verticalGradient(p, QRectF(0, 0, W, H), QColor(110, 100, 92), QColor(70, 62, 58));
    const QString text = s.text.isEmpty() ? QStringLiteral("书法") : s.text;
    const QRectF paper = vertical ? QRectF(W / 2 - 140, 80, 280, 580) : QRectF(90, 240, W - 180, 260);
    scrollMount(p, paper, !vertical);
    p.setPen(QColor(20, 18, 16));
    const int n = int(text.size());
    const double cell = vertical ? (paper.height() - 120) / n : (paper.width() - 140) / n;
    p.setFont(chineseFont(cell * 0.82, true));
    for (int i = 0; i < n; ++i) {
        const QRectF r = vertical ? QRectF(paper.left(), paper.top() + 40 + i * cell, paper.width(), cell)
                                  : QRectF(paper.left() + 70 + i * cell, paper.top(), cell, paper.height());
        p.save();
        p.translate(r.center());
        p.rotate((i % 2 ? 1.5 : -1.5));
        p.drawText(QRectF(-r.width() / 2, -r.height() / 2, r.width(), r.height()), Qt::AlignCenter, text.mid(i, 1));
        p.restore();
    }
    p.setFont(chineseFont(14));
    const QString sign = QStringLiteral("砚之书");
    const double sx = vertical ? paper.left() + 24 : paper.right() - 44;
    const double sy = vertical ? paper.bottom() - 100 : paper.top() + 40;
    for (int i = 0; i < sign.size(); ++i)
        p.drawText(QRectF(sx, sy + i * 16, 18, 16), Qt::AlignCenter, sign.mid(i, 1));
    redSeal(p, QRectF(sx - 2, sy + 54, 24, 24), QStringLiteral("砚之"));
    redSeal(p, QRectF(vertical ? paper.right() - 40 : paper.left() + 24, paper.top() + 20, 26, 34),
            QStringLiteral("闲章"));
}

// --- jade ---

QColor jadeColor(int seed)
{
    switch (seed % 4) {
    case 2:
        return QColor(40, 150, 80); // emerald green jadeite
    case 3:
        return QColor(200, 214, 190); // greenish white
    default:
        return QColor(238, 236, 222); // mutton-fat white
    }
}

void velvet(QPainter& p)
{
    QRadialGradient g(W / 2, H / 2, W * 0.65);
    g.setColorAt(0, QColor(48, 28, 40));
    g.setColorAt(1, QColor(12, 6, 12));
    p.fillRect(QRectF(0, 0, W, H), g);
}

void drawJade(QPainter& p, const DemoPictures::Spec& s, Dice& dice)
{
    Q_UNUSED(dice);
    velvet(p);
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
        p.drawEllipse(c + QPointF(std::cos(i) * outer * 0.85, std::sin(i * 1.7) * outer * 0.5), 30, 14);
    }
    p.restore();
    p.setPen(QPen(QColor(255, 255, 255, 150), 10, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(c.x() - outer + 22, c.y() - (s.kind == u"disc" ? outer : outer * 0.62) + 14, 2 * outer - 44,
                     2 * (s.kind == u"disc" ? outer : outer * 0.62) - 28),
              110 * 16, 50 * 16);
    if (s.kind == u"disc") {
        p.setPen(QPen(QColor(176, 30, 36), 6));
        p.drawLine(c + QPointF(0, -inner), c + QPointF(0, -H / 2));
    }
}

// --- oil painting in a gilt frame ---

void drawOil(QPainter& p, const DemoPictures::Spec& s, Dice& dice)
{
    verticalGradient(p, QRectF(0, 0, W, H), QColor(200, 190, 176), QColor(160, 150, 138));
    const QRectF canvas(190, 120, W - 380, H - 250);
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
    p.setClipRect(canvas);
    const int scene = s.style == u"lake" ? 2 : s.style == u"lane" ? 0 : 1;
    switch (scene) {
    case 2: { // misty lake with a pagoda
        verticalGradient(p, canvas, QColor(214, 222, 228), QColor(160, 184, 196));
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
        const double vx = canvas.center().x();
        const double vy = canvas.top() + canvas.height() * 0.42;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(236, 234, 226));
        p.drawPolygon(
            QPolygonF({canvas.topLeft(), QPointF(vx - 30, vy - 40), QPointF(vx - 30, vy + 60), canvas.bottomLeft()}));
        p.drawPolygon(
            QPolygonF({canvas.topRight(), QPointF(vx + 30, vy - 40), QPointF(vx + 30, vy + 60), canvas.bottomRight()}));
        p.setBrush(QColor(40, 44, 50));
        p.drawPolygon(QPolygonF({canvas.topLeft(), QPointF(vx - 30, vy - 40), QPointF(vx - 30, vy - 30),
                                 canvas.topLeft() + QPointF(0, 60)}));
        p.drawPolygon(QPolygonF({canvas.topRight(), QPointF(vx + 30, vy - 40), QPointF(vx + 30, vy - 30),
                                 canvas.topRight() + QPointF(0, 60)}));
        p.setBrush(QColor(120, 126, 134));
        p.drawPolygon(QPolygonF(
            {QPointF(vx - 30, vy + 60), QPointF(vx + 30, vy + 60), canvas.bottomRight(), canvas.bottomLeft()}));
        p.setBrush(QColor(170, 40, 50)); // a red umbrella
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
        for (int k = 0; k < 220; ++k) {
            const QPointF a(dice.real(canvas.left(), canvas.right()),
                            dice.real(canvas.center().y() + 10, canvas.bottom()));
            p.drawLine(a, a + QPointF(dice.real(-3, 3), -dice.real(8, 22)));
        }
        p.setBrush(QColor(255, 255, 255, 200));
        p.setPen(Qt::NoPen);
        for (int k = 0; k < 4; ++k)
            p.drawEllipse(QPointF(canvas.left() + 80 + k * 36, canvas.top() + 70 + (k % 2) * 8), 40, 20);
        break;
    }
    }
    p.restore();
}

// --- vehicles ---

QColor paint(int seed)
{
    static const QColor colours[] = {QColor(22, 26, 34),  QColor(230, 232, 236), QColor(120, 126, 136),
                                     QColor(26, 54, 112), QColor(140, 24, 32),   QColor(196, 198, 202),
                                     QColor(60, 72, 56)};
    return colours[seed % 7];
}

void drawCar(QPainter& p, const DemoPictures::Spec& s, Dice& dice)
{
    Q_UNUSED(dice);
    verticalGradient(p, QRectF(0, 0, W, H * 0.62), QColor(120, 170, 220), QColor(214, 230, 240));
    verticalGradient(p, QRectF(0, H * 0.62, W, H * 0.38), QColor(130, 132, 134), QColor(80, 82, 86));
    p.fillRect(QRectF(0, H * 0.60, W, 8), QColor(210, 210, 205));
    const QColor body = paint(s.seed);
    const double ground = H * 0.80;
    const double x0 = 110;
    const double x1 = W - 110;
    QPainterPath shell;
    QPainterPath glass;
    double wheelR = 62;
    double frontWheel = x0 + 170;
    double rearWheel = x1 - 170;
    if (s.style == u"truck" || s.style == u"van") {
        const bool truck = s.style == u"truck";
        const double roof = ground - (truck ? 360 : 330);
        shell.moveTo(x0, ground - 40);
        shell.lineTo(x0, roof + 60);
        shell.quadTo(x0, roof, x0 + 60, roof);
        shell.lineTo(truck ? x0 + 250 : x1 - 20, roof);
        if (truck) {
            shell.lineTo(x0 + 250, ground - 40);
        } else {
            shell.quadTo(x1, roof, x1, roof + 40);
            shell.lineTo(x1, ground - 40);
        }
        shell.closeSubpath();
        glass.addRoundedRect(QRectF(x0 + 14, roof + 24, 150, 100), 10, 10);
        if (!truck)
            for (int k = 0; k < 4; ++k)
                glass.addRoundedRect(QRectF(x0 + 200 + k * 150, roof + 24, 130, 100), 8, 8);
        if (truck) {
            p.setPen(QPen(QColor(150, 150, 150), 3));
            p.setBrush(QColor(236, 236, 232));
            p.drawRect(QRectF(x0 + 262, ground - 420, x1 - x0 - 262, 380));
            p.setFont(chineseFont(46, true));
            p.setPen(QColor(30, 90, 160));
            p.drawText(QRectF(x0 + 262, ground - 420, x1 - x0 - 262, 380), Qt::AlignCenter, QStringLiteral("顺达物流"));
        }
        wheelR = 58;
    } else {
        const bool mpv = s.style == u"mpv";
        const double belt = ground - 150;
        const double roof = ground - (mpv ? 330 : 270);
        shell.moveTo(x0, ground - 50);
        shell.quadTo(x0 - 10, belt, x0 + 40, belt - 10);
        shell.lineTo(x0 + (mpv ? 170 : 230), belt - 30);
        shell.quadTo(x0 + (mpv ? 250 : 330), roof, x0 + (mpv ? 330 : 420), roof);
        shell.lineTo(x1 - (mpv ? 60 : 260), roof);
        shell.quadTo(x1 - (mpv ? 10 : 160), roof + 10, x1 - (mpv ? 10 : 110), belt - 20);
        shell.lineTo(x1 - 10, belt);
        shell.quadTo(x1 + 10, ground - 80, x1, ground - 50);
        shell.closeSubpath();
        QPainterPath window(QPointF(x0 + (mpv ? 200 : 270), belt - 30));
        window.quadTo(x0 + (mpv ? 260 : 350), roof + 16, x0 + (mpv ? 340 : 430), roof + 16);
        window.lineTo(x1 - (mpv ? 70 : 270), roof + 16);
        window.quadTo(x1 - (mpv ? 30 : 190), roof + 30, x1 - (mpv ? 30 : 150), belt - 30);
        window.closeSubpath();
        glass = window;
    }
    groundShadow(p, W / 2, ground + 4, (x1 - x0) * 0.55);
    QLinearGradient shade(0, ground - 360, 0, ground);
    shade.setColorAt(0, body.lighter(135));
    shade.setColorAt(0.55, body);
    shade.setColorAt(1, body.darker(160));
    p.setPen(QPen(body.darker(180), 2));
    p.setBrush(shade);
    p.drawPath(shell);
    QLinearGradient sky(0, ground - 340, 0, ground - 150);
    sky.setColorAt(0, QColor(180, 206, 230));
    sky.setColorAt(1, QColor(40, 50, 64));
    p.setBrush(sky);
    p.drawPath(glass);
    // Door lines, lamps and handles.
    p.setPen(QPen(body.darker(200), 2));
    p.drawLine(QPointF(W / 2, ground - 40), QPointF(W / 2, ground - 230));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 240, 200));
    p.drawRoundedRect(QRectF(x1 - 40, ground - 150, 34, 22), 6, 6);
    p.setBrush(QColor(200, 30, 30));
    p.drawRoundedRect(QRectF(x0 + 2, ground - 150, 26, 24), 6, 6);
    for (double cx : {frontWheel, rearWheel}) {
        p.setBrush(QColor(20, 20, 22));
        p.drawEllipse(QPointF(cx, ground - wheelR + 14), wheelR, wheelR);
        QRadialGradient rim(QPointF(cx - 10, ground - wheelR + 4), wheelR * 0.7);
        rim.setColorAt(0, QColor(236, 236, 240));
        rim.setColorAt(1, QColor(120, 124, 130));
        p.setBrush(rim);
        p.drawEllipse(QPointF(cx, ground - wheelR + 14), wheelR * 0.6, wheelR * 0.6);
        p.setBrush(QColor(60, 60, 64));
        p.drawEllipse(QPointF(cx, ground - wheelR + 14), wheelR * 0.14, wheelR * 0.14);
    }
    if (!s.text.isEmpty()) {
        const QRectF plate(x1 - 200, ground - 104, 150, 40);
        p.setBrush(QColor(20, 70, 170));
        p.setPen(QPen(Qt::white, 2));
        p.drawRoundedRect(plate, 4, 4);
        p.setFont(chineseFont(22, true));
        p.drawText(plate, Qt::AlignCenter, s.text);
    }
}

// --- land plots ---

void drawLand(QPainter& p, const DemoPictures::Spec& s, Dice& dice)
{
    const bool location = s.style == u"location";
    p.fillRect(QRectF(0, 0, W, H), QColor(238, 234, 222));
    // Neighbouring blocks.
    const double block = location ? 90 : 200;
    for (double x = -20; x < W; x += block) {
        for (double y = -20; y < H; y += block) {
            const int kind = dice.whole(0, 5);
            const QColor fill = kind == 0   ? QColor(200, 224, 180)
                                : kind == 1 ? QColor(226, 214, 196)
                                            : QColor(232, 226, 214);
            p.fillRect(QRectF(x + 14, y + 14, block - 28, block - 28), fill);
        }
    }
    // Roads.
    p.setPen(QPen(QColor(255, 255, 255), location ? 10 : 26));
    for (double x = -20; x < W; x += block)
        p.drawLine(QPointF(x, 0), QPointF(x, H));
    for (double y = -20; y < H; y += block)
        p.drawLine(QPointF(0, y), QPointF(W, y));
    // A river.
    QPainterPath river(QPointF(0, H * dice.real(0.75, 0.9)));
    river.cubicTo(QPointF(W * 0.3, H * 0.6), QPointF(W * 0.6, H * 1.0), QPointF(W, H * dice.real(0.7, 0.85)));
    p.setPen(QPen(QColor(150, 196, 230), location ? 30 : 60, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(river);

    const QPointF c(W * 0.48, H * 0.42);
    if (location) {
        p.setPen(QPen(QColor(200, 20, 20), 4));
        p.setBrush(QColor(230, 40, 40, 120));
        p.drawEllipse(c, 30, 30);
        p.setFont(chineseFont(26, true));
        p.setPen(QColor(160, 10, 10));
        p.drawText(QRectF(c.x() + 36, c.y() - 20, 300, 40), Qt::AlignVCenter, s.text + QStringLiteral(" 宗地位置"));
    } else {
        QPolygonF plot;
        const int corners = dice.whole(5, 7);
        for (int k = 0; k < corners; ++k) {
            const double a = 2 * M_PI * k / corners + dice.real(-0.2, 0.2);
            const double r = dice.real(150, 210);
            plot << c + QPointF(std::cos(a) * r * 1.3, std::sin(a) * r);
        }
        p.setPen(QPen(QColor(210, 20, 20), 5));
        p.setBrush(QBrush(QColor(230, 60, 60, 90), Qt::BDiagPattern));
        p.drawPolygon(plot);
        p.setBrush(QColor(230, 60, 60, 40));
        p.drawPolygon(plot);
        p.setPen(QPen(QColor(210, 20, 20), 2));
        p.setFont(chineseFont(16));
        for (int k = 0; k < plot.size(); ++k) {
            p.setBrush(Qt::white);
            p.drawEllipse(plot[k], 6, 6);
            p.drawText(plot[k] + QPointF(10, -8), QStringLiteral("J%1").arg(k + 1));
        }
        p.setFont(chineseFont(40, true));
        p.setPen(QColor(150, 10, 10));
        p.drawText(QRectF(c.x() - 200, c.y() - 30, 400, 60), Qt::AlignCenter, s.text);
    }
    // North arrow and scale bar.
    const QPointF n(W - 80, 90);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 40));
    p.drawPolygon(QPolygonF({n + QPointF(0, -50), n + QPointF(18, 20), n + QPointF(0, 8), n + QPointF(-18, 20)}));
    p.setPen(QColor(40, 40, 40));
    p.setFont(chineseFont(24, true));
    p.drawText(QRectF(n.x() - 20, n.y() + 22, 40, 30), Qt::AlignCenter, QStringLiteral("北"));
    p.fillRect(QRectF(60, H - 60, 200, 10), QColor(40, 40, 40));
    p.fillRect(QRectF(110, H - 58, 50, 6), Qt::white);
    p.fillRect(QRectF(210, H - 58, 50, 6), Qt::white);
    p.setFont(chineseFont(18));
    p.drawText(QRectF(60, H - 48, 240, 30), Qt::AlignLeft,
               location ? QStringLiteral("0    500    1000米") : QStringLiteral("0     50     100米"));
}

// --- buildings ---

void drawBuilding(QPainter& p, const DemoPictures::Spec& s, Dice& dice)
{
    verticalGradient(p, QRectF(0, 0, W, H), QColor(110, 160, 220), QColor(220, 234, 246));
    const double ground = H * 0.86;
    p.fillRect(QRectF(0, ground, W, H - ground), QColor(110, 150, 90));
    const QColor wall = QColor::fromHsv(dice.whole(20, 40), dice.whole(20, 60), dice.whole(200, 240));
    if (s.style == u"villa") {
        const QRectF house(260, ground - 330, 500, 330);
        p.fillRect(house, wall);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(90, 70, 60));
        p.drawPolygon(QPolygonF({house.topLeft() + QPointF(-40, 0), QPointF(house.center().x(), house.top() - 150),
                                 house.topRight() + QPointF(40, 0)}));
        for (int f = 0; f < 3; ++f)
            for (int k = 0; k < 4; ++k)
                p.fillRect(QRectF(house.left() + 40 + k * 115, house.top() + 30 + f * 100, 70, 60),
                           QColor(90, 130, 170));
        p.fillRect(QRectF(house.center().x() - 40, ground - 110, 80, 110), QColor(110, 70, 40));
    } else {
        // One to three towers of differing height and width, set back from each other.
        const int towers = 1 + s.seed % 3;
        const double span = W - 200;
        for (int b = towers - 1; b >= 0; --b) {
            const int floors = dice.whole(towers == 1 ? 18 : 10, 26) - b * 2;
            const double top = dice.real(70, 200) + b * 40;
            const double floorH = (ground - top) / floors;
            const double width = span / towers * dice.real(0.62, 0.8);
            const QRectF tower(100 + b * span / towers + dice.real(0, span / towers - width), top, width, ground - top);
            p.fillRect(tower, b % 2 ? wall.darker(112) : wall);
            p.fillRect(QRectF(tower.left() - 6, tower.top() - 14, tower.width() + 12, 14), wall.darker(140));
            const int cols = qMax(3, int(tower.width() / 70));
            for (int f = 0; f < floors; ++f) {
                for (int k = 0; k < cols; ++k) {
                    const QRectF win(tower.left() + 18 + k * (tower.width() - 20) / cols, tower.top() + 10 + f * floorH,
                                     (tower.width() - 20) / cols - 22, floorH * 0.6);
                    p.fillRect(win, dice.whole(0, 6) == 0 ? QColor(240, 220, 150) : QColor(80, 120, 160));
                }
                p.fillRect(QRectF(tower.left(), tower.top() + 8 + f * floorH + floorH * 0.66, tower.width(), 3),
                           wall.darker(130));
            }
        }
    }
    // Trees in front.
    p.setPen(Qt::NoPen);
    for (int t = 0; t < 7; ++t) {
        const double x = 60 + t * 150 + dice.real(-20, 20);
        p.setBrush(QColor(100, 70, 40));
        p.drawRect(QRectF(x - 6, ground - 60, 12, 60));
        p.setBrush(QColor(50 + t * 6, 120, 60));
        p.drawEllipse(QPointF(x, ground - 90), 48, 52);
    }
}

void drawShop(QPainter& p, const DemoPictures::Spec& s, Dice& dice)
{
    verticalGradient(p, QRectF(0, 0, W, H), QColor(190, 196, 204), QColor(150, 156, 166));
    const double ground = H * 0.84;
    p.fillRect(QRectF(0, ground, W, H - ground), QColor(170, 166, 160));
    for (double x = 0; x < W; x += 80)
        p.fillRect(QRectF(x, ground, 2, H - ground), QColor(140, 136, 130));
    // The upper floors.
    p.fillRect(QRectF(60, 40, W - 120, ground - 40), QColor(226, 220, 210));
    for (int f = 0; f < 2; ++f)
        for (int k = 0; k < 6; ++k)
            p.fillRect(QRectF(100 + k * 145, 70 + f * 110, 90, 70), QColor(100, 130, 160));
    // The shop front with its sign and awning.
    static const QColor signs[] = {QColor(170, 30, 30), QColor(30, 80, 150), QColor(40, 120, 80), QColor(120, 60, 20)};
    const QColor sign = signs[s.seed % 4];
    const QRectF front(60, ground - 330, W - 120, 330);
    p.fillRect(QRectF(front.left(), front.top(), front.width(), 80), sign);
    p.setPen(QColor(255, 236, 180));
    p.setFont(chineseFont(44, true));
    static const char16_t* names[] = {u"旺铺招租", u"临街商铺", u"精品商铺", u"沿街旺铺"};
    p.drawText(QRectF(front.left(), front.top(), front.width(), 80), Qt::AlignCenter,
               s.text.isEmpty() ? QString::fromUtf16(names[s.seed % 4]) : s.text);
    for (int k = 0; k < 10; ++k)
        p.fillRect(QRectF(front.left() + k * front.width() / 10, front.top() + 80, front.width() / 20, 40),
                   k % 2 ? sign.lighter(150) : QColor(245, 245, 240));
    QLinearGradient glass(0, front.top() + 120, 0, ground);
    glass.setColorAt(0, QColor(120, 160, 190));
    glass.setColorAt(1, QColor(50, 70, 90));
    p.fillRect(QRectF(front.left() + 20, front.top() + 130, front.width() - 40, ground - front.top() - 130), glass);
    p.setPen(QPen(QColor(60, 60, 60), 6));
    for (int k = 1; k < 4; ++k) {
        const double x = front.left() + 20 + k * (front.width() - 40) / 4;
        p.drawLine(QPointF(x, front.top() + 130), QPointF(x, ground));
    }
    p.setPen(QPen(QColor(255, 255, 255, 90), 14));
    for (int k = 0; k < 4; ++k) {
        const double x = front.left() + 60 + k * (front.width() - 40) / 4 + dice.real(0, 40);
        p.drawLine(QPointF(x, ground - 20), QPointF(x + 60, front.top() + 150));
    }
}

using Painter = std::function<void(QPainter&, const DemoPictures::Spec&, Dice&)>;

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
    k.sort();
    return k;
}

QImage DemoPictures::draw(const Spec& spec)
{
    const auto it = painters().constFind(spec.kind);
    if (it == painters().constEnd())
        return {};
    QImage img(kWidth, kHeight, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    Dice dice(spec.seed);
    if (spec.detail) {
        // Twice the size around the upper middle, where each picture has its finest work.
        p.translate(-W * 0.5, -H * 0.35);
        p.scale(2, 2);
    }
    (*it)(p, spec, dice);
    p.end();
    return img;
}
