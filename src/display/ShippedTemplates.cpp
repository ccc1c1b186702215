/*
 * Draws and writes the label and picture files of the display templates, plus one extra background
 * picture. The rows read from TFaceModel are compared with a fixed table here, and a matching
 * template gets its labels from shippedLabels and its picture from paintTemplateBackground. Label
 * positions and picture share one page of 1024 by 768 pixels, so a change of page size touches
 * both. Files that exist are not overwritten, which makes repeated runs harmless to edited
 * templates.
 */
#include "display/ShippedTemplates.h"

#include "data/DbBuilder.h"
#include "data/RowSet.h"
#include "display/LabelFile.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QSaveFile>

namespace {

// Returns false in every case, so a caller can store the reason and leave in one statement; a null
// error pointer just drops the text.
bool fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

constexpr int kPageWidth = 1024;
constexpr int kPageHeight = 768;

// Windows colour value: red in the low byte.
constexpr int winRgb(int r, int g, int b)
{
    // For example kGold, winRgb(255, 215, 0), is 255 + 215 * 256 = 55295, or 0x00D7FF: the bytes
    // run blue, green, red from the top.
    return r | (g << 8) | (b << 16);
}

constexpr int kWhite = winRgb(255, 255, 255);
constexpr int kGold = winRgb(255, 215, 0);
constexpr int kPale = winRgb(210, 225, 255);
constexpr int kBidRed = winRgb(255, 90, 70);

struct LabelStyle
{
    int size = 28;
    int color = kWhite;
    bool bold = false;
    bool centred = false; // centred on the window
};

// Builds one text box from its left top corner and width; the height follows from the font size.
// Size 24 at top 215 ends at 263, just above the next line of template 2 at 270, so a larger font
// needs the tops below it moved too.
TDisplayText label(int left, int top, int width, const QString& text, const LabelStyle& st)
{
    TDisplayText t;
    t.Left = left;
    t.Top = top;
    t.Right = left + width;
    t.Bottom = top + st.size * 2; // points to pixels with room for the line height
    t.WorWarpWZCount = 10;
    t.Text = text;
    t.FontName = QStringLiteral("宋体");
    t.FontSize = st.size;
    t.FontColor = st.color;
    t.FontBold = st.bold;
    t.UseShadow = true;
    t.ShadowColor = 0;
    t.HShowCenter = st.centred;
    return t;
}

// The box runs from 40 to 984, which leaves 40 pixels on either side of the page.
TDisplayText centred(int top, const QString& text, int size, int color, bool bold = false)
{
    return label(40, top, kPageWidth - 80, text, {size, color, bold, true});
}

struct ShippedTemplate
{
    int id;
    const char16_t* name;
    int type;
    QColor top;
    QColor bottom;
};

// The rows of seed.sql; a template is only completed when its row still is the shipped one.
constexpr int kShippedCount = 5;
// IDs have to stay within 1 to kShippedCount, because the query in writeTemplateFiles reads no row
// above that. Templates 2 and 5 share type and colours and differ only in name and labels.
const ShippedTemplate kShipped[kShippedCount] = {
    {1, u"系统名称", 0, QColor(0x0B, 0x1E, 0x4A), QColor(0x1F, 0x4E, 0x9A)},
    {2, u"竞价显示", 5, QColor(0x08, 0x16, 0x36), QColor(0x17, 0x38, 0x66)},
    {3, u"流拍显示", 6, QColor(0x22, 0x27, 0x33), QColor(0x4A, 0x52, 0x63)},
    {4, u"交易成功", 7, QColor(0x4A, 0x06, 0x0C), QColor(0x9C, 0x14, 0x1E)},
    {5, u"标准竞价显示", 5, QColor(0x08, 0x16, 0x36), QColor(0x17, 0x38, 0x66)},
};

// Tops and sizes are tuned by hand for each template, in page pixels. An ID without a case yields
// an empty list, so a new row in kShipped needs its labels here as well.
QList<TDisplayText> shippedLabels(int id)
{
    switch (id) {
    case 1:
        return {
            centred(150, QStringLiteral("[<主办单位名称>]"), 32, kGold, true),
            [] {
                // Sale names run long; breaking keeps them on the page.
                TDisplayText t = centred(300, QStringLiteral("[<拍卖会名称>]"), 40, kWhite, true);
                t.WorWarp = true;
                t.WorWarpWZCount = 18;
                // label() made the box one line high, 300 to 380; it is stretched to 500 to hold
                // the broken lines and still ends above the clock at 620.
                t.Bottom = t.Top + 200;
                return t;
            }(),
            centred(620, QStringLiteral("[<当前时间>]"), 24, kPale),
        };
    case 2: {
        // The lot picture fills the left (88, 208, 313 x 441); the figures stand to its right.
        constexpr int x = 440;
        // 1024 - 40 - 440 = 544, so the right edge falls on 984, in line with the centred boxes
        // above.
        constexpr int w = kPageWidth - 40 - x;
        return {
            centred(40, QStringLiteral("[<拍卖会名称>]"), 28, kGold),
            centred(110, QStringLiteral("[<拍品名称>]"), 32, kWhite, true),
            label(x, 215, w, QStringLiteral("拍品编号：[<拍品编码>]"), {24, kPale}),
            label(x, 270, w, QStringLiteral("起始价：[<起始价>]"), {24, kPale}),
            label(x, 325, w, QStringLiteral("增价幅度：[<增价幅度>]"), {24, kPale}),
            label(x, 380, w, QStringLiteral("计量单位：[<单位>]"), {24, kPale}),
            label(x, 460, w, QStringLiteral("当前号牌：[<号牌>]"), {40, kGold, true}),
            label(x, 555, w, QStringLiteral("当前总价：[<总价>]"), {36, kBidRed, true}),
            label(x, 635, w, QStringLiteral("美元：[<美圆总价>]"), {18, kPale}),
            label(x, 668, w, QStringLiteral("港币：[<港币总价>]"), {18, kPale}),
            label(x, 701, w, QStringLiteral("欧元：[<欧圆总价>]"), {18, kPale}),
        };
    }
    case 5:
        // No picture: the figures take the whole width.
        return {
            centred(40, QStringLiteral("[<拍卖会名称>]"), 28, kGold),
            centred(105, QStringLiteral("[<拍品名称>]"), 36, kWhite, true),
            centred(195, QStringLiteral("拍品编号：[<拍品编码>]　　计量单位：[<单位>]"), 24, kPale),
            centred(250, QStringLiteral("起始价：[<起始价>]　　增价幅度：[<增价幅度>]"), 24, kPale),
            centred(335, QStringLiteral("当前号牌：[<号牌>]"), 44, kGold, true),
            centred(450, QStringLiteral("当前总价：[<总价>]"), 44, kBidRed, true),
            centred(575, QStringLiteral("美元：[<美圆总价>]"), 20, kPale),
            centred(618, QStringLiteral("港币：[<港币总价>]"), 20, kPale),
            centred(661, QStringLiteral("欧元：[<欧圆总价>]"), 20, kPale),
        };
    case 3:
        return {
            centred(60, QStringLiteral("[<拍卖会名称>]"), 28, kGold),
            centred(200, QStringLiteral("[<拍品名称>]"), 36, kWhite, true),
            centred(290, QStringLiteral("拍品编号：[<拍品编码>]"), 24, kPale),
            centred(400, QStringLiteral("流拍"), 96, winRgb(255, 220, 120), true),
        };
    case 4:
        return {
            centred(60, QStringLiteral("[<拍卖会名称>]"), 28, kGold),
            centred(170, QStringLiteral("[<拍品名称>]"), 36, kWhite, true),
            centred(260, QStringLiteral("交易成功"), 72, kGold, true),
            centred(430, QStringLiteral("竞得号牌：[<号牌>]"), 40, kWhite, true),
            centred(530, QStringLiteral("成交价：[<成交价>]"), 40, kGold, true),
        };
    default:
        return {};
    }
}

} // namespace

