// The simulated phone's Spotlight: Command-Space, the typed name, Return; Home and Command-H.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sim/SimSpotlight.h"

namespace velotrine {
namespace {

using Outcome = SimSpotlight::Outcome;
using Report = std::vector<std::uint8_t>;

Report key(std::uint8_t modifiers, std::uint8_t usage) { return {modifiers, 0, usage, 0, 0, 0, 0, 0}; }
const Report up(8, 0);

// Presses each key (with its release) and gives the last outcome that was not none.
Outcome typed(SimSpotlight& spotlight, const std::vector<Report>& presses) {
    Outcome last = Outcome::none;
    for (const Report& press : presses) {
        for (const Report& report : {press, up})
            if (auto outcome = spotlight.keyboard(report); outcome != Outcome::none) last = outcome;
    }
    return last;
}

std::vector<Report> word(const std::string& text, std::uint8_t firstModifiers = 0) {
    std::vector<Report> presses;
    for (char c : text) presses.push_back(key(presses.empty() ? firstModifiers : 0, static_cast<std::uint8_t>(0x04 + (c - 'a'))));
    return presses;
}

TEST(SimSpotlightTest, TypingSettingsIntoSpotlightOpensIt) {
    const Report commandSpace = key(0x08, 0x2C);
    const Report enter = key(0, 0x28);
    std::vector<Report> opening{commandSpace};
    for (const Report& press : word("settings", 0x02)) opening.push_back(press); // a shifted S
    opening.push_back(enter);
    SimSpotlight spotlight;
    EXPECT_EQ(typed(spotlight, opening), Outcome::openSettings);

    std::vector<Report> notThere = word("settings");
    notThere.push_back(enter);
    EXPECT_EQ(typed(spotlight, notThere), Outcome::none) << "Spotlight is closed";

    std::vector<Report> otherApp{commandSpace};
    for (const Report& press : word("photos")) otherApp.push_back(press);
    otherApp.push_back(enter);
    EXPECT_EQ(typed(spotlight, otherApp), Outcome::none);

    EXPECT_EQ(typed(spotlight, {key(0x08, 0x0B)}), Outcome::home);
    EXPECT_EQ(spotlight.consumer(Report{0x23, 0x02}), Outcome::home);
    EXPECT_EQ(spotlight.consumer(Report{0xE9, 0x00}), Outcome::none);
}

} // namespace
} // namespace velotrine
