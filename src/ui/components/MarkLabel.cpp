// A hidden mark takes no room, so its row closes up around the name.
#include "ui/components/MarkLabel.h"

#include <cmath>

#include <QPainter>


namespace velotrine {

MarkLabel::MarkLabel(double side, std::optional<QImage> mark, QWidget* parent) : QWidget(parent), mark_(std::move(mark)) {
    int pixels = static_cast<int>(std::lround(side));
    setFixedSize(pixels, pixels);
    setVisible(mark_.has_value());
}

void MarkLabel::paintEvent(QPaintEvent*) {
    if (!mark_) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(rect()), *mark_);
}

} // namespace velotrine
