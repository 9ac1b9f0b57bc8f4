// The standard ease-out control points, so the marks and the switch move as system controls do.
#include "ui/design/EaseOut.h"

#include <QPointF>

namespace velotrine {

QEasingCurve easeOut() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

} // namespace velotrine
