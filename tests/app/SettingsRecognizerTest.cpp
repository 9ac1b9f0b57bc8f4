// Telling the Settings app from Spotlight and from a Home screen.
#include <gtest/gtest.h>

#include "app/PhoneTest.h"

namespace velotrine {
namespace {

TEST(SettingsRecognizerTest, NeedsTwoSettingsWordsOrOneUnderTheTitle) {
    const struct {
        std::vector<std::string> lines;
        bool settings;
    } cases[] = {
        {{"General", "Bluetooth"}, true},
        {{"Settings", "General"}, true},
        {{"General"}, false},
        {{"General", "General"}, false},
        {{"General", "general"}, true},   // two texts that differ in case count twice
        {{"  General\t", "Wi\u2011Fi"}, true},
        {{"settings", "General"}, false}, // the title must be written as the app writes it
        {{"General", "Bluetooth", "Top Hit"}, false},
        {{"General", "Bluetooth", "siri suggestions about wifi"}, false},
        {{"Settings", "Photos", "Clock"}, false},
        {{"General settings", "Bluetooth and more"}, false},
        {{}, false},
    };
    for (const auto& test : cases) {
        std::string shown;
        for (const auto& line : test.lines) shown += "[" + line + "]";
        EXPECT_EQ(PhoneTest::looksLikeSettings(test.lines), test.settings) << shown;
    }
}

} // namespace
} // namespace velotrine
