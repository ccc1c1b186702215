/*
 * Paints the backdrop of the main window's top bar and reports left presses on it through
 * leftPressed(). A successful loadPicture() switches paintEvent() from the drawn gradient to the
 * picture; a failed one leaves the earlier look in place. Opaque painting is switched on, so
 * paintEvent() itself has to cover the whole rectangle.
 */
#include "app/BackPicture.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>

BackPicture::BackPicture(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ImageBack"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool BackPicture::loadPicture(const QString& path)
{
    QImage img;
    if (!img.load(path))
        return false;
    m_picture = img;
    update();
    return true;
}

void BackPicture::paintEvent(QPaintEvent* /*event*/)
{
    QPainter p(this);
    if (!m_picture.isNull()) {
        // The larger scale factor wins and the overhang is cropped evenly: an 800x200 picture in a
        // 1000x112 bar becomes 1000x250, drawn at y = -69.
        const QImage scaled = m_picture.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        p.drawImage(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
        return;
    }
    QLinearGradient bg(0, 0, width(), 0);
    bg.setColorAt(0.0, QColor(0x0B, 0x24, 0x47));
    bg.setColorAt(0.6, QColor(0x14, 0x45, 0x7C));
    bg.setColorAt(1.0, QColor(0x1B, 0x5A, 0x9A));
    p.fillRect(rect(), bg);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient glow(QPointF(width() * 0.78, 0), width() * 0.35);
    glow.setColorAt(0.0, QColor(255, 255, 255, 40));
    glow.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillRect(rect(), glow);
    // A hairline between the bar and the page below.
    p.setPen(QColor(0xF2, 0xB6, 0x3A));
    p.drawLine(0, height() - 1, width(), height() - 1);
}

void BackPicture::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        emit leftPressed();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}
