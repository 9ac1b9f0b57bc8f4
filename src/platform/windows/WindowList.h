// The window server: every window with its owner, title and frame, and what may be captured of it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/windows/WindowStream.h"
#include "util/Clock.h"

namespace velotrine {

// A window's bounds in global screen points, each value as the window server gave it (or not).
struct WindowBounds {
    std::optional<double> x;
    std::optional<double> y;
    std::optional<double> width;
    std::optional<double> height;
};

// One entry of the window server's list. Anything the server did not give is absent, so the
// callers decide the defaults.
struct WindowEntry {
    std::optional<std::uint32_t> number;
    std::optional<WindowBounds> bounds;
    std::optional<std::int32_t> pid;
    std::optional<std::string> owner;
    std::optional<std::string> name;
    std::optional<std::int64_t> layer;
    std::optional<bool> onScreen;
};

// A window that a stream can be opened on, with the pixels per point of its display.
struct ShareableWindow {
    std::uint32_t number = 0;
    double scale = 1;
};

// The answer to "which windows may be captured": the windows, or the system's error text, or
// neither when it did not answer in time.
struct ShareableContent {
    std::optional<std::vector<ShareableWindow>> windows;
    std::optional<std::string> error;
};

class WindowList {
public:
    virtual ~WindowList() = default;

    // The whole list (windows off screen included, desktop elements left out), in the server's
    // order; nothing when the server gives no list.
    virtual std::optional<std::vector<WindowEntry>> windows() = 0;
    // The identifier of the running application with this process id, when it has one.
    virtual std::optional<std::string> bundleIdentifier(std::int32_t pid) = 0;

    // Why the window server can't be reached at all, in the system's own terms (no display);
    // nothing when it can.
    virtual std::optional<std::string> whyUnreachable() = 0;

    // Whether this process may record the screen; `request` asks for it (prompting) when not.
    virtual bool screenCaptureAllowed() = 0;
    virtual bool requestScreenCapture() = 0;
    // Why the screen can't be recorded when the system has a cause of its own (no display, a
    // server without what capture needs); nothing when recording is allowed or only waits for
    // the owner's permission.
    virtual std::optional<std::string> whyNoScreenCapture() = 0;

    // The windows a stream can be opened on, answered within `timeout`.
    virtual ShareableContent shareableContent(Seconds timeout) = 0;
    // A stream of the window's frames, not started yet, delivering to `output`.
    virtual std::unique_ptr<WindowStream> makeStream(std::uint32_t window, StreamSize size, WindowStreamOutput& output) = 0;

    // Brings the window and its application to the front; false when the system refuses.
    virtual bool activate(std::uint32_t window) = 0;

    // The backend of this process: the simulated one when VELOTRINE_PLATFORM is "sim".
    static WindowList& shared();
};

} // namespace velotrine
