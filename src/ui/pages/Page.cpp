#include "ui/pages/Page.h"

#include "ui/CheckIcon.h"
#include "ui/pages/PageParts.h"

namespace velotrine {

Page::Page(AppState& state, QWidget* parent) : QWidget(parent), state_(state), column_(PageParts::column(this, 0)) {}

Page::~Page() {
    if (connection_) state_.changed.disconnect(connection_);
}

void Page::follow() {
    if (!connection_) connection_ = state_.changed.connect([this] { refresh(); });
    refresh();
    // A page that was just made shows its marks as they are; only later changes fade.
    for (CheckIcon* icon : findChildren<CheckIcon*>()) icon->settle();
}

} // namespace velotrine
