// The payment gate: every AI input action passes it; one that would pay waits for the owner's yes.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/HTTPResponse.h"
#include "engine/PhoneAction.h"
#include "payments/ApprovalAsker.h"
#include "payments/GateRequest.h"
#include "payments/PaymentGuard.h"
#include "payments/Turnstile.h"
#include "platform/defaults/Defaults.h"
#include "util/Clock.h"

namespace velotrine {

class GuardedPhone;

class PaymentGate {
public:
    // One judged screen.
    struct Frame {
        std::vector<PaymentGuard::Line> lines;
        PaymentGuard::Size size;
        // False when text recognition failed on the picture: its lines say nothing about the
        // screen, which then counts as unreadable (unlike a screen that shows no text).
        bool textRecognized = true;
        std::vector<std::string> texts() const { return PaymentGuard::texts(lines); }
    };
    // Plays the action and gives its answer.
    using Perform = std::function<HTTPResponse()>;

    // The process's gate: the standard defaults, the program's asker, the real clock.
    static PaymentGate& shared();
    PaymentGate(Defaults& defaults, ApprovalAsker& asker, const Clock& clock, std::unique_ptr<Turnstile> turnstile);

    // Runs an action the route table read from a POST to one of the seven action routes, or
    // refuses it; `perform` plays that reading on `phone`. Blocks the calling thread while it
    // waits for its turn, reads the screen and waits for the owner.
    HTTPResponse run(const PhoneAction& action, GuardedPhone& phone, const Perform& perform);
    // A client has just looked at a screen with these texts.
    void saw(const std::vector<std::string>& texts);

    // The switch "Ask me before payments", under this user-defaults key.
    static constexpr const char* defaultsKey = "askBeforePayments";
    static bool enabled();
    // Returns the error text when the switch could not be stored.
    static std::optional<std::string> setEnabled(bool on);
    // The stored Boolean; on when the key is missing or holds anything else.
    static bool isOn(const Defaults& defaults);

    // Seconds the owner has to answer: $VELOTRINE_GUARD_TIMEOUT, read afresh on every use.
    static double timeout();
    static constexpr const char* timeoutVariable = "VELOTRINE_GUARD_TIMEOUT";
    // The answer time for a value of that variable (nothing when unset): 50 unless the whole
    // text is a number, and always within 3 to 120; a value not used as it is gets logged.
    static double timeoutFrom(const std::optional<std::string>& value);
    // How long a payment screen keeps the gate in payment context.
    static constexpr double contextSeconds = 120.0;

    // Where the gate parks the phone's pointer before it reads the screen, so that the pointer
    // hides no text: the bottom right corner, which an iPhone's rounded display corner cuts off
    // (the pointer centred there covers nothing the phone shows), away from the status bar and the
    // home indicator.
    static constexpr ScreenPoint parkingSpot{1, 1};
    // From sending a pointer report to a captured picture that shows it: up to 50 ms for the
    // report at Bluetooth LE's usual connection interval, a display refresh, and the capture's own
    // delay, which AirPlay mirroring's encoding and decoding make the longest, about 200 ms.
    static constexpr Seconds displayLatency{0.3};

private:
    std::optional<HTTPResponse> check(const PhoneAction& action, GuardedPhone& phone);
    std::optional<HTTPResponse> ask(std::string why, const PaymentGuard::Action& action, Frame frame, GuardedPhone& phone);
    std::optional<Frame> readParked(const PhoneAction& action, GuardedPhone& phone) const;
    void moveTo(ScreenPoint to, GuardedPhone& phone) const;
    void park(GuardedPhone& phone) const;
    void goAhead(const PhoneAction& action, GuardedPhone& phone) const;
    void putPointerBack(const PhoneAction& action, GuardedPhone& phone) const;
    void track(const PhoneAction& action, int status);
    bool inPaymentContext() const;
    std::optional<ScreenPoint> pointer(const UUID& host) const;

    Defaults& defaults_;
    ApprovalAsker& asker_;
    const Clock& clock_;
    std::unique_ptr<Turnstile> turnstile_;
    mutable std::mutex lock_; // guards the two below; never held across a read, a question or perform
    std::map<UUID, ScreenPoint> pointers_; // per phone, by its host; a phone missing here has its pointer where nobody knows
    std::optional<Clock::TimePoint> paymentSeenAt_;
};

} // namespace velotrine
