/*
 * Measures the primary screen and looks for another one to serve as the projector. The screens are
 * asked of QGuiApplication at each call, so a display attached or removed counts from the next
 * call on, and the application object must exist first. The extended rectangle is calculated from
 * the primary size and does not depend on a second screen being there.
 */
#include "platform/Screens.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
constexpr int kProjectorWidth = 1024;
}

QRect Screens::primaryRect()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    if (!s)
        return {};
    const QSize size = s->geometry().size();
    // The origin is set to (0, 0) whatever the screen's position on the desktop.
    return QRect(0, 0, size.width(), size.height());
}

QRect Screens::extendedRect()
{
    const QRect p = primaryRect();
    if (p.isEmpty())
        return {};
    // A primary screen of 1920 × 1080 gives 2944 × 1080.
    return QRect(0, 0, p.width() + kProjectorWidth, p.height());
}

QScreen* Screens::secondScreen()
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    const QList<QScreen*> all = QGuiApplication::screens();
    for (QScreen* s : all) {
        if (s != primary)
            return s;
    }
    return nullptr;
}

bool Screens::hasSecondScreen()
{
    return secondScreen() != nullptr;
}

namespace {
bool g_screen2Ready = false;
bool g_fblDone = false;
} // namespace

bool Screens::UseScreen2()
{
    // Success is remembered for the run, as the desktop stays extended once attached.
    if (g_screen2Ready && hasSecondScreen())
        return true;
    g_screen2Ready = hasSecondScreen();
    return g_screen2Ready;
}

void Screens::SetFBL()
{
    if (g_fblDone)
        return;
    g_fblDone = true;
}
