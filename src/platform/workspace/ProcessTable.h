// The processes of this computer as /proc shows them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace velotrine::ProcessTable {

struct Process {
    pid_t pid = 0;
    pid_t parent = 0;
    unsigned long long startTime = 0; // clock ticks since boot: with the pid, names one process for good
    char state = '?';                 // 'Z' for a process that ended and waits to be reaped
    std::string executable;           // the target of /proc/<pid>/exe; empty when it can't be read
    std::string firstArgument;        // argument 0 of its command line
};

std::optional<Process> read(pid_t pid);
// Whether the process ignores the signal (so sending it does nothing); false when it can't be told.
bool ignores(pid_t pid, int signal);
// Every process owned by the real user of this process, in pid order.
std::vector<Process> ofCurrentUser();

} // namespace velotrine::ProcessTable
