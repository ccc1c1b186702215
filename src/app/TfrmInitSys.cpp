/*
 * Shows a frameless start-up picture that fades in and closes itself. The constructor chooses the
 * picture, fixes the window size and prepares two timers, which start only in showEvent(). From
 * then on the repeating timer raises the opacity one step per tick, until the single-shot timer
 * stops the fade and accepts the dialog, which ends the caller's exec().
 */
#include "app/TfrmInitSys.h"

#include "common/AppPaths.h"
#include "platform/PathCase.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QScreen>
#include <QTimer>

namespace {

constexpr int kPictureWidth = 560;
constexpr int kPictureHeight = 330;

// Uses fonts, so the application object must exist before the first call. Many coordinates are
// fixed pixels, so changing the size constants does not rescale the texts or the bar.
QImage paintBuiltInPicture()
{
    // The image starts uninitialised; the gradient has to cover every pixel before anything is
    // blended over it.
    QImage img(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient bg(0, 0, kPictureWidth, kPictureHeight);
    bg.setColorAt(0.0, QColor(0x0B, 0x24, 0x47));
    bg.setColorAt(0.55, QColor(0x15, 0x4C, 0x86));
    bg.setColorAt(1.0, QColor(0x1F, 0x6F, 0xB2));
    p.fillRect(img.rect(), bg);

    // A soft light in the upper right and two thin arcs give depth without a bitmap.
    QRadialGradient glow(QPointF(kPictureWidth * 0.82, kPictureHeight * 0.15), kPictureWidth * 0.55);
    glow.setColorAt(0.0, QColor(255, 255, 255, 70));
    glow.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillRect(img.rect(), glow);
    p.setPen(QPen(QColor(255, 255, 255, 36), 1.2));
    p.setBrush(Qt::NoBrush);
    // The centre (532, 363) lies below the 330-pixel picture, so only the upper parts of the
    // circles show, as arcs.
    p.drawEllipse(QPointF(kPictureWidth * 0.95, kPictureHeight * 1.1), 260, 260);
    p.drawEllipse(QPointF(kPictureWidth * 0.95, kPictureHeight * 1.1), 200, 200);

    // Gold accent bar and mark.
    const QColor gold(0xF2, 0xB6, 0x3A);
    p.setPen(Qt::NoPen);
    p.setBrush(gold);
    p.drawRoundedRect(QRectF(48, 92, 6, 96), 3, 3);

    QFont name(QStringLiteral("WenQuanYi Micro Hei"));
    name.setPixelSize(52);
    name.setBold(true);
    name.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    p.setFont(name);
    p.setPen(Qt::white);
    p.drawText(QRect(72, 84, kPictureWidth - 100, 64), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Arvellin"));

    QFont sub(QStringLiteral("WenQuanYi Micro Hei"));
    sub.setPixelSize(28);
    sub.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    p.setFont(sub);
    p.setPen(QColor(0xE8, 0xEE, 0xF6));
    p.drawText(QRect(74, 146, kPictureWidth - 100, 44), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("拍卖管理系统"));

    p.setPen(QPen(QColor(255, 255, 255, 60), 1));
    p.drawLine(QPointF(48, kPictureHeight - 70), QPointF(kPictureWidth - 48, kPictureHeight - 70));

    QFont small(QStringLiteral("WenQuanYi Micro Hei"));
    small.setPixelSize(13);
    small.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    p.setFont(small);
    p.setPen(QColor(0xC9, 0xD6, 0xE6));
    p.drawText(QRect(48, kPictureHeight - 60, kPictureWidth - 96, 24), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("拍品登记 · 竞投登记 · 现场竞价 · 成交结算"));
    p.setPen(gold);
    // Same rectangle as the previous text but aligned right, so both share one row from opposite
    // ends.
    p.drawText(QRect(48, kPictureHeight - 60, kPictureWidth - 96, 24), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("正在启动…"));
    return img;
}

} // namespace

const QImage& TfrmInitSys::builtInPicture()
{
    // A function-local static is painted on the first call rather than at program load, and later
    // calls return the same image.
    static const QImage picture = paintBuiltInPicture();
    return picture;
}

qreal TfrmInitSys::opacityFor(int counter)
{
    // Each tick blends the picture at alpha (tick & 0xFF) over what the previous ticks left, so the
    // share of the picture grows as 1 - prod(1 - alpha/255): nearly opaque after some 40 ticks.
    qreal hidden = 1.0;
    // For counter 0 the loop is skipped and the result is 0, fully transparent. For 2 it is 1 -
    // (254/255) * (253/255), about 0.012. At k = 255 the factor is 0, so the result is 1 and stays
    // there for every higher counter.
    for (int k = 1; k <= counter; ++k)
        hidden *= 1.0 - qreal(k & 0xFF) / 255.0;
    return 1.0 - hidden;
}

TfrmInitSys::TfrmInitSys(QWidget* parent, Timing timing)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), Timer1(new QTimer(this)), tmrShowBitmap(new QTimer(this))
{
    setObjectName(QStringLiteral("frmInitSys"));
    setWindowTitle(QStringLiteral("企业形象展示终端"));
    setModal(true);
    // The picture covers the whole window: nothing to erase beneath it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);

    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(timing.closeMs);
    connect(Timer1, &QTimer::timeout, this, &TfrmInitSys::Timer1Timer);

    // The window takes the size of the built-in picture before any file can replace it.
    const QImage& builtIn = builtInPicture();
    const int w = builtIn.width();
    const int h = builtIn.height();
    m_imgSrc = builtIn;
    m_counter = 0;
    // One pixel less than the picture each way, 559 by 329, so its last column and row are
    // cropped.
    setFixedSize(w - 1, h - 1);
    // Opacity 0 before the first show keeps the picture from flashing up before the fade begins.
    setWindowOpacity(opacityFor(m_counter));

    tmrShowBitmap->setObjectName(QStringLiteral("tmrShowBitmap"));
    tmrShowBitmap->setInterval(timing.fadeMs);
    connect(tmrShowBitmap, &QTimer::timeout, this, &TfrmInitSys::tmrShowBitmapTimer);

    const QString custom = FindPathNoCase(Arv::appPath(QStringLiteral("Img/Spash.BMP")));
    if (QFileInfo(custom).isFile()) {
        // A failed QImage::load() clears the image it is called on, so the file is read into a
        // separate one and m_imgSrc keeps the built-in picture on failure.
        QImage loaded;
        if (loaded.load(custom))
            m_imgSrc = loaded;
    }

    // Without a primary screen the window is not moved and its position is left to Qt.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

void TfrmInitSys::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Started here, the closing time counts from the show and not from construction. Starting a
    // running QTimer restarts it, so another show event begins the full interval again.
    Timer1->start();
    tmrShowBitmap->start();
}

void TfrmInitSys::tmrShowBitmapTimer()
{
    ++m_counter;
    setWindowOpacity(opacityFor(m_counter));
    update();
}

void TfrmInitSys::Timer1Timer()
{
    // Stopped before accept(), so no further tick changes the opacity of a closing dialog.
    tmrShowBitmap->stop();
    accept();
}

void TfrmInitSys::paintEvent(QPaintEvent* /*event*/)
{
    // The window has no system background, so this method must paint its whole area itself.
    QPainter p(this);
    // A picture of another size is cropped at the window's edge or padded with white, the
    // splash's transparent colour.
    p.fillRect(rect(), Qt::white);
    p.drawImage(QPoint(0, 0), m_imgSrc);
}
