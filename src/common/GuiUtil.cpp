#include "common/GuiUtil.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QWindow>

#include <algorithm>

QRect NormalizeRect(const QRect& rect)
{
    return QRect(QPoint(std::min(rect.left(), rect.right()), std::min(rect.top(), rect.bottom())),
                 QPoint(std::max(rect.left(), rect.right()), std::max(rect.top(), rect.bottom())));
}

namespace {

constexpr int kColorNone = 0x1FFFFFFF;
constexpr int kColorDefault = 0x20000000;
constexpr unsigned kSystemColorFlag = 0xFF000000u;

// GetSysColor defaults of current Windows, indexed by COLOR_* (0..30), as 0xRRGGBB.
constexpr unsigned kSystemColors[] = {
    0xC8C8C8, // SCROLLBAR
    0x000000, // BACKGROUND
    0x99B4D1, // ACTIVECAPTION
    0xBFCDDB, // INACTIVECAPTION
    0xF0F0F0, // MENU
    0xFFFFFF, // WINDOW
    0x646464, // WINDOWFRAME
    0x000000, // MENUTEXT
    0x000000, // WINDOWTEXT
    0x000000, // CAPTIONTEXT
    0xB4B4B4, // ACTIVEBORDER
    0xF4F7FC, // INACTIVEBORDER
    0xABABAB, // APPWORKSPACE
    0x0078D7, // HIGHLIGHT
    0xFFFFFF, // HIGHLIGHTTEXT
    0xF0F0F0, // BTNFACE
    0xA0A0A0, // BTNSHADOW
    0x6D6D6D, // GRAYTEXT
    0x000000, // BTNTEXT
    0x000000, // INACTIVECAPTIONTEXT
    0xFFFFFF, // BTNHIGHLIGHT
    0x696969, // 3DDKSHADOW
    0xE3E3E3, // 3DLIGHT
    0x000000, // INFOTEXT
    0xFFFFE1, // INFOBK
    0x000000, // (no colour 25)
    0x0066CC, // HOTLIGHT
    0xB9D1EA, // GRADIENTACTIVECAPTION
    0xD7E4F2, // GRADIENTINACTIVECAPTION
    0x3399FF, // MENUHILIGHT
    0xF0F0F0, // MENUBAR
};

} // namespace

QColor colorFromWin(int bgr)
{
    const auto value = static_cast<unsigned>(bgr);
    if ((value & 0xFF000000u) == kSystemColorFlag) {
        const unsigned index = value & 0xFFu;
        if (index < std::size(kSystemColors))
            return QColor::fromRgb(kSystemColors[index]);
        return QColor();
    }
    if (bgr == kColorNone || bgr == kColorDefault || (value & 0xFF000000u) != 0)
        return QColor();
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

int winFromColor(const QColor& color)
{
    if (!color.isValid())
        return kColorNone;
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

void FollowDisplayNameInTitles()
{
    QGuiApplication* app = qGuiApp;
    const char* const installed = "arvTitlesFollowDisplayName";
    if (!app || app->property(installed).toBool())
        return;
    app->setProperty(installed, true);
    QObject::connect(app, &QGuiApplication::applicationDisplayNameChanged, app, [] {
        // Setting the same title hands it to the window system again, which adds the new name.
        const QWindowList windows = QGuiApplication::topLevelWindows();
        for (QWindow* w : windows)
            if (w->handle())
                w->setTitle(w->title());
    });
}

int SquareGridSide(int count)
{
    int n = 1;
    while (n * n < count)
        ++n;
    return n;
}

int GetFontSize(const QFont& font, const QString& text, int s)
{
    // Width and height grow with the size, so the largest fitting size is found by halving the range
    // instead of trying every size from 200 down.
    QFont f = font;
    const auto fits = [&](int size) {
        f.setPointSize(size);
        const QFontMetrics fm(f);
        return fm.horizontalAdvance(text) <= s && fm.height() <= s;
    };
    int lo = 8, hi = 200;
    if (fits(hi))
        return hi;
    if (!fits(lo))
        return lo;
    while (hi - lo > 1) { // fits(lo), !fits(hi)
        const int mid = (lo + hi) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid;
    }
    return lo;
}
