// A widget drawn into a picture as its window would show it, without a display.
#pragma once

#include <QImage>
#include <QSize>
#include <QWidget>

namespace velotrine::WidgetPicture {

// `widget`, a window of its own that is not shown, laid out at `size` points as its shown window
// would be and drawn on white at `scale` pixels per point. The picture's device pixel ratio is `scale`.
QImage draw(QWidget& widget, QSize size, double scale);

} // namespace velotrine::WidgetPicture
