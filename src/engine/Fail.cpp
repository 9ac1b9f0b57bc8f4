// fail(): the process ends at once, without running other threads' or static objects' teardown.
#include "engine/Fail.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "util/Files.h"

namespace velotrine {

void fail(std::string_view message) {
    std::fflush(stdout);
    std::string line(message);
    line += '\n';
    Files::writeAll(STDERR_FILENO, line);
    std::_Exit(1);
}

} // namespace velotrine
