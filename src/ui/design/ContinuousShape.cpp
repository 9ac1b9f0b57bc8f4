// Each corner is one cubic curve that leaves the edge 1.528 radii before the corner and passes
// through the midpoint a circular arc of the radius would: its curvature starts near zero where
// the edge ends instead of jumping to 1/radius.
#include "ui/design/ContinuousShape.h"

#include <algorithm>

#include "ui/design/Brand.h"

namespace velotrine::ContinuousShape {

namespace {
constexpr double reach = 1.528; // how far along each edge a corner extends, in radii
// Control points at this many radii from the corner put the curve's middle where a circular
// arc's would be: (reach + 3 * pull) / 8 = 1 - 1/sqrt(2).
constexpr double pull = (8 * 0.29289321881 - reach) / 3;
} // namespace

QPainterPath rect(const QRectF& box, double radius) {
    QPainterPath path;
    double half = std::min(box.width(), box.height()) / 2;
    if (radius <= 0 || half <= 0) {
        path.addRect(box);
        return path;
    }
    if (radius * reach > half) {
        double arc = std::min(radius, half);
        path.addRoundedRect(box, arc, arc);
        return path;
    }
    const double l = box.left(), t = box.top(), r = box.right(), b = box.bottom();
    const double e = radius * reach, c = radius * pull;
    path.moveTo(l + e, t);
    path.lineTo(r - e, t);
    path.cubicTo(r - c, t, r, t + c, r, t + e);
    path.lineTo(r, b - e);
    path.cubicTo(r, b - c, r - c, b, r - e, b);
    path.lineTo(l + e, b);
    path.cubicTo(l + c, b, l, b - c, l, b - e);
    path.lineTo(l, t + e);
    path.cubicTo(l, t + c, l + c, t, l + e, t);
    path.closeSubpath();
    return path;
}

void strokeBorder(QPainter& painter, const QRectF& box, double radius, const QColor& colour) {
    double half = Brand::lineWidth / 2;
    painter.strokePath(rect(box.adjusted(half, half, -half, -half), radius), QPen(colour, Brand::lineWidth));
}

} // namespace velotrine::ContinuousShape
