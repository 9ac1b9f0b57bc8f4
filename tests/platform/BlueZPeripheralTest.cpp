// The BlueZ backend under the HID peripheral, against a scripted bluetoothd and iPhone on a private bus.
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "engine/HIDPeripheral.h"
#include "engine/HIDReportMap.h"
#include "engine/Input.h"
#include "platform/bluetooth/BlueZPeripheralManager.h"
#include "platform/bluetooth/PairingConsent.h"
#include "platform/bluetooth/PairingWindow.h"
#include "support/ChildProcess.h"
#include "support/PrivateBus.h"
#include "util/JsonWriter.h"

namespace velotrine {
namespace {

using testing::ChildProcess;

std::string full(const char* assigned) { return std::string("0000") + assigned + "-0000-1000-8000-00805f9b34fb"; }

// One characteristic as the scripted bluetoothd read it from our tree.
struct Seen {
    std::string uuid;
    Json flags;
    Json value;     // null when the tree carries none
    Json reference; // the Report Reference value, null without one
};

// The characteristics of one registered application, in the order of their object paths.
std::vector<Seen> characteristicsOf(const Json& application) {
    std::map<std::string, Seen> byPath;
    const auto& objects = application.at("objects");
    for (const auto& [path, interfaces] : objects.items()) {
        if (!interfaces.contains("org.bluez.GattCharacteristic1")) continue;
        const auto& c = interfaces.at("org.bluez.GattCharacteristic1");
        byPath[path] = Seen{c.at("UUID"), c.at("Flags"), c.value("Value", Json()), Json()};
    }
    for (const auto& [path, interfaces] : objects.items()) {
        if (!interfaces.contains("org.bluez.GattDescriptor1")) continue;
        const auto& d = interfaces.at("org.bluez.GattDescriptor1");
        if (d.at("UUID") == full("2908")) byPath.at(d.at("Characteristic")).reference = d.at("Value");
    }
    std::vector<Seen> out;
    for (auto& [path, seen] : byPath) out.push_back(seen);
    return out;
}

std::string serviceOf(const Json& application) {
    for (const auto& [path, interfaces] : application.at("objects").items()) {
        if (interfaces.contains("org.bluez.GattService1")) return interfaces.at("org.bluez.GattService1").at("UUID");
    }
    return {};
}

Json bytes(std::initializer_list<int> values) { return Json(std::vector<int>(values)); }
Json zeros(std::size_t n) { return Json(std::vector<int>(n, 0)); }

// The owner as the tests play them: every question is kept, and answered as the test says.
class ScriptedGate final : public PairingGate {
public:
    enum class Mode { connect, dontConnect, silent };

