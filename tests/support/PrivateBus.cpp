// dbus-daemon prints its address once it listens; a mock is ready once the bus names it as the owner.
#include "support/PrivateBus.h"

#include <chrono>
#include <thread>

#include <sdbus-c++/sdbus-c++.h>

namespace velotrine::testing {

PrivateBus::PrivateBus() {
    daemon_ = std::make_unique<ChildProcess>(std::vector<std::string>{
        "/usr/bin/dbus-daemon", "--session", "--nofork", "--address=unix:path=" + (folder_ / "bus"), "--print-address=1"});
    if (auto address = daemon_->readLine()) address_ = *address;
}

PrivateBus::~PrivateBus() = default;

std::unique_ptr<sdbus::IConnection> PrivateBus::connect() const { return sdbus::createSessionBusConnectionWithAddress(address_); }

bool PrivateBus::owned(const std::string& name) const {
    try {
        auto connection = connect();
        auto bus = sdbus::createProxy(*connection, "org.freedesktop.DBus", "/org/freedesktop/DBus");
        bool owner = false;
        bus->callMethod("NameHasOwner").onInterface("org.freedesktop.DBus").withArguments(name).storeResultsTo(owner);
        return owner;
    } catch (const sdbus::Error&) {
        return false;
    }
}

std::unique_ptr<ChildProcess> PrivateBus::serve(const std::string& mockTemplate, const std::string& name, bool system) const {
    auto service = std::make_unique<ChildProcess>(
        std::vector<std::string>{"/usr/bin/python3", "-m", "dbusmock", system ? "--system" : "--session", "--template", mockTemplate},
        std::vector<std::string>{(system ? "DBUS_SYSTEM_BUS_ADDRESS=" : "DBUS_SESSION_BUS_ADDRESS=") + address_});
    for (int attempt = 0; attempt < 400; ++attempt) {
        if (owned(name)) return service;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return nullptr;
}

std::unique_ptr<ChildProcess> PrivateBus::playBluetoothd(const std::string& condition) const {
    const std::string fixtures = VELOTRINE_FIXTURES;
    const std::string script = fixtures.substr(0, fixtures.rfind('/')) + "/platform/fake_bluez.py";
    auto bluetoothd = std::make_unique<ChildProcess>(std::vector<std::string>{"/usr/bin/python3", script, condition},
                                                     std::vector<std::string>{"DBUS_SYSTEM_BUS_ADDRESS=" + address_});
    const auto greeting = bluetoothd->readLine();
    if (!greeting || greeting->find("\"ready\": true") == std::string::npos) return nullptr;
    return bluetoothd;
}

} // namespace velotrine::testing
