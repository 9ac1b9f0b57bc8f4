#include "ui/illustrations/IllustrationText.h"

#include <QFontMetricsF>

#include "ui/design/Symbols.h"

namespace velotrine::IllustrationText {

QSizeF size(const QString& text, const QFont& font, double width) {
    QFontMetricsF metrics(font);
    if (width <= 0) return {metrics.horizontalAdvance(text), metrics.height()};
    QRectF laid = metrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text);
    return {laid.width(), std::max(laid.height(), metrics.height())};
}

void draw(QPainter& painter, const QRectF& box, const QString& text, const QFont& font, QColor colour, int flags) {
    painter.save();
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(box, flags, text);
    painter.restore();
}

QString elided(const QString& text, const QFont& font, double width) {
    return QFontMetricsF(font).elidedText(text, Qt::ElideRight, width);
}

QSizeF symbolSize(double size) {
    QFontMetricsF metrics(Symbols::font(size));
    double side = metrics.height();
    return {side, side};
}

void symbol(QPainter& painter, const QRectF& box, std::string_view name, double size, QColor colour) {
    Symbols::paint(painter, name, box.center(), size, colour);
}

} // namespace velotrine::IllustrationText
