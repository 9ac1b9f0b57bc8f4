// The engine's request handler in this process: the pause switch and the payment gate in front of the action routes, GET "/look", and the app's keys of the status answer.
#pragma once

#include <memory>

#include "engine/HTTPRequest.h"
#include "engine/HTTPResponse.h"

namespace velotrine {

class Engine;

class EngineHandler {
public:
    // Holds the host weakly: once it is gone, every request is answered 503 "shutting down".
    explicit EngineHandler(std::weak_ptr<Engine> engine);

    // Any request to its answer; callable from many threads at once. An action may block for as
    // long as the payment gate waits for the owner; one that is playing when the owner pauses
    // control stops before its next report and is answered as a paused action.
    HTTPResponse operator()(const HTTPRequest& request) const;

    // What a paused action is answered, with status 423.
    static constexpr const char* pausedText =
        "Velotrine is paused: the owner turned off control in the Velotrine menu (menu bar \u203A Resume control)";

private:
    std::weak_ptr<Engine> engine_;
};

} // namespace velotrine
