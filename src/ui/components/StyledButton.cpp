// Styled buttons keep Qt's button behaviour (clicks, keyboard, disabled state) and paint themselves.
#include "ui/components/StyledButton.h"

#include <cmath>

#include <QEvent>
#include <QPainter>

namespace velotrine {

StyledButton::StyledButton(const QString& label, AnyButtonStyle style, QWidget* parent)
    : QAbstractButton(parent), style_(std::move(style)) {
    setText(label);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void StyledButton::setButtonStyle(AnyButtonStyle style) {
    style_ = std::move(style);
    updateGeometry();
    update();
}

QSize StyledButton::sizeHint() const {
    QSizeF size = style_.look().size(text());
    return QSize(static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height())));
}

void StyledButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    style_.look().paint(painter, QRectF(rect()), text(), isDown(), isEnabled());
}

void StyledButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) update();
    QAbstractButton::changeEvent(event);
}

} // namespace velotrine
