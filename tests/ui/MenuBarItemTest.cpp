// The menu-bar item on a desktop without a tray host (the offscreen platform has none): the app
// runs on, and the log says once why the menu is missing.
#include <gtest/gtest.h>

#include <QSystemTrayIcon>

#include "FakedStates.h"
#include "UiTest.h"
#include "ui/tray/MenuBarItem.h"

namespace velotrine {
namespace {

int count(const std::string& text, const std::string& part) {
    int found = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
    return found;
}

TEST(MenuBarItemTest, WithoutATrayHostTheLogSaysOnceWhyTheMenuCantBeShown) {
    testing::ensureApplication();
    if (QSystemTrayIcon::isSystemTrayAvailable()) GTEST_SKIP() << "this desktop hosts tray items";
    testing::FakeApp app;
    testing::phoneReady(app.state());
    MenuBarItem item(app.state(), {[] {}, [] {}});
    ::testing::internal::CaptureStderr();
    item.show();
    app.state().paused = true; // a new icon and menu for the tray that isn't there
    item.show();
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(count(log, "the menu can't be shown"), 1) << log;
    EXPECT_NE(log.find("no tray host"), std::string::npos) << log;
}

} // namespace
} // namespace velotrine
