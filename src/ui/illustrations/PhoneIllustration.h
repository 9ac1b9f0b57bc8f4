// The widget every drawn phone picture is: the phone at its design size times a scale, drawn by
// the picture with the painter in design points.
#pragma once

#include <QImage>
#include <QWidget>

#include "ui/illustrations/PhoneFrame.h"

namespace velotrine {

class PhoneIllustration : public QWidget {
    Q_OBJECT
public:
    // The pages show the pictures smaller than their design size (0.82 of it, for example); the
    // widget's fixed size follows the scale.
    void setScale(double scale);
    double scale() const { return scale_; }

    // The picture at its design size times `scale`, `pixelRatio` pixels a point, on a clear ground.
    QImage image(double pixelRatio = 1) const;

protected:
    explicit PhoneIllustration(QWidget* parent);
    // Draws the whole picture, phone and overlays, in design points.
    virtual void draw(QPainter& painter) const = 0;
    void paintEvent(QPaintEvent* event) override;

private:
    double scale_ = 1;
};

} // namespace velotrine
