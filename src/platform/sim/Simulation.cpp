// The switch between the system's backends and the simulated ones.
#include "platform/sim/Simulation.h"

#include <cstdlib>
#include <string_view>

namespace velotrine::Simulation {

bool enabled() {
    static const bool simulated = [] {
        const char* value = std::getenv("VELOTRINE_PLATFORM");
        return value != nullptr && std::string_view(value) == "sim";
    }();
    return simulated;
}

} // namespace velotrine::Simulation
