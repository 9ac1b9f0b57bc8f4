// Settings links open GNOME Settings at the matching panel, or are only logged.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/sim/FakeWorkspace.h"
#include "platform/workspace/SettingsLinks.h"
#include "support/TemporaryFolder.h"
#include "util/Files.h"

namespace velotrine {
namespace {

const std::string bluetoothSettings = "x-apple.systempreferences:com.apple.BluetoothSettings";
const std::string cameraPrivacy = "x-apple.systempreferences:com.apple.preference.security?Privacy_Camera";
const std::string airplaySettings = "x-apple.systempreferences:com.apple.AirDrop-Handoff-Settings.extension";

TEST(SettingsLinksTest, OpensTheMatchingPanelDetached) {
    testing::TemporaryFolder folder;
    const std::string controlCenter = folder / "gnome-control-center";
    Files::writeAtomically(controlCenter, "#!/bin/sh\n");
    ::chmod(controlCenter.c_str(), 0755);
    FakeWorkspace workspace;
    SettingsLinks links(workspace, controlCenter);
    links.open(bluetoothSettings);
    links.open(cameraPrivacy);
    ::testing::internal::CaptureStderr();
    links.open(airplaySettings);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(workspace.started(), (std::vector<FakeWorkspace::Started>{{controlCenter, {"bluetooth"}}, {controlCenter, {"camera"}}}));
    EXPECT_NE(log.find("settings: this desktop has no settings panel for " + airplaySettings), std::string::npos) << log;
}

TEST(SettingsLinksTest, WithoutGnomeSettingsTheLinkIsOnlyLogged) {
    FakeWorkspace workspace;
    SettingsLinks links(workspace, "/nonexistent/gnome-control-center");
    ::testing::internal::CaptureStderr();
    links.open(bluetoothSettings);
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(workspace.started().empty());
    EXPECT_NE(log.find("settings: no GNOME Settings here to open the bluetooth panel"), std::string::npos) << log;
}

} // namespace
} // namespace velotrine
