// A D-Bus daemon of a test's own, and python-dbusmock services on it that play the desktop's.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/TemporaryFolder.h"

namespace sdbus {
class IConnection;
}

namespace velotrine::testing {

class PrivateBus {
public:
    // Starts the daemon; address() is empty when it did not start.
    PrivateBus();
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    const std::string& address() const { return address_; }
    // A new connection of the test's own to this bus.
    std::unique_ptr<sdbus::IConnection> connect() const;

    // Runs python-dbusmock with `mockTemplate` (one of its own or a path to a .py file) on this
    // bus, taken as the system bus when `system`, and returns once it owns `name`; nothing when
    // it did not get there. The service ends with the returned process.
    std::unique_ptr<ChildProcess> serve(const std::string& mockTemplate, const std::string& name, bool system = false) const;

    // Plays bluetoothd (and a phone) on this bus as the system bus, with its adapter in
    // `condition` ("on", "off", "none", "denied", "fresh"; tests/platform/fake_bluez.py says
    // more), and returns once it owns org.bluez; nothing when it did not get there. It takes
    // commands on its standard input and answers in JSON lines on its standard output.
    std::unique_ptr<ChildProcess> playBluetoothd(const std::string& condition) const;

    // Whether some connection owns `name` now.
    bool owned(const std::string& name) const;

private:
    TemporaryFolder folder_;
    std::unique_ptr<ChildProcess> daemon_;
    std::string address_;
};

} // namespace velotrine::testing
