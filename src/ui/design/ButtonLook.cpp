// One painter for every button style, so the three styles differ only in their numbers.
#include "ui/design/ButtonLook.h"

#include <QFontMetricsF>

#include "ui/design/ContinuousShape.h"
#include "ui/design/GroupOpacity.h"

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
    paintFaded(painter, frame, opacity(pressed, enabled), [&](QPainter& button) {
        button.setRenderHint(QPainter::Antialiasing);
        button.setRenderHint(QPainter::TextAntialiasing);
        if (fill) button.fillPath(ContinuousShape::rect(frame, cornerRadius), *fill);
        if (border) ContinuousShape::strokeBorder(button, frame, cornerRadius, *border);
        button.setFont(font);
        button.setPen(labelColour);
        button.drawText(frame.marginsRemoved(margin), Qt::AlignCenter | Qt::TextSingleLine, label);
    });
}

} // namespace velotrine
