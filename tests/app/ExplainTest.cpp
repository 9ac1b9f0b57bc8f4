// The owner's sentences for the engine's error texts.
#include <gtest/gtest.h>

#include "app/Explain.h"

namespace velotrine {
namespace {

TEST(ExplainTest, WordsEachKnownErrorForTheOwner) {
    const std::string paused = "Control is paused. Turn it back on from the Velotrine menu in the menu bar.";
    const std::string notConnected = "The iPhone isn't connected over Bluetooth. Unlock it and check that Settings › "
                                     "Bluetooth on the iPhone shows Velotrine as Connected.";
    const std::string cantTell = "The iPhone is connected over Bluetooth, but Velotrine can't tell it apart yet. "
                                 "Unlock it, check AssistiveTouch is on, then test again.";
    const std::string noPicture = "No picture from the iPhone. Wake it and unlock it.";
    const std::string many = "More than one iPhone is connected. Unplug or turn off Bluetooth on the ones you don't want to use.";
    const std::string notAnswering = "Velotrine's phone connection isn't answering. Quit Velotrine and open it again.";
    const struct {
        std::string message;
        int status;
        std::string expected;
    } cases[] = {
        {"anything at all", 423, paused},
        {"", 423, paused},
        {"Velotrine is paused: the owner turned off control", 400, paused},
        {"No iPhone connected over Bluetooth", 503, notConnected},
        {"device 1 has no Bluetooth connection", 400, notConnected},
        {"no connected Bluetooth host named X", 400, notConnected},
        {"could not tell which Bluetooth connection is this screen's: unlock it and try again", 409, cantTell},
        {"no frame yet", 503, noPicture},
        {"The phone is locked: unlock it", 503, noPicture},
        {"2 phones are connected; name one with \"device\"", 400, many},
        {"3 hosts are connected", 400, many},
        {"could not connect", 0, notAnswering},
        {"Connection refused", 0, notAnswering},
        {"the engine is offline", 502, notAnswering},
        {"", 500, "Something went wrong (500)."},
        {"Bad coordinates: x must be a number", 400, "Bad coordinates: x must be a number"},
        {"Never heard of it", 200, "Never heard of it"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(Explain::actionError(test.message, test.status), test.expected) << test.message << " / " << test.status;
}

} // namespace
} // namespace velotrine
