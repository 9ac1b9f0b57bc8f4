// The window server of this process.
#include "platform/windows/WindowList.h"

#include <cstdlib>
#include <string_view>

#include "platform/sim/SimWindowList.h"
#include "platform/windows/X11WindowList.h"

namespace velotrine {

WindowList& WindowList::shared() {
    static WindowList* list = [] () -> WindowList* {
        const char* platform = std::getenv("VELOTRINE_PLATFORM");
        if (platform && std::string_view(platform) == "sim") return new SimWindowList;
        return new X11WindowList;
    }();
    return *list;
}

} // namespace velotrine
