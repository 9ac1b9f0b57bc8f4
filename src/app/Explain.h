// The engine's error texts worded for the owner.
#pragma once

#include <string>

namespace velotrine::Explain {

// One sentence for the owner from an engine error text and its HTTP status (0 when the engine did
// not answer). The phrases looked for are the engine's own error texts; a message no rule knows
// comes back unchanged.
std::string actionError(const std::string& message, int status);

} // namespace velotrine::Explain
