// Showing the widget (kept off the screen) takes it through the same polish, resize and layout
// as a window on a desktop, so the picture is what the window would show.
#include "ui/WidgetPicture.h"

#include <cmath>

#include <QCoreApplication>
#include <QLayout>
#include <QPainter>

namespace velotrine::WidgetPicture {

QImage draw(QWidget& widget, QSize size, double scale) {
    widget.setAttribute(Qt::WA_DontShowOnScreen);
    widget.resize(size);
    widget.show();
    // Texts and visibilities set while the widget was built ask for layouts by posted events.
    QCoreApplication::sendPostedEvents();
    if (widget.layout()) widget.layout()->activate();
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
