// The widget every drawn phone picture is: the phone at its design size times a scale, drawn by
// the picture with the painter in design points. What the picture draws outside the phone (the
// shadow, a cable) takes no room: a companion widget over the picture's place draws the whole
// picture with that room around it, as long as the picture has a parent.
#pragma once

#include <QImage>
#include <QMarginsF>
#include <QPointer>
#include <QWidget>

#include "ui/illustrations/PhoneFrame.h"

namespace velotrine {

class PhoneIllustration : public QWidget {
    Q_OBJECT
public:
    ~PhoneIllustration() override;

    // The pages show the pictures smaller than their design size (0.82 of it, for example); the
    // widget's fixed size follows the scale.
    void setScale(double scale);
    double scale() const { return scale_; }

    // The picture's phone at its design size times `scale`, `pixelRatio` pixels a point, on a
    // clear ground (what lies outside the phone is left out).
    QImage image(double pixelRatio = 1) const;

protected:
    explicit PhoneIllustration(QWidget* parent);
    // Draws the whole picture, phone and overlays, in design points.
    virtual void draw(QPainter& painter) const = 0;
    // The room the picture draws in around the phone, in design points.
    virtual QMarginsF overhang() const { return PhoneFrame::shadowOverhang(); }
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    class Overhang;
    friend class Overhang;

    // The companion follows the picture's parent, place, size and visibility.
    void follow();
    void paintPicture(QPainter& painter, QPointF origin) const;

    double scale_ = 1;
    QPointer<QWidget> overhang_;
};

} // namespace velotrine
