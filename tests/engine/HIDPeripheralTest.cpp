// The HID peripheral against the simulated radio: states, GATT table, send queue, reads, writes and stale caches.
#include <gtest/gtest.h>

#include <algorithm>
#include <future>

#include "engine/HIDPeripheral.h"
#include "engine/HIDReportMap.h"
#include "platform/sim/SimulatedBluetooth.h"

namespace velotrine {
namespace {

using Report = std::vector<std::uint8_t>;
using Attribute = SimulatedAttribute;

const UUID phoneA = *UUID::parse("11111111-2222-3333-4444-555555555555");
const UUID phoneB = *UUID::parse("AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE");

class HIDPeripheralTest : public ::testing::Test {
protected:
    SimulatedBluetooth radio;
    HIDPeripheral peripheral{"Pocket Run", radio.factory()};
    int hostsChangedCalls = 0;

    void SetUp() override { peripheral.setOnHostsChanged([this] { ++hostsChangedCalls; }); }

    // Each round trip lets the Bluetooth queue run one more link of a callback chain.
    void settle() {
        for (int i = 0; i < 20; ++i) peripheral.flush();
    }
    void startAdvertising() {
        peripheral.start();
        settle();
        ASSERT_EQ(peripheral.state(), "advertising as Pocket Run");
    }
    SimulatedBluetoothHost& connect(const UUID& id) {
        auto& host = radio.host(id);
        host.subscribeToInputReports();
        settle();
        return host;
    }
};

TEST_F(HIDPeripheralTest, PublishesTheTableInOrderAndAdvertises) {
    startAdvertising();
    std::vector<std::string> services;
    for (const auto& service : radio.services()) services.push_back(service->type.text());
    EXPECT_EQ(services, (std::vector<std::string>{"1801", "1812", "180A", "180F"}));

    const auto& hid = *radio.services()[1];
    std::vector<std::string> types;
    for (const auto& c : hid.characteristics) types.push_back(c->type.text());
    EXPECT_EQ(types, (std::vector<std::string>{"2A4A", "2A4B", "2A4C", "2A4E", "2A4D", "2A4D", "2A4D", "2A4D", "2A4D"}));
    EXPECT_EQ(*hid.characteristics[0]->value, (Report{0x11, 0x01, 0x00, 0x02}));
    EXPECT_EQ(hid.characteristics[1]->value->size(), 198u);
    EXPECT_TRUE(hid.characteristics[1]->has(GattPermission::readEncryptionRequired));
    EXPECT_TRUE(hid.characteristics[2]->has(GattPermission::writeEncryptionRequired));
    const std::vector<Report> references{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {1, 2}};
    for (std::size_t i = 0; i < references.size(); ++i) {
        const auto& report = *hid.characteristics[4 + i];
        EXPECT_EQ(report.descriptors.at(0).value, references[i]);
        EXPECT_FALSE(report.value.has_value());
        EXPECT_TRUE(report.has(GattPermission::readEncryptionRequired));
    }
    EXPECT_TRUE(hid.characteristics[8]->has(GattPermission::writeEncryptionRequired));

    const auto& information = *radio.services()[2];
    EXPECT_EQ(*information.characteristics[0]->value, (Report{'P', 'o', 'c', 'k', 'e', 't', ' ', 'R', 'u', 'n'}));
    EXPECT_EQ(*information.characteristics[1]->value, (Report{0x02, 0xFF, 0xFF, 0x00, 0x01, 0x00, 0x01}));

    auto advertised = radio.advertisingData();
    ASSERT_TRUE(advertised);
    EXPECT_EQ(advertised->localName, "Pocket Run");
    ASSERT_EQ(advertised->serviceUUIDs.size(), 1u);
    EXPECT_EQ(advertised->serviceUUIDs[0].text(), "1812");
}

TEST_F(HIDPeripheralTest, StateTextsFollowTheRadio) {
    const std::pair<PeripheralManagerState, std::string> cases[] = {
        {PeripheralManagerState::unauthorized, "bluetooth not allowed (System Settings > Privacy & Security > Bluetooth)"},
        {PeripheralManagerState::poweredOff, "bluetooth off"},
        {PeripheralManagerState::unknown, "bluetooth unavailable (0)"},
        {PeripheralManagerState::resetting, "bluetooth unavailable (1)"},
        {PeripheralManagerState::unsupported, "bluetooth unavailable (2)"},
        {PeripheralManagerState::poweredOn, "advertising as Pocket Run"},
    };
    EXPECT_EQ(peripheral.state(), "starting");
    peripheral.start();
    for (const auto& [state, text] : cases) {
        radio.setState(state);
        settle();
        EXPECT_EQ(peripheral.state(), text);
    }
}

TEST_F(HIDPeripheralTest, FailuresToPublishOrAdvertiseShowInTheState) {
    radio.failAddingService(BluetoothUUID(0x180A), "The operation couldn’t be completed.");
    peripheral.start();
    settle();
    EXPECT_EQ(peripheral.state(), "failed to add 180A: The operation couldn’t be completed.");
    EXPECT_FALSE(radio.isAdvertising());

    radio.failAddingService(BluetoothUUID(0x180A), std::nullopt);
    radio.failAdvertising(PeripheralError{3, "Advertising is not supported."});
    radio.setState(PeripheralManagerState::poweredOn);
    settle();
    EXPECT_EQ(peripheral.state(), "advertising failed: Advertising is not supported.");

    radio.failAdvertising(PeripheralError{PeripheralError::alreadyAdvertising, "already"});
    radio.setState(PeripheralManagerState::poweredOn);
    settle();
    EXPECT_EQ(peripheral.state(), "advertising as Pocket Run");
}

TEST_F(HIDPeripheralTest, DropsReportsBeforePublishingAndForStrangers) {
    peripheral.send(ReportID::keyboard, Report(8, 1), phoneA);
    EXPECT_TRUE(peripheral.connectedHosts().empty());
    startAdvertising();
    peripheral.send(ReportID::keyboard, Report(8, 1), phoneA);
    auto& host = connect(phoneA);
    peripheral.send(ReportID::keyboard, Report(8, 2), phoneB);
    settle();
    EXPECT_EQ(host.reports(ReportID::keyboard), (std::vector<Report>{Report(8, 0)}));
}

TEST_F(HIDPeripheralTest, FirstInputSubscriptionQueuesAZeroReportAndConnects) {
    startAdvertising();
    auto& host = radio.host(phoneA);
    host.subscribe(Attribute::inputReport(ReportID::absolutePointer));
    settle();
    EXPECT_EQ(host.reports(ReportID::absolutePointer), (std::vector<Report>{Report(5, 0)}));
    EXPECT_EQ(peripheral.state(), "1 connected, advertising as Pocket Run");
    EXPECT_EQ(hostsChangedCalls, 1);
    EXPECT_EQ(peripheral.connectedHosts(), std::vector<UUID>{phoneA});

    host.subscribeToInputReports();
    settle();
    for (auto id : {ReportID::keyboard, ReportID::relativeMouse, ReportID::consumer}) {
        EXPECT_EQ(host.reports(id), (std::vector<Report>{Report(HIDReportMap::inputLength(id), 0)}));
    }
    connect(phoneB);
    EXPECT_EQ(peripheral.state(), "2 connected, advertising as Pocket Run");
}

TEST_F(HIDPeripheralTest, ServiceChangedAndBatterySubscriptionsDoNotConnect) {
    startAdvertising();
    testing::internal::CaptureStderr();
    auto& host = radio.host(phoneA);
    host.subscribe(Attribute::of(0x2A05));
    host.subscribe(Attribute::of(0x2A19));
    settle();
    const auto logged = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(host.received().empty());
    EXPECT_EQ(hostsChangedCalls, 0);
    EXPECT_TRUE(peripheral.connectedHosts().empty());
    EXPECT_NE(logged.find("subscribe 2A19  from 11111111-2222-3333-4444-555555555555"), std::string::npos) << logged;
}

TEST_F(HIDPeripheralTest, ReportsLeaveInOrderAndWaitForAFullTransmitQueue) {
    startAdvertising();
    auto& a = connect(phoneA);
    auto& b = connect(phoneB);
    radio.setTransmitQueueFull(true);
    for (std::uint8_t i = 1; i <= 3; ++i) {
        peripheral.send(ReportID::consumer, {i, 0}, phoneA);
        peripheral.send(ReportID::consumer, {i, 1}, phoneB);
    }
    settle();
    EXPECT_EQ(a.reports(ReportID::consumer).size(), 1u);
    EXPECT_GT(radio.refusedUpdates(), 0u);
    radio.setTransmitQueueFull(false);
    settle();
    EXPECT_EQ(a.reports(ReportID::consumer), (std::vector<Report>{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
    EXPECT_EQ(b.reports(ReportID::consumer), (std::vector<Report>{{0, 0}, {1, 1}, {2, 1}, {3, 1}}));
}

TEST_F(HIDPeripheralTest, APhoneThatWentAwayDoesNotHoldUpTheOthers) {
    startAdvertising();
    auto& gone = connect(phoneA);
    auto& staying = connect(phoneB);
    radio.setTransmitQueueFull(true);
    peripheral.send(ReportID::keyboard, Report(8, 7), phoneA);
    peripheral.send(ReportID::keyboard, Report(8, 9), phoneB);
    settle();
    gone.disconnect();
    settle();
    EXPECT_EQ(peripheral.state(), "1 connected, advertising as Pocket Run");
    radio.setTransmitQueueFull(false);
    settle();
    EXPECT_EQ(staying.reports(ReportID::keyboard), (std::vector<Report>{Report(8, 0), Report(8, 9)}));
    EXPECT_EQ(gone.reports(ReportID::keyboard), (std::vector<Report>{Report(8, 0)}));
}

TEST_F(HIDPeripheralTest, ReadsAnswerValuesFromTheirOffset) {
    startAdvertising();
    auto& host = radio.host(phoneA);
    struct Case {
        Attribute attribute;
        std::size_t offset;
        ATTResult result;
        Report value;
    };
    const Case cases[] = {
        {Attribute::of(0x2A4E), 0, ATTResult::success, {0x01}},
        {Attribute::of(0x2A19), 0, ATTResult::success, {100}},
        {Attribute::of(0x2A19), 1, ATTResult::success, {}},
        {Attribute::of(0x2A19), 2, ATTResult::invalidOffset, {}},
        {Attribute::keyboardOutput(), 0, ATTResult::success, {0x00}},
        {Attribute::inputReport(ReportID::keyboard), 0, ATTResult::success, Report(8, 0)},
        {Attribute::inputReport(ReportID::absolutePointer), 3, ATTResult::success, Report(2, 0)},
        {Attribute::inputReport(ReportID::consumer), 3, ATTResult::invalidOffset, {}},
        {Attribute::of(0x2A05), 0, ATTResult::attributeNotFound, {}},
        {Attribute::of(0x2A4A), 2, ATTResult::success, {0x00, 0x02}},
    };
    for (const auto& c : cases) {
        auto answer = host.read(c.attribute, c.offset);
        ASSERT_TRUE(answer) << c.attribute.type.text();
        EXPECT_EQ(answer->result, c.result) << c.attribute.type.text() << " at " << c.offset;
        EXPECT_EQ(answer->value, c.value) << c.attribute.type.text() << " at " << c.offset;
    }
}

TEST_F(HIDPeripheralTest, AWriteBatchGetsOneAnswerAndWritesAreNotStored) {
    startAdvertising();
    auto& host = radio.host(phoneA);
    host.writeBatch({});
    host.writeBatch({{Attribute::of(0x2A4E), {0x00}}, {Attribute::keyboardOutput(), {0x02}}, {Attribute::of(0x2A4C), {0x01}}});
    settle();
    EXPECT_EQ(host.writeAnswers(), (std::vector<SimulatedBluetoothHost::WriteAnswer>{{1, 0, ATTResult::success}}));
    EXPECT_EQ(host.read(Attribute::of(0x2A4E))->value, Report{0x01});
    EXPECT_EQ(host.read(Attribute::keyboardOutput())->value, Report{0x00});
}

TEST_F(HIDPeripheralTest, AStaleCacheGetsOneServiceChangedAheadOfQueuedReports) {
    startAdvertising();
    auto& stale = radio.host(phoneA);
    stale.subscribe(Attribute::of(0x2A05));
    auto& other = connect(phoneB);
    radio.setTransmitQueueFull(true);
    peripheral.send(ReportID::consumer, {5, 0}, phoneB);
    testing::internal::CaptureStderr();
    stale.write(Attribute::of(0x2A4C), {0x00});
    stale.write(Attribute::of(0x2A4C), {});
    settle();
    const auto logged = testing::internal::GetCapturedStderr();
    radio.setTransmitQueueFull(false);
    settle();

    const auto received = stale.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].characteristic.text(), "2A05");
    EXPECT_TRUE(received[0].indication);
    EXPECT_EQ(received[0].value, (Report{0x10, 0x00, 0xFF, 0xFF}));
    EXPECT_EQ(other.reports(ReportID::consumer), (std::vector<Report>{{0, 0}, {5, 0}}));
    EXPECT_NE(logged.find("control point write [0] from 11111111-2222-3333-4444-555555555555"), std::string::npos) << logged;
    EXPECT_NE(logged.find("control point write [] from"), std::string::npos) << logged;
    EXPECT_NE(logged.find("stale cache on 11111111-2222-3333-4444-555555555555, indicating Service Changed"), std::string::npos) << logged;

    peripheral.restart();
    settle();
    stale.subscribe(Attribute::of(0x2A05));
    stale.write(Attribute::of(0x2A4C), {0x00});
    settle();
    EXPECT_EQ(stale.received().size(), 2u);
}

TEST_F(HIDPeripheralTest, NoServiceChangedForAHostWithInputReports) {
    startAdvertising();
    auto& host = connect(phoneA);
    host.subscribe(Attribute::of(0x2A05));
    host.write(Attribute::of(0x2A4C), {0x00});
    settle();
    for (const auto& entry : host.received()) EXPECT_NE(entry.characteristic.text(), "2A05");
}

TEST_F(HIDPeripheralTest, RestartForgetsHostsAndPublishesAgain) {
    peripheral.restart();
    settle();
    EXPECT_EQ(peripheral.state(), "starting");
    EXPECT_EQ(hostsChangedCalls, 0);

    startAdvertising();
    connect(phoneA);
    const int before = hostsChangedCalls;
    peripheral.restart();
    settle();
    EXPECT_EQ(hostsChangedCalls, before + 1);
    EXPECT_TRUE(peripheral.connectedHosts().empty());
    EXPECT_EQ(peripheral.state(), "advertising as Pocket Run");
    peripheral.send(ReportID::keyboard, Report(8, 1), phoneA);
    settle();
    EXPECT_EQ(radio.host(phoneA).reports(ReportID::keyboard).size(), 1u);
}

TEST_F(HIDPeripheralTest, ConnectedHostsAreReadWithoutWaitingForABusyQueue) {
    startAdvertising();
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    peripheral.setOnHostsChanged([released] { released.wait(); }); // holds the Bluetooth queue
    radio.host(phoneA).subscribeToInputReports();
    auto read = std::async(std::launch::async, [&] {
        for (;;) {
            if (auto hosts = peripheral.connectedHosts(); !hosts.empty()) return hosts;
            std::this_thread::yield();
        }
    });
    const bool answered = read.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    release.set_value();
    ASSERT_TRUE(answered) << "reading the hosts waited for the Bluetooth queue";
    EXPECT_EQ(read.get(), std::vector<UUID>{phoneA});
}

TEST_F(HIDPeripheralTest, PoweringOnAgainNeedsTheHostsToSubscribeAgain) {
    startAdvertising();
    connect(phoneA);
    radio.setState(PeripheralManagerState::poweredOff);
    settle();
    EXPECT_EQ(peripheral.connectedHosts(), std::vector<UUID>{phoneA});
    radio.setState(PeripheralManagerState::poweredOn);
    settle();
    EXPECT_TRUE(peripheral.connectedHosts().empty());
    connect(phoneA);
    EXPECT_EQ(peripheral.connectedHosts(), std::vector<UUID>{phoneA});
}

} // namespace
} // namespace velotrine
