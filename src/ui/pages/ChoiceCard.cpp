#include "ui/pages/ChoiceCard.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "ui/design/Brand.h"
#include "ui/design/ContinuousShape.h"
#include "ui/components/SymbolLabel.h"
#include "ui/components/TextLabel.h"
#include "ui/pages/PageParts.h"

namespace velotrine {

namespace {
const char* radioSymbol(bool selected) { return selected ? "largecircle.fill.circle" : "circle"; }
QColor symbolColour(bool selected) { return selected ? Brand::ultramarine : Brand::muted; }
QColor radioColour(bool selected) { return selected ? Brand::ultramarine : Brand::line; }
} // namespace

ChoiceCard::ChoiceCard(std::string symbol, const QString& title, const QString& detail, QWidget* parent)
    : RowButton(QSizePolicy::Expanding, parent),
      symbolName_(std::move(symbol)),
      symbol_(new SymbolLabel(symbolName_, symbolSize, symbolColour(false))),
      radio_(new SymbolLabel(radioSymbol(false), radioSize, radioColour(false))) {
    setText(title);
    setCursor(Qt::PointingHandCursor);
    QHBoxLayout* layout = row();
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(spacing);
    layout->addWidget(PageParts::framed(symbol_, symbolFrameWidth), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(lineGap);
    texts->addWidget(new TextLabel(title, {Brand::sans(titleSize, QFont::DemiBold), Brand::ink}));
    texts->addWidget(new TextLabel(detail, {Brand::sans(detailSize), Brand::muted}));
    layout->addLayout(texts);
    layout->addStretch(1);
    layout->addWidget(radio_, 0, Qt::AlignVCenter);
}

void ChoiceCard::setSelected(bool selected) {
    if (selected == selected_) return;
    selected_ = selected;
    symbol_->setSymbol(symbolName_, symbolColour(selected));
    radio_->setSymbol(radioSymbol(selected), radioColour(selected));
    update();
}

QColor ChoiceCard::fillColour(bool selected) { return selected ? Brand::faded(Brand::ultramarine, selectedOpacity) : Brand::white; }
QColor ChoiceCard::borderColour(bool selected) { return selected ? Brand::ultramarine : Brand::line; }
double ChoiceCard::borderWidth(bool selected) { return selected ? selectedBorder : Brand::lineWidth; }

void ChoiceCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(rect());
    painter.fillPath(ContinuousShape::rect(frame, cornerRadius), fillColour(selected_));
    // The border lies inside the card, so all of it shows.
    const double width = borderWidth(selected_);
    const double inset = width / 2;
    painter.setPen(QPen(borderColour(selected_), width));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(ContinuousShape::rect(frame.adjusted(inset, inset, -inset, -inset), cornerRadius - inset));
}

} // namespace velotrine
