// The threads of the engine's server: one at a time holds the network and runs its io context,
// running each request's handler itself; a standby takes the network over from a handler that blocks.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "util/Clock.h"
#include "util/ThreadStarter.h"

namespace asio {
class io_context;
}

namespace velotrine {

// A quick answer costs no hand-over between threads: the thread that read the request runs its
// handler. Once a handler has held the network thread for longer than `takeoverDelay` (it plays a
// gesture, waits for the owner, runs a matching pass), the standby thread takes the network over
// and a new standby is started; the old network thread finishes its handler and then stands by
// in turn, or ends.
class NetworkThreads {
public:
    NetworkThreads(asio::io_context& io, std::string label, Seconds takeoverDelay, ThreadStarter startThread);
    ~NetworkThreads();
    NetworkThreads(const NetworkThreads&) = delete;
    NetworkThreads& operator=(const NetworkThreads&) = delete;

    // Starts the network thread and its standby. Throws std::system_error when the network thread
    // cannot be started.
    void start();
    // Stops the io context and waits for every thread, also those still in a handler.
    void stop();

    // On the network thread, inside a handler of the io context: runs `work` right here. False,
    // with nothing run, when no standby exists and none can be started, so that nobody could take
    // the network over should `work` block.
    bool runHere(const std::function<void()>& work);

private:
    using Lock = std::unique_lock<std::mutex>;

    void run(bool network);
    void serveNetwork(Lock& lock, std::thread::id me);
    void standBy(Lock& lock, std::thread::id me);
    bool launchStandby(); // with mutex_ held

    asio::io_context& io_;
    const std::string label_;
    const std::chrono::steady_clock::duration takeoverDelay_;
    const ThreadStarter startThread_;

    std::mutex mutex_;
    std::condition_variable standbyWake_;
    std::condition_variable threadsDone_;
    std::thread::id network_;
    std::thread::id standby_;
    bool standbyReserved_ = false; // a standby watches, or has been started and will
    bool standbyAsleep_ = false;   // waiting with no handler to time: a handler's start must wake it
    std::optional<std::chrono::steady_clock::time_point> handlerSince_; // the network thread's handler
    std::chrono::steady_clock::time_point lastHandler_;                 // when the latest one began
    int threads_ = 0;
    bool started_ = false;
    bool stopping_ = false;
};

} // namespace velotrine
