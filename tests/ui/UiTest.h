// What the interface tests share: one offscreen application with the app's fonts, widget renders
// and colour checks.
#pragma once

#include <string>

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QWidget>

namespace velotrine::testing {

// The process's QApplication on the offscreen platform (made on first use, on the test's thread,
// which is the main thread), with the bundle's fonts registered.
void ensureApplication();

// The widget laid out at `size` (its fixed size or size hint when empty) and drawn on white at `scale`
// pixels per point; the image's pixels are addressed in points through pixel().
QImage render(QWidget& widget, QSize size = QSize(), double scale = 1);
// The colour at a point of a render (device-independent coordinates).
QColor pixel(const QImage& image, QPointF point);

// `colour` at `opacity` over white, as it shows on the white background of a render.
QColor overWhite(QColor colour, double opacity = 1);
// Each channel within `tolerance`.
bool near(QColor a, QColor b, int tolerance = 6);
std::string name(QColor colour);

} // namespace velotrine::testing
