// Drawing one template label: scale, centring, line breaking, shadow and the live-text labels.

#include "projection/LabelPainter.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A pixel counts as ink when it differs from this colour. QColor::rgb() gives an opaque value,
// which matches what fill() stores in an RGB32 image, so untouched pixels compare equal.
const QColor kPage(250, 250, 250);

TDisplayText label(const QString& text, int size = 32)
{
    TDisplayText t;
    t.Left = 100;
    t.Top = 90;
    t.Right = 273;
    t.Bottom = 134;
    t.Text = text;
    t.FontName = u"宋体"_s;
    t.FontSize = size;
    t.FontColor = 255;
    return t;
}

struct Drawn
{
    QImage image;
    QRect touched;
};

// The label is taken by reference because painting can rewrite its Right and Bottom; a test that
// still needs the original box must draw a copy. Dividing by k gives the small page: at k = 3 its
// height is 768 / 3 = 256.
Drawn draw(TDisplayText& l, int k = 1, int pageWidth = 1024)
{
    Drawn d;
    d.image = QImage(pageWidth, 768 / k, QImage::Format_RGB32);
    d.image.fill(kPage);
    QPainter p(&d.image);
    LabelPainter::Options o;
    o.k = k;
    o.pageWidth = pageWidth;
    o.shadowOffset = k > 1 ? 1 : 2;
    d.touched = LabelPainter::paintLabel(p, l, o);
    return d;
}

// Bounding box of every pixel that is not the page colour.
QRect inked(const QImage& img)
{
    // Starts as a null rectangle, which |= replaces with the first inked pixel; a result that is
    // still empty means nothing was drawn.
    QRect box;
    for (int y = 0; y < img.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            if (line[x] != kPage.rgb())
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

} // namespace

class TestLabelPainter : public QObject
{
    Q_OBJECT
private slots:
    void scaledFont_data();
    void scaledFont();
    void smallWindowTextIsAThird();
    void lineBreaking_data();
    void lineBreaking();
    void centring();
    void shadowOffset_data();
    void shadowOffset();
    void liveText();
    void otherTypesAreNotDrawn();
};

void TestLabelPainter::scaledFont_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("points");
    QTest::newRow("full size") << 32 << 1 << 32;
    // The division drops the remainder: 32 / 3 = 10.
    QTest::newRow("small window 32 pt") << 32 << 3 << 10;
    // 2 / 3 would be 0, which is no usable font size, so the result is raised to 1.
    QTest::newRow("tiny never zero") << 2 << 3 << 1;
}

void TestLabelPainter::scaledFont()
{
    QFETCH(int, size);
    QFETCH(int, k);
    // The pixel size expected below adds 36, half of 72, to round to the nearest: 32 points give
    // 3108 / 72 = 43 and 10 points give 996 / 72 = 13.
    QFETCH(int, points);
    const TDisplayText l = label(u"文本标签"_s, size);
    QCOMPARE(LabelPainter::scaledPointSize(l, k), points);
    // Points as a 96-dpi screen shows them, whatever the paint device.
    QCOMPARE(LabelPainter::labelFont(l, k).pixelSize(), (points * 96 + 36) / 72);
}

void TestLabelPainter::smallWindowTextIsAThird()
{
    TDisplayText full = label(u"当前总价：123456元"_s);
    TDisplayText small = full;
    const QRect big = inked(draw(full, 1).image);
    const QRect little = inked(draw(small, 3, 341).image);
    QVERIFY(!big.isEmpty() && !little.isEmpty());
    // Drawn at a third, placed at a third.
    QVERIFY2(qAbs(little.height() * 3 - big.height()) <= big.height() / 5,
             qPrintable(u"%1 vs %2"_s.arg(little.height()).arg(big.height())));
    QVERIFY(qAbs(little.left() - (100 / 3 + 1)) <= 2);
    // The painter has written the bottom edge of the reduced text back into small, so this edge is
    // in small-page pixels.
    QVERIFY(small.Bottom < full.Bottom / 2);
}

void TestLabelPainter::lineBreaking_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("perLine");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("lastLine");
    // A count of 0 stands for the default of 10, so 25 characters break into 10 + 10 + 5.
    QTest::newRow("25 characters, default 10")
        << u"一二三四五六七八九十一二三四五六七八九十一二三四五"_s << 0 << 3 << u"一二三四五"_s;
    QTest::newRow("counted in characters, not bytes") << u"甲乙丙丁戊己"_s << 4 << 2 << u"戊己"_s;
    // A line is drawn once a line break closes it, so the open last piece is left out. Text meant
    // to appear in full has to end with a break, as in the progress row.
    QTest::newRow("carriage returns; the tail is not drawn") << u"第1宗\r\n第2宗\r\n尾巴"_s << 0 << 2 << u"第2宗"_s;
    QTest::newRow("progress lines each closed") << u"第1宗\r\n第2宗\r\n"_s << 0 << 2 << u"第2宗"_s;
}

