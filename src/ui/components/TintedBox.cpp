// The box takes the full width it is offered; its content stays at the leading edge.
#include "ui/components/TintedBox.h"

#include <QHBoxLayout>
#include <QPainter>

#include "ui/design/Brand.h"
#include "ui/design/ContinuousShape.h"
#include "ui/components/SymbolLabel.h"

namespace velotrine {

TintedBox::TintedBox(Look look, QWidget* parent) : QWidget(parent), look_(std::move(look)), column_(new QVBoxLayout) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(padding, padding, padding, padding + bottomMargin);
    row->setSpacing(spacing);
    row->addWidget(new SymbolLabel(look_.symbol, look_.symbolSize, look_.accent), 0, Qt::AlignTop);
    column_->setSpacing(look_.columnSpacing);
    row->addLayout(column_, 1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QRectF TintedBox::background() const { return QRectF(0, 0, width(), height() - bottomMargin); }

void TintedBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(ContinuousShape::rect(background(), cornerRadius), Brand::faded(look_.accent, look_.backgroundOpacity));
}

} // namespace velotrine
