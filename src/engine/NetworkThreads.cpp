// The network role handed from thread to thread, and the standby that times handlers.
#include "engine/NetworkThreads.h"

#include <system_error>

#include <asio/io_context.hpp>

#include "util/ThreadName.h"

namespace velotrine {

namespace {
// How long after the last handler the standby keeps looking in without being woken.
constexpr std::chrono::milliseconds quietAfter{50};
} // namespace

NetworkThreads::NetworkThreads(asio::io_context& io, std::string label, Seconds takeoverDelay, ThreadStarter startThread)
    : io_(io),
      label_(std::move(label)),
      takeoverDelay_(std::chrono::duration_cast<std::chrono::steady_clock::duration>(takeoverDelay)),
      startThread_(std::move(startThread)) {}

NetworkThreads::~NetworkThreads() { stop(); }

void NetworkThreads::start() {
    std::lock_guard lock(mutex_);
    ++threads_;
    try {
        startThread_([this] { run(true); });
    } catch (const std::system_error&) {
        --threads_;
        throw;
    }
    started_ = true;
    launchStandby(); // without one, the first request tries again
}

void NetworkThreads::stop() {
    Lock lock(mutex_);
    if (!started_) return;
    stopping_ = true;
    lock.unlock();
    io_.stop();
    lock.lock();
    standbyWake_.notify_all();
    threadsDone_.wait(lock, [this] { return threads_ == 0; });
}

bool NetworkThreads::runHere(const std::function<void()>& work) {
    const auto me = std::this_thread::get_id();
    {
        std::lock_guard lock(mutex_);
        if (!standbyReserved_ && !launchStandby()) return false;
        handlerSince_ = lastHandler_ = std::chrono::steady_clock::now();
        if (standbyAsleep_) standbyWake_.notify_one();
    }
    work();
    std::lock_guard lock(mutex_);
    if (network_ == me) handlerSince_.reset(); // quick enough: the network stayed here
    return true;
}

bool NetworkThreads::launchStandby() {
    ++threads_;
    try {
        startThread_([this] { run(false); });
    } catch (const std::system_error&) {
        --threads_;
        return false;
    }
    standbyReserved_ = true;
    return true;
}

void NetworkThreads::run(bool network) {
    setThreadName(label_);
    const auto me = std::this_thread::get_id();
    Lock lock(mutex_);
    if (network) network_ = me;
    else standby_ = me;
    while (!stopping_) {
        if (network_ == me) {
            serveNetwork(lock, me);
            continue;
        }
        if (standby_ != me) { // back from a handler that outlasted the network role
            if (standbyReserved_) break;
            standbyReserved_ = true;
            standby_ = me;
        }
        standBy(lock, me);
    }
    --threads_;
    threadsDone_.notify_all();
}

// Runs the io context one handler at a time until the role passes to another thread.
void NetworkThreads::serveNetwork(Lock& lock, std::thread::id me) {
    while (network_ == me && !stopping_) {
        lock.unlock();
        const bool ran = io_.run_one() > 0;
        lock.lock();
        if (!ran) stopping_ = true; // the io context was stopped
    }
}

// Waits until a handler has held the network thread for too long, then takes the network over.
// While handlers keep coming, it looks in on them every take-over delay, so that a busy network
// thread need not wake it for each one; once they stop coming, it sleeps until woken.
void NetworkThreads::standBy(Lock& lock, std::thread::id me) {
    while (!stopping_) {
        const auto now = std::chrono::steady_clock::now();
        if (!handlerSince_) {
            if (now - lastHandler_ < quietAfter) {
                standbyWake_.wait_until(lock, now + takeoverDelay_);
                continue;
            }
            standbyAsleep_ = true;
            standbyWake_.wait(lock);
            standbyAsleep_ = false;
            continue;
        }
        const auto due = *handlerSince_ + takeoverDelay_;
        if (now < due) {
            standbyWake_.wait_until(lock, due);
            continue;
        }
        network_ = me;
        standby_ = {};
        standbyReserved_ = false;
        handlerSince_.reset();
        launchStandby(); // without one, the next request tries again
        return;
    }
}

} // namespace velotrine
