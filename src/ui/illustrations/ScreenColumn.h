// Parts of a drawn screen stacked from the top with a fixed space between neighbours, each as
// wide as the column.
#pragma once

#include <functional>
#include <vector>

#include <QPainter>
#include <QRectF>

#include "ui/illustrations/IOSGroup.h"
#include "ui/illustrations/NavTitle.h"

namespace velotrine {

struct ScreenPart {
    double height;
    std::function<void(QPainter&, const QRectF&)> draw;

    static ScreenPart of(const NavTitle& title);
    static ScreenPart of(const IOSGroup& group, double width);
    // Empty room of `height`.
    static ScreenPart gap(double height);
};

// Draws the parts from the top of `box` down, `spacing` apart; returns the boxes they got.
std::vector<QRectF> drawColumn(QPainter& painter, const QRectF& box, double spacing, const std::vector<ScreenPart>& parts);

} // namespace velotrine
