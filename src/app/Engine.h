// The engine host: decides at launch who serves the engine and AirPlay ports, and owns what this process serves.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/PhoneLink.h"
#include "capture/AirPlayListener.h"
#include "capture/AirPlayServer.h"
#include "engine/HTTPServer.h"
#include "engine/Routes.h"
#include "payments/PaymentGate.h"
#include "platform/defaults/Defaults.h"
#include "platform/vision/TextRecognizer.h"
#include "platform/workspace/Workspace.h"
#include "util/Background.h"
#include "util/Clock.h"
#include "util/MainQueue.h"

namespace velotrine {

class CaptureWarmer;

class Engine final : public std::enable_shared_from_this<Engine> {
public:
    // Who serves a port.
    class Mode {
    public:
        enum class Kind { external, failed, stopped, own };
        static Mode external(std::string name) { return {Kind::external, std::move(name)}; }
        static Mode failed(std::string message) { return {Kind::failed, std::move(message)}; }
        static Mode stopped() { return {Kind::stopped, ""}; }
        static Mode own() { return {Kind::own, ""}; }

        Kind kind() const { return kind_; }
        // The other program's name (external) or the message (failed); empty otherwise.
        const std::string& text() const { return text_; }
        bool operator==(const Mode&) const = default;

    private:
        Mode(Kind kind, std::string text) : kind_(kind), text_(std::move(text)) {}
        Kind kind_;
        std::string text_;
    };

    struct Ports {
        std::uint16_t engine = defaultPort;
        std::uint16_t airplay = defaultAirPlayPort;
    };

    // What the host works with; the process's own unless a test gives others.
    struct Services {
        PhoneLink* link = &PhoneLink::shared();
        Defaults* defaults = &Defaults::standard();
        PaymentGate* gate = &PaymentGate::shared();
        TextRecognizer* recognizer = &TextRecognizer::shared();
        MainQueue* main = &MainQueue::shared();
        Sleeper* sleeper = &SystemClock::shared(); // the main thread's pauses between probes
        Background background = onNewThread;       // work that runs off the main thread
        AirPlayServer::Environment airplay;        // what the in-process AirPlay server runs on
    };

    static constexpr std::uint16_t defaultPort = 7390;
    static constexpr std::uint16_t defaultAirPlayPort = 7391;
    // The name this program's engine reports as "app".
    static constexpr const char* appName = "Velotrine";
    // The seven action paths: the pause switch and the payment gate stand in front of them.
    static inline const std::set<std::string>& actions = Routes::actions;

    // The process's host, its ports read from the environment; created on first use, never destroyed.
    static Engine& shared();
    Engine(Ports ports, Services services);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // VELOTRINE_ENGINE_PORT and VELOTRINE_AIRPLAY_PORT, or their defaults.
    static Ports portsFromEnvironment();
    // A port written as digits only, optionally after a "+", from 1 to 65535; nothing otherwise
    // (port 0 would make the system pick a port no client knows).
    static std::optional<std::uint16_t> parsePort(std::string_view text);

    std::uint16_t port() const { return ports_.engine; }
    std::uint16_t airplayPort() const { return ports_.airplay; }
    Mode mode() const;
    Mode airplayMode() const;

    // The owner's pause switch, the user default "paused", read anew on every call.
    bool paused() const;
    // Returns the error text when the switch could not be stored.
    std::optional<std::string> setPaused(bool paused);

    // Where the app's own HTTP clients reach the engine and the AirPlay frame server:
    // VELOTRINE_ENGINE_URL or VELOTRINE_AIRPLAY_URL when it is a usable URL, else the loopback default.
    std::string baseURL() const;
    std::string airplayURL() const;

    // Main thread only. Decides both modes once; every later call returns at once.
    void start();
    // Once per process, and only while this process owns the engine.
    void startBluetooth();
    void startScreens();
    // Restarts what was started of the phone connection; only while this process owns the engine.
    void reconnect();
    // Drops the in-process AirPlay server's window capture; its next request makes a new one.
    void resetAirPlayCapture();

    // Asks other programs that run the phone connection to quit (forcing those that refuse);
    // their names. Never this process; does not wait for them to end.
    static std::vector<std::string> quitOtherEngines(Workspace& workspace = Workspace::shared());
    // The name of the program answering GET /status on 127.0.0.1:port, or nothing when none
    // answers within 1.2 s.
    static std::optional<std::string> whoAnswers(std::uint16_t port);

    const Services& services() const { return services_; }
    // The in-process AirPlay server, when this process serves the AirPlay port.
    std::shared_ptr<AirPlayServer> airplayServer() const;

private:
    void startEngine();
    void startAirPlay();
    void keepAirPlayWarm();
    void setMode(Mode mode);
    void setAirPlayMode(Mode mode);

    const Ports ports_;
    const Services services_;
    mutable std::mutex mutex_; // guards the modes and the AirPlay server, read by request threads
    Mode mode_ = Mode::stopped();
    Mode airplayMode_ = Mode::stopped();
    std::shared_ptr<AirPlayServer> airplay_;
    // Touched on the main thread only.
    bool bluetoothStarted_ = false;
    bool screensStarted_ = false;
    std::unique_ptr<HTTPServer> server_;
    std::unique_ptr<AirPlayListener> airplayListener_;
    std::shared_ptr<CaptureWarmer> warmer_;
};

} // namespace velotrine
