// The offscreen platform draws the same pixels on every machine; the app's fonts come from the
// build's bundle so texts are measured in the fonts the program ships.
#include "UiTest.h"

#include <cmath>

#include <QApplication>
#include <QLayout>
#include <QPainter>

#include <fmt/format.h>

#include "support/OffscreenApplication.h"
#include "ui/design/Brand.h"

namespace velotrine::testing {

void ensureApplication() {
    if (QApplication::instance()) return;
    ensureOffscreenApplication();
    Brand::registerFonts(VELOTRINE_BUNDLE "/Contents/Resources");
}

QImage render(QWidget& widget, QSize size, double scale) {
    widget.ensurePolished();
    if (widget.layout()) widget.layout()->activate();
    if (size.isEmpty() && widget.minimumSize() == widget.maximumSize()) size = widget.minimumSize();
    if (size.isEmpty()) {
        size = widget.sizeHint();
        if (widget.hasHeightForWidth()) size.setHeight(widget.heightForWidth(size.width()));
    }
    widget.resize(size);
    if (widget.layout()) widget.layout()->activate();
    QImage image(QSize(static_cast<int>(std::ceil(size.width() * scale)), static_cast<int>(std::ceil(size.height() * scale))),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    QPainter painter(&image);
    widget.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

QColor pixel(const QImage& image, QPointF point) {
    double scale = image.devicePixelRatio();
    return image.pixelColor(static_cast<int>(std::floor(point.x() * scale)), static_cast<int>(std::floor(point.y() * scale)));
}

QColor overWhite(QColor colour, double opacity) {
    auto mix = [&](int channel) { return static_cast<int>(std::lround(channel * opacity + 255 * (1 - opacity))); };
    return QColor(mix(colour.red()), mix(colour.green()), mix(colour.blue()));
}

bool near(QColor a, QColor b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

std::string name(QColor colour) { return fmt::format("rgb({}, {}, {})", colour.red(), colour.green(), colour.blue()); }

} // namespace velotrine::testing
