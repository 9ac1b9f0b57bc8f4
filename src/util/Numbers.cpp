// Number parsing on std::from_chars, which never looks at the locale.
#include "util/Numbers.h"

#include <charconv>
#include <cmath>

namespace velotrine::Numbers {

namespace {
std::string_view withoutPlus(std::string_view text, bool& ok) {
    ok = true;
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // "+-5" and a lone "+" are not numbers.
        ok = !text.empty() && text.front() != '-';
    }
    return text;
}
} // namespace

std::optional<std::int64_t> parseInteger(std::string_view text) {
    bool ok = false;
    text = withoutPlus(text, ok);
    if (!ok || text.empty()) return std::nullopt;
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> parseFiniteDouble(std::string_view text) {
    bool ok = false;
    text = withoutPlus(text, ok);
    if (!ok || text.empty()) return std::nullopt;
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

} // namespace velotrine::Numbers
