// The widget is laid out as showing it would (polish, resize, the layout requests its texts and
// visibilities posted) without being shown: a hidden window makes no platform window, so nothing
// is asked of the display.
#include "ui/WidgetPicture.h"

#include <cmath>

#include <QCoreApplication>
#include <QLayout>
#include <QPainter>

namespace velotrine::WidgetPicture {

QImage draw(QWidget& widget, QSize size, double scale) {
    widget.ensurePolished();
    widget.resize(size);
    QCoreApplication::sendPostedEvents();
    if (widget.layout()) widget.layout()->activate();
    QImage picture(static_cast<int>(std::ceil(size.width() * scale)), static_cast<int>(std::ceil(size.height() * scale)),
                   QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    widget.render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return picture;
}

} // namespace velotrine::WidgetPicture
