#include "ui/illustrations/PhoneIllustration.h"

#include <cmath>

#include <QPaintEvent>

namespace velotrine {

namespace {

QSize scaled(double scale) {
    QSizeF size = PhoneFrame{}.size() * scale;
    return {static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height()))};
}

} // namespace

PhoneIllustration::PhoneIllustration(QWidget* parent) : QWidget(parent) { setFixedSize(scaled(scale_)); }

void PhoneIllustration::setScale(double scale) {
    if (!std::isfinite(scale) || scale <= 0 || scale == scale_) return;
    scale_ = scale;
    setFixedSize(scaled(scale_));
    update();
}

QImage PhoneIllustration::image(double pixelRatio) const {
    QSize logical = scaled(scale_);
    QImage made(logical * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    made.setDevicePixelRatio(pixelRatio);
    made.fill(Qt::transparent);
    QPainter painter(&made);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale_, scale_);
    draw(painter);
    return made;
}

void PhoneIllustration::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale_, scale_);
    draw(painter);
}

} // namespace velotrine
