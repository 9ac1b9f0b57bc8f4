// Starting another program from an argument list: never a shell line, never a search of $PATH.
#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

namespace velotrine::ChildProcess {

struct Options {
    int outputFd = -1;            // standard output and standard error both go here; -1 keeps ours
    bool ownProcessGroup = false; // the child leads a new process group, so the group can be signalled
    bool newSession = false;      // the child leaves our session and outlives us
};

struct Started {
    pid_t pid = -1;
    std::string error; // a sentence for the owner when the program could not be started
    bool ok() const { return pid > 0; }
};

// Starts `program` (a path) with `arguments` (not counting argument 0, which is the program path)
// and our environment. Standard input is the null device; every signal has its default action
// and none is blocked in the child.
Started spawn(const std::string& program, const std::vector<std::string>& arguments, const Options& options = {});

} // namespace velotrine::ChildProcess
