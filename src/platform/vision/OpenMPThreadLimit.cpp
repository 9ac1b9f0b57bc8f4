// Re-executing the program with OMP_THREAD_LIMIT in its environment.
#include "platform/vision/OpenMPThreadLimit.h"

#include <cstdlib>

#include <unistd.h>

namespace velotrine::OpenMPThreadLimit {

void ensure(char** argv) {
    if (std::getenv("OMP_THREAD_LIMIT")) return;
    if (::setenv("OMP_THREAD_LIMIT", "1", 1) != 0) return;
    ::execv("/proc/self/exe", argv);
}

} // namespace velotrine::OpenMPThreadLimit
