#include "ui/illustrations/PhoneIllustration.h"

#include <cmath>

#include <QEvent>
#include <QPaintEvent>

namespace velotrine {

namespace {

QSize scaled(double scale) {
    QSizeF size = PhoneFrame{}.size() * scale;
    return {static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height()))};
}

} // namespace

// Drawn over the picture's place with the picture's overhang around it; clicks pass through.
class PhoneIllustration::Overhang final : public QWidget {
public:
    Overhang(const PhoneIllustration& picture, QWidget* parent) : QWidget(parent), picture_(picture) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QMarginsF room = picture_.overhang() * picture_.scale();
        picture_.paintPicture(painter, QPointF(room.left(), room.top()));
    }

private:
    const PhoneIllustration& picture_;
};

PhoneIllustration::PhoneIllustration(QWidget* parent) : QWidget(parent) {
    setFixedSize(scaled(scale_));
    follow();
}

PhoneIllustration::~PhoneIllustration() { delete overhang_.data(); }

void PhoneIllustration::setScale(double scale) {
    if (!std::isfinite(scale) || scale <= 0 || scale == scale_) return;
    scale_ = scale;
    setFixedSize(scaled(scale_));
    follow();
    update();
}

QImage PhoneIllustration::image(double pixelRatio) const {
    QSize logical = scaled(scale_);
    QImage made(logical * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    made.setDevicePixelRatio(pixelRatio);
    made.fill(Qt::transparent);
    QPainter painter(&made);
    paintPicture(painter, QPointF());
    return made;
}

void PhoneIllustration::paintPicture(QPainter& painter, QPointF origin) const {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(origin);
    painter.scale(scale_, scale_);
    draw(painter);
}

void PhoneIllustration::paintEvent(QPaintEvent*) {
    if (overhang_) {
        overhang_->update();
        return;
    }
    QPainter painter(this);
    paintPicture(painter, QPointF());
}

bool PhoneIllustration::event(QEvent* event) {
    bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::ParentChange:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide: follow(); break;
    default: break;
    }
    return handled;
}

void PhoneIllustration::follow() {
    QWidget* parent = parentWidget();
    if (!parent) {
        delete overhang_.data();
        return;
    }
    if (!overhang_) overhang_ = new Overhang(*this, parent);
    else if (overhang_->parentWidget() != parent) overhang_->setParent(parent);
    QMarginsF room = overhang() * scale_;
    overhang_->setGeometry(QRectF(geometry()).marginsAdded(room).toAlignedRect());
    overhang_->setVisible(isVisibleTo(parent));
    overhang_->raise();
    overhang_->update();
}

} // namespace velotrine
