// The installed clipboard, or one in memory.
#include "platform/system/Pasteboard.h"

#include <atomic>

#include "platform/sim/MemoryPasteboard.h"

namespace velotrine {

namespace {
std::atomic<Pasteboard*> installed{nullptr};
}

Pasteboard& Pasteboard::shared() {
    if (Pasteboard* pasteboard = installed.load()) return *pasteboard;
    static auto* memory = new MemoryPasteboard();
    return *memory;
}

void Pasteboard::install(Pasteboard* pasteboard) { installed.store(pasteboard); }

} // namespace velotrine