// No text, so the template's own labels are all the audience reads.
QImage paintTemplateBackground(const QColor& top, const QColor& bottom)
{
    // A new QImage has uninitialised pixels, so the fade has to fill the whole page before the
    // glow is blended over it.
    QImage img(kPageWidth, kPageHeight, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient fade(0, 0, 0, kPageHeight);
    fade.setColorAt(0, top);
    fade.setColorAt(1, bottom);
    p.fillRect(img.rect(), fade);

    // Centred at (512, 192) with a radius of 614.4 pixels. The white starts at alpha 46 of 255,
    // about 18 percent, and reaches zero at the rim; beyond the rim the last colour goes on, so
    // the far corners keep the plain fade.
    QRadialGradient glow(kPageWidth / 2.0, kPageHeight * 0.25, kPageWidth * 0.6);
    glow.setColorAt(0, QColor(255, 255, 255, 46));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(img.rect(), glow);

    const QColor gold(0xC9, 0xA4, 0x4C);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(gold, 4));
    // The pen is centred on the outline, so 4 pixels of width at 14 cover 12 to 16.
    p.drawRect(QRectF(14, 14, kPageWidth - 28, kPageHeight - 28));
    QColor thin = gold;
    thin.setAlpha(150);
    p.setPen(QPen(thin, 1));
    // The half pixel puts the thin line exactly on one pixel column, 24 to 25; at a whole number
    // antialiasing would smear it over two.
    p.drawRect(QRectF(24.5, 24.5, kPageWidth - 49, kPageHeight - 49));
    // Painting ends before the image is handed out, so that no painter is still active on it.
    p.end();
    return img;
}

