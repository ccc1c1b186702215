// Things with a place: vehicles, land plots, buildings and shop fronts.
#include "demo/DemoPaint.h"

#include <QHash>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace DemoPaint {

namespace {

// --- vehicles ---

QColor paint(int seed)
{
    static const QColor colours[] = {QColor(22, 26, 34),  QColor(230, 232, 236), QColor(120, 126, 136),
                                     QColor(26, 54, 112), QColor(140, 24, 32),   QColor(196, 198, 202),
                                     QColor(60, 72, 56)};
    // The seed must not be negative, and the 7 must match the length of the table. Seed 9, for
    // example, takes entry 2, the grey.
    return colours[seed % 7];
}

} // namespace

// First builds the outline of the body and its windows for the chosen style, then paints them with
// shading, lamps and wheels common to all styles. Nothing here is random; the colour comes from
// the seed.
void drawCar(QPainter& p, const Spec& s, Dice& dice)
{
    Q_UNUSED(dice);
    verticalGradient(p, QRectF(0, 0, W, H * 0.62), QColor(120, 170, 220), QColor(214, 230, 240));
    verticalGradient(p, QRectF(0, H * 0.62, W, H * 0.38), QColor(130, 132, 134), QColor(80, 82, 86));
    p.fillRect(QRectF(0, H * 0.60, W, 8), QColor(210, 210, 205));
    const QColor body = paint(s.seed);
    // Heights below are measured upwards from this line, so moving it shifts the whole vehicle.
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
        // A truck's shell is just the cab and stops at x0 + 250, while a van's runs on to x1.
        shell.lineTo(truck ? x0 + 250 : x1 - 20, roof);
        if (truck) {
            shell.lineTo(x0 + 250, ground - 40);
        } else {
            shell.quadTo(x1, roof, x1, roof + 40);
            shell.lineTo(x1, ground - 40);
        }
        shell.closeSubpath();
        glass.addRoundedRect(QRectF(x0 + 14, roof + 24, 150, 100), 10, 10);
        // The van's side windows are 130 wide at steps of 150, starting 36 past the windscreen.
        if (!truck)
            for (int k = 0; k < 4; ++k)
                glass.addRoundedRect(QRectF(x0 + 200 + k * 150, roof + 24, 130, 100), 8, 8);
        // The cargo box is painted at once, whereas cab and glass are only paths until the common
        // part below. It starts 12 behind the cab and ends at the same height, 40 above the
        // ground.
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
        // The MPV and the ordinary car share one sequence of curves with different numbers. The
        // window below repeats that sequence further in, so a change to the roof line needs the
        // same change there.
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
        // The glass starts on the sill, follows the roof 16 below it and comes back to the sill;
        // closing the path draws the lower edge.
        QPainterPath window(QPointF(x0 + (mpv ? 200 : 270), belt - 30));
        window.quadTo(x0 + (mpv ? 260 : 350), roof + 16, x0 + (mpv ? 340 : 430), roof + 16);
        window.lineTo(x1 - (mpv ? 70 : 270), roof + 16);
        window.quadTo(x1 - (mpv ? 30 : 190), roof + 30, x1 - (mpv ? 30 : 150), belt - 30);
        window.closeSubpath();
        glass = window;
    }
    // The shadow comes before the shell so that the body covers its upper part.
    groundShadow(p, W / 2, ground + 4, (x1 - x0) * 0.55);
    // The shading is fixed to the ground and not to the roof, so all styles have the plain body
    // colour at the same height, 162 up. A car with its roof at 270 starts a quarter of the way
    // into the gradient.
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
    // The shell has no wheel arches; the wheels are painted over its lower edge instead.
    // Subtracting the radius from the centre puts the bottom of the tyre 14 below the ground line
    // whether the radius is 62 or 58.
    for (double cx : {frontWheel, rearWheel}) {
        p.setBrush(QColor(20, 20, 22));
        p.drawEllipse(QPointF(cx, ground - wheelR + 14), wheelR, wheelR);
        // The centre of the gradient is shifted 10 up and to the left of the hub, which gives the
        // rim its highlight.
        QRadialGradient rim(QPointF(cx - 10, ground - wheelR + 4), wheelR * 0.7);
        rim.setColorAt(0, QColor(236, 236, 240));
        rim.setColorAt(1, QColor(120, 124, 130));
        p.setBrush(rim);
        p.drawEllipse(QPointF(cx, ground - wheelR + 14), wheelR * 0.6, wheelR * 0.6);
        p.setBrush(QColor(60, 60, 64));
        p.drawEllipse(QPointF(cx, ground - wheelR + 14), wheelR * 0.14, wheelR * 0.14);
    }
    // Without a text there is no plate at all. It comes after the wheels because it overlaps the
    // one near x1, which would otherwise cover part of it.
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

