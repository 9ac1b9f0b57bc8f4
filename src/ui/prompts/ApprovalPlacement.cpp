// The panel moves to the side of the mirroring window that has more room, and stays on screen.
#include "ui/prompts/ApprovalPlacement.h"

#include <algorithm>

namespace velotrine::ApprovalPlacement {

QPointF origin(QSizeF size, std::optional<QRectF> visibleArea, std::optional<QRectF> mirror) {
    QRectF visible = visibleArea.value_or(noScreen);
    double x = visible.center().x() - size.width() / 2;
    double y = visible.top() + visible.height() / 3 - size.height() / 2;
    if (!mirror) return QPointF(x, y);
    QRectF grown = mirror->adjusted(-clearance, -clearance, clearance, clearance);
    if (!QRectF(QPointF(x, y), size).intersects(grown)) return QPointF(x, y);
    double roomLeft = grown.left() - visible.left();
    double roomRight = visible.right() - grown.right();
    if (roomLeft <= roomRight) {
        x = std::min(grown.right() + clearance, visible.right() - size.width() - edgeMargin);
    } else {
        x = std::max(grown.left() - clearance - size.width(), visible.left() + edgeMargin);
    }
    return QPointF(x, y);
}

} // namespace velotrine::ApprovalPlacement
