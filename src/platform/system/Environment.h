// The program's environment variables, and the one log line that says a value can't be used.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace velotrine::Environment {

// The variable's value; nothing when it is not set.
std::optional<std::string> text(std::string_view name);

// Logs that the variable's value can't be used as it is, what the variable takes and what is
// used instead; once per variable and value, since some variables are read on every use.
void reportUnusable(std::string_view name, std::string_view value, std::string_view wanted, std::string_view used);

// The variable as `parse` reads its value (text to an optional T); `fallback` when it is not set,
// and also, reported once, when `parse` finds nothing usable in it. `wanted` says what it takes
// ("a whole number from 1 to 16").
template <typename T, typename Parse>
T value(std::string_view name, Parse&& parse, T fallback, std::string_view wanted) {
    std::optional<std::string> raw = text(name);
    if (!raw) return fallback;
    if (std::optional<T> parsed = parse(*raw)) return *parsed;
    reportUnusable(name, *raw, wanted, fmt::format("{}", fallback));
    return fallback;
}

} // namespace velotrine::Environment
