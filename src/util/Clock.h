// Injectable time: a clock to read and a sleeper to wait, so timing logic runs in virtual time in tests.
#pragma once

#include <chrono>
#include <mutex>
#include <vector>

namespace velotrine {

using Seconds = std::chrono::duration<double>;

class Clock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    virtual ~Clock() = default;
    // Monotonic time, for durations and deadlines.
    virtual TimePoint now() const = 0;
    // Wall-clock time, for time stamps shown to people and other programs.
    virtual std::chrono::system_clock::time_point wallNow() const = 0;
};

class Sleeper {
public:
    virtual ~Sleeper() = default;
    virtual void sleep(Seconds duration) = 0;
};

// The real clock and sleeper of the process.
class SystemClock final : public Clock, public Sleeper {
public:
    static SystemClock& shared();
    TimePoint now() const override { return std::chrono::steady_clock::now(); }
    std::chrono::system_clock::time_point wallNow() const override { return std::chrono::system_clock::now(); }
    void sleep(Seconds duration) override;
};

// Virtual time for tests: sleeping returns at once and moves the clock forward by the duration.
class ManualClock final : public Clock, public Sleeper {
public:
    TimePoint now() const override;
    std::chrono::system_clock::time_point wallNow() const override;
    void sleep(Seconds duration) override;
    void advance(Seconds duration);
    // Total virtual time that has passed since the clock was made.
    Seconds elapsed() const;
    std::vector<Seconds> sleeps() const;

private:
    mutable std::mutex mutex_;
    std::chrono::steady_clock::duration offset_{};
    std::vector<Seconds> sleeps_;
};

} // namespace velotrine
