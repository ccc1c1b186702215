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

} // namespace Screens
