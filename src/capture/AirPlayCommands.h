// The AirPlay command-line tools: list the windows, capture one frame, serve the frame server, watch for changes.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "capture/WinInfo.h"
#include "capture/WindowCapture.h"

namespace velotrine {

using ToolArguments = std::vector<std::string>;

// "--window" when it names a window number (that window, or nothing when it does not exist),
// else the best AirPlay candidate.
std::optional<WinInfo> pickWindow(const ToolArguments& args);
// A started capture of the picked window, after waiting up to "--timeout" seconds (default 5)
// for its first frame; ends the tool when no capture can be had.
std::unique_ptr<WindowCapture> openCapture(const ToolArguments& args);

// {"permission", "windows"}; "--all" lists every window of at least 100 × 100 points.
void airplayList(const ToolArguments& args);
// Writes one frame to the path given first; prints its metadata; exits 0 when it was written.
[[noreturn]] void airplayCapture(const ToolArguments& args);
// Serves the AirPlay frame server on 127.0.0.1 ("--port", default 7391) until "/quit".
[[noreturn]] void airplayServe(const ToolArguments& args);
// Watches the window for "--seconds" (default 10) and prints when its picture changed.
void captureLatency(const ToolArguments& args);

} // namespace velotrine
