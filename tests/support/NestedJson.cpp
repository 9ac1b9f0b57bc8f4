// Builds deeply nested JSON text in one pass.
#include "support/NestedJson.h"

namespace velotrine::testing {

std::string nestedJson(std::size_t levels, std::string_view open, std::string_view innermost, std::string_view close) {
    std::string text;
    text.reserve(levels * (open.size() + close.size()) + innermost.size());
    for (std::size_t i = 0; i < levels; ++i) text += open;
    text += innermost;
    for (std::size_t i = 0; i < levels; ++i) text += close;
    return text;
}

} // namespace velotrine::testing
