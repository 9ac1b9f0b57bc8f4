// fail(): the process ends at once, without running other threads' or static objects' teardown.
#include "engine/Fail.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace velotrine {

void fail(std::string_view message) {
    std::fflush(stdout);
    std::string line(message);
    line += '\n';
    std::string_view rest = line;
    while (!rest.empty()) {
        ssize_t written = ::write(STDERR_FILENO, rest.data(), rest.size());
        if (written <= 0) break;
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
    std::_Exit(1);
}

} // namespace velotrine
