#include "projection/LabelPainter.h"

#include "projection/DisplayApply.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

// The text as one line: a line break inside a label that is not broken into lines is not drawn.
QString oneLine(QString text)
{
    text.remove(u'\r');
    text.remove(u'\n');
    return text;
}

// The lines of a label with "WorWarp": with carriage returns, each part up to and including one
// (what follows the last is not drawn); otherwise pieces of wrapCount() characters.
QStringList brokenLines(const TDisplayText& label)
{
    QStringList lines;
    const QString& text = label.Text;
    if (text.contains(u'\r')) {
        qsizetype start = 0;
        for (qsizetype cr = text.indexOf(u'\r'); cr >= 0; cr = text.indexOf(u'\r', start)) {
            lines << oneLine(text.mid(start, cr - start + 1));
            start = cr + 1;
        }
        return lines;
    }
    // Counted in characters, so a surrogate pair stays whole.
    const QList<uint> codes = text.toUcs4();
    const int n = label.wrapCount();
    for (qsizetype i = 0; i < codes.size(); i += n) {
        const QList<uint> piece = codes.mid(i, n);
        lines << QString::fromUcs4(reinterpret_cast<const char32_t*>(piece.constData()), piece.size());
    }
    return lines;
}

} // namespace

namespace LabelPainter {

QColor windowsColor(int value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

int windowsColorValue(const QColor& color)
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

int scaledPointSize(const TDisplayText& label, int k)
{
    return qMax(1, label.FontSize / qMax(1, k));
}

QFont labelFont(const TDisplayText& label, int k)
{
    QFont font(label.FontName);
    // Points on a 96-dpi screen, rounded as the Windows font height is.
    font.setPixelSize(qMax(1, (scaledPointSize(label, k) * 96 + 36) / 72));
    font.setBold(label.FontBold);
    font.setItalic(label.FontItalic);
    font.setUnderline(label.FontUnderline);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QRect paintLabel(QPainter& painter, TDisplayText& label, const Options& options)
{
    if (label.LabelType != 0)
        return {};
    const int k = qMax(1, options.k);
    const int o = options.shadowOffset;
    const QFont font = labelFont(label, k);
    const QFontMetrics fm(font, painter.device());
    const QColor textColor = windowsColor(label.FontColor);
    const QColor shadowColor = windowsColor(label.ShadowColor);
    const int h = fm.height();

    painter.save();
    painter.setFont(font);
    painter.setBackgroundMode(Qt::TransparentMode);

    QRect touched;
    // Shadow first, then the text; (x, y) is the top-left corner of the text.
    auto put = [&](int x, int y, const QString& s) {
        const int w = fm.horizontalAdvance(s);
        if (label.UseShadow) {
            painter.setPen(shadowColor);
            painter.drawText(QPoint(x + o, y + o + fm.ascent()), s);
            touched |= QRect(x + o, y + o, w, h);
        }
        painter.setPen(textColor);
        painter.drawText(QPoint(x, y + fm.ascent()), s);
        touched |= QRect(x, y, w, h);
        return w;
    };

    int left = label.Left / k;
    const int top = label.Top / k;
    const QString single = oneLine(label.Text);
    const int width = fm.horizontalAdvance(single);
    if (label.HShowCenter && width < options.pageWidth)
        left = options.pageWidth / 2 - width / 2;

    if (label.HAlign) {
        const int area = label.Right - label.Left;
        const int x = width < area ? left + 1 + (area / k - width) / 2 : left + 1;
        put(x, top + 1, single);
    } else if (label.WorWarp) {
        int y = top + 1;
        const QStringList lines = brokenLines(label);
        for (const QString& line : lines) {
            const int w = put(left + 1, y, line);
            label.Right = left + 1 + w;
            label.Bottom = y + h;
            y += int(1.5 * h);
        }
    } else {
        put(left + 1, top + 1, single);
        label.Right = left + 1 + width;
        label.Bottom = top + 1 + h;
    }
    painter.restore();
    // Italic and bold glyphs reach past their advance.
    const int margin = 2 + (label.FontItalic ? h / 3 : h / 8);
    return touched.isNull() ? QRect() : touched.adjusted(-margin, -margin, margin, margin);
}

QRect paintSelection(QPainter& painter, const TDisplayText& label)
{
    const QRect r = QRect(QPoint(label.Left, label.Top), QPoint(label.Right, label.Bottom)).normalized();
    const QColor lime(0, 255, 0);
    painter.save();
    painter.setPen(QPen(lime, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(r);
    painter.fillRect(QRect(r.left(), r.top(), 8, 8), lime);
    painter.fillRect(QRect(r.right() - 7, r.bottom() - 7, 8, 8), lime);
    painter.restore();
    return r.adjusted(-1, -1, 1, 1);
}

bool applyLiveText(TDisplayText& label, const LiveValues& values)
{
    if (label.Text == u"[<拍卖进度表>]") {
        // Each line closed by CR LF, as a string list's text is, so the last line is drawn too.
        if (!values.designMode) {
            QString text;
            for (const QString& line : values.progressLines)
                text += line + QStringLiteral("\r\n");
            label.Text = text;
        }
        return true;
    }
    if (label.Text.contains(u"倒计时")) {
        if (!values.countdownActive)
            return values.designMode;
        label.Text = countdownText(values.countdownCaption, values.countdownTarget, values.now);
        return true;
    }
    if (label.Text.contains(u"当前时间"))
        label.Text = clockText(values.now);
    return true;
}

} // namespace LabelPainter
