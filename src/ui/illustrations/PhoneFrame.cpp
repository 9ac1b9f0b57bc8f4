#include "ui/illustrations/PhoneFrame.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QImage>

#include "ui/Brand.h"
#include "ui/ContinuousShape.h"
#include "ui/illustrations/IllustrationColours.h"

namespace velotrine {

namespace {
// Fractions of the width.
constexpr double bezelRadius = 0.17;
constexpr double screenInset = 0.03;
constexpr double screenCorner = 0.145;
constexpr double contentTop = 0.15;
constexpr double contentSide = 0.07;
constexpr double islandWidth = 0.3;
constexpr double islandHeight = 0.085;
constexpr double islandTop = 0.06;
// The shadow, in points.
constexpr double shadowOpacity = 0.12;
constexpr double shadowBlur = 18;
constexpr QPointF shadowOffset{0, 8};
constexpr int blurPasses = 3;

// Three box blurs of the alpha channel in each direction come close to a Gaussian blur whose
// spread is half the radius.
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

// The bezel's shape blurred and tinted, `scale` pixels a point, with `margin` pixels around it.
QImage shadowImage(const QPainterPath& bezel, double scale, int margin) {
    const QRectF bounds = bezel.boundingRect();
    QImage mask(static_cast<int>(std::ceil(bounds.width() * scale)) + 2 * margin,
                static_cast<int>(std::ceil(bounds.height() * scale)) + 2 * margin, QImage::Format_Alpha8);
    if (mask.isNull()) return mask;
    mask.fill(Qt::transparent);
    {
        QPainter shape(&mask);
        shape.setRenderHint(QPainter::Antialiasing);
        shape.translate(margin - bounds.left() * scale, margin - bounds.top() * scale);
        shape.scale(scale, scale);
        shape.fillPath(bezel, QColor(0, 0, 0));
    }
    const double spread = shadowBlur / 2 * scale;
    const double boxWidth = std::sqrt(12 * spread * spread / blurPasses + 1);
    blurAlpha(mask, std::max(1, static_cast<int>(std::lround((boxWidth - 1) / 2))));
    QImage shadow(mask.size(), QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    QPainter tinted(&shadow);
    tinted.drawImage(0, 0, mask);
    tinted.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tinted.fillRect(shadow.rect(), Brand::faded(IllustrationColours::black, shadowOpacity));
    return shadow;
}

// Drawn at the painter's scale in its pixels. The last shadow made is kept (views are drawn on
// the main thread only), since a window's pictures share a width and a scale.
void drawShadow(QPainter& painter, const QPainterPath& bezel) {
    const double scale = std::max(1e-3, std::hypot(painter.transform().m11(), painter.transform().m12()));
    const int margin = static_cast<int>(std::ceil(shadowBlur * scale));
    static QSizeF madeFor;
    static double madeAt = 0;
    static QImage made;
    const QRectF bounds = bezel.boundingRect();
    if (madeFor != bounds.size() || madeAt != scale) {
        made = shadowImage(bezel, scale, margin);
        madeFor = bounds.size();
        madeAt = scale;
    }
    if (made.isNull()) return;
    painter.save();
    painter.translate(bounds.topLeft() + shadowOffset);
    painter.scale(1 / scale, 1 / scale);
    painter.drawImage(QPointF(-margin, -margin), made);
    painter.restore();
}

} // namespace

QMarginsF PhoneFrame::shadowOverhang() {
    return {shadowBlur - shadowOffset.x(), shadowBlur - shadowOffset.y(), shadowBlur + shadowOffset.x(), shadowBlur + shadowOffset.y()};
}

QRectF PhoneFrame::screenRect() const {
    double inset = screenInset * width;
    return QRectF(QPointF(0, 0), size()).adjusted(inset, inset, -inset, -inset);
}

double PhoneFrame::screenRadius() const { return screenCorner * width; }

QRectF PhoneFrame::contentRect() const {
    QRectF box(QPointF(0, 0), size());
    return box.adjusted(contentSide * width, contentTop * width, -contentSide * width, 0);
}

void PhoneFrame::draw(QPainter& painter, const std::function<void(QPainter&, const QRectF&)>& screen) const {
    QPainterPath bezel = ContinuousShape::rect(QRectF(QPointF(0, 0), size()), bezelRadius * width);
    drawShadow(painter, bezel);
    painter.fillPath(bezel, Brand::ink);
    QPainterPath screenShape = ContinuousShape::rect(screenRect(), screenRadius());
    painter.fillPath(screenShape, IllustrationColours::screenGrey);
    painter.save();
    painter.setClipPath(screenShape, Qt::IntersectClip);
    screen(painter, contentRect());
    painter.restore();
    QRectF island((width - islandWidth * width) / 2, islandTop * width, islandWidth * width, islandHeight * width);
    painter.fillPath(ContinuousShape::rect(island, island.height() / 2), Brand::ink);
}

} // namespace velotrine
