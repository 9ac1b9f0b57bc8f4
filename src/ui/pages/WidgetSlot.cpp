#include "ui/pages/WidgetSlot.h"

#include <QVBoxLayout>

namespace velotrine {

WidgetSlot::WidgetSlot(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    hide();
}

void WidgetSlot::hold(QWidget* widget) {
    clear();
    held_ = widget;
    layout()->addWidget(widget);
    show();
}

void WidgetSlot::clear() {
    if (held_) {
        held_->hide();
        layout()->removeWidget(held_);
        held_->deleteLater();
    }
    held_ = nullptr;
    hide();
}

} // namespace velotrine
