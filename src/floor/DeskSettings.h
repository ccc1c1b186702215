#pragma once

#include "floor/FloorSession.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

// What the clerk's desk keeps between runs, in "ArvFloor.ini" of the application folder: the floor's
// people fields (so a bid is never stored without its auctioneer after a restart) and where the
// small projection window was put.
namespace Desk {

QString settingsPath();

// The people and place last used for a lot or a bid; empty texts when none were kept.
FloorPeople lastPeople();
void rememberPeople(const FloorPeople& people);

std::optional<QPoint> smallProjectionPos();
void rememberSmallProjectionPos(const QPoint& topLeft);

// Where the small projection window opens: at the kept top-left when the whole window then lies on
// one of `screens`, else at the top right of `primary`.
QRect smallProjectionRect(const QRect& primary, const QList<QRect>& screens, const QSize& size,
                          const std::optional<QPoint>& kept);

} // namespace Desk
