// A drawn iOS settings group: an optional header in capitals over white rows with round corners.
#pragma once

#include <optional>
#include <vector>

#include <QPainter>
#include <QRectF>
#include <QString>

#include "ui/illustrations/IOSRow.h"

namespace velotrine {

struct IOSGroup {
    std::optional<QString> header;
    std::vector<IOSRow> rows;

    double height(double width) const;
    void draw(QPainter& painter, const QRectF& box) const;
};

} // namespace velotrine
