// The fatal exit of the command-line tools.
#pragma once

#include <string_view>

namespace velotrine {

// Writes message + "\n" to standard error (no time stamp, not to the log file) and ends the
// process with exit status 1. Standard output is flushed first, so a tool's earlier output survives.
[[noreturn]] void fail(std::string_view message);

} // namespace velotrine
