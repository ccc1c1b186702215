/*
 * Records the requested rectangle in one static, with any invalid one made empty, then applies it.
 */
#include "platform/CursorConfine.h"

namespace {
QRect& requested()
{
    static QRect r;
    return r;
}
} // namespace

void ConfineCursor(const QRect& rect)
{
    requested() = rect.isValid() ? rect : QRect();
    Platform::applyCursorClip(requested());
}

QRect CursorConfinement()
{
    return requested();
}
