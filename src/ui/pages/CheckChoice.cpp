#include "ui/pages/CheckChoice.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QStyle>

#include "ui/components/TextLabel.h"

namespace velotrine {

CheckChoice::CheckChoice(const QString& label, const TextStyle& style, QWidget* parent)
    : QWidget(parent), box_(new QCheckBox()), label_(new TextLabel(label, style)) {
    box_->setAccessibleName(label);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(box_->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box_));
    row->addWidget(box_, 0, Qt::AlignTop);
    row->addWidget(label_, 1);
    setCursor(Qt::ArrowCursor);
}

// Clicks on the label reach this widget; the box handles its own.
void CheckChoice::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && isEnabled()) box_->click();
    QWidget::mouseReleaseEvent(event);
}

} // namespace velotrine
