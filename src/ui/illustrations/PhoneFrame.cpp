#include "ui/illustrations/PhoneFrame.h"

#include "ui/design/Brand.h"
#include "ui/design/ContinuousShape.h"
#include "ui/design/SoftShadow.h"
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
// The shadow, in points whatever the width.
constexpr double shadowOpacity = 0.12;
constexpr double shadowBlur = 18;
constexpr QPointF shadowOffset{0, 8};

// One for every phone drawn: views are drawn on the main thread only.
SoftShadow& shadow() {
    static auto* made = new SoftShadow(shadowOpacity, shadowBlur, shadowOffset);
    return *made;
}

} // namespace

QMarginsF PhoneFrame::shadowOverhang() { return shadow().overhang(); }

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
    shadow().draw(painter, bezel);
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
