// A running capture of one device: frames arrive until the session stops, each made into a BGRA
// picture only when someone reads it.
#pragma once

#include <functional>
#include <string>

#include "platform/video/CaptureFrame.h"

namespace velotrine {

class CaptureSession {
public:
    // Called on a thread of the backend once per delivered frame, never twice at once. A frame that carries no
    // picture arrives as an empty pointer. Frames that come while the previous call still runs are
    // dropped, so a slow receiver always gets the newest one next.
    using FrameHandler = std::function<void(SharedFrame)>;

    virtual ~CaptureSession() = default;
    // Ends the capture; once it returns the handler is not called again. Safe to call twice.
    virtual void stop() = 0;
};

// Why a session could not be set up. `refused` carries the platform's own text; the other two
// say which step failed, and the caller words them for its own use.
struct CaptureSetupError {
    enum class Step { refused, input, output };
    Step step = Step::refused;
    std::string platformText;
};

} // namespace velotrine