namespace {

// QSaveFile puts the picture in place only on commit, so a failed encoding leaves no partial file
// under the final name, which a later run would take for a finished one. The folder must exist
// already, as QSaveFile does not create it.
bool saveJpeg(const QImage& img, const QString& path)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (!img.save(&f, "JPG", 90)) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

// Stops at the first failure with its reason in error; templates completed before that keep their
// files. Finding no matching row is no failure.
bool writeTemplateFiles(const QString& dbFile, const QString& modelDir, QString* error)
{
    RowSet rows;
    QString why;
    if (!DbBuilder::loadFromFile(
            dbFile, rows,
            QStringLiteral("Select ID, ModelName, ModelType from TFaceModel where ID<=%1").arg(kShippedCount), &why))
        return fail(error, QStringLiteral("cannot read TFaceModel: %1").arg(why));
    for (int r = 0; r < rows.rowCount(); ++r) {
        for (const ShippedTemplate& t : kShipped) {
            // ID, name and type must all agree: a row 2 that was renamed matches nothing here and
            // gets no files.
            if (rows.value(r, 0).toInt() != t.id || rows.value(r, 1).toString() != QString::fromUtf16(t.name) ||
                rows.value(r, 2).toInt() != t.type)
                continue;
            const QString base = modelDir + QLatin1Char('/') + QString::number(t.id);
            const QString txt = base + QStringLiteral(".TXT");
            const QString jpg = base + QStringLiteral(".JPG");
            // One file present means the house has worked on the template: leave it as it is.
            if (QFileInfo::exists(txt) || QFileInfo::exists(jpg))
                continue;
            if (!saveLabelFile(txt, shippedLabels(t.id)))
                return fail(error, QStringLiteral("cannot write %1").arg(txt));
            if (!saveJpeg(paintTemplateBackground(t.top, t.bottom), jpg))
                return fail(error, QStringLiteral("cannot write %1").arg(jpg));
        }
    }
    return true;
}

} // namespace

// The templates come first, and a failure there ends the run before the selection background is
// looked at. That background depends on no database row, only on its file being absent.
bool writeShippedDisplayFiles(const QString& appDir, const QString& dbFile, QString* error)
{
    const QDir app(appDir);
    if (!writeTemplateFiles(dbFile, app.filePath(QStringLiteral("DB/ModelFile")), error))
        return false;

    const QString hpBack = app.filePath(QStringLiteral("DB/HPSelectBack/HPSelectBack.JPG"));
    if (!QFileInfo::exists(hpBack) &&
        !saveJpeg(paintTemplateBackground(QColor(0x0E, 0x3B, 0x2E), QColor(0x1F, 0x6B, 0x4F)), hpBack))
        return fail(error, QStringLiteral("cannot write %1").arg(hpBack));
    return true;
}
