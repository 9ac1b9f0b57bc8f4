// Measuring and drawing the short texts and symbols of the drawn phone screens, in the
// platform's interface font.
#pragma once

#include <string_view>

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace velotrine::IllustrationText {

// The size of `text` on one line, or wrapped at words to `width` when one is given.
QSizeF size(const QString& text, const QFont& font, double width = 0);
// Draws `text` in `box` with Qt alignment and wrap `flags`.
void draw(QPainter& painter, const QRectF& box, const QString& text, const QFont& font, QColor colour,
          int flags = Qt::AlignLeft | Qt::AlignVCenter);
// `text` cut with an ellipsis to fit `width` on one line.
QString elided(const QString& text, const QFont& font, double width);

// The room a symbol drawn beside text of `size` points takes: its font's square.
QSizeF symbolSize(double size);
// Draws the symbol centred in `box`.
void symbol(QPainter& painter, const QRectF& box, std::string_view name, double size, QColor colour);

} // namespace velotrine::IllustrationText
