// The changing part of the approval panel: whether Approve can be clicked yet, and the whole
// seconds left until the question counts as not answered.
#pragma once

#include <QObject>
#include <QTimer>

#include "util/Clock.h"

namespace velotrine {

class PromptModel : public QObject {
    Q_OBJECT
public:
    static constexpr int tickMilliseconds = 1000;

    // Counts down to `deadline` on `clock` once a second, on the thread that makes it.
    PromptModel(Clock::TimePoint deadline, const Clock& clock);

    bool armed() const { return armed_; }
    void arm();
    int secondsLeft() const { return secondsLeft_; }
    // Stops the countdown for good.
    void stop();
    bool counting() const { return timer_.isActive(); }

    // Whole seconds from `now` to `deadline`, cut towards zero, never below 0.
    static int secondsUntil(Clock::TimePoint deadline, Clock::TimePoint now);

signals:
    void changed();

private:
    void tick();

    Clock::TimePoint deadline_;
    const Clock& clock_;
    bool armed_ = false;
    int secondsLeft_ = 0;
    QTimer timer_;
};

} // namespace velotrine
