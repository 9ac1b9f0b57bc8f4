// A live capture of one window: its newest frame, when its picture changed, where the phone lies in it.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "capture/CaptureError.h"
#include "capture/ContentCache.h"
#include "capture/ContentRect.h"
#include "capture/WinInfo.h"
#include "platform/windows/WindowList.h"
#include "util/Clock.h"

namespace velotrine {

class WindowCapture final : public WindowStreamOutput {
public:
    // The newest frame and its arrival, epoch milliseconds.
    struct Frame {
        SharedImage pixels;
        double at = 0;
    };

    static constexpr std::size_t keptChanges = 400;
    // How long start() waits for the list of shareable windows, and then for the system to
    // confirm the stream: a start that never confirms must not hold up the capture's owner.
    static constexpr Seconds contentLimit{10};
    static constexpr Seconds startLimit{10};

    explicit WindowCapture(WinInfo window, WindowList& list = WindowList::shared(),
                           const Clock& clock = SystemClock::shared());
    ~WindowCapture() override;
    WindowCapture(const WindowCapture&) = delete;
    WindowCapture& operator=(const WindowCapture&) = delete;

    // Starts the stream; throws CaptureError. Frames arrive from then on.
    void start();
    bool alive() const;
    // Follows a resize of the window, or marks the capture dead when the window has closed.
    void checkResize();
    // Stops the stream; the newest frame stays readable.
    void stop();

    std::uint32_t windowID() const { return windowID_; }
    WinInfo info() const;
    std::optional<std::string> stoppedError() const;
    StreamSize streamSize() const;

    std::optional<Frame> latest() const;
    // Asks for a frame of the window as it is now, changed or not, and waits up to `within` for it;
    // false when none came (the stream stopped, or the window is not shown).
    bool refreshed(Seconds within);
    // The kept change times strictly after `since`, oldest first.
    std::vector<double> changeTimes(double since) const;
    // The newest change, epoch milliseconds; 0 before the first frame.
    double lastChange() const;
    int frames() const;

    // Where the phone's picture lies in `frame`, kept steady from frame to frame.
    ContentRect content(const Image& frame);

    void streamDidOutput(const StreamSample& sample) override;
    void streamDidStop(const std::string& error) override;

private:
    StreamSize configFor(double width, double height) const; // call with stateMutex_ held

    const std::uint32_t windowID_;
    WindowList& list_;
    const Clock& clock_;
    const std::optional<double> aspectHint_;

    // The capture's owner and the system's threads meet here.
    mutable std::mutex stateMutex_;
    WinInfo info_;
    std::unique_ptr<WindowStream> stream_;
    std::optional<std::string> stoppedError_;
    double width_ = 0; // points the stream is configured for
    double height_ = 0;
    double scale_ = 2;

    // The frame fields, written together by each delivery.
    mutable std::mutex lock_;
    std::condition_variable delivered_;
    SharedImage buffer_;
    double frameAt_ = 0;
    std::vector<std::uint8_t> thumb_;
    double lastChange_ = 0;
    std::deque<double> changes_;
    int frames_ = 0;

    // Detection is slow: it has a lock of its own so that it never holds up frame delivery.
    std::mutex contentMutex_;
    ContentCache cache_;
};

} // namespace velotrine
