// Locale-free number parsing for text from outside (headers, queries, arguments, environment).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace velotrine::Numbers {

// A decimal integer with an optional leading "+" or "-" and nothing else; nothing on overflow.
std::optional<std::int64_t> parseInteger(std::string_view text);
// A decimal or exponent number making up the whole text, with an optional sign; infinities and
// NaN are numbers here, and a number beyond a double's range is infinity or zero (with its sign),
// as it would be after rounding.
std::optional<double> parseDouble(std::string_view text);
// The same without infinities and NaN (also those of numbers too large): no outside number should
// reach arithmetic unchecked.
std::optional<double> parseFiniteDouble(std::string_view text);
// `text` without leading and trailing blanks (space and tab).
std::string_view trimBlanks(std::string_view text);

} // namespace velotrine::Numbers
