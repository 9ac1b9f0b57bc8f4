// It turns only while it shows, so hidden rows cost nothing.
#include "ui/pages/Spinner.h"

#include <cmath>

#include <QPainter>

#include "ui/design/Brand.h"

namespace velotrine {

Spinner::Spinner(QWidget* parent) : QWidget(parent) {
    const int frame = static_cast<int>(std::lround(side));
    setFixedSize(frame, frame);
    turn_.setStartValue(0.0);
    turn_.setEndValue(360.0);
    turn_.setDuration(turnMilliseconds);
    turn_.setLoopCount(-1);
    connect(&turn_, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void Spinner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double inset = (side - diameter + stroke) / 2;
    const QRectF ring(inset, inset, diameter - stroke, diameter - stroke);
    painter.setPen(QPen(Brand::line, stroke));
    painter.drawEllipse(ring);
    QPen arc(Brand::muted, stroke);
    arc.setCapStyle(Qt::RoundCap);
    painter.setPen(arc);
    // A quarter of the ring, turning clockwise (Qt counts angles anticlockwise in sixteenths).
    const int start = static_cast<int>(std::lround((90 - turn_.currentValue().toDouble()) * 16));
    painter.drawArc(ring, start, -90 * 16);
}

void Spinner::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    turn_.start();
}

void Spinner::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    turn_.stop();
}

} // namespace velotrine
