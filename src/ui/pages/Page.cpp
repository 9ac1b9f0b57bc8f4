#include "ui/pages/Page.h"

#include "ui/components/CheckIcon.h"
#include "ui/pages/PageParts.h"

namespace velotrine {

Page::Page(AppState& state, QWidget* parent) : QWidget(parent), state_(state), column_(PageParts::column(this, 0)) {}

Page::~Page() {
    for (auto& [signal, connection] : watches_) signal->disconnect(connection);
}

void Page::follow(std::initializer_list<ChangeSignal*> also) {
    if (watches_.empty()) {
        watches_.emplace_back(&state_.changed, state_.changed.connect([this] { refresh(); }));
        for (ChangeSignal* signal : also)
            if (signal) watches_.emplace_back(signal, signal->connect([this] { refresh(); }));
    }
    refresh();
    // A page that was just made shows its marks as they are; only later changes fade.
    for (CheckIcon* icon : findChildren<CheckIcon*>()) icon->settle();
}

} // namespace velotrine
