// The widget is shown as a window kept off every screen, so it goes through the same polish,
// resize and layout passes as a window on a desktop: texts that wrap settle their heights over
// a few passes of the event queue. Its fades and slides are run to their end when the animation
// clock is ours, as a window shows them once they have run.
#include "ui/design/WidgetPicture.h"

#include <cmath>

#include <QCoreApplication>
#include <QLayout>
#include <QPainter>

#include "ui/design/AnimationClock.h"

namespace velotrine::WidgetPicture {

QImage draw(QWidget& widget, QSize size, double scale) {
    widget.setAttribute(Qt::WA_DontShowOnScreen);
    widget.resize(size);
    widget.show();
    AnimationClock::settle();
    for (int pass = 0; pass < 3; ++pass) QCoreApplication::sendPostedEvents();
    QImage picture(static_cast<int>(std::ceil(size.width() * scale)), static_cast<int>(std::ceil(size.height() * scale)),
                   QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    widget.render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    painter.end();
    widget.hide();
    return picture;
}

} // namespace velotrine::WidgetPicture
