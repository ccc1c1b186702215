/*
 * Paints one tool bar glyph into a transparent 40 by 40 pixmap and returns it wrapped in a QIcon.
 * A switch picks the glyph, and the helpers draw in pixmap coordinates with the painter they are
 * handed. Some of them change its pen, brush or font and do not restore them, so a case that calls
 * two helpers relies on the second one setting what it needs. Nothing is kept between calls;
 * asking for the same glyph again paints it again.
 */
#include "documents/RichTextIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int kSize = 40; // drawn at twice the tool bar size, so it stays sharp when scaled

// The text is drawn with the painter's current pen, so the caller decides its colour. A size in
// pixels instead of points keeps the letter in proportion to the pixmap at any screen resolution.
void letter(QPainter& p, const QString& text, bool bold, bool italic, QRect box, int pixelSize = 30)
{
    QFont font(QStringLiteral("Serif"));
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    p.setFont(font);
    p.drawText(box, Qt::AlignCenter, text);
}

// Four text lines; `lefts`/`widths` in eighths of the icon width.
void lines(QPainter& p, const int lefts[4], const int widths[4])
{
    // An eighth is 5 pixels, so left 1 with width 6 fills x 5 to 34. The bars start at y 7, 15, 23
    // and 31.
    for (int i = 0; i < 4; ++i)
        p.fillRect(QRect(lefts[i] * kSize / 8, 7 + i * 8, widths[i] * kSize / 8, 4), QColor(0x30, 0x30, 0x30));
}

void landscape(QPainter& p, QRect frame)
{
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 2));
    p.setBrush(QColor(0xe8, 0xf4, 0xff));
    p.drawRect(frame);
    // Without this the sun and the hills would both get the frame's grey outline.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf0, 0xb0, 0x20));
    // right() is left + width - 1, so the frame (4, 8, 32, 24) puts the centre at x 35 - 8 = 27
    // and y 8 + 6 = 14.
    p.drawEllipse(QPoint(frame.right() - frame.width() / 4, frame.top() + frame.height() / 4), 3, 3);
    QPainterPath hills;
    hills.moveTo(frame.left() + 1, frame.bottom());
    hills.lineTo(frame.left() + frame.width() * 2 / 5, frame.top() + frame.height() * 2 / 5);
    hills.lineTo(frame.left() + frame.width() * 3 / 5, frame.top() + frame.height() * 2 / 3);
    hills.lineTo(frame.left() + frame.width() * 3 / 4, frame.top() + frame.height() / 2);
    hills.lineTo(frame.right(), frame.bottom());
    hills.closeSubpath();
    p.setBrush(QColor(0x30, 0x90, 0x40));
    p.drawPath(hills);
}

void page(QPainter& p, const QColor& fill)
{
    QPainterPath outline;
    outline.moveTo(8, 3);
    outline.lineTo(25, 3);
    outline.lineTo(33, 11);
    outline.lineTo(33, 37);
    outline.lineTo(8, 37);
    outline.closeSubpath();
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 2));
    p.setBrush(fill);
    p.drawPath(outline);
}

} // namespace

QIcon richTextIcon(RichTextGlyph glyph, const QColor& accent)
{
    QPixmap pixmap(kSize, kSize);
    // A new pixmap has undefined pixels, so it must be cleared before anything is drawn.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0x20, 0x20, 0x20));
    const QRect all(0, 0, kSize, kSize);
    switch (glyph) {
    case RichTextGlyph::Bold:
        letter(p, QStringLiteral("B"), true, false, all);
        break;
    case RichTextGlyph::Italic:
        letter(p, QStringLiteral("I"), false, true, all);
        break;
    case RichTextGlyph::Underline:
        // Shifting top and bottom alike moves the whole box up by 4, which makes room for the bar
        // at y 34.
        letter(p, QStringLiteral("U"), false, false, all.adjusted(0, -4, 0, -4));
        p.fillRect(QRect(9, 34, 22, 3), QColor(0x20, 0x20, 0x20));
        break;
    case RichTextGlyph::Font:
        letter(p, QStringLiteral("A"), true, false, QRect(0, 0, 28, 40), 30);
        letter(p, QStringLiteral("a"), false, false, QRect(22, 12, 18, 28), 20);
        break;
    case RichTextGlyph::TextColor:
        letter(p, QStringLiteral("A"), false, false, all.adjusted(0, -5, 0, -5), 28);
        p.fillRect(QRect(6, 31, 28, 7), accent.isValid() ? accent : QColor(Qt::black));
        break;
    case RichTextGlyph::AlignLeft: {
        const int l[4] = {1, 1, 1, 1}, w[4] = {6, 4, 6, 3};
        lines(p, l, w);
        break;
    }
    case RichTextGlyph::AlignCenter: {
        const int l[4] = {1, 2, 1, 2}, w[4] = {6, 4, 6, 4};
        lines(p, l, w);
        break;
    }
    case RichTextGlyph::AlignRight: {
        // Left plus width is 7 in all four lines, which gives them a common right edge at x 35.
        const int l[4] = {1, 3, 1, 4}, w[4] = {6, 4, 6, 3};
        lines(p, l, w);
        break;
    }
    case RichTextGlyph::AlignJustify: {
        const int l[4] = {1, 1, 1, 1}, w[4] = {6, 6, 6, 6};
        lines(p, l, w);
        break;
    }
    case RichTextGlyph::IndentMore:
    case RichTextGlyph::IndentLess: {
        // The two middle lines start at x 20 and leave the space to their left to the arrow, which
        // spans x 6 to 14.
        const int l[4] = {1, 4, 4, 1}, w[4] = {6, 3, 3, 6};
        lines(p, l, w);
        QPainterPath arrow;
        if (glyph == RichTextGlyph::IndentMore) {
            arrow.moveTo(6, 14);
            arrow.lineTo(14, 20);
            arrow.lineTo(6, 26);
        } else {
            arrow.moveTo(14, 14);
            arrow.lineTo(6, 20);
            arrow.lineTo(14, 26);
        }
        arrow.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x20, 0x60, 0xc0));
        p.drawPath(arrow);
        break;
    }
    case RichTextGlyph::Picture:
        landscape(p, QRect(4, 8, 32, 24));
        break;
    case RichTextGlyph::BackPicture:
        page(p, Qt::white);
        landscape(p, QRect(12, 16, 17, 15));
        break;
    case RichTextGlyph::BackColor:
        page(p, accent.isValid() ? accent : QColor(0xff, 0xf0, 0xa0));
        break;
    }
    // Painting has to be finished before the pixmap is handed over, as it must not be an active
    // paint device while QIcon takes it.
    p.end();
    return QIcon(pixmap);
}
