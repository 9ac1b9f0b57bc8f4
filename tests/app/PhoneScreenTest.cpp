// The screen rules: darkness, lock-screen phrases, the lone clock with a date, and brightness.
#include <gtest/gtest.h>

#include "app/PhoneScreen.h"

namespace velotrine {
namespace {

struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::optional<double> luma;
    PhoneScreen::Value expected;
};

std::vector<std::string> withFiller(std::vector<std::string> lines, std::size_t total) {
    for (std::size_t i = lines.size(); i < total; ++i) lines.push_back("Widget " + std::to_string(i));
    return lines;
}

TEST(PhoneScreenTest, ClassifiesByTextAndBrightness) {
    const Case cases[] = {
        {"dark and empty", {}, 0.02, PhoneScreen::off},
        {"bright and empty", {}, 0.5, PhoneScreen::awake},
        {"nothing known", {}, std::nullopt, PhoneScreen::unknown},
        {"blank lines count as none", {"  ", "\t", ""}, 0.02, PhoneScreen::off},
        {"exactly the dark limit is not off", {}, 0.03, PhoneScreen::awake},
        {"dark with text is not off", {"Enter Passcode"}, 0.01, PhoneScreen::locked},
        {"passcode among many", withFiller({"Enter Passcode"}, 30), 0.4, PhoneScreen::locked},
        {"lock phrase in any case", {"swipe UP to Unlock"}, std::nullopt, PhoneScreen::locked},
        {"lockout with minutes", {"Security Lockout", "Try again in 15 minutes"}, 0.3, PhoneScreen::locked},
        {"unavailable phone", {"iPhone Unavailable"}, 0.3, PhoneScreen::locked},
        {"clock and weekday date", {"9:41", "Monday, June 10"}, 0.4, PhoneScreen::locked},
        {"clock and date among ten lines", withFiller({"9:41", "Monday, June 10"}, 10), 0.4, PhoneScreen::locked},
        {"clock and date among eleven lines", withFiller({"9:41", "Monday, June 10"}, 11), 0.4, PhoneScreen::awake},
        {"capital weekday, day before month", {"10.41", "SATURDAY 14. MAY"}, 0.4, PhoneScreen::locked},
        {"clock with a suffix is no clock", {"9:41 AM", "Monday, June 10"}, 0.4, PhoneScreen::awake},
        {"clock between blanks", {"  12:05\t", "Sunday 3 March"}, std::nullopt, PhoneScreen::locked},
        {"date without clock", {"Monday, June 10", "Calendar"}, 0.4, PhoneScreen::awake},
        {"text without brightness", {"Settings"}, std::nullopt, PhoneScreen::awake},
    };
    for (const auto& test : cases)
        EXPECT_EQ(PhoneScreen::classify(test.lines, test.luma), test.expected) << test.what;
}

Image filled(int width, int height, std::uint8_t grey) {
    Image image = Image::blank(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) std::fill_n(image.row(y) + x * 4, 3, grey);
    return image;
}

TEST(PhoneScreenTest, MeanLumaIsTheAverageGreyOfTheWholePicture) {
    EXPECT_DOUBLE_EQ(*PhoneScreen::meanLuma(filled(120, 260, 255)), 1.0);
    EXPECT_DOUBLE_EQ(*PhoneScreen::meanLuma(filled(7, 9, 0)), 0.0);
    Image half = filled(480, 1040, 0);
    for (int y = 0; y < half.height; ++y)
        for (int x = 0; x < half.width / 2; ++x) std::fill_n(half.row(y) + x * 4, 3, 255);
    EXPECT_NEAR(*PhoneScreen::meanLuma(half), 0.5, 1e-9);
    EXPECT_FALSE(PhoneScreen::meanLuma(Image{}));
}

} // namespace
} // namespace velotrine
