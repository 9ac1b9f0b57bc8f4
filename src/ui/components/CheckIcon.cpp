// The waiting ring starts at three o'clock and runs clockwise for its first 30 %, as a progress
// ring does. Rings are drawn inside the mark's frame, so no part of the line is cut off.
#include "ui/components/CheckIcon.h"

#include <QPainterPath>

#include "ui/design/Brand.h"
#include "ui/design/EaseOut.h"
#include "ui/design/GroupOpacity.h"
#include "ui/design/Symbols.h"

namespace velotrine {

CheckIcon::CheckIcon(CheckState state, QWidget* parent) : QWidget(parent), state_(state), previous_(state) {
    setFixedSize(static_cast<int>(side), static_cast<int>(side));
    fade_.setStartValue(0.0);
    fade_.setEndValue(1.0);
    fade_.setDuration(fadeMilliseconds);
    fade_.setEasingCurve(easeOut());
    connect(&fade_, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

bool CheckIcon::animates(CheckState from, CheckState to) {
    return from != to && (from == CheckState::done || to == CheckState::done);
}

void CheckIcon::setState(CheckState state) {
    if (state == state_) return;
    previous_ = state_;
    state_ = state;
    fade_.stop();
    if (animates(previous_, state_)) fade_.start();
    update();
}

void CheckIcon::settle() {
    if (!animating()) return;
    fade_.stop();
    previous_ = state_;
    update();
}

void CheckIcon::drawDisc(QPainter& painter, const QRectF& frame, QColor fill, CheckState state) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(frame);
    if (state == CheckState::done) {
        Symbols::paint(painter, "checkmark", frame.center(), checkSize, Brand::white);
    } else {
        painter.setFont(Brand::system(bangSize, QFont::Bold));
        painter.setPen(Brand::white);
        painter.drawText(frame, Qt::AlignCenter, QStringLiteral("!"));
    }
}

void CheckIcon::draw(QPainter& painter, CheckState state, const QRectF& frame) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    switch (state) {
    case CheckState::done:
        drawDisc(painter, frame, Brand::green, state);
        break;
    case CheckState::problem:
        drawDisc(painter, frame, Brand::amber, state);
        break;
    case CheckState::waiting: {
        double inset = ringWidth / 2;
        QRectF ring = frame.adjusted(inset, inset, -inset, -inset);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Brand::line, ringWidth));
        painter.drawEllipse(ring);
        QPainterPath start;
        start.arcMoveTo(ring, 0);
        start.arcTo(ring, 0, -360 * ringStart); // Qt's angles run anticlockwise
        painter.setPen(QPen(Brand::faint, ringWidth, Qt::SolidLine, Qt::RoundCap));
        painter.drawPath(start);
        break;
    }
    }
    painter.restore();
}

void CheckIcon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRectF frame(0, 0, side, side);
    if (!animating()) {
        draw(painter, state_, frame);
        return;
    }
    double progress = fade_.currentValue().toDouble();
    paintFaded(painter, frame, 1 - progress, [&](QPainter& mark) { draw(mark, previous_, frame); });
    paintFaded(painter, frame, progress, [&](QPainter& mark) { draw(mark, state_, frame); });
}

} // namespace velotrine
