// A full-size drawing of an iPhone's Settings home screen, the same every time: the phone picture
// of renders that have no real one.
#pragma once

#include <QImage>
#include <QPainter>
#include <QSize>
#include <QSizeF>
#include <QWidget>

namespace velotrine {

class DemoSettingsScreen final : public QWidget {
    Q_OBJECT
public:
    static constexpr QSizeF designSize{402, 874};

    explicit DemoSettingsScreen(QWidget* parent = nullptr);

    // Draws the screen at the painter's origin, in points.
    static void draw(QPainter& painter);
    // The screen scaled to fill `pixels` (its design size when empty).
    static QImage image(QSize pixels = {});

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace velotrine
