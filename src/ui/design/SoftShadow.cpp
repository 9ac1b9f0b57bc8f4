// Three box blurs of the alpha channel in each direction come close to a Gaussian blur, at a
// fraction of its cost; the blurred mask is made once per size and scale and then only drawn.
#include "ui/design/SoftShadow.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ui/design/Brand.h"

namespace velotrine {

namespace {

constexpr int blurPasses = 3;

void blurAlpha(QImage& image, int radius) {
    const int width = image.width(), height = image.height();
    std::vector<int> line(static_cast<std::size_t>(std::max(width, height)));
    auto pass = [&](int count, int length, auto at) {
        for (int i = 0; i < count; ++i) {
            for (int j = 0; j < length; ++j) line[static_cast<std::size_t>(j)] = at(i, j);
            int sum = 0;
            for (int j = -radius; j <= radius; ++j) sum += (j >= 0 && j < length) ? line[static_cast<std::size_t>(j)] : 0;
            for (int j = 0; j < length; ++j) {
                at(i, j) = sum / (2 * radius + 1);
                int leaving = j - radius, entering = j + radius + 1;
                if (leaving >= 0) sum -= line[static_cast<std::size_t>(leaving)];
                if (entering < length) sum += line[static_cast<std::size_t>(entering)];
            }
        }
    };
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (int round = 0; round < blurPasses; ++round) {
        pass(height, width, [&](int y, int x) -> uchar& { return bits[y * stride + x]; });
        pass(width, height, [&](int x, int y) -> uchar& { return bits[y * stride + x]; });
    }
}

} // namespace

QMarginsF SoftShadow::overhang() const {
    return {blur_ - offset_.x(), blur_ - offset_.y(), blur_ + offset_.x(), blur_ + offset_.y()};
}

// The shape blurred and tinted, `scale` pixels a point, with `margin` pixels around it.
QImage SoftShadow::make(const QPainterPath& shape, double scale, int margin) const {
    const QRectF bounds = shape.boundingRect();
    QImage mask(static_cast<int>(std::ceil(bounds.width() * scale)) + 2 * margin,
                static_cast<int>(std::ceil(bounds.height() * scale)) + 2 * margin, QImage::Format_Alpha8);
    if (mask.isNull()) return mask;
    mask.fill(Qt::transparent);
    {
        QPainter fill(&mask);
        fill.setRenderHint(QPainter::Antialiasing);
        fill.translate(margin - bounds.left() * scale, margin - bounds.top() * scale);
        fill.scale(scale, scale);
        fill.fillPath(shape, QColor(0, 0, 0));
    }
    const double spread = blur_ / 2 * scale;
    const double boxWidth = std::sqrt(12 * spread * spread / blurPasses + 1);
    blurAlpha(mask, std::max(1, static_cast<int>(std::lround((boxWidth - 1) / 2))));
    QImage shadow(mask.size(), QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    QPainter tinted(&shadow);
    tinted.drawImage(0, 0, mask);
    tinted.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tinted.fillRect(shadow.rect(), Brand::faded(QColor(0, 0, 0), opacity_));
    return shadow;
}

void SoftShadow::draw(QPainter& painter, const QPainterPath& shape) const {
    const double scale = std::max(1e-3, std::hypot(painter.transform().m11(), painter.transform().m12()));
    const int margin = static_cast<int>(std::ceil(blur_ * scale));
    const QRectF bounds = shape.boundingRect();
    if (madeFor_ != bounds.size() || madeAt_ != scale) {
        made_ = make(shape, scale, margin);
        madeFor_ = bounds.size();
        madeAt_ = scale;
    }
    if (made_.isNull()) return;
    painter.save();
    painter.translate(bounds.topLeft() + offset_);
    painter.scale(1 / scale, 1 / scale);
    painter.drawImage(QPointF(-margin, -margin), made_);
    painter.restore();
}

} // namespace velotrine