void drawLand(QPainter& p, const Spec& s, Dice& dice)
{
    // "location" gives a wide map with a small marker; any other style gives a close plan of the
    // plot itself.
    const bool location = s.style == u"location";
    p.fillRect(QRectF(0, 0, W, H), QColor(238, 234, 222));
    // Neighbouring blocks.
    const double block = location ? 90 : 200;
    // The grid starts at -20 so that the blocks at the left and top are cut by the edge, as on a
    // section of a larger map.
    for (double x = -20; x < W; x += block) {
        for (double y = -20; y < H; y += block) {
            const int kind = dice.whole(0, 5);
            const QColor fill = kind == 0   ? QColor(200, 224, 180)
                                : kind == 1 ? QColor(226, 214, 196)
                                            : QColor(232, 226, 214);
            // The inset of 14 leaves 28 between neighbouring blocks for the road. The plan's roads
            // are 26 wide and centred on the grid lines, so 1 stays free on each side.
            p.fillRect(QRectF(x + 14, y + 14, block - 28, block - 28), fill);
        }
    }
    // Roads.
    p.setPen(QPen(QColor(255, 255, 255), location ? 10 : 26));
    // Start and step must match the block loops above, or the roads would run across the blocks.
    for (double x = -20; x < W; x += block)
        p.drawLine(QPointF(x, 0), QPointF(x, H));
    for (double y = -20; y < H; y += block)
        p.drawLine(QPointF(0, y), QPointF(W, y));
    // A river.
    QPainterPath river(QPointF(0, H * dice.real(0.75, 0.9)));
    river.cubicTo(QPointF(W * 0.3, H * 0.6), QPointF(W * 0.6, H * 1.0), QPointF(W, H * dice.real(0.7, 0.85)));
    p.setPen(QPen(QColor(150, 196, 230), location ? 30 : 60, Qt::SolidLine, Qt::RoundCap));
    // A path is filled as if it were closed, so a brush here would fill the area between the river
    // and the straight line joining its ends.
    p.setBrush(Qt::NoBrush);
    p.drawPath(river);

    const QPointF c(W * 0.48, H * 0.42);
    if (location) {
        p.setPen(QPen(QColor(200, 20, 20), 4));
        p.setBrush(QColor(230, 40, 40, 120));
        p.drawEllipse(c, 30, 30);
        p.setFont(chineseFont(26, true));
        p.setPen(QColor(160, 10, 10));
        // The label starts 36 right of the centre, just clear of the circle with its radius of 30.
        p.drawText(QRectF(c.x() + 36, c.y() - 20, 300, 40), Qt::AlignVCenter, s.text + QStringLiteral(" 宗地位置"));
    } else {
        QPolygonF plot;
        const int corners = dice.whole(5, 7);
        // Corners go round the centre in order, so the outline does not cross itself. With seven
        // of them the even step is about 0.90 radians, and two neighbours can close in by 0.4 at
        // most. As y points down, the numbering runs clockwise from the right.
        for (int k = 0; k < corners; ++k) {
            const double a = 2 * M_PI * k / corners + dice.real(-0.2, 0.2);
            const double r = dice.real(150, 210);
            plot << c + QPointF(std::cos(a) * r * 1.3, std::sin(a) * r);
        }
        p.setPen(QPen(QColor(210, 20, 20), 5));
        p.setBrush(QBrush(QColor(230, 60, 60, 90), Qt::BDiagPattern));
        p.drawPolygon(plot);
        // The hatch leaves gaps between its strokes, so a second pass lays a faint even tint over
        // the whole plot.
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
    // Two white insets turn the dark bar into four sections of 50, alternately dark and white.
    // They are 6 high in a bar of 10, which keeps a dark rim of 2 above and below.
    p.fillRect(QRectF(110, H - 58, 50, 6), Qt::white);
    p.fillRect(QRectF(210, H - 58, 50, 6), Qt::white);
    p.setFont(chineseFont(18));
    // The figures are fixed text spaced by hand and do not follow from the block size; a change to
    // either does not carry over to the other.
    p.drawText(QRectF(60, H - 48, 240, 30), Qt::AlignLeft,
               location ? QStringLiteral("0    500    1000米") : QStringLiteral("0     50     100米"));
}

// --- buildings ---

void drawBuilding(QPainter& p, const Spec& s, Dice& dice)
{
    verticalGradient(p, QRectF(0, 0, W, H), QColor(110, 160, 220), QColor(220, 234, 246));
    const double ground = H * 0.86;
    p.fillRect(QRectF(0, ground, W, H - ground), QColor(110, 150, 90));
    // A narrow range of hues with low saturation and high value gives pale, warm walls; the towers
    // derive their darker shades from this one colour.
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
        // The door is painted after the windows because it covers 210 to 290 of the front and so
        // overlaps the two middle windows of the bottom row, at 155 to 225 and 270 to 340.
        p.fillRect(QRectF(house.center().x() - 40, ground - 110, 80, 110), QColor(110, 70, 40));
    } else {
        // One to three towers of differing height and width, set back from each other.
        const int towers = 1 + s.seed % 3;
        const double span = W - 200;
        for (int b = towers - 1; b >= 0; --b) {
            // A single tower starts from at least 18 floors. Otherwise the least is 10, less 2 for
            // each step back, so the third tower still has 6 and the division below is sound.
            const int floors = dice.whole(towers == 1 ? 18 : 10, 26) - b * 2;
            const double top = dice.real(70, 200) + b * 40;
            const double floorH = (ground - top) / floors;
            const double width = span / towers * dice.real(0.62, 0.8);
            // Each tower has an equal slot of the span and fills 0.62 to 0.8 of it. The random
            // shift is limited to the rest, so the walls stay within their slots.
            const QRectF tower(100 + b * span / towers + dice.real(0, span / towers - width), top, width, ground - top);
            p.fillRect(tower, b % 2 ? wall.darker(112) : wall);
            p.fillRect(QRectF(tower.left() - 6, tower.top() - 14, tower.width() + 12, 14), wall.darker(140));
            // One column for each full 70 of width, but at least three: a tower 300 wide gets
            // four, with a pitch of 70 and windows 48 wide.
            const int cols = qMax(3, int(tower.width() / 70));
            for (int f = 0; f < floors; ++f) {
                for (int k = 0; k < cols; ++k) {
                    const QRectF win(tower.left() + 18 + k * (tower.width() - 20) / cols, tower.top() + 10 + f * floorH,
                                     (tower.width() - 20) / cols - 22, floorH * 0.6);
                    // The dice are rolled once per window, so a change in the number of floors or
                    // columns also shifts every later random value, including the places of the
                    // trees.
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
        // The crown reaches down to 38 above the ground and covers the top 22 of the trunk.
        p.drawEllipse(QPointF(x, ground - 90), 48, 52);
    }
}

void drawShop(QPainter& p, const Spec& s, Dice& dice)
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
    // The same remainder picks the sign's colour and, when no text is given, its wording: seed 6
    // takes entry 2 of both tables. Both must keep four entries, and the seed must not be
    // negative.
    const QColor sign = signs[s.seed % 4];
    const QRectF front(60, ground - 330, W - 120, 330);
    p.fillRect(QRectF(front.left(), front.top(), front.width(), 80), sign);
    p.setPen(QColor(255, 236, 180));
    p.setFont(chineseFont(44, true));
    static const char16_t* names[] = {u"旺铺招租", u"临街商铺", u"精品商铺", u"沿街旺铺"};
    p.drawText(QRectF(front.left(), front.top(), front.width(), 80), Qt::AlignCenter,
               s.text.isEmpty() ? QString::fromUtf16(names[s.seed % 4]) : s.text);
    // Each stripe fills half of its tenth of the front, and the wall shows through in between.
    for (int k = 0; k < 10; ++k)
        p.fillRect(QRectF(front.left() + k * front.width() / 10, front.top() + 80, front.width() / 20, 40),
                   k % 2 ? sign.lighter(150) : QColor(245, 245, 240));
    QLinearGradient glass(0, front.top() + 120, 0, ground);
    glass.setColorAt(0, QColor(120, 160, 190));
    glass.setColorAt(1, QColor(50, 70, 90));
    p.fillRect(QRectF(front.left() + 20, front.top() + 130, front.width() - 40, ground - front.top() - 130), glass);
    p.setPen(QPen(QColor(60, 60, 60), 6));
    // Three bars divide the glass into four equal panes; the outer edges get none, so k starts at
    // 1.
    for (int k = 1; k < 4; ++k) {
        const double x = front.left() + 20 + k * (front.width() - 40) / 4;
        p.drawLine(QPointF(x, front.top() + 130), QPointF(x, ground));
    }
    p.setPen(QPen(QColor(255, 255, 255, 90), 14));
    // One slanted reflection per pane, shifted by up to 40 so that they do not look ruled.
    for (int k = 0; k < 4; ++k) {
        const double x = front.left() + 60 + k * (front.width() - 40) / 4 + dice.real(0, 40);
        p.drawLine(QPointF(x, ground - 20), QPointF(x + 60, front.top() + 150));
    }
}

} // namespace DemoPaint
