// One row of a drawn iOS settings list: a title, and on the right an optional detail, switch and
// chevron; a highlighted row is tinted and marked with a bar on its left.
#pragma once

#include <optional>

#include <QPainter>
#include <QRectF>
#include <QString>

namespace velotrine {

struct IOSRow {
    QString title = {};
    std::optional<QString> detail = std::nullopt;
    std::optional<bool> toggle = std::nullopt; // nothing: no switch at all
    bool highlight = false;
    bool chevron = false;

    // The row's height at `width`: the title wraps onto more lines when it does not fit.
    double height(double width) const;
    void draw(QPainter& painter, const QRectF& box) const;

private:
    // The room the parts right of the title take, with the spacing before each.
    double trailingWidth() const;
    double titleWidth(double width) const;
};

} // namespace velotrine
