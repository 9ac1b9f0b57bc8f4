// The screen rules: lock-screen phrases, a clock with a date on a sparse screen, and darkness.
#include "app/PhoneScreen.h"

#include <cstdlib>
#include <memory>
#include <numeric>

#include <unicode/regex.h>

#include "platform/image/ImageScaler.h"
#include "util/Numbers.h"

namespace velotrine {

namespace {

// Fixed texts: one that does not compile is a fault of this file, found on the first use.
const icu::RegexPattern& compiled(const char* expression) {
    UErrorCode status = U_ZERO_ERROR;
    UParseError where{};
    auto* pattern = icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(expression), 0, where, status);
    if (U_FAILURE(status)) std::abort();
    return *pattern;
}

const icu::RegexPattern& lockWords() {
    static const auto& pattern = compiled(
        R"((?i)\b(swipe up to (open|unlock)|enter passcode|press home to (open|unlock)|unlock iphone|iphone (is disabled|unavailable)|security lockout|try again in \d+ minute))");
    return pattern;
}

const icu::RegexPattern& timeOnly() {
    static const auto& pattern = compiled(R"(^\d{1,2}[:.]\d{2}$)");
    return pattern;
}

const icu::RegexPattern& weekdayDate() {
    static const auto& pattern =
        compiled(R"((?i)^(mon|tues|wednes|thurs|fri|satur|sun)day,?\s+(\d{1,2}\.?\s+[a-z]+|[a-z]+\s+\d{1,2})$)");
    return pattern;
}

bool found(const icu::RegexPattern& pattern, const std::string& line) {
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(line);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(pattern.matcher(text, status));
    return U_SUCCESS(status) && matcher->find(status) && U_SUCCESS(status);
}

bool anyFound(const icu::RegexPattern& pattern, const std::vector<std::string>& lines) {
    for (const auto& line : lines)
        if (found(pattern, line)) return true;
    return false;
}

// A lock screen shows its clock and date and little else; a home screen's calendar widget shows
// both among many other lines.
constexpr std::size_t sparseScreenLines = 11;
constexpr double darkLuma = 0.03;

} // namespace

PhoneScreen PhoneScreen::classify(const std::vector<std::string>& lines, std::optional<double> meanLuma) {
    std::vector<std::string> kept;
    for (const auto& line : lines) {
        std::string_view trimmed = Numbers::trimBlanks(line);
        if (!trimmed.empty()) kept.emplace_back(trimmed);
    }
    if (meanLuma && *meanLuma < darkLuma && kept.empty()) return off;
    if (anyFound(lockWords(), kept)) return locked;
    if (anyFound(timeOnly(), kept) && anyFound(weekdayDate(), kept) && kept.size() < sparseScreenLines) return locked;
    if (meanLuma || !kept.empty()) return awake;
    return unknown;
}

std::optional<double> PhoneScreen::meanLuma(const Image& image) {
    constexpr int width = 24;
    constexpr int height = 52;
    const std::vector<std::uint8_t> grey = ImageScaler::grey(image, width, height);
    if (grey.empty()) return std::nullopt;
    const double sum = std::accumulate(grey.begin(), grey.end(), 0.0);
    return sum / (width * height) / 255.0;
}

} // namespace velotrine
