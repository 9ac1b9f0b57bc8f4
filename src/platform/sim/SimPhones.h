// The simulated phones of VELOTRINE_PLATFORM=sim: each a USB screen and a Bluetooth host of the same phone.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/sim/SimPhoneScreen.h"
#include "platform/sim/SimReportLog.h"
#include "platform/sim/SimulatedBluetooth.h"

namespace velotrine {

class SimPhones {
public:
    // VELOTRINE_SIM_PHONES phones (1 to 16, default 1) showing the PNG named by
    // VELOTRINE_SIM_SCREEN or the built-in picture, and the one VELOTRINE_SIM_SETTINGS_SCREEN names
    // once Settings is opened, each recording the reports it receives in VELOTRINE_SIM_REPORTS;
    // created on first use, never destroyed.
    static SimPhones& shared();
    static std::optional<int> parseCount(std::string_view text);

    SimPhones(SimCaptureDevices& devices, SimulatedBluetooth& radio, int count, const Image& picture,
              const std::optional<Image>& settings = std::nullopt, SimReportLog* reports = nullptr);

    // Plugs every screen in and, once the peripheral advertises, connects every host, each
    // feeding its pointer reports to its own screen. The screens are listed in the opposite order
    // of the hosts, so matching them is never a matter of order. From then on each screen shows
    // its picture 30 times a second, as a phone's capture does.
    void connect();

    static constexpr int mostPhones = 16;
    static constexpr std::chrono::milliseconds frameInterval{33};

private:
    void run();

    SimulatedBluetooth& radio_;
    std::vector<std::unique_ptr<SimPhoneScreen>> screens_;
    std::vector<SimulatedBluetoothHost*> hosts_;
    std::thread repeater_;
};

} // namespace velotrine
