#pragma once

#include <QRect>

class QScreen;

// The operator's screen and the projector screen, as the shell sees them.
namespace Screens {

// (0, 0, width, height) of the primary screen; empty when there is no screen.
QRect primaryRect();
// The primary screen plus a 1024-pixel-wide projector screen to its right.
QRect extendedRect();
bool hasSecondScreen();
// The first screen that is not the primary one, or nullptr.
QScreen* secondScreen();

// Prepares the projector screen before the audience window opens on it. Qt already lists every
// attached display, so this only checks that a second one is there; on failure the caller shows
// kScreen2Unavailable titled kScreen2NoticeTitle, and the next call checks again.
bool UseScreen2();
// Asks for the projector's 1024 × 768 mode, once per run. Qt cannot switch display modes; the
// window is laid out at 1024 × 768 on whatever mode the screen has.
void SetFBL();
inline constexpr char16_t kScreen2Unavailable[] =
    u"对不起无法启用您选择的显视设备，请确保相应的显视设备与显示器的\r\n正常连接后再启用";
inline constexpr char16_t kScreen2NoticeTitle[] = u"友情提示";

} // namespace Screens
