// A phone for the payment gate's tests: its screen reads are answered in turn from a script, and its pointer is where the gate's moves put it.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "payments/GuardedPhone.h"

namespace velotrine::testing {

class ScriptedPhone final : public GuardedPhone {
public:
    // `screens` answer the reads in turn; nothing once they run out.
    explicit ScriptedPhone(std::vector<std::optional<PaymentGate::Frame>> screens = {}, std::optional<ScreenPoint> at = std::nullopt)
        : screens_(std::move(screens)), at_(at) {}

    std::optional<PaymentGate::Frame> read(Clock::TimePoint since) override {
        std::lock_guard lock(mutex_);
        readSince.push_back(since);
        calls.push_back("read");
        if (screens_.empty()) return std::nullopt;
        auto next = screens_.front();
        screens_.erase(screens_.begin());
        return next;
    }
    std::optional<ScreenPoint> pointer() override {
        std::lock_guard lock(mutex_);
        return at_;
    }
    void movePointer(ScreenPoint to) override {
        std::lock_guard lock(mutex_);
        at_ = to;
        moves.push_back(to);
        calls.push_back(fmt::format("move {} {}", to.x, to.y));
    }
    void approach(ScreenPoint to) override {
        std::lock_guard lock(mutex_);
        if (followsApproaches) at_ = to;
        calls.push_back(fmt::format("approach {} {}", to.x, to.y));
    }
    // Something else than the phone happened meanwhile (the owner was asked, the action played).
    void note(std::string call) {
        std::lock_guard lock(mutex_);
        calls.push_back(std::move(call));
    }
    // The pointer is put there by something else than the gate: a played action, the matching pass.
    void place(std::optional<ScreenPoint> at) {
        std::lock_guard lock(mutex_);
        at_ = at;
    }
    int reads() const {
        std::lock_guard lock(mutex_);
        return static_cast<int>(readSince.size());
    }

    std::vector<Clock::TimePoint> readSince; // the `since` of every read, in order
    std::vector<ScreenPoint> moves;          // the gate's pointer moves, in order
    std::vector<std::string> calls;          // "read", "move x y", "approach x y" and what was noted, in order
    // An approach puts the pointer where it sends it, as the input driver's does; otherwise it is a
    // phone whose driver sends nothing ahead, and the action takes the pointer there itself.
    bool followsApproaches = false;

private:
    mutable std::mutex mutex_;
    std::vector<std::optional<PaymentGate::Frame>> screens_;
    std::optional<ScreenPoint> at_;
};

} // namespace velotrine::testing
