#include "ui/pages/PhonePicture.h"

#include <algorithm>
#include <cmath>

#include <QPainter>

#include "ui/design/Brand.h"
#include "ui/design/ContinuousShape.h"

namespace velotrine {

namespace {

// The picture's bytes are blue, green, red, alpha: Qt's 32-bit ARGB on this byte order.
QImage toQImage(const Image& image) {
    return QImage(image.pixels.data(), image.width, image.height, static_cast<qsizetype>(image.bytesPerRow),
                  QImage::Format_ARGB32)
        .copy();
}

} // namespace

PhonePicture::PhonePicture(QWidget* parent)
    : QWidget(parent),
      shadow_(shadowOpacity, shadowBlur, QPointF(0, shadowDrop)),
      overhang_(*this, [this] { return shadow_.overhang(); }, [this](QPainter& painter) { paintPicture(painter); }) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSizeF PhonePicture::fitted(QSizeF pixels) {
    if (pixels.width() <= 0 || pixels.height() <= 0) return {};
    const double scale = std::min(maxWidth / pixels.width(), maxHeight / pixels.height());
    return pixels * scale;
}

void PhonePicture::setImage(const SharedImage& image) {
    if (image == image_) return;
    image_ = image;
    picture_ = image && !image->empty() ? toQImage(*image) : QImage();
    const QSizeF size = picture_.isNull() ? QSizeF(0, 0) : fitted(QSizeF(picture_.size()));
    setFixedSize(static_cast<int>(std::lround(size.width())), static_cast<int>(std::lround(size.height())));
    update();
}

void PhonePicture::paintEvent(QPaintEvent*) { overhang_.paintOwner(); }

void PhonePicture::paintPicture(QPainter& painter) const {
    if (picture_.isNull()) return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF frame(rect());
    shadow_.draw(painter, ContinuousShape::rect(frame, cornerRadius));
    painter.save();
    painter.setClipPath(ContinuousShape::rect(frame, cornerRadius));
    painter.drawImage(frame, picture_);
    painter.restore();
    ContinuousShape::strokeBorder(painter, frame, cornerRadius, Brand::line);
}

} // namespace velotrine
