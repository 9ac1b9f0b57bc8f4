// The command-line tools' reader of an option's value.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velotrine {

// The item after the first item equal to `flag`, whatever it is (another option's name too), or
// nothing when the flag does not occur or is the last item. Later occurrences are never looked at.
std::optional<std::string> option(const std::vector<std::string>& args, std::string_view flag);

} // namespace velotrine
