// Wakes as logind reports them on the system bus: only its "woke up" signal counts.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include <sdbus-c++/sdbus-c++.h>

#include "platform/system/WakeNotifier.h"
#include "support/PrivateBus.h"

namespace velotrine {
namespace {

constexpr const char* path = "/org/freedesktop/login1";
constexpr const char* manager = "org.freedesktop.login1.Manager";

TEST(WakeNotifierTest, OnlyLogindSayingTheSystemWokeCounts) {
    testing::PrivateBus bus;
    ASSERT_FALSE(bus.address().empty());
    setenv("DBUS_SYSTEM_BUS_ADDRESS", bus.address().c_str(), 1);
    auto logind = bus.serve("logind", "org.freedesktop.login1", true);
    ASSERT_TRUE(logind) << "python-dbusmock did not start";

    std::atomic<int> wakes{0};
    LogindWakeNotifier notifier;
    notifier.subscribe([&] { ++wakes; });

    auto connection = bus.connect();
    auto mock = sdbus::createProxy(*connection, "org.freedesktop.login1", path);
    auto prepareForSleep = [&](bool sleeping) {
        mock->callMethod("EmitSignal")
            .onInterface("org.freedesktop.DBus.Mock")
            .withArguments(std::string(manager), std::string("PrepareForSleep"), std::string("b"),
                           std::vector<sdbus::Variant>{sdbus::Variant(sleeping)});
    };
    // Another program on the bus sends the same signal from the same path: not logind, so no wake.
    auto stranger = bus.connect();
    auto impostor = sdbus::createObject(*stranger, path);

    prepareForSleep(true);
    impostor->emitSignal("PrepareForSleep").onInterface(manager).withArguments(false);
    prepareForSleep(false);
    for (int i = 0; i < 400 && wakes == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(wakes, 1);
    unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
}

} // namespace
} // namespace velotrine
