// The plugged-in iPhones from a device folder laid out as the kernel lays out /sys/bus/usb/devices.
#include <gtest/gtest.h>

#include "app/USBProbe.h"
#include "support/TemporaryFolder.h"
#include "util/Files.h"

namespace velotrine {
namespace {

void device(const testing::TemporaryFolder& folder, const std::string& name, const char* vendor, const char* product) {
    Files::makeFolders(folder / name);
    if (vendor) Files::writeAtomically(folder / name + "/idVendor", vendor);
    if (product) Files::writeAtomically(folder / name + "/product", product);
}

TEST(USBProbeTest, KeepsApplesDevicesNamedIPhoneInAnyCase) {
    testing::TemporaryFolder sysfs;
    device(sysfs, "1-1", "05ac\n", "iPhone\n");
    device(sysfs, "1-1:1.0", nullptr, "iPhone\n"); // an interface, not a device
    device(sysfs, "1-2", "05ac\n", "Apple Keyboard\n");
    device(sysfs, "2-1", "1234\n", "iPhone clone\n");
    device(sysfs, "2-2", "05AC\n", "IPHONE 15 Pro\n");
    device(sysfs, "3-1", "zz\n", "iPhone\n");
    device(sysfs, "3-2", "05ac\n", nullptr);

    const auto devices = USBDevices::plugged(sysfs.path());
    ASSERT_EQ(devices.size(), 6u);
    EXPECT_EQ(devices[0].vendor, 0x05ac);
    EXPECT_EQ(devices[4].vendor, std::nullopt);
    EXPECT_EQ(devices[5].product, "");
    EXPECT_EQ(USBProbe::iPhonesIn(devices), (std::vector<std::string>{"iPhone", "IPHONE 15 Pro"}));
    EXPECT_TRUE(USBDevices::plugged(sysfs / "missing").empty());
}

} // namespace
} // namespace velotrine
