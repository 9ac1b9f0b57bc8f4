// The switch between the system's backends and the simulated ones.
#include "platform/sim/Simulation.h"

#include <optional>
#include <string>

#include "platform/system/Environment.h"

namespace velotrine::Simulation {

bool enabled() {
    static const std::optional<std::string> value = Environment::text("VELOTRINE_PLATFORM");
    static const bool simulated = value == "sim";
    // Reported outside the initialisation above: the log line asks where the log file lies,
    // which asks this switch again. Environment::reportUnusable says it once.
    if (!simulated && value && !value->empty())
        Environment::reportUnusable("VELOTRINE_PLATFORM", *value, "sim, or unset", "the system's backends");
    return simulated;
}

} // namespace velotrine::Simulation
