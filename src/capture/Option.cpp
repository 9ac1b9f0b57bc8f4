// First occurrence wins.
#include "capture/Option.h"

#include <algorithm>

namespace velotrine {

std::optional<std::string> option(const std::vector<std::string>& args, std::string_view flag) {
    auto found = std::find(args.begin(), args.end(), flag);
    if (found == args.end() || found + 1 == args.end()) return std::nullopt;
    return *(found + 1);
}

} // namespace velotrine
