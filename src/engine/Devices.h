// The phone registry: ties each USB screen to its phone's Bluetooth host, remembers the pairings and hands out input drivers.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/BluetoothHosts.h"
#include "engine/Device.h"
#include "engine/DeviceError.h"
#include "engine/ScreenCapture.h"
#include "util/Clock.h"
#include "util/SerialQueue.h"

namespace velotrine {

class Devices {
public:
    using Pairs = std::map<std::string, UUID>; // screen id to host
    // Runs work on the matching queue after a delay (tests run it in virtual time).
    using Scheduler = std::function<void(Seconds delay, std::function<void()> work)>;

    // The process's registry: pairings at the usual place; created on first use, never destroyed.
    static Devices& shared();
    // `file` is the pairings file; its folder is created now. Without a scheduler, delayed passes
    // wait in real time on the matching queue. `sleeper` times the probe's pauses.
    Devices(ScreenCapture& screens, BluetoothHosts& hosts, Sleeper& sleeper, std::string file,
            Scheduler schedule = {});

    // Loads the saved pairings and schedules a matching pass whenever screens or hosts change.
    void start();
    // One device per current screen, in screen order.
    std::vector<Device> all();
    // The same over hosts read once by the caller, so that one answer describes one moment.
    std::vector<Device> all(const std::vector<UUID>& connected);
    // Connected hosts that no current device carries.
    std::vector<UUID> unmatchedHosts();
    // The hosts of `connected` that none of `devices` carries, in their order.
    static std::vector<UUID> unmatchedHosts(const std::vector<Device>& devices, const std::vector<UUID>& connected);
    // The device a request names: by id, then name, then id prefix, ignoring case; without a
    // selector the only one. Throws DeviceError.
    Device find(const std::optional<std::string>& selector);
    // The phone's host, matching first when the phone has none. Throws DeviceError.
    UUID host(const Device& device);
    // The host's driver, made on first use and kept.
    std::shared_ptr<PhoneInput> input(const UUID& host);
    // Runs one matching pass and waits for it; the pairs it found. Never call it on the matching queue.
    Pairs match(bool force, bool probe);
    // Records and saves that the device's screen belongs to the host.
    void pair(const Device& device, const UUID& host);

    const std::string& file() const { return file_; }

    // The probe's pointer positions and its pause after each move.
    static constexpr PhoneInput::Point probeA{0.30, 0.35};
    static constexpr PhoneInput::Point probeB{0.70, 0.65};
    static constexpr PhoneInput::Point controlA{0.30, 0.65};
    static constexpr PhoneInput::Point controlB{0.70, 0.35};
    static constexpr double probePause = 0.6;
    static constexpr double matchDelay = 1.5;

private:
    void scheduleMatch();
    void store(const Pairs& pairs); // with lock_ held
    void load();
    static std::string describe(const std::vector<Device>& devices);
    Pairs runMatch(bool force, bool alwaysProbe);
    std::shared_ptr<Screen> probe(const UUID& host, const std::vector<std::shared_ptr<Screen>>& candidates);
    Pairs runMatchOnQueue(bool force, bool alwaysProbe);

    ScreenCapture& screens_;
    BluetoothHosts& hosts_;
    Sleeper& sleeper_;
    std::mutex lock_;
    Pairs pairings_;
    std::map<UUID, std::shared_ptr<PhoneInput>> inputs_;
    bool matchPending_ = false;
    SerialQueue matchQueue_{"pocket-run.match"};
    std::string file_;
    Scheduler schedule_;
};

} // namespace velotrine
