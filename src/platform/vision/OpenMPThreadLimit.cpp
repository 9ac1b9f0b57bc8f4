// Re-executing the program with OMP_THREAD_LIMIT in its environment.
#include "platform/vision/OpenMPThreadLimit.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <unistd.h>

#include "platform/system/Environment.h"

namespace velotrine::OpenMPThreadLimit {

void ensure(char** argv) {
    if (Environment::text("OMP_THREAD_LIMIT")) return;
    // The program's own file by its real name, not /proc/self/exe: the process takes its name in
    // ps and top from the file it runs, and its command line keeps the argv[0] it was started with.
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || ::setenv("OMP_THREAD_LIMIT", "1", 1) != 0) return;
    ::execv(program.c_str(), argv);
}

} // namespace velotrine::OpenMPThreadLimit
