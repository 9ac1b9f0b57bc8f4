// The phone registry: choosing a phone, hosts of devices, the pairings file, drivers and scheduled passes.
#include <gtest/gtest.h>

#include "engine/PhoneBench.h"
#include "support/NestedJson.h"
#include "util/Files.h"

namespace velotrine {
namespace {

using testing::hostID;
using testing::PhoneBench;

std::string findError(Devices& registry, const std::optional<std::string>& selector) {
    try {
        return "found " + registry.find(selector).id();
    } catch (const DeviceError& error) {
        return error.description;
    }
}

TEST(DevicesTest, FindNamesAPhoneByIdThenNameThenIdPrefix) {
    PhoneBench bench;
    EXPECT_EQ(findError(*bench.registry, std::nullopt), "no iPhone screen: plug the iPhone in over USB and unlock it");
    EXPECT_EQ(findError(*bench.registry, "x"), "no phone matches \"x\". No phones are plugged in.");
    bench.addDarkScreen("abc-1", "A");
    EXPECT_EQ(findError(*bench.registry, ""), "found abc-1"); // one screen, even without a host
    bench.addDarkScreen("abc-2", "abc");
    bench.addDarkScreen("def", "C");
    struct Case {
        std::optional<std::string> selector;
        std::string result;
    };
    const Case cases[] = {
        {std::nullopt, "3 phones are connected, pass device. Phones: A (abc-1), C (def), abc (abc-2)"},
        {"", "3 phones are connected, pass device. Phones: A (abc-1), C (def), abc (abc-2)"},
        {"abc", "found abc-2"}, // a name wins over an id prefix
        {"ABC-", "found abc-1"}, // the first of two ids with this beginning
        {"DEF", "found def"},
        {"c", "found def"},
        {"zz", "no phone matches \"zz\". Phones: A (abc-1), C (def), abc (abc-2)"},
    };
    for (const Case& c : cases) EXPECT_EQ(findError(*bench.registry, c.selector), c.result) << c.selector.value_or("none");
}

TEST(DevicesTest, DevicesCarryOnlyConnectedSavedHostsAndTheRestAreUnmatched) {
    PhoneBench bench;
    bench.addPhone("s1", "One", hostID(1));
    bench.addDarkScreen("s2", "Two");
    bench.hosts.connect(hostID(3), nullptr); // saved for a screen that is not plugged in
    bench.registry->pair(bench.registry->find("s1"), hostID(1));
    bench.registry->pair(bench.registry->find("s2"), hostID(2)); // not connected
    bench.registry->pair(bench.registry->find("s1"), hostID(1));
    const auto devices = bench.registry->all();
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0].host, hostID(1));
    EXPECT_EQ(devices[1].json(), (Json{{"bluetooth", false}, {"id", "s2"}, {"name", "Two"}}));
    EXPECT_EQ(bench.registry->unmatchedHosts(), std::vector<UUID>{hostID(3)});
}

TEST(DevicesTest, PairingMovesAHostAndRewritesTheFileWhole) {
    PhoneBench bench;
    bench.addDarkScreen("s1", "One");
    bench.addDarkScreen("s2", "Two");
    bench.registry->pair(bench.registry->find("s1"), hostID(1));
    bench.registry->pair(bench.registry->find("s2"), hostID(1));
    EXPECT_EQ(Files::read(bench.registry->file()),
              "{\n  \"s2\" : \"00000001-0000-4000-8000-000000000001\"\n}");
}

TEST(DevicesTest, LoadingKeepsUUIDTextsAndIgnoresFilesThatAreNotAllTexts) {
    struct Case {
        std::string file;
        std::optional<UUID> s1Host;
    };
    const Case cases[] = {
        {R"({"s1": "00000001-0000-4000-8000-000000000001", "s2": "nope"})", hostID(1)},
        {R"({"s1": "00000001-0000-4000-8000-000000000001", "s2": 5})", std::nullopt},
        {"not json", std::nullopt},
        {R"(["00000001-0000-4000-8000-000000000001"])", std::nullopt},
        {R"({"s1": "00000001-0000-4000-8000-000000000001", "s2": )" + testing::nestedJson(1'000'000) + "}", std::nullopt},
    };
    for (const Case& c : cases) {
        PhoneBench bench;
        ASSERT_FALSE(Files::writeAtomically(bench.registry->file(), c.file));
        bench.addPhone("s1", "One", hostID(1));
        bench.registry->start();
        EXPECT_EQ(bench.registry->all().at(0).host, c.s1Host) << c.file.substr(0, 80);
    }
}

TEST(DevicesTest, ABurstOfChangesSchedulesOnePassAfterTheDelay) {
    PhoneBench bench;
    bench.registry->start();
    bench.addPhone("s1", "One", hostID(1)); // a screen event and a host event
    bench.hosts.connect(hostID(2), nullptr);
    EXPECT_EQ(bench.runScheduled(), std::vector<double>{1.5});
    bench.hosts.disconnect(hostID(2)); // after the pass cleared its flag: a new pass
    EXPECT_EQ(bench.runScheduled(), std::vector<double>{1.5});
    EXPECT_EQ(bench.registry->all().at(0).host, hostID(1));
}

TEST(DevicesTest, ADriverIsMadeOncePerHost) {
    PhoneBench bench;
    auto first = bench.registry->input(hostID(7));
    EXPECT_EQ(bench.registry->input(hostID(7)), first);
    EXPECT_EQ(bench.hosts.inputsMade, 1);
}

TEST(DevicesTest, TheHostOfAPhoneWithoutOneIsMatchedFirstThenExplained) {
    PhoneBench bench;
    bench.addPhone("s1", "One", hostID(1));
    EXPECT_EQ(bench.registry->host(bench.registry->find("s1")), hostID(1));
    EXPECT_EQ(bench.registry->all().at(0).host, hostID(1)); // paired directly by the pass

    PhoneBench alone;
    alone.addDarkScreen("s1", "One");
    try {
        alone.registry->host(alone.registry->find("s1"));
        FAIL();
    } catch (const DeviceError& error) {
        EXPECT_EQ(error.description, "One has no Bluetooth connection: pair \"Pocket Run\" in its Bluetooth settings");
    }
    alone.addDarkScreen("s2", "Two");
    alone.hosts.connect(hostID(1), nullptr);
    try {
        alone.registry->host(alone.registry->find("s1"));
        FAIL();
    } catch (const DeviceError& error) {
        EXPECT_EQ(error.description,
                  "could not tell which Bluetooth connection is One: unlock it, check AssistiveTouch is on, then POST /match");
    }
}

} // namespace
} // namespace velotrine
