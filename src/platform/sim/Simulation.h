// Whether the process runs against the simulated phone (VELOTRINE_PLATFORM=sim) instead of the system.
#pragma once

namespace velotrine::Simulation {

// Read from the environment once per process.
bool enabled();

} // namespace velotrine::Simulation
