/*
 * Draws each icon with a QPainter on a transparent square pixmap and returns it as a QIcon. icon()
 * sets the pen, the empty brush and antialiasing once, then paint() chooses the strokes for the
 * glyph. Coordinates are written for a 56-pixel canvas, so changing kSize does not scale the
 * drawings.
 */
#include "app/TopBarIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>

namespace {

constexpr int kSize = 56; // drawn at 2x and scaled down by the style

// The strokes span 0.6 * h by 0.9 * h around c: h = 22 gives about 13 by 20 pixels, plus the pen
// width.
void drawYuan(QPainter& p, const QPointF& c, qreal h)
{
    p.drawLine(QPointF(c.x() - h * 0.3, c.y() - h * 0.45), QPointF(c.x(), c.y() - h * 0.05));
    p.drawLine(QPointF(c.x() + h * 0.3, c.y() - h * 0.45), QPointF(c.x(), c.y() - h * 0.05));
    p.drawLine(QPointF(c.x(), c.y() - h * 0.05), QPointF(c.x(), c.y() + h * 0.45));
    p.drawLine(QPointF(c.x() - h * 0.25, c.y() + h * 0.05), QPointF(c.x() + h * 0.25, c.y() + h * 0.05));
    p.drawLine(QPointF(c.x() - h * 0.25, c.y() + h * 0.25), QPointF(c.x() + h * 0.25, c.y() + h * 0.25));
}

void paint(QPainter& p, TopBarIcons::Glyph g)
{
    using G = TopBarIcons::Glyph;
    // There is no default branch: a value without a case draws nothing and gives an empty icon.
    switch (g) {
    case G::Catalogue:
        p.drawRoundedRect(QRectF(12, 8, 32, 42), 4, 4);
        p.drawRect(QRectF(21, 5, 14, 7));
        for (int y : {22, 30, 38})
            p.drawLine(19, y, 37, y);
        break;
    case G::Gavel: {
        // Head and handle are drawn around the origin, then turned 40 degrees counter-clockwise
        // and moved to (26, 24). restore() drops both transforms so the base lines stay level.
        p.save();
        p.translate(26, 24);
        p.rotate(-40);
        p.drawRoundedRect(QRectF(-13, -7, 26, 14), 3, 3);
        p.drawLine(QPointF(0, 7), QPointF(0, 28));
        p.restore();
        p.drawLine(10, 50, 36, 50);
        p.drawLine(14, 44, 32, 44);
        break;
    }
    case G::Chart:
        p.drawLine(8, 48, 48, 48);
        p.drawRect(QRectF(12, 30, 7, 18));
        p.drawRect(QRectF(24, 18, 7, 30));
        p.drawRect(QRectF(36, 24, 7, 24));
        break;
    case G::Register:
        p.drawEllipse(QPointF(21, 20), 8, 8);
        // drawArc() takes sixteenths of a degree, counter-clockwise from three o'clock; 0 to 180
        // is the upper half of the ellipse.
        p.drawArc(QRectF(7, 30, 28, 26), 0 * 16, 180 * 16);
        p.drawRoundedRect(QRectF(34, 14, 16, 22), 2, 2);
        p.drawLine(38, 22, 46, 22);
        p.drawLine(38, 28, 46, 28);
        break;
    case G::BuyerPay:
        p.drawEllipse(QPointF(28, 28), 20, 20);
        drawYuan(p, QPointF(28, 29), 22);
        break;
    case G::SellerPay:
        p.drawRoundedRect(QRectF(8, 16, 40, 28), 4, 4);
        p.drawLine(8, 24, 48, 24);
        drawYuan(p, QPointF(36, 35), 12);
        break;
    case G::Database:
        p.drawEllipse(QRectF(12, 8, 32, 10));
        p.drawLine(12, 13, 12, 43);
        p.drawLine(44, 13, 44, 43);
        // Starting at 180 degrees, the half turn runs through the bottom and gives the lower half.
        p.drawArc(QRectF(12, 22, 32, 10), 180 * 16, 180 * 16);
        p.drawArc(QRectF(12, 38, 32, 10), 180 * 16, 180 * 16);
        break;
    case G::Gear: {
        const QPointF c(28, 28);
        for (int i = 0; i < 8; ++i) {
            // Eight teeth, 45 degrees apart, run from radius 14 to 21; for i = 0 that is (42, 28)
            // to (49, 28).
            const qreal a = qDegreesToRadians(i * 45.0);
            p.drawLine(c + QPointF(qCos(a), qSin(a)) * 14, c + QPointF(qCos(a), qSin(a)) * 21);
        }
        p.drawEllipse(c, 14, 14);
        p.drawEllipse(c, 6, 6);
        break;
    }
    case G::Grid:
        for (int x : {10, 30})
            for (int y : {10, 30})
                p.drawRoundedRect(QRectF(x, y, 16, 16), 3, 3);
        break;
    case G::Help: {
        p.drawEllipse(QPointF(28, 28), 20, 20);
        QPainterPath q;
        q.moveTo(21, 22);
        q.cubicTo(21, 13, 35, 13, 35, 22);
        q.cubicTo(35, 28, 28, 28, 28, 34);
        p.drawPath(q);
        // The round pen cap turns this single point into a dot 3.2 pixels wide.
        p.drawPoint(QPointF(28, 41));
        break;
    }
    case G::Update:
        // A sweep of 300 degrees from 60 leaves a gap at the upper right.
        p.drawArc(QRectF(8, 8, 40, 40), 60 * 16, 300 * 16);
        p.drawLine(28, 16, 28, 38);
        p.drawLine(20, 30, 28, 38);
        p.drawLine(36, 30, 28, 38);
        break;
    }
}

} // namespace

QIcon TopBarIcons::icon(Glyph glyph, const QColor& color)
{
    QPixmap pm(kSize, kSize);
    // A new QPixmap holds undefined pixels; clearing it keeps the area between the strokes
    // see-through.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    paint(p, glyph);
    // Painting must end before the icon takes the pixmap, because p is still in scope at the
    // return.
    p.end();
    return QIcon(pm);
}
