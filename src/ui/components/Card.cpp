// The card's content is stretched across it and centred vertically; the card sets no font or colour.
#include "ui/components/Card.h"

#include <cmath>

#include <QPainter>
#include <QVBoxLayout>

#include "ui/design/Brand.h"
#include "ui/design/ContinuousShape.h"

namespace velotrine {

Card::Card(QWidget* content, double padding, QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    int margin = static_cast<int>(std::lround(padding));
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(0);
    layout->addWidget(content, 0, Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void Card::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QRectF frame(rect());
    painter.fillPath(ContinuousShape::rect(frame, cornerRadius), Brand::white);
    ContinuousShape::strokeBorder(painter, frame, cornerRadius, Brand::line);
}

} // namespace velotrine
