// What the app state asks of the engine host: who serves the engine, where to reach it, and the
// once-only starts and the reconnect of this process's phone connection.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace velotrine {

class Engine;

class EngineHost {
public:
    virtual ~EngineHost() = default;

    // The process's engine host.
    static EngineHost& live();
    // The same view of another engine host, which outlives it.
    static std::unique_ptr<EngineHost> over(Engine& engine);

    // The name of the other program that answers the engine port, to which this process only
    // talks over HTTP; nothing while this process serves it, or nobody does.
    virtual std::optional<std::string> servedBy() const = 0;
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
