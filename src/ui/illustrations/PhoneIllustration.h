// The widget every drawn phone picture is: the phone at its design size times a scale, drawn by
// the picture with the painter in design points. What the picture draws outside the phone (the
// shadow, a cable) takes no room and is not cut by the frame that holds the picture: an overhang
// companion draws the whole picture with that room around it.
#pragma once

#include <QMarginsF>
#include <QWidget>

#include "ui/components/Overhang.h"
#include "ui/illustrations/PhoneFrame.h"

namespace velotrine {

class PhoneIllustration : public QWidget {
    Q_OBJECT
public:
    // The pages show the pictures smaller than their design size (0.82 of it, for example); the
    // widget's fixed size follows the scale.
    void setScale(double scale);
    double scale() const { return scale_; }

protected:
    explicit PhoneIllustration(QWidget* parent);
    // Draws the whole picture, phone and overlays, in design points.
    virtual void draw(QPainter& painter) const = 0;
    // The room the picture draws in around the phone, in design points.
    virtual QMarginsF overhang() const { return PhoneFrame::shadowOverhang(); }
    void paintEvent(QPaintEvent* event) override;

private:
    void paintPicture(QPainter& painter) const;

    double scale_ = 1;
    Overhang overhang_;
};

} // namespace velotrine