void TestLabelPainter::lineBreaking()
{
    QFETCH(QString, text);
    QFETCH(int, perLine);
    QFETCH(int, lines);
    QFETCH(QString, lastLine);
    TDisplayText l = label(text, 20);
    l.WorWarp = true;
    l.WorWarpWZCount = perLine;
    draw(l);
    const QFontMetrics fm(LabelPainter::labelFont(l, 1));
    // The cast cuts the pitch to whole pixels before it is multiplied; with three lines the last
    // one starts two pitches below the first.
    const int step = int(1.5 * fm.height());
    // Right and Bottom follow the last line drawn.
    QCOMPARE(l.Bottom, l.Top + 1 + (lines - 1) * step + fm.height());
    // Right follows the last line and not the widest: for 25 characters it spans just the final
    // five.
    QCOMPARE(l.Right, l.Left + 1 + fm.horizontalAdvance(lastLine));
}

void TestLabelPainter::centring()
{
    // On the window.
    TDisplayText onPage = label(u"拍卖会"_s);
    onPage.HShowCenter = true;
    const QRect page = inked(draw(onPage).image);
    QVERIFY2(qAbs(page.center().x() - 512) <= 3, qPrintable(QString::number(page.center().x())));

    // Within its own Left..Right area, which is not recomputed.
    TDisplayText inArea = label(u"号牌"_s);
    inArea.Left = 200;
    inArea.Right = 600;
    inArea.HAlign = true;
    const QRect area = inked(draw(inArea).image);
    QVERIFY2(qAbs(area.center().x() - 400) <= 3, qPrintable(QString::number(area.center().x())));
    QCOMPARE(inArea.Right, 600);

    // Wider than its area: drawn from the left edge.
    TDisplayText wide = inArea;
    // The area is now 20 pixels wide. Centring would start the text left of 200, so it begins at
    // Left + 1 = 201 instead.
    wide.Right = 220;
    QVERIFY(qAbs(inked(draw(wide).image).left() - 201) <= 3);
}

void TestLabelPainter::shadowOffset_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("offset");
    QTest::newRow("full size") << 1 << 2;
    QTest::newRow("small window") << 3 << 1;
}

void TestLabelPainter::shadowOffset()
{
    QFETCH(int, k);
    QFETCH(int, offset);
    TDisplayText plain = label(u"成交价"_s);
    TDisplayText shadowed = plain;
    shadowed.UseShadow = true;
    shadowed.ShadowColor = 0x808080;
    const QRect a = inked(draw(plain, k, 1024 / k).image);
    const QRect b = inked(draw(shadowed, k, 1024 / k).image);
    QCOMPARE(b.topLeft(), a.topLeft());
    // The shadow falls to the right and downwards, so the top left corner stays and the bottom
    // right one moves by the offset.
    QCOMPARE(b.bottomRight(), a.bottomRight() + QPoint(offset, offset));
    QVERIFY(draw(shadowed, k, 1024 / k).touched.contains(b));
}

void TestLabelPainter::liveText()
{
    LabelPainter::LiveValues live;
    live.now = QDateTime(QDate(2024, 5, 6), QTime(14, 3, 9));
    live.countdownCaption = u"拍卖会开始倒计时"_s;
    live.countdownTarget = live.now.addSecs(-3600);
    live.progressLines = {u"第1宗 已成交  字画"_s, u"第2宗 拍卖中  瓷器"_s};

    // A countdown label is hidden while no countdown runs, except in the designer.
    TDisplayText countdown = label(u"[<倒计时>]"_s);
    // The return value says whether the label is to be drawn at all.
    QVERIFY(!LabelPainter::applyLiveText(countdown, live));
    live.designMode = true;
    QVERIFY(LabelPainter::applyLiveText(countdown, live));
    live.designMode = false;

    // A target already past shows zero, never a negative time.
    live.countdownActive = true;
    QVERIFY(LabelPainter::applyLiveText(countdown, live));
    QCOMPARE(countdown.Text, u"拍卖会开始倒计时 00小时00分00秒"_s);
    // The replaced text still holds 倒计时, so the label keeps counting.
    live.countdownTarget = live.now.addSecs(3723);
    QVERIFY(LabelPainter::applyLiveText(countdown, live));
    QCOMPARE(countdown.Text, u"拍卖会开始倒计时 01小时02分03秒"_s);

    TDisplayText clock = label(u"[<当前时间>]"_s);
    QVERIFY(LabelPainter::applyLiveText(clock, live));
    QCOMPARE(clock.Text, u"当前时间 14时03分09秒"_s);

    TDisplayText progress = label(u"[<拍卖进度表>]"_s);
    live.designMode = true;
    QVERIFY(LabelPainter::applyLiveText(progress, live));
    QCOMPARE(progress.Text, u"[<拍卖进度表>]"_s);
    live.designMode = false;
    QVERIFY(LabelPainter::applyLiveText(progress, live));
    // The last line is closed with a break too; without it the line breaking would leave that line
    // undrawn.
    QCOMPARE(progress.Text, u"第1宗 已成交  字画\r\n第2宗 拍卖中  瓷器\r\n"_s);
}

void TestLabelPainter::otherTypesAreNotDrawn()
{
    TDisplayText l = label(u"不画"_s);
    l.LabelType = 1;
    const Drawn d = draw(l);
    QVERIFY(inked(d.image).isEmpty());
    // Right is unchanged, which shows that the label was passed over without its box being
    // recomputed.
    QCOMPARE(l.Right, 273);
}

// Fonts need a GUI application object, so QTEST_GUILESS_MAIN would not do here.
QTEST_MAIN(TestLabelPainter)
#include "tst_labelpainter.moc"
