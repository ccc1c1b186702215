#include "platform/CursorConfine.h"

// Deliberately a no-op. X11 can only confine the pointer through an active pointer grab, which would
// take every mouse event away from the other applications and the window manager, and Wayland lets
// a client confine the pointer only to its own surface. The requested rectangle is still recorded
// (CursorConfinement) so that callers behave the same on every system.
void Platform::applyCursorClip(const QRect& /*rect*/) {}
