// Driving the iPhone Mirroring app with synthetic input: find its window, click, drag, type, press keys.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "capture/WinInfo.h"
#include "platform/windows/EventPoster.h"
#include "platform/windows/WindowList.h"
#include "platform/workspace/Workspace.h"
#include "util/Clock.h"
#include "util/JsonWriter.h"

namespace velotrine {

class MirrorControl {
public:
    MirrorControl();
    MirrorControl(WindowList& list, EventPoster& poster, Workspace& workspace, Sleeper& sleeper);

    // The running iPhone Mirroring app's frontmost window, or nothing.
    std::optional<WinInfo> mirrorApp();
    // Why no window can be found at all (no X display); nothing when the window server answers.
    std::optional<std::string> whyUnreachable();
    // {"id", "x", "y", "w", "h"} of the largest iPhone Mirroring window in layer 0, or nothing.
    std::optional<Json> findWindow();

    // The input operations answer nothing when the input was posted, else why it could not be
    // (no display to post to: nothing is posted then).
    std::optional<std::string> click(double x, double y, bool longPress);
    // A straight left-button drag over `ms` milliseconds (0 to longestDragMs).
    std::optional<std::string> drag(double x1, double y1, double x2, double y2, double ms);
    std::optional<std::string> typeText(const std::string& text);
    // Also "unknown key " + the combination as written.
    std::optional<std::string> key(const std::string& combo);
    // Brings the app's window to the front, or opens the app when it does not run; the
    // failure's text when neither can be done.
    std::optional<std::string> activate();
    // {"accessibility", "screen", "camera"}.
    Json trusted();

    static constexpr double longestDragMs = 60'000;

private:
    void post(const MouseEvent& event);
    void post(const KeyEvent& event);
    void pause(double microseconds);

    WindowList& list_;
    EventPoster& poster_;
    Workspace& workspace_;
    Sleeper& sleeper_;
};

} // namespace velotrine
