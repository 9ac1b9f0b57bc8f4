// The drawn iPhone: bezel, screen, the island and a soft drop shadow, around screen content that
// the pictures draw. Everything but the content and the shadow scales with the width.
#pragma once

#include <functional>

#include <QMarginsF>
#include <QPainter>
#include <QRectF>
#include <QSizeF>

namespace velotrine {

struct PhoneFrame {
    static constexpr double designWidth = 196;
    static constexpr double heightPerWidth = 2.08;

    double width = designWidth;

    QSizeF size() const { return {width, width * heightPerWidth}; }
    // The screen's shape: the bezel inset on every side.
    QRectF screenRect() const;
    double screenRadius() const;
    // The room the screen content has, inside its margins.
    QRectF contentRect() const;

    // The room the drop shadow takes around the phone, in points whatever the width.
    static QMarginsF shadowOverhang();

    // Draws the phone and its shadow at the painter's origin with `screen` drawn into
    // contentRect(), clipped to the screen's shape.
    void draw(QPainter& painter, const std::function<void(QPainter&, const QRectF&)>& screen) const;
};

} // namespace velotrine
