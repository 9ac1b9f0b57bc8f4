// One guarded action at a time; the screen is read only when the action could pay, and an approval
// counts only while the screen still shows the payment the owner approved.
#include "payments/PaymentGate.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "payments/GuardedPhone.h"
#include "payments/PaymentDetails.h"
#include "payments/PaymentLog.h"
#include "payments/PaymentText.h"
#include "platform/system/Environment.h"
#include "util/Numbers.h"

namespace velotrine {

namespace {

const char* const stillWaiting =
    "Not done: Velotrine is still waiting for the owner to answer a payment request. Try again in a minute.";
const char* const unreadableInContext =
    "Not done: the iPhone was showing a payment a moment ago and Velotrine can't see its screen right now, so it "
    "can't check this action. Read the screen again (screenshot) and repeat.";
const char* const unreadableAfterApproval =
    "Not done: the owner approved, but Velotrine couldn't see the iPhone's screen to check it still shows the same "
    "payment. Read the screen and repeat to ask again.";

Clock::TimePoint later(Clock::TimePoint from, double seconds) {
    return from + std::chrono::duration_cast<Clock::TimePoint::duration>(Seconds(seconds));
}

// A frame whose text could not be recognised says nothing of the screen.
std::optional<PaymentGate::Frame> readable(std::optional<PaymentGate::Frame> frame) {
    if (frame && !frame->textRecognized) return std::nullopt;
    return frame;
}

// What the owner is told the AI wants to do, phrased to follow "Your AI wants to ".
std::string describe(const PaymentGuard::Action& action, const PaymentGate::Frame& frame) {
    switch (action.kind) {
    case PaymentGuard::Kind::tap:
    case PaymentGuard::Kind::swipe: {
        std::string spot = PaymentGuard::label(action.x, action.y, frame.lines, frame.size);
        if (spot.empty()) return "tap the screen";
        return "tap \u201C" + PaymentText::firstCharacters(spot, 60) + "\u201D";
    }
    case PaymentGuard::Kind::enter: return "press Return";
    case PaymentGuard::Kind::type: return "type on a passcode screen";
    }
    return "tap the screen";
}

} // namespace

PaymentGate& PaymentGate::shared() {
    static auto* gate = new PaymentGate(Defaults::standard(), ProgramAsker::shared(), SystemClock::shared(),
                                        std::make_unique<FairTurnstile>());
    return *gate;
}

PaymentGate::PaymentGate(Defaults& defaults, ApprovalAsker& asker, const Clock& clock, std::unique_ptr<Turnstile> turnstile)
    : defaults_(defaults), asker_(asker), clock_(clock), turnstile_(std::move(turnstile)) {}

bool PaymentGate::isOn(const Defaults& defaults) { return defaults.boolean(defaultsKey).value_or(true); }

bool PaymentGate::enabled() { return isOn(Defaults::standard()); }

std::optional<std::string> PaymentGate::setEnabled(bool on) { return Defaults::standard().set(defaultsKey, on); }

double PaymentGate::timeoutFrom(const std::optional<std::string>& value) {
    constexpr double fallback = 50, shortest = 3, longest = 120;
    if (!value) return fallback;
    const std::optional<double> seconds = Numbers::parseDouble(*value);
    const double chosen = !seconds ? fallback : std::isnan(*seconds) ? shortest : std::clamp(*seconds, shortest, longest);
    if (!seconds || chosen != *seconds) {
        Environment::reportUnusable(timeoutVariable, *value, "seconds from 3 to 120", fmt::format("{}", chosen));
    }
    return chosen;
}

double PaymentGate::timeout() { return timeoutFrom(Environment::text(timeoutVariable)); }

HTTPResponse PaymentGate::run(const PhoneAction& action, GuardedPhone& phone, const Perform& perform) {
    if (!isOn(defaults_)) {
        HTTPResponse response = perform();
        track(action, response.status);
        return response;
    }
    if (!turnstile_->enter(Seconds(timeout() + 15.0))) return HTTPResponse::error(stillWaiting, 409);
    TurnHeld held(*turnstile_);
    if (auto refusal = check(action, phone)) {
        // Never left where the refused action would have pressed: back where the client left it,
        // or else in the corner.
        moveTo(pointer(action.host).value_or(parkingSpot), phone);
        return *refusal;
    }
    // A nudge moves from wherever the pointer is: where the client left it, not where the gate parked it.
    if (action.kind == PhoneAction::Kind::nudge) putPointerBack(action, phone);
    HTTPResponse response = perform();
    track(action, response.status);
    return response;
}

void PaymentGate::saw(const std::vector<std::string>& texts) {
    if (!PaymentGuard::paymentScreen(texts)) return;
    std::lock_guard guard(lock_);
    paymentSeenAt_ = clock_.now();
}

bool PaymentGate::inPaymentContext() const {
    std::lock_guard guard(lock_);
    return paymentSeenAt_ && Seconds(clock_.now() - *paymentSeenAt_).count() < contextSeconds;
}

std::optional<ScreenPoint> PaymentGate::pointer(const UUID& host) const {
    std::lock_guard guard(lock_);
    auto found = pointers_.find(host);
    if (found == pointers_.end()) return std::nullopt;
    return found->second;
}

void PaymentGate::track(const PhoneAction& action, int status) {
    if (status != 200) return;
    std::lock_guard guard(lock_);
    auto found = pointers_.find(action.host);
    std::optional<ScreenPoint> before;
    if (found != pointers_.end()) before = found->second;
    if (auto after = GateRequest::track(action, before)) pointers_[action.host] = *after;
    else pointers_.erase(action.host);
}

// The pointer drawn on the screen can hide any text, and with it a pay button's label or the
// amount that makes a screen a payment, so the screen is read with the pointer in the corner: in a
// picture that shows it moved there, or one taken a display latency after the move. Once that
// picture is taken the pointer may go on while its text is recognised.
std::optional<PaymentGate::Frame> PaymentGate::readParked(const PhoneAction& action, GuardedPhone& phone) const {
    const Clock::TimePoint now = clock_.now();
    const GuardedPhone::Taken taken = [&] { goAhead(action, phone); };
    if (phone.pointer() == parkingSpot) return readable(phone.readThen(now, taken));
    return readable(phone.moveAndRead(parkingSpot, now, later(now, displayLatency.count()), taken));
}

void PaymentGate::moveTo(ScreenPoint to, GuardedPhone& phone) const {
    if (phone.pointer() != to) phone.movePointer(to);
}

void PaymentGate::park(GuardedPhone& phone) const { moveTo(parkingSpot, phone); }

// A tap rests before its press so that the phone sees the pointer arrive; sent ahead, that rest
// passes while the screen is judged. A swipe's press begins at its start. A clicking nudge clicks
// where the client left the pointer, so it goes back there. Nothing here presses: a judgement that
// holds the action parks the pointer again before anyone is asked.
void PaymentGate::goAhead(const PhoneAction& action, GuardedPhone& phone) const {
    switch (action.kind) {
    case PhoneAction::Kind::tap:
    case PhoneAction::Kind::swipe: return phone.approach({action.at.first, action.at.second});
    case PhoneAction::Kind::nudge: return putPointerBack(action, phone);
    default: return;
    }
}

// Back where the client's own actions left the pointer, when the gate knows where that is.
void PaymentGate::putPointerBack(const PhoneAction& action, GuardedPhone& phone) const {
    if (const std::optional<ScreenPoint> left = pointer(action.host)) moveTo(*left, phone);
}

std::optional<HTTPResponse> PaymentGate::check(const PhoneAction& action, GuardedPhone& phone) {
    bool context = inPaymentContext();
    auto mapped = GateRequest::action(action, pointer(action.host));
    if (!mapped) return std::nullopt;
    if (mapped->quiet && !context) return std::nullopt;
    auto frame = readParked(action, phone);
    if (!frame) {
        if (!context) return std::nullopt;
        PaymentLog::record("refused", action.path() + ": couldn't see the screen right after a payment was showing");
        return HTTPResponse::error(unreadableInContext, 409);
    }
    saw(frame->texts());
    auto why = PaymentGuard::assess(frame->lines, frame->size, mapped->action);
    if (!why) return std::nullopt;
    // AssistiveTouch's dwell would click a pointer left resting on the pay button while the owner decides.
    park(phone);
    return ask(std::move(*why), mapped->action, std::move(*frame), phone);
}

std::optional<HTTPResponse> PaymentGate::ask(std::string why, const PaymentGuard::Action& action, Frame frame,
                                             GuardedPhone& phone) {
    const std::string what = describe(action, frame);
    const Clock::TimePoint deadline = later(clock_.now(), timeout());
    PaymentGuard::Details current = PaymentGuard::details(frame.texts());
    for (;;) {
        const std::string about = what + ": " + current.summary;
        PaymentLog::record("asked", about, why);
        ApprovalAnswer answer = asker_.ask({current.title, what, current.summary, why}, deadline);
        if (answer == ApprovalAnswer::deny) {
            PaymentLog::record("denied", about);
            return HTTPResponse::error("The owner denied this on their Mac (" + about + "). Don't retry this payment.", 403);
        }
        if (answer == ApprovalAnswer::timeout) {
            PaymentLog::record("timed out", about);
            auto seconds = static_cast<long long>(std::trunc(timeout()));
            return HTTPResponse::error("Not done: the owner didn't answer the payment request on their Mac within " +
                                           std::to_string(seconds) + " seconds (" + about +
                                           "), so it counts as a no. Repeat the action only if the owner asks you to.",
                                       403);
        }
        auto now = readable(phone.read(clock_.now()));
        if (!now) {
            PaymentLog::record("voided", about + ": screen not readable after the approval");
            return HTTPResponse::error(unreadableAfterApproval, 409);
        }
        PaymentGuard::Details after = PaymentGuard::details(now->texts());
        if (after.key == current.key) {
            PaymentLog::record("approved", about);
            return std::nullopt;
        }
        PaymentLog::record("voided", what + ": approved " + current.summary + ", screen now shows " + after.summary);
        if (clock_.now() >= later(deadline, -2.0)) {
            return HTTPResponse::error("Not done: the payment on screen changed after the owner approved it (now " +
                                           after.summary + "), so that approval doesn't count. Repeat the action to ask again.",
                                       409);
        }
        if (auto again = PaymentGuard::assess(now->lines, now->size, action)) why = std::move(*again);
        current = std::move(after);
    }
}

} // namespace velotrine
