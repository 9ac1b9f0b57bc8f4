// The count is taken from the clock on every tick, so a late tick never makes it lag behind.
#include "ui/prompts/PromptModel.h"

#include <algorithm>
#include <chrono>

namespace velotrine {

PromptModel::PromptModel(Clock::TimePoint deadline, const Clock& clock) : deadline_(deadline), clock_(clock) {
    secondsLeft_ = secondsUntil(deadline_, clock_.now());
    timer_.setInterval(tickMilliseconds);
    connect(&timer_, &QTimer::timeout, this, &PromptModel::tick);
    timer_.start();
}

int PromptModel::secondsUntil(Clock::TimePoint deadline, Clock::TimePoint now) {
    auto left = std::chrono::duration_cast<std::chrono::seconds>(deadline - now).count();
    return static_cast<int>(std::max<decltype(left)>(0, left));
}

void PromptModel::arm() {
    armed_ = true;
    emit changed();
}

void PromptModel::stop() { timer_.stop(); }

void PromptModel::tick() {
    secondsLeft_ = secondsUntil(deadline_, clock_.now());
    emit changed();
}

} // namespace velotrine
