// The gate's pointer moves go straight to the phone's driver: neither the pause switch, nor a client that went away, nor the gate stands in their way.
#include "app/GatePhone.h"

#include "app/Engine.h"
#include "app/GuardFrame.h"
#include "util/StopCondition.h"
#include "util/WaitingClient.h"

namespace velotrine {

namespace {

// A pause stops the client's action, and a client that has gone drops it, but neither touches the
// gate's own move: a parked or restored pointer is never left half way, nor on a pay button the
// gate sent it to.
template <typename Move>
void whole(Move&& move) {
    StopCondition::Scope never([] { return false; });
    WaitingClient::Scope stays([] { return false; });
    move();
}

} // namespace

GatePhone::GatePhone(const Engine& engine, const PhoneAction& action)
    : engine_(engine), action_(action), input_(engine.services().link->input(action.host)) {}

std::optional<PaymentGate::Frame> GatePhone::read(Clock::TimePoint since) { return guardFrame(engine_, action_, since); }

std::optional<PaymentGate::Frame> GatePhone::readThen(Clock::TimePoint since, const Taken& taken) {
    return guardFrame(engine_, action_, since, taken);
}

std::optional<PaymentGate::Frame> GatePhone::moveAndRead(ScreenPoint to, Clock::TimePoint since, Clock::TimePoint shownBy,
                                                         const Taken& taken) {
    // The frame that shows the pointer moved is the pause after the move: the driver's own pause
    // would only hold up the read and the action after it.
    const PointerMove move{pointer(), to, since, shownBy, [&] { whole([&] { input_->place(to.x, to.y); }); }};
    return guardFrame(engine_, action_, move, taken);
}

std::optional<ScreenPoint> GatePhone::pointer() {
    auto position = input_->position();
    if (!position) return std::nullopt;
    return ScreenPoint{position->first, position->second};
}

void GatePhone::movePointer(ScreenPoint to) {
    whole([&] { input_->move(to.x, to.y); });
}

// Queued on the driver and not waited for; the stop condition and the waiting client never reach it.
void GatePhone::approach(ScreenPoint to) { input_->approach(to.x, to.y); }

} // namespace velotrine
