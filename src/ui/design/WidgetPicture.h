// A widget drawn into a picture as its window would show it, without a display.
#pragma once

#include <QImage>
#include <QSize>
#include <QWidget>

namespace velotrine::WidgetPicture {

// `widget`, a window of its own, shown off the screen at `size` points, laid out and drawn on
// white at `scale` pixels per point, with its animations at their end when the animation clock
// has been taken over; hidden again afterwards. The picture's device pixel ratio is `scale`.
QImage draw(QWidget& widget, QSize size, double scale);

} // namespace velotrine::WidgetPicture