    void ask(const PairingQuestion& question, Answer answer) override {
        Mode mode;
        {
            std::lock_guard lock(mutex_);
            asked_.push_back(question);
            mode = mode_;
            changed_.notify_all();
        }
        if (mode != Mode::silent) answer(mode == Mode::connect);
    }
    void withdraw(std::uint64_t id) override {
        std::lock_guard lock(mutex_);
        withdrawn_.push_back(id);
    }
    void answerWith(Mode mode) {
        std::lock_guard lock(mutex_);
        mode_ = mode;
    }
    std::vector<PairingQuestion> asked() {
        std::lock_guard lock(mutex_);
        return asked_;
    }
    std::vector<std::uint64_t> withdrawn() {
        std::lock_guard lock(mutex_);
        return withdrawn_;
    }
    // bluetoothd's calls arrive on their own time.
    bool waitForQuestions(std::size_t count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(20), [&] { return asked_.size() >= count; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    Mode mode_ = Mode::connect;
    std::vector<PairingQuestion> asked_;
    std::vector<std::uint64_t> withdrawn_;
};

class BlueZPeripheralTest : public ::testing::Test {
protected:
    std::unique_ptr<testing::PrivateBus> bus;
    std::unique_ptr<ChildProcess> bluez;
    ManualClock clock;
    MainQueue timers{clock};
    PairingWindow window{clock, timers};
    ScriptedGate gate;
    std::deque<Json> pairable; // what the scripted bluetoothd said of Pairable, not asked for yet

    PeripheralManagerFactory managers() { return BlueZPeripheralManager::factory(window, gate); }

    void SetUp() override {
        bus = std::make_unique<testing::PrivateBus>();
        ASSERT_FALSE(bus->address().empty()) << "dbus-daemon did not start";
        setenv("DBUS_SYSTEM_BUS_ADDRESS", bus->address().c_str(), 1);
    }
    // Plays bluetoothd with the adapter in this condition ("on", "off", "none" or "denied").
    void startBluez(const std::string& condition) {
        bluez.reset(); // the previous one must have let go of org.bluez
        bluez = bus->playBluetoothd(condition);
        ASSERT_TRUE(bluez) << "the scripted bluetoothd did not start";
    }
    void TearDown() override {
        bluez.reset();
        bus.reset();
        unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
    }

    // The next message under `key`. Changes of Pairable come unasked: they wait until a test asks.
    Json next(const std::string& key) {
        if (key == "pairable" && !pairable.empty()) {
            auto value = pairable.front();
            pairable.pop_front();
            return value;
        }
        for (;;) {
            auto line = bluez->readLine();
            if (!line) {
                ADD_FAILURE() << "the scripted bluetoothd said nothing before " << key;
                return Json();
            }
            auto message = Json::parse(*line);
            if (message.contains("pairable") && key != "pairable") {
                pairable.push_back(message.at("pairable"));
                continue;
            }
            if (!message.contains(key)) ADD_FAILURE() << "expected " << key << ", got " << *line;
            return message.value(key, Json());
        }
    }
    // Virtual time passes, and what fell due runs.
    void pass(Seconds time) {
        clock.advance(time);
        timers.runDue();
    }
    void subscribePhone(HIDPeripheral& peripheral) {
        ASSERT_TRUE(next("registered").is_object());
        bluez->writeLine("subscribe");
        ASSERT_TRUE(next("subscribed").is_object());
        ASSERT_TRUE(reaches(peripheral, "1 connected, advertising as Pocket Run")) << peripheral.state();
    }

    // bluetoothd answers on its own time: look again until the text comes or a generous limit passes.
    static bool reaches(const HIDPeripheral& peripheral, const std::string& text) {
        for (int i = 0; i < 2000 && peripheral.state() != text; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return peripheral.state() == text;
    }
};

TEST_F(BlueZPeripheralTest, TheAdapterGivesTheStateAndItsNumbers) {
    struct Case {
        const char* condition;
        const char* state;
        const char* logged;
    };
    const Case cases[] = {
        {"none", "bluetooth unavailable (2)", "bluetooth state 2 auth 3"},
        {"off", "bluetooth off", "bluetooth state 4 auth 3"},
        {"denied", "bluetooth not allowed (System Settings > Privacy & Security > Bluetooth)", "bluetooth state 3 auth 2"},
    };
    for (const auto& [condition, state, line] : cases) {
        startBluez(condition);
        ::testing::internal::CaptureStderr();
        {
            HIDPeripheral peripheral("Pocket Run", managers());
            peripheral.start();
            EXPECT_TRUE(reaches(peripheral, state)) << condition << ": " << peripheral.state();
        }
        const auto logged = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(logged.find(line), std::string::npos) << logged;
    }
}

// With nothing on the bus that could refuse us, the program may use Bluetooth: whether there is
// any is the peripheral's to say.
TEST_F(BlueZPeripheralTest, BluetoothIsAllowedWhetherOrNotBluetoothdIsOnTheSystemBus) {
    EXPECT_EQ(BlueZPeripheralManager::systemAuthorization(), BluetoothAuthorization::allowedAlways);
    startBluez("off");
    EXPECT_EQ(BlueZPeripheralManager::systemAuthorization(), BluetoothAuthorization::allowedAlways);
}

// Without bluetoothd, Bluetooth is unavailable and the log says why, once; when bluetoothd comes,
// the peripheral publishes and advertises with nothing asked of it.
TEST_F(BlueZPeripheralTest, WithoutBluetoothdBluetoothIsUnavailableUntilItStarts) {
    ::testing::internal::CaptureStderr();
    HIDPeripheral peripheral("Pocket Run", managers());
    peripheral.start();
    EXPECT_TRUE(reaches(peripheral, "bluetooth unavailable (2)")) << peripheral.state();
    startBluez("on");
    EXPECT_EQ(next("registered").at("applications").size(), 3u);
    EXPECT_TRUE(reaches(peripheral, "advertising as Pocket Run")) << peripheral.state();
    const std::string logged = ::testing::internal::GetCapturedStderr();
    const std::string why = "bluez: bluetoothd is not reachable on the system bus (";
    const std::size_t first = logged.find(why);
    EXPECT_NE(first, std::string::npos) << logged;
    EXPECT_EQ(logged.find(why, first + 1), std::string::npos) << logged;
    EXPECT_NE(logged.find("Bluetooth is unavailable until it starts\n"), std::string::npos) << logged;
}

TEST_F(BlueZPeripheralTest, BluetoothIsDeniedWhenTheBusRefusesOurCalls) {
    startBluez("denied");
    EXPECT_EQ(BlueZPeripheralManager::systemAuthorization(), BluetoothAuthorization::denied);
}

TEST_F(BlueZPeripheralTest, SwitchingTheAdapterOnPublishesAndAdvertises) {
    startBluez("off");
    HIDPeripheral peripheral("Pocket Run", managers());
    peripheral.start();
    ASSERT_TRUE(reaches(peripheral, "bluetooth off")) << peripheral.state();
    bluez->writeLine("power on");
    EXPECT_TRUE(next("powered").get<bool>());
    EXPECT_EQ(next("registered").at("applications").size(), 3u);
    EXPECT_TRUE(reaches(peripheral, "advertising as Pocket Run")) << peripheral.state();
}

TEST_F(BlueZPeripheralTest, ThePhoneReadsOurTreeSubscribesAndReceivesATap) {
    startBluez("on");
    HIDPeripheral peripheral("Pocket Run", managers());
    peripheral.start();

    const auto registered = next("registered");
    ASSERT_TRUE(registered.is_object());
    const auto& applications = registered.at("applications");
    ASSERT_EQ(applications.size(), 3u);
    EXPECT_EQ(serviceOf(applications[0]), full("1812"));
    EXPECT_EQ(serviceOf(applications[1]), full("180a"));
    EXPECT_EQ(serviceOf(applications[2]), full("180f"));

    const Json input = {"read", "notify", "encrypt-read", "encrypt-notify"};
    const std::vector<Seen> hid = {
        {full("2a4a"), {"read"}, bytes({0x11, 0x01, 0x00, 0x02}), Json()},
        {full("2a4b"), {"read", "encrypt-read"}, Json(std::vector<int>(HIDReportMap::descriptor.begin(), HIDReportMap::descriptor.end())), Json()},
        {full("2a4c"), {"write-without-response", "encrypt-write"}, Json(), Json()},
        {full("2a4e"), {"read", "write-without-response"}, Json(), Json()},
        {full("2a4d"), input, Json(), bytes({1, 1})},
        {full("2a4d"), input, Json(), bytes({2, 1})},
        {full("2a4d"), input, Json(), bytes({3, 1})},
        {full("2a4d"), input, Json(), bytes({4, 1})},
        {full("2a4d"), {"read", "write-without-response", "write", "encrypt-read", "encrypt-write"}, Json(), bytes({1, 2})},
    };
    const std::vector<Seen> information = {
        {full("2a29"), {"read"}, bytes({'P', 'o', 'c', 'k', 'e', 't', ' ', 'R', 'u', 'n'}), Json()},
        {full("2a50"), {"read"}, bytes({0x02, 0xFF, 0xFF, 0x00, 0x01, 0x00, 0x01}), Json()},
    };
    const std::vector<Seen> battery = {{full("2a19"), {"read", "notify"}, Json(), Json()}};
    const std::pair<const std::vector<Seen>*, std::size_t> expected[] = {{&hid, 0}, {&information, 1}, {&battery, 2}};
    for (const auto& [characteristics, index] : expected) {
        const auto seen = characteristicsOf(applications[index]);
        ASSERT_EQ(seen.size(), characteristics->size()) << serviceOf(applications[index]);
        for (std::size_t i = 0; i < seen.size(); ++i) {
            const auto& want = (*characteristics)[i];
            EXPECT_EQ(seen[i].uuid, want.uuid) << i;
            EXPECT_EQ(seen[i].flags, want.flags) << want.uuid;
            EXPECT_EQ(seen[i].value, want.value) << want.uuid;
            EXPECT_EQ(seen[i].reference, want.reference) << want.uuid;
        }
    }
    const auto& advertisement = registered.at("advertisement");
    EXPECT_EQ(advertisement.at("Type"), "peripheral");
    EXPECT_EQ(advertisement.at("ServiceUUIDs"), Json({full("1812")}));
    EXPECT_EQ(advertisement.at("LocalName"), "Pocket Run");
    EXPECT_EQ(advertisement.at("Appearance"), 0x03C1);
    EXPECT_EQ(registered.at("adapter").at("Pairable"), false); // a phone has paired before: no window at start
    EXPECT_EQ(registered.at("adapter").at("Alias"), "Pocket Run");
    EXPECT_TRUE(reaches(peripheral, "advertising as Pocket Run")) << peripheral.state();

    bluez->writeLine("subscribe");
    const auto subscribed = next("subscribed");
    ASSERT_TRUE(subscribed.is_object());
    EXPECT_EQ(subscribed.at("zero"), (Json{{"1", {zeros(8)}}, {"2", {zeros(5)}}, {"3", {zeros(4)}}, {"4", {zeros(2)}}}));
    EXPECT_EQ(subscribed.at("battery"), bytes({100}));
    EXPECT_EQ(subscribed.at("protocolMode"), bytes({1}));
    EXPECT_EQ(subscribed.at("protocolModeAt1"), Json::array());
    EXPECT_EQ(subscribed.at("agent"), (Json{{"path", "/com/velotrine/agent"}, {"capability", "DisplayYesNo"}, {"default", true}}));
    EXPECT_EQ(subscribed.at("stranger"), (Json{{"agent", "org.bluez.Error.Rejected"}, {"read", "org.bluez.Error.NotAuthorized"}}));
    EXPECT_TRUE(reaches(peripheral, "1 connected, advertising as Pocket Run")) << peripheral.state();

    const auto hosts = peripheral.connectedHosts();
    ASSERT_EQ(hosts.size(), 1u);
    EXPECT_EQ(hosts[0], BlueZPeripheralManager::centralIdentifier("aa:bb:cc:dd:ee:01"));
    ManualClock clock;
    Input(hosts[0], peripheral, clock).tap(0.5, 0.5);
    bluez->writeLine("collect 3");
    EXPECT_EQ(next("collected"), (Json{{"2", {bytes({0x00, 0x00, 0x40, 0x00, 0x40})}}, {"3", {bytes({1, 0, 0, 0}), bytes({0, 0, 0, 0})}}}));
}

TEST_F(BlueZPeripheralTest, ANewDevicePairsOnlyInsideTheWindowAndOnlyAfterConnect) {
    startBluez("on");
    HIDPeripheral peripheral("Pocket Run", managers());
    peripheral.start();
    EXPECT_EQ(next("registered").at("adapter").at("Pairable"), false);

    bluez->writeLine("pair 2 authorization");
    const auto outside = next("pairing");
    EXPECT_EQ(outside.at("answer"), "org.bluez.Error.Rejected");
    EXPECT_TRUE(gate.asked().empty());

    window.setOwnerPairing(true);
    EXPECT_EQ(next("pairable"), true);
    struct Case {
        const char* name;
        ScriptedGate::Mode mode;
        const char* command;
        std::optional<std::uint32_t> passkey;
        const char* answer;
    };
    const Case cases[] = {
        {"Don't Connect", ScriptedGate::Mode::dontConnect, "pair 3 confirmation 4821", 4821, "org.bluez.Error.Rejected"},
        {"no answer", ScriptedGate::Mode::silent, "pair 4 authorization", std::nullopt, "org.bluez.Error.Rejected"},
        {"Connect", ScriptedGate::Mode::connect, "pair 5 authorization", std::nullopt, "accepted"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        gate.answerWith(c.mode);
        bluez->writeLine(c.command);
        ASSERT_TRUE(gate.waitForQuestions(i + 1)) << c.name;
        const auto question = gate.asked().back();
        const std::string number = c.command + std::string("pair ").size();
        EXPECT_EQ(question.name, "Phone " + number.substr(0, 1)) << c.name;
        EXPECT_EQ(question.address, "AA:BB:CC:DD:EE:0" + number.substr(0, 1)) << c.name;
        EXPECT_EQ(question.passkey, c.passkey) << c.name;
        if (c.mode == ScriptedGate::Mode::silent) {
            pass(PairingConsent::answerTime - Seconds(1));
            EXPECT_EQ(gate.withdrawn().size(), i) << "still asking a second before the time is up";
            pass(Seconds(1));
        }
        const auto pairing = next("pairing");
        EXPECT_EQ(pairing.at("answer"), c.answer) << c.name;
        EXPECT_EQ(pairing.at("pairable"), true) << c.name;
        EXPECT_EQ(gate.withdrawn().size(), i + 1) << c.name;
    }
    // The first new bond closes the window although the owner is still on the pairing step.
    EXPECT_EQ(next("pairable"), false);
    bluez->writeLine("pair 6 authorization");
    EXPECT_EQ(next("pairing").at("answer"), "org.bluez.Error.Rejected");
    EXPECT_EQ(gate.asked().size(), std::size(cases));
}

TEST_F(BlueZPeripheralTest, PairableFollowsTheWindowFromTheFirstStartWithoutAPhone) {
    startBluez("fresh");
    HIDPeripheral peripheral("Pocket Run", managers());
    peripheral.start();
    EXPECT_EQ(next("registered").at("adapter").at("Pairable"), true);
    EXPECT_EQ(next("pairable"), true);
    pass(PairingWindow::startLength - Seconds(1));
    EXPECT_TRUE(window.isOpen());
    pass(Seconds(1));
    EXPECT_EQ(next("pairable"), false);

    window.setOwnerPairing(true);
    EXPECT_EQ(next("pairable"), true);
    window.setOwnerPairing(false);
    EXPECT_EQ(next("pairable"), false);
}

TEST_F(BlueZPeripheralTest, ABondedPhoneReconnectsWithoutAQuestion) {
    startBluez("on");
    HIDPeripheral peripheral("Pocket Run", managers());
    peripheral.start();
    subscribePhone(peripheral);

    bluez->writeLine("reconnect");
    EXPECT_EQ(next("reconnected"), (Json{{"phone", "accepted"}, {"stranger", "org.bluez.Error.Rejected"}}));
    peripheral.flush();
    EXPECT_TRUE(reaches(peripheral, "1 connected, advertising as Pocket Run")) << peripheral.state();
    EXPECT_EQ(peripheral.connectedHosts(), std::vector<UUID>{BlueZPeripheralManager::centralIdentifier("AA:BB:CC:DD:EE:01")});
    EXPECT_TRUE(gate.asked().empty());
    EXPECT_FALSE(window.isOpen());
}

TEST_F(BlueZPeripheralTest, AConnectedDeviceThatNeverPairedGetsNoReport) {
    startBluez("on");
    HIDPeripheral peripheral("Pocket Run", managers());
    peripheral.start();
    subscribePhone(peripheral);

    bluez->writeLine("stranger");
    EXPECT_EQ(next("stranger").at("subscribe"), "insufficient encryption");
    peripheral.flush();
    const auto hosts = peripheral.connectedHosts();
    ASSERT_EQ(hosts.size(), 1u);
    Input(hosts[0], peripheral, clock).tap(0.5, 0.5);
    bluez->writeLine("collect 3");
    auto line = bluez->readLine();
    ASSERT_TRUE(line);
    EXPECT_EQ(Json::parse(*line).at("reached"), Json({"/org/bluez/hci0/dev_AA_BB_CC_DD_EE_01"}));
}

} // namespace
} // namespace velotrine
