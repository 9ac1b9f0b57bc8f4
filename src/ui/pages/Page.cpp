#include "ui/pages/Page.h"

namespace velotrine {

Page::Page(AppState& state, QWidget* parent) : QWidget(parent), state_(state), column_(new QVBoxLayout(this)) {
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
}

Page::~Page() {
    if (connection_) state_.changed.disconnect(connection_);
}

void Page::follow() {
    if (!connection_) connection_ = state_.changed.connect([this] { refresh(); });
    refresh();
}

} // namespace velotrine
