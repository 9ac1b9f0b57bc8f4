// One line on standard error and a failing status, so that scripts never take the missing tool for a pass.
#include "selfcheck/NotBuilt.h"

#include <cstdio>

namespace velotrine {

int notBuilt(std::string_view option) {
    std::fprintf(stderr, "Velotrine: %.*s is not built yet\n", static_cast<int>(option.size()), option.data());
    return 1;
}

} // namespace velotrine
