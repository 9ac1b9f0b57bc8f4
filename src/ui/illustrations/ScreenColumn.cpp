#include "ui/illustrations/ScreenColumn.h"

namespace velotrine {

ScreenPart ScreenPart::of(const NavTitle& title) {
    return {title.height(), [title](QPainter& painter, const QRectF& box) { title.draw(painter, box); }};
}

ScreenPart ScreenPart::of(const IOSGroup& group, double width) {
    return {group.height(width), [group](QPainter& painter, const QRectF& box) { group.draw(painter, box); }};
}

ScreenPart ScreenPart::gap(double height) {
    return {height, [](QPainter&, const QRectF&) {}};
}

std::vector<QRectF> drawColumn(QPainter& painter, const QRectF& box, double spacing, const std::vector<ScreenPart>& parts) {
    std::vector<QRectF> placed;
    double y = box.top();
    for (const ScreenPart& part : parts) {
        QRectF slot(box.left(), y, box.width(), part.height);
        part.draw(painter, slot);
        placed.push_back(slot);
        y += part.height + spacing;
    }
    return placed;
}

} // namespace velotrine
