#include "ui/illustrations/PhoneIllustration.h"

#include <cmath>

namespace velotrine {

namespace {

QSize scaled(double scale) {
    QSizeF size = PhoneFrame{}.size() * scale;
    return {static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height()))};
}

} // namespace

PhoneIllustration::PhoneIllustration(QWidget* parent)
    : QWidget(parent),
      overhang_(*this, [this] { return overhang() * scale_; }, [this](QPainter& painter) { paintPicture(painter); }) {
    setFixedSize(scaled(scale_));
}

void PhoneIllustration::setScale(double scale) {
    if (!std::isfinite(scale) || scale <= 0 || scale == scale_) return;
    scale_ = scale;
    setFixedSize(scaled(scale_));
    overhang_.refresh();
    update();
}

void PhoneIllustration::paintPicture(QPainter& painter) const {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale_, scale_);
    draw(painter);
}

void PhoneIllustration::paintEvent(QPaintEvent*) { overhang_.paintOwner(); }

} // namespace velotrine
