// The frame is the symbol font's em square, so a symbol sits like a letter of its size would.
#include "ui/components/SymbolLabel.h"

#include <cmath>

#include <QFontMetricsF>
#include <QPainter>

#include "ui/design/Symbols.h"

namespace velotrine {

SymbolLabel::SymbolLabel(std::string name, double size, QColor colour, QWidget* parent)
    : QWidget(parent), name_(std::move(name)), size_(size), colour_(colour) {
    int side = Symbols::font(size).pixelSize();
    setFixedSize(side, side);
}

void SymbolLabel::setSymbol(std::string name, QColor colour) {
    name_ = std::move(name);
    colour_ = colour;
    update();
}

void SymbolLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    Symbols::paint(painter, name_, QRectF(rect()).center(), size_, colour_);
}

} // namespace velotrine
