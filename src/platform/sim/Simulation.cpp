// The switch between the system's backends and the simulated ones.
#include "platform/sim/Simulation.h"

#include "platform/system/Environment.h"

namespace velotrine::Simulation {

bool enabled() {
    static const bool simulated = [] {
        const auto value = Environment::text("VELOTRINE_PLATFORM");
        if (!value || value->empty()) return false;
        if (*value == "sim") return true;
        Environment::reportUnusable("VELOTRINE_PLATFORM", *value, "sim, or unset", "the system's backends");
        return false;
    }();
    return simulated;
}

} // namespace velotrine::Simulation
