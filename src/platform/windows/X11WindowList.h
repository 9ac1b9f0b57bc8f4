// The window list of an X server: top-level windows with WM_CLASS, _NET_WM_NAME, _NET_WM_PID and geometry.
#pragma once

#include <mutex>
#include <vector>

#include "platform/windows/WindowList.h"
#include "platform/windows/X11Connection.h"

namespace velotrine {

// The owner is WM_CLASS's class name (the application's name), the bundle identifier the name
// of the owner's program in /proc. Every window is in layer 0: plain X has no window levels.
class X11WindowList final : public WindowList {
public:
    std::optional<std::vector<WindowEntry>> windows() override;
    std::optional<std::string> bundleIdentifier(std::int32_t pid) override;
    std::optional<std::string> whyUnreachable() override;
    bool screenCaptureAllowed() override;
    bool requestScreenCapture() override;
    std::optional<std::string> whyNoScreenCapture() override;
    ShareableContent shareableContent(Seconds timeout) override;
    std::unique_ptr<WindowStream> makeStream(std::uint32_t window, StreamSize size, WindowStreamOutput& output) override;
    bool activate(std::uint32_t window) override;

private:
    // The connection, made afresh when the server went away. Call with mutex_ held.
    X11Connection* connection() { return connection_.connection(); }
    std::vector<xcb_window_t> clientWindows(X11Connection& x);
    WindowEntry entryOf(X11Connection& x, xcb_window_t window);

    std::mutex mutex_;
    X11ConnectionHolder connection_;
};

} // namespace velotrine
