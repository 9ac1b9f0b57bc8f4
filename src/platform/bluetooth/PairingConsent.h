// The pairing agent's decisions: a new device pairs only inside the pairing window and only
// once the gate says yes within the answer time. Every decision is logged with the device.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/bluetooth/PairingGate.h"
#include "platform/bluetooth/PairingWindow.h"

namespace velotrine {

class PairingConsent {
public:
    static constexpr Seconds answerTime{30};

    enum class Outcome { accepted, outsideWindow, declined, unanswered, windowClosed, canceled };

    struct Device {
        std::string name;
        std::string address;
        std::optional<std::uint32_t> passkey;
    };
    // Called once with the outcome, from any thread.
    using Reply = std::function<void(Outcome)>;

    // Its timers run on the window's.
    PairingConsent(PairingWindow& window, PairingGate& gate);
    // Questions still open are withdrawn; their replies are dropped.
    ~PairingConsent();
    PairingConsent(const PairingConsent&) = delete;
    PairingConsent& operator=(const PairingConsent&) = delete;

    // A device asks to pair. Outside the window it is refused at once; inside, the gate asks.
    void request(const Device& device, Reply reply);
    // bluetoothd gave up waiting: every open question is withdrawn and answered `canceled`.
    void cancelAll();

    // Control characters (line breaks included) become spaces, so a name can't pass for more
    // than one line of the log or the window.
    static std::string printable(const std::string& name);

private:
    struct Core;
    std::shared_ptr<Core> core_;
    PairingWindow::Watch watch_;
};

} // namespace velotrine
