// The Linux capture backend on a machine without video nodes: nothing found, nothing refused.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/video/V4L2CaptureDevices.h"

namespace velotrine {
namespace {

TEST(V4L2CaptureDevicesTest, AFolderWithoutNodesListsNothingAndGrantsAccess) {
    const auto folder = std::filesystem::temp_directory_path() / "velotrine-no-video";
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories(folder / "videos"); // not a node name
    V4L2CaptureDevices devices(folder.string());
    EXPECT_TRUE(devices.externalDevices().empty());
    EXPECT_EQ(devices.authorization(), CaptureDevices::Authorization::authorized);
    bool granted = false;
    devices.requestAccess([&](bool answer) { granted = answer; });
    EXPECT_TRUE(granted);
    try {
        devices.open(CaptureDevice{"usb-1", "Cam", "Cam", true}, [](SharedFrame) {});
        FAIL() << "opened a device that is not there";
    } catch (const CaptureSetupError& error) {
        EXPECT_EQ(error.step, CaptureSetupError::Step::refused);
    }
}

} // namespace
} // namespace velotrine
