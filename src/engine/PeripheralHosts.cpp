// The Bluetooth side of the engine: the HID peripheral's hosts, and an input driver per host.
#include "engine/PeripheralHosts.h"

#include "engine/DeviceError.h"
#include "engine/Input.h"

namespace velotrine {
namespace {

// The input driver of one host; its refusals become the route table's errors, text unchanged.
class HostInput final : public PhoneInput {
public:
    HostInput(const UUID& host, HIDPeripheral& hid, Sleeper& sleeper) : input_(host, hid, sleeper) {}
    void tap(double x, double y, double hold) override { play([&] { input_.tap(x, y, hold); }); }
    void swipe(Point from, Point to, double duration) override { play([&] { input_.swipe(from, to, duration); }); }
    void move(double x, double y) override { play([&] { input_.move(x, y); }); }
    void nudge(int dx, int dy, bool click) override { play([&] { input_.nudge(dx, dy, click); }); }
    void type(const std::string& text) override { play([&] { input_.type(text); }); }
    void key(const std::string& name, const std::vector<std::string>& modifiers) override {
        play([&] { input_.key(name, modifiers); });
    }
    void consumer(std::uint16_t usage) override { play([&] { input_.consumer(usage); }); }

private:
    template <typename Work>
    static void play(Work&& work) {
        try {
            work();
        } catch (const Input::InputError& error) {
            throw DeviceError{error.text()};
        }
    }
    Input input_;
};

} // namespace

PeripheralHosts::PeripheralHosts(HIDPeripheral& hid, Sleeper& sleeper) : hid_(hid), sleeper_(sleeper) {}
void PeripheralHosts::start() { hid_.start(); }
std::vector<UUID> PeripheralHosts::connectedHosts() { return hid_.connectedHosts(); }
std::string PeripheralHosts::localName() { return hid_.localName(); }
std::string PeripheralHosts::state() { return hid_.state(); }
void PeripheralHosts::setOnHostsChanged(std::function<void()> callback) { hid_.setOnHostsChanged(std::move(callback)); }
std::shared_ptr<PhoneInput> PeripheralHosts::makeInput(const UUID& host) {
    return std::make_shared<HostInput>(host, hid_, sleeper_);
}

BluetoothHosts& BluetoothHosts::shared() {
    static auto* hosts = new PeripheralHosts(HIDPeripheral::shared(), SystemClock::shared());
    return *hosts;
}

} // namespace velotrine
