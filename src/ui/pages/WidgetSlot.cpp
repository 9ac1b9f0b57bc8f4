#include "ui/pages/WidgetSlot.h"

#include "ui/pages/PageParts.h"

namespace velotrine {

WidgetSlot::WidgetSlot(QWidget* parent) : QWidget(parent) {
    PageParts::column(this, 0);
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
