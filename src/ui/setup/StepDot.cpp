#include "ui/setup/StepDot.h"

#include <QPainter>

#include "ui/design/Brand.h"
#include "ui/components/CheckIcon.h"

namespace velotrine {

StepDot::StepDot(int n, QWidget* parent) : QWidget(parent), n_(n) {
    setFixedSize(static_cast<int>(side), static_cast<int>(side));
}

void StepDot::setState(CheckState state, bool current, bool next) {
    if (state == state_ && accented_ == (current || next)) return;
    state_ = state;
    accented_ = current || next;
    update();
}

void StepDot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF frame(0, 0, side, side);
    if (state_ != CheckState::waiting) {
        CheckIcon::draw(painter, state_, frame);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(accented_ ? Brand::ultramarine : Brand::white);
    // The ring lies inside the frame; on the accent disc there is none.
    const double inset = Brand::lineWidth / 2;
    painter.setPen(accented_ ? QPen(Qt::NoPen) : QPen(Brand::line, Brand::lineWidth));
    painter.drawEllipse(accented_ ? frame : frame.adjusted(inset, inset, -inset, -inset));
    painter.setFont(Brand::mono(numberSize, QFont::Medium));
    painter.setPen(accented_ ? Brand::white : Brand::muted);
    painter.drawText(frame, Qt::AlignCenter, QString::number(n_));
}

} // namespace velotrine
