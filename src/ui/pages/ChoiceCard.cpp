#include "ui/pages/ChoiceCard.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "ui/Brand.h"
#include "ui/ContinuousShape.h"
#include "ui/SymbolLabel.h"
#include "ui/TextLabel.h"

namespace velotrine {

namespace {
const char* radioSymbol(bool selected) { return selected ? "largecircle.fill.circle" : "circle"; }
QColor symbolColour(bool selected) { return selected ? Brand::ultramarine : Brand::muted; }
QColor radioColour(bool selected) { return selected ? Brand::ultramarine : Brand::line; }
} // namespace

ChoiceCard::ChoiceCard(std::string symbol, const QString& title, const QString& detail, QWidget* parent)
    : QAbstractButton(parent),
      symbolName_(std::move(symbol)),
      row_(new QHBoxLayout(this)),
      symbol_(new SymbolLabel(symbolName_, symbolSize, symbolColour(false))),
      radio_(new SymbolLabel(radioSymbol(false), radioSize, radioColour(false))) {
    setText(title);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    row_->setContentsMargins(padding, padding, padding, padding);
    row_->setSpacing(spacing);
    auto* symbolFrame = new QWidget();
    symbolFrame->setFixedWidth(symbolFrameWidth);
    auto* symbolLayout = new QHBoxLayout(symbolFrame);
    symbolLayout->setContentsMargins(0, 0, 0, 0);
    symbolLayout->addWidget(symbol_, 0, Qt::AlignCenter);
    row_->addWidget(symbolFrame, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(lineGap);
    texts->addWidget(new TextLabel(title, {Brand::sans(15, QFont::DemiBold), Brand::ink}));
    texts->addWidget(new TextLabel(detail, {Brand::sans(12.5), Brand::muted}));
    row_->addLayout(texts);
    row_->addStretch(1);
    row_->addWidget(radio_, 0, Qt::AlignVCenter);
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

QSize ChoiceCard::sizeHint() const { return row_->sizeHint(); }
QSize ChoiceCard::minimumSizeHint() const { return row_->minimumSize(); }
int ChoiceCard::heightForWidth(int width) const { return row_->totalHeightForWidth(width); }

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
