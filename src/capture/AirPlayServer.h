// The AirPlay frame server: one live capture of the mirroring window, served as status, frames, waits and change times.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "capture/AirPlayListener.h"
#include "capture/WindowCapture.h"
#include "platform/windows/WindowList.h"
#include "util/Clock.h"

namespace velotrine {

class AirPlayServer {
public:
    // What the server runs on; tests pass simulated windows and virtual time.
    struct Environment {
        WindowList* list = &WindowList::shared();
        const Clock* clock = &SystemClock::shared();
        Sleeper* sleeper = &SystemClock::shared();
        // "/quit": ends the process 0.2 s after the request, with status 0.
        std::function<void()> quit = endProcessSoon;
    };

    static constexpr double firstFrameWait = 3;  // s, for a new capture
    static constexpr double frameWait = 2;       // s, for a frame route
    static constexpr double waitPollMs = 15;
    static constexpr double longestWaitMs = 60'000; // no "/wait" value is taken beyond a minute

    explicit AirPlayServer(std::optional<std::uint32_t> window);
    AirPlayServer(std::optional<std::uint32_t> window, Environment environment);

    // The live capture, created or re-created when needed; nothing (the reason in lastError())
    // when none can be had. Serialised: at most one capture is ever being created.
    std::shared_ptr<WindowCapture> capture();
    // Stops and forgets the capture, as the engine host does when it reconnects.
    void dropCapture();
    std::optional<std::string> lastError() const;

    // The HTTP API. Never fails: every outcome is an answer.
    HTTPReply handle(const std::string& path, const std::map<std::string, std::string>& query);

    static void endProcessSoon();

private:
    std::shared_ptr<WindowCapture> createCapture(); // call with lock_ held
    std::optional<WinInfo> chooseWindow();
    HTTPReply status();
    HTTPReply frame(const std::string& path, const std::map<std::string, std::string>& query);
    HTTPReply wait(const std::map<std::string, std::string>& query);
    HTTPReply changes(const std::map<std::string, std::string>& query);
    HTTPReply noCapture();
    bool waitForFrame(WindowCapture& capture, double seconds);

    const std::optional<std::uint32_t> fixedWindow_;
    Environment environment_;
    mutable std::mutex lock_; // guards cap_ and lastError_, held through the whole of capture()
    std::shared_ptr<WindowCapture> cap_;
    std::optional<std::string> lastError_;
};

} // namespace velotrine
