// Locale-free number parsing for text from outside (headers, queries, arguments, environment).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace velotrine::Numbers {

// A decimal integer with an optional leading "+" or "-" and nothing else; nothing on overflow.
std::optional<std::int64_t> parseInteger(std::string_view text);
// A decimal floating-point number with an optional sign; nothing for anything else.
// Infinities and NaN are refused: no outside number should reach arithmetic unchecked.
std::optional<double> parseFiniteDouble(std::string_view text);
// `text` without leading and trailing blanks (space and tab).
std::string_view trimBlanks(std::string_view text);

} // namespace velotrine::Numbers
