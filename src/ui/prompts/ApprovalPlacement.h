// Where the approval panel goes: a third of the way down the screen's visible area, moved
// aside when the iPhone mirroring window is in the way. Global coordinates, origin top left.
#pragma once

#include <optional>

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace velotrine::ApprovalPlacement {

// The visible area when there is no screen.
inline constexpr QRectF noScreen{0, 0, 1440, 900};
// Room kept around the mirroring window, and between the panel and it.
inline constexpr double clearance = 24;
// The panel's least distance from the visible area's side when it moves aside.
inline constexpr double edgeMargin = 20;

// The panel's top-left corner for a panel of `size`, the visible area of the primary screen and
// the mirroring window's frame.
QPointF origin(QSizeF size, std::optional<QRectF> visible, std::optional<QRectF> mirror);

} // namespace velotrine::ApprovalPlacement
