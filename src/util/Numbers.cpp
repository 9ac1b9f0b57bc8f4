// Number parsing on std::from_chars, which never looks at the locale.
#include "util/Numbers.h"

#include <algorithm>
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
// The power of ten of the leading digit of a decimal number without its sign: 1e400 gives 400,
// 0.001 gives -3. Saturates far outside any double's range.
std::int64_t decimalMagnitude(std::string_view text) {
    constexpr std::int64_t far = 1'000'000;
    const std::size_t e = text.find_first_of("eE");
    std::int64_t exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view digits = text.substr(e + 1);
        if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), exponent, 10);
        if (error == std::errc::result_out_of_range) exponent = digits.front() == '-' ? -far : far;
        exponent = std::clamp(exponent, -far, far);
    }
    const std::string_view mantissa = text.substr(0, e);
    const std::string_view whole = mantissa.substr(0, mantissa.find('.'));
    if (const std::size_t lead = whole.find_first_not_of('0'); lead != std::string_view::npos) {
        return static_cast<std::int64_t>(whole.size() - lead - 1) + exponent;
    }
    const std::string_view fraction = mantissa.substr(std::min(mantissa.size(), whole.size() + 1));
    const std::size_t lead = fraction.find_first_not_of('0');
    return -static_cast<std::int64_t>(lead == std::string_view::npos ? fraction.size() + 1 : lead + 1) + exponent;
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

std::optional<double> parseDouble(std::string_view text) {
    bool ok = false;
    text = withoutPlus(text, ok);
    if (!ok || text.empty()) return std::nullopt;
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (end != text.data() + text.size()) return std::nullopt;
    if (error == std::errc()) return value;
    if (error != std::errc::result_out_of_range) return std::nullopt;
    const bool negative = text.front() == '-';
    const std::string_view magnitude = negative ? text.substr(1) : text;
    const double rounded = decimalMagnitude(magnitude) >= 0 ? HUGE_VAL : 0.0;
    return negative ? -rounded : rounded;
}

std::optional<double> parseFiniteDouble(std::string_view text) {
    std::optional<double> value = parseDouble(text);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

} // namespace velotrine::Numbers
