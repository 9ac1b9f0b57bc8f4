// Telling the Settings app from Spotlight's results and from a Home screen that only lists "Settings".
#include <algorithm>
#include <set>

#include "app/PhoneTest.h"
#include "util/Numbers.h"
#include "util/Utf8.h"

namespace velotrine {

const std::array<const char*, 18> PhoneTest::settingsWords = {
    "General", "Accessibility", "AssistiveTouch", "Bluetooth", "Wi-Fi", "Wi\u2011Fi",
    "Airplane Mode", "Privacy & Security", "Display & Brightness", "Battery", "Notifications", "Screen Time",
    "Apple Account", "Control Center", "Sounds & Haptics", "Touch", "Cellular", "Mobile Service",
};

const std::array<const char*, 4> PhoneTest::spotlightWords = {"Top Hit", "Siri Suggestions", "Search Web", "Search in App"};

bool PhoneTest::looksLikeSettings(const std::vector<std::string>& lines) {
    for (const auto& line : lines) {
        const std::string lower = Utf8::lowercased(line);
        for (const char* word : spotlightWords)
            if (lower.find(Utf8::lowercased(word)) != std::string::npos) return false;
    }
    std::set<std::string> found;
    bool titled = false;
    for (const auto& line : lines) {
        const std::string trimmed(Numbers::trimBlanks(line));
        titled = titled || trimmed == "Settings";
        const std::string lower = Utf8::lowercased(trimmed);
        const bool isWord = std::any_of(settingsWords.begin(), settingsWords.end(),
                                        [&](const char* word) { return lower == Utf8::lowercased(word); });
        if (isWord) found.insert(trimmed);
    }
    return found.size() >= 2 || (found.size() == 1 && titled);
}

} // namespace velotrine
