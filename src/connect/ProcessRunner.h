// Runs a program to its end with a time limit and collects what it wrote.
#pragma once

#include <string>
#include <vector>

#include "util/Clock.h"

namespace velotrine::AIConnect {

struct RunResult {
    int status = 0;     // the exit status, the number of the signal that ended it, or -1 when it didn't start
    std::string output; // standard output and standard error together, trimmed; the reason when it didn't start
};

// Blocks until the child has exited. The child leads its own process group; at the time limit the
// group is asked to end (SIGTERM) and, if it is still there a grace period later, killed.
RunResult run(const std::string& program, const std::vector<std::string>& arguments, double timeoutSeconds,
              const Clock& clock = SystemClock::shared());

} // namespace velotrine::AIConnect
