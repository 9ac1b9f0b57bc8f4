// A soft drop shadow: a shape blurred and tinted black, moved by an offset, drawn under the shape.
#pragma once

#include <QImage>
#include <QMarginsF>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QSizeF>

namespace velotrine {

class SoftShadow {
public:
    // `blur`: the radius in points; the blur's spread is half of it.
    SoftShadow(double opacity, double blur, QPointF offset) : opacity_(opacity), blur_(blur), offset_(offset) {}

    // How far the shadow reaches past its shape on each side, in points.
    QMarginsF overhang() const;

    // Draws the shadow of `shape` at the painter's scale, in its pixels. The shadow last made is
    // kept for the next call with a shape of the same size at the same scale.
    void draw(QPainter& painter, const QPainterPath& shape) const;

private:
    QImage make(const QPainterPath& shape, double scale, int margin) const;

    double opacity_;
    double blur_;
    QPointF offset_;
    mutable QSizeF madeFor_;
    mutable double madeAt_ = 0;
    mutable QImage made_;
};

} // namespace velotrine
