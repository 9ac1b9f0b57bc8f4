#include "ui/setup/RailButton.h"

#include <QHBoxLayout>
#include <QPainter>

#include "ui/design/Brand.h"
#include "ui/design/ContinuousShape.h"

namespace velotrine {

namespace {

TextStyle titleStyle(bool emphasised) {
    return {Brand::sans(RailButton::titleSize, emphasised ? QFont::DemiBold : QFont::Medium), emphasised ? Brand::ink : Brand::muted};
}

} // namespace

RailButton::RailButton(QWidget* leading, const QString& title, QWidget* parent)
    : QAbstractButton(parent), row_(new QHBoxLayout(this)), title_(new TextLabel(title, titleStyle(false))) {
    setText(title);
    setFocusPolicy(Qt::TabFocus);
    // A title too long for the rail wraps onto a second line, and the row grows.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    row_->setContentsMargins(padding);
    row_->setSpacing(spacing);
    row_->addWidget(leading, 0, Qt::AlignVCenter);
    row_->addWidget(title_, 0, Qt::AlignVCenter);
    row_->addStretch(1);
}

void RailButton::setLook(bool shown, bool emphasised) {
    if (emphasised != emphasised_) title_->setStyle(titleStyle(emphasised));
    emphasised_ = emphasised;
    if (shown_ == shown) return;
    shown_ = shown;
    update();
}

void RailButton::addTrailing(QWidget* widget) { row_->addWidget(widget, 0, Qt::AlignVCenter); }

QSize RailButton::sizeHint() const { return row_->sizeHint(); }

QSize RailButton::minimumSizeHint() const { return row_->minimumSize(); }

int RailButton::heightForWidth(int width) const { return row_->totalHeightForWidth(width); }

void RailButton::paintEvent(QPaintEvent*) {
    if (!shown_) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(ContinuousShape::rect(QRectF(rect()), cornerRadius), Brand::white);
}

} // namespace velotrine
