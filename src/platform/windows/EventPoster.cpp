// The input device of this process.
#include "platform/windows/EventPoster.h"

#include <cstdlib>
#include <string_view>

#include "platform/sim/SimEventPoster.h"
#include "platform/windows/X11EventPoster.h"

namespace velotrine {

EventPoster& EventPoster::shared() {
    static EventPoster* poster = [] () -> EventPoster* {
        const char* platform = std::getenv("VELOTRINE_PLATFORM");
        if (platform && std::string_view(platform) == "sim") return new SimEventPoster;
        return new X11EventPoster;
    }();
    return *poster;
}

} // namespace velotrine
