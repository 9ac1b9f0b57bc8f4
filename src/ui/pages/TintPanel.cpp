#include "ui/pages/TintPanel.h"

#include <QPainter>

#include "ui/design/Brand.h"
#include "ui/design/ContinuousShape.h"

namespace velotrine {

TintPanel::TintPanel(QWidget* parent) : TintPanel(cornerRadius, parent) {}

TintPanel::TintPanel(double cornerRadius, QWidget* parent) : QWidget(parent), cornerRadius_(cornerRadius) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void TintPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(ContinuousShape::rect(QRectF(rect()), cornerRadius_), Brand::tint);
}

} // namespace velotrine
