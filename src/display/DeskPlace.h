#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

// What the clerk's desk keeps between runs about the room screen, in "ArvFloor.ini" of the application
// folder: where the small projection window was put.
namespace Desk {

QString settingsPath();

std::optional<QPoint> smallProjectionPos();
void rememberSmallProjectionPos(const QPoint& topLeft);

// Where the small projection window opens: at the kept top-left when the whole window then lies on
// one of `screens`, else at the top right of `primary`.
QRect smallProjectionRect(const QRect& primary, const QList<QRect>& screens, const QSize& size,
                          const std::optional<QPoint>& kept);

} // namespace Desk
