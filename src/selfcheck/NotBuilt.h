// Stands in for the snapshot renderer, which this build does not hold yet.
#pragma once

#include <string_view>

namespace velotrine {

// Says on standard error that `option` is not built yet; the exit status, 1.
int notBuilt(std::string_view option);

} // namespace velotrine
