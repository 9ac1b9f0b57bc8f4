// Rounded rectangles whose corners bend smoothly out of the straight edges (continuous curvature),
// as the design's cards, buttons and boxes are drawn.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>

namespace velotrine::ContinuousShape {

// A rectangle with continuous corners of `radius`. Where the rectangle is too small for the
// longer smooth corner, the corner becomes a circular arc of at most half the shorter side
// (a capsule when the radius is that large).
QPainterPath rect(const QRectF& rect, double radius);

// Strokes the shape's outline with a line of the brand's border width lying just inside `rect`,
// so that the whole line shows on the outermost pixels of a widget.
void strokeBorder(QPainter& painter, const QRectF& rect, double radius, const QColor& colour);

} // namespace velotrine::ContinuousShape
