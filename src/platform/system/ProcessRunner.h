// Runs a program to its end with a time limit and collects what it wrote.
#pragma once

#include <string>
#include <vector>

#include "util/Clock.h"

namespace velotrine::ProcessRunner {

struct RunResult {
    int status = 0;     // the exit status, the number of the signal that ended it, or -1 when it didn't start
    std::string output; // standard output and standard error together, trimmed; the reason when it didn't start
    bool signaled = false; // `status` is the number of the signal that ended it
    bool timedOut = false; // it was still running at the time limit and was told to end
};

// Blocks until the child has exited. The child leads its own process group; at the time limit the
// group is asked to end (SIGTERM) and, if it is still there `killGrace` later, killed.
RunResult run(const std::string& program, const std::vector<std::string>& arguments, double timeoutSeconds,
              const Clock& clock = SystemClock::shared(), Seconds killGrace = Seconds(5.0));

} // namespace velotrine::ProcessRunner
