// One painter for every button style, so the three styles differ only in their numbers.
#include "ui/ButtonLook.h"

#include <QFontMetricsF>

#include "ui/ContinuousShape.h"

namespace velotrine {

QSizeF ButtonLook::size(const QString& label) const {
    QFontMetricsF metrics(font);
    return QSizeF(metrics.horizontalAdvance(label) + margin.left() + margin.right(),
                  metrics.height() + margin.top() + margin.bottom());
}

double ButtonLook::opacity(bool pressed, bool enabled) const {
    double opacity = pressed ? pressedOpacity : 1.0;
    if (dimsWhenDisabled && !enabled) opacity *= disabledOpacity;
    return opacity;
}

void ButtonLook::paint(QPainter& painter, const QRectF& frame, const QString& label, bool pressed, bool enabled) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setOpacity(painter.opacity() * opacity(pressed, enabled));
    if (fill) painter.fillPath(ContinuousShape::rect(frame, cornerRadius), *fill);
    if (border) ContinuousShape::strokeBorder(painter, frame, cornerRadius, *border);
    painter.setFont(font);
    painter.setPen(labelColour);
    painter.drawText(frame.marginsRemoved(margin), Qt::AlignCenter | Qt::TextSingleLine, label);
    painter.restore();
}

} // namespace velotrine
