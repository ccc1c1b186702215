#pragma once

#include <QRect>

// Keeps the mouse pointer inside `rect` (global screen coordinates) so that the clerk's pointer
// cannot wander onto the projector screen. An empty rectangle lets it move freely again.
void ConfineCursor(const QRect& rect);
// The rectangle last asked for; empty while the pointer is free.
QRect CursorConfinement();

namespace Platform {
// The operating system's part of ConfineCursor; one implementation file per OS.
void applyCursorClip(const QRect& rect);
} // namespace Platform
