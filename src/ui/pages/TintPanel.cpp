#include "ui/pages/TintPanel.h"

#include <QPainter>

#include "ui/Brand.h"
#include "ui/ContinuousShape.h"

namespace velotrine {

TintPanel::TintPanel(QWidget* parent) : QWidget(parent) { setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred); }

void TintPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(ContinuousShape::rect(QRectF(rect()), cornerRadius), Brand::tint);
}

} // namespace velotrine
