// A live stream of one window's frames, with the delivery and stop callbacks of its owner.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "platform/image/Image.h"
#include "util/Clock.h"

namespace velotrine {

// The frame size a stream delivers, in pixels. Frames are 32-bit BGRA, without the cursor and
// the window's shadow, at most 60 a second, with at most 5 in flight.
struct StreamSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const StreamSize&, const StreamSize&) = default;
};

// The frame status of a delivered sample; only complete frames carry a new picture.
enum class FrameStatus { complete = 0, idle = 1, blank = 2, suspended = 3, started = 4, stopped = 5 };

// One delivery of a stream. A sample may be of another kind than a screen frame, invalid,
// lack a status or a picture: the receiver decides what to take.
struct StreamSample {
    bool screen = true;
    bool valid = true;
    std::optional<double> status = static_cast<double>(FrameStatus::complete);
    SharedImage pixels;
};

class WindowStreamOutput {
public:
    virtual ~WindowStreamOutput() = default;
    // Called on the stream's own thread, one sample at a time.
    virtual void streamDidOutput(const StreamSample& sample) = 0;
    // The system ended the stream; `error` says why, in the system's words.
    virtual void streamDidStop(const std::string& error) = 0;
};

// A platform failure to open or start a stream; what() is the system's description.
class StreamError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class WindowStream {
public:
    virtual ~WindowStream() = default;
    // Starts delivery; returns once the system confirmed it, throws StreamError when it failed
    // or did not confirm within `limit`.
    virtual void start(Seconds limit) = 0;
    // Delivers frames of a new size from now on; the change is not awaited.
    virtual void update(StreamSize size) = 0;
    // Delivers a frame of the window as it is now, changed or not, soon; it is not awaited.
    virtual void refresh() = 0;
    // Ends delivery; no callback comes after it returns.
    virtual void stop() = 0;
};

} // namespace velotrine
