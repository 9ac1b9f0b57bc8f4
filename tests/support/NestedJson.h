// JSON text nested as deep as a test needs, for readers that must refuse hostile depth.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velotrine::testing {

// `levels` times `open`, then `innermost`, then `levels` times `close`: by default arrays in arrays,
// the innermost one empty.
std::string nestedJson(std::size_t levels, std::string_view open = "[", std::string_view innermost = "",
                       std::string_view close = "]");

} // namespace velotrine::testing
