// The owner is pairing exactly while the setup window shows the pairing step.
#include <gtest/gtest.h>

#include "AppFakes.h"
#include "app/OwnerPairing.h"

namespace velotrine {
namespace {

using testing::FakeApp;

TEST(OwnerPairingTest, TheWindowIsOpenWhileTheSetupWindowShowsThePairingStep) {
    struct Case {
        const char* name;
        bool visible;
        int step;
        bool open;
    };
    const Case cases[] = {
        {"on the pairing step", true, 3, true},
        {"on another step", true, 2, false},
        {"window closed on the pairing step", false, 3, false},
    };
    for (const auto& c : cases) {
        FakeApp app;
        PairingWindow window(app.clock, app.main);
        OwnerPairing pairing(app.state(), window);
        app.state().step = c.step;
        app.state().windowVisible = c.visible;
        EXPECT_EQ(window.isOpen(), c.open) << c.name;
    }
}

TEST(OwnerPairingTest, LeavingTheStepOrClosingTheWindowEndsIt) {
    FakeApp app;
    PairingWindow window(app.clock, app.main);
    app.state().step = 3;
    app.state().windowVisible = true;
    {
        OwnerPairing pairing(app.state(), window);
        EXPECT_TRUE(window.isOpen());
        app.state().step = 4;
        EXPECT_FALSE(window.isOpen());
        app.state().step = 3;
        EXPECT_TRUE(window.isOpen());
        app.state().windowVisible = false;
        EXPECT_FALSE(window.isOpen());
        app.state().windowVisible = true;
    }
    EXPECT_FALSE(window.isOpen()) << "nobody follows the owner any more";
}

} // namespace
} // namespace velotrine
