// Drawing a group of shapes at one opacity, as a whole: where shapes overlap, the top one hides
// the one below it, and only then is the group faded.
#pragma once

#include <functional>

#include <QPainter>
#include <QRectF>

namespace velotrine {

// Runs `draw` on a painter over `bounds` and lays the result onto `painter` at `opacity` (times
// the painter's own). At full opacity `draw` paints directly.
void paintFaded(QPainter& painter, const QRectF& bounds, double opacity, const std::function<void(QPainter&)>& draw);

} // namespace velotrine
