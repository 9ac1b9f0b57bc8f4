// What the app state asks of the engine host: who serves the engine, where to reach it, and the
// once-only starts and the reconnect of this process's phone connection.
#pragma once

#include <optional>
#include <string>

namespace velotrine {

class EngineHost {
public:
    virtual ~EngineHost() = default;

    // The process's engine host.
    static EngineHost& live();

    // Another program answers the engine port, and this process only talks to it over HTTP.
    virtual bool servedElsewhere() const = 0;
    // Why this process could not serve the engine (or was told not to); nothing otherwise.
    virtual std::optional<std::string> failure() const = 0;
    // Where the app's own HTTP clients reach the engine and the AirPlay frame server.
    virtual std::string baseURL() const = 0;
    virtual std::string airplayURL() const = 0;
    // Each starts at most once per process, and only while this process serves the engine.
    virtual void startBluetooth() = 0;
    virtual void startScreens() = 0;
    // Restarts this process's phone connection; nothing unless this process serves the engine.
    virtual void reconnect() = 0;
};

} // namespace velotrine
