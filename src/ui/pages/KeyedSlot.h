// A widget slot whose widget is made anew only when the key of what it shows changes: a box keeps
// its widgets while just its texts change, and is made again when it gains or loses a button.
#pragma once

#include <optional>
#include <utility>

#include "ui/pages/WidgetSlot.h"

namespace velotrine {

template <typename Key>
class KeyedSlot final : public WidgetSlot {
public:
    using WidgetSlot::WidgetSlot;

    // Holds what `make` builds for `key` unless it holds one for the same key; the widget held.
    template <typename Make>
    QWidget* show(const Key& key, Make&& make) {
        if (!held() || !key_ || *key_ != key) {
            hold(std::forward<Make>(make)());
            key_ = key;
        }
        return held();
    }

private:
    std::optional<Key> key_;
};

} // namespace velotrine
