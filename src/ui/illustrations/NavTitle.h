// The top of a drawn iOS settings page: the back link and the page's large title.
#pragma once

#include <QPainter>
#include <QRectF>
#include <QString>

namespace velotrine {

struct NavTitle {
    QString back;
    QString title;

    double height() const;
    void draw(QPainter& painter, const QRectF& box) const;
};

} // namespace velotrine
