// The knob's shadow is a soft disc: black at 15 % fading out over its blur radius.
#include "ui/components/Switch.h"

#include <QPainter>
#include <QRadialGradient>

#include "ui/design/Brand.h"
#include "ui/design/ContinuousShape.h"
#include "ui/design/EaseOut.h"
#include "ui/design/GroupOpacity.h"

namespace velotrine {

Switch::Switch(bool on, std::function<void()> toggle, QWidget* parent) : QAbstractButton(parent), on_(on) {
    setFixedSize(sizeHint());
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    slide_.setDuration(slideMilliseconds);
    slide_.setEasingCurve(easeOut());
    connect(&slide_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    connect(this, &QAbstractButton::clicked, this, [toggle = std::move(toggle)] {
        if (toggle) toggle();
    });
}

void Switch::setOn(bool on) {
    if (on == on_) return;
    double from = knobPosition();
    on_ = on;
    slide_.stop();
    slide_.setStartValue(from);
    slide_.setEndValue(on ? 1.0 : 0.0);
    slide_.start();
    update();
}

QColor Switch::trackColour(bool on) { return on ? Brand::ultramarine : Brand::line; }

double Switch::knobPosition() const {
    if (slide_.state() == QAbstractAnimation::Running) return slide_.currentValue().toDouble();
    return on_ ? 1.0 : 0.0;
}

QRectF Switch::knobFrame(double position) {
    double travel = trackWidth - knobSide - 2 * knobMargin;
    return QRectF(knobMargin + travel * position, knobMargin, knobSide, knobSide);
}

QSize Switch::sizeHint() const { return QSize(static_cast<int>(trackWidth), static_cast<int>(trackHeight)); }

void Switch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRectF track(0, 0, trackWidth, trackHeight);
    paintFaded(painter, QRectF(rect()), isEnabled() ? 1.0 : disabledOpacity, [&](QPainter& label) {
        label.setRenderHint(QPainter::Antialiasing);
        label.fillPath(ContinuousShape::rect(track, trackHeight / 2), trackColour(on_));
        QRectF knob = knobFrame(knobPosition());
        QPointF shadowCentre = knob.center() + QPointF(0, shadowOffset);
        double outer = knobSide / 2 + shadowRadius;
        QRadialGradient shadow(shadowCentre, outer);
        shadow.setColorAt((knobSide / 2 - shadowRadius) / outer, Brand::faded(Qt::black, shadowOpacity));
        shadow.setColorAt(1, Brand::faded(Qt::black, 0));
        label.setPen(Qt::NoPen);
        label.setBrush(shadow);
        label.drawEllipse(shadowCentre, outer, outer);
        label.setBrush(Brand::white);
        label.drawEllipse(knob);
    });
}

} // namespace velotrine
