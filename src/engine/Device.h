// One phone as the engine sees it: a USB screen and, when connected now, its paired Bluetooth host.
#pragma once

#include <memory>
#include <optional>

#include "engine/Screen.h"
#include "util/JsonWriter.h"
#include "util/UUID.h"

namespace velotrine {

struct Device {
    std::shared_ptr<Screen> screen;
    std::optional<UUID> host; // present only when the saved host is connected

    const std::string& id() const { return screen->id(); }
    // "id", "name", "bluetooth", and "width", "height" and "frameAge" once a frame arrived.
    Json json() const;
};

} // namespace velotrine
