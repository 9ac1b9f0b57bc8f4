// The group is drawn into an image at the device's pixel density, so fading it loses no sharpness.
#include "ui/design/GroupOpacity.h"

#include <cmath>

#include <QImage>
#include <QPaintDevice>

namespace velotrine {

void paintFaded(QPainter& painter, const QRectF& bounds, double opacity, const std::function<void(QPainter&)>& draw) {
    if (opacity >= 1) {
        draw(painter);
        return;
    }
    if (opacity <= 0 || bounds.isEmpty()) return;
    double scale = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    QRectF outer = bounds.toAlignedRect();
    QImage layer(static_cast<int>(std::ceil(outer.width() * scale)), static_cast<int>(std::ceil(outer.height() * scale)),
                 QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(scale);
    layer.fill(Qt::transparent);
    {
        QPainter group(&layer);
        group.translate(-outer.topLeft());
        draw(group);
    }
    painter.save();
    painter.setOpacity(painter.opacity() * opacity);
    painter.drawImage(outer.topLeft(), layer);
    painter.restore();
}

} // namespace velotrine
