// Start-up in a fixed order on the main thread: the engine port (probed, adopted or served), the
// phone link's parts whose permissions are granted, then the AirPlay port.
#include "app/Engine.h"

#include <cstdlib>
#include <set>
#include <system_error>

#include <unistd.h>

#include "app/EngineHandler.h"
#include "capture/CaptureWarmer.h"
#include "capture/ScreenPermission.h"
#include "log/Log.h"
#include "platform/http/HTTPClient.h"
#include "platform/system/Environment.h"
#include "util/JsonReader.h"
#include "util/JsonWriter.h"

namespace velotrine {

namespace {

constexpr Seconds probeTimeout{0.8};
constexpr Seconds probeWait{1.2};
constexpr Seconds probePause{0.5};
constexpr int probeRetries = 6;
constexpr Seconds keepWarmInterval{1.5};
constexpr Seconds matchAfterReconnect{4.0};

// The identifiers of the programs that run the phone connection: the sibling engine app, the
// mirror tool and this app (other copies of it).
const std::set<std::string> phoneConnectionApps = {"ai.tide-mill.pocket-run", "com.quintfold.velotrine-mirror",
                                                  "com.quintfold.velotrine"};

std::string loopbackURL(std::uint16_t port) { return "http://127.0.0.1:" + std::to_string(port); }

std::string listenFailure(std::uint16_t port, const std::system_error& error) {
    return "can't listen on 127.0.0.1:" + std::to_string(port) + ": " + error.code().message();
}

// A setting from the environment: `parse` of its value, or `fallback` when the variable is unset
// or empty; an unusable value is logged once, with the value used instead.
template <typename Value, typename Parse>
Value environmentSetting(const char* name, Parse parse, Value fallback, std::string_view wanted) {
    std::optional<std::string> text = Environment::text(name);
    if (!text || text->empty()) return fallback;
    return Environment::value(name, parse, fallback, wanted);
}

std::string urlSetting(const char* name, std::uint16_t port) {
    auto usable = [](std::string_view text) -> std::optional<std::string> {
        std::string url(text);
        if (!HTTPClient::fetchable(url)) return std::nullopt;
        return url;
    };
    return environmentSetting(name, usable, loopbackURL(port), "an http:// or https:// address");
}

std::uint16_t portSetting(const char* name, std::uint16_t fallback) {
    return environmentSetting(name, Engine::parsePort, fallback, "a port number from 1 to 65535");
}

} // namespace

Engine& Engine::shared() {
    static auto* engine = new std::shared_ptr<Engine>(std::make_shared<Engine>(portsFromEnvironment(), Services{}));
    return **engine;
}

Engine::Engine(Ports ports, Services services) : ports_(ports), services_(std::move(services)) {}

Engine::~Engine() = default;

Engine::Ports Engine::portsFromEnvironment() {
    return {portSetting("VELOTRINE_ENGINE_PORT", defaultPort), portSetting("VELOTRINE_AIRPLAY_PORT", defaultAirPlayPort)};
}

std::optional<std::uint16_t> Engine::parsePort(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    unsigned value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
        if (value > 65535) return std::nullopt;
    }
    if (value == 0) return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

Engine::Mode Engine::mode() const {
    std::lock_guard lock(mutex_);
    return mode_;
}

Engine::Mode Engine::airplayMode() const {
    std::lock_guard lock(mutex_);
    return airplayMode_;
}

void Engine::setMode(Mode mode) {
    std::lock_guard lock(mutex_);
    mode_ = std::move(mode);
}

void Engine::setAirPlayMode(Mode mode) {
    std::lock_guard lock(mutex_);
    airplayMode_ = std::move(mode);
}

std::shared_ptr<AirPlayServer> Engine::airplayServer() const {
    std::lock_guard lock(mutex_);
    return airplay_;
}

bool Engine::paused() const { return services_.defaults->boolean("paused").value_or(false); }

std::optional<std::string> Engine::setPaused(bool paused) { return services_.defaults->set("paused", paused); }

std::string Engine::baseURL() const { return urlSetting("VELOTRINE_ENGINE_URL", ports_.engine); }

std::string Engine::airplayURL() const { return urlSetting("VELOTRINE_AIRPLAY_URL", ports_.airplay); }

void Engine::start() {
    if (mode() != Mode::stopped()) return;
    const char* noEngine = std::getenv("VELOTRINE_NO_ENGINE");
    if (noEngine && std::string_view(noEngine) == "1") {
        setMode(Mode::failed("engine disabled (VELOTRINE_NO_ENGINE=1)"));
        return;
    }
    // Another copy of this app that is itself starting may answer for a moment before it finds
    // this one: give it a few seconds to settle who serves.
    std::optional<std::string> name = whoAnswers(ports_.engine);
    for (int retry = 0; retry < probeRetries && name == appName; ++retry) {
        services_.sleeper->sleep(probePause);
        name = whoAnswers(ports_.engine);
    }
    if (name) {
        setMode(Mode::external(*name));
        log("engine: port " + std::to_string(ports_.engine) + " is served by " + *name + "; using it");
    } else {
        startEngine();
    }
    if (mode() == Mode::own()) {
        if (services_.link->bluetoothAllowedAlways()) startBluetooth();
        if (services_.link->cameraAuthorized()) startScreens();
    }
    startAirPlay();
}

void Engine::startEngine() {
    auto server = std::make_unique<HTTPServer>(ports_.engine, EngineHandler(weak_from_this()));
    try {
        server->start();
    } catch (const std::system_error& error) {
        setMode(Mode::failed(listenFailure(ports_.engine, error)));
        return;
    }
    server_ = std::move(server);
    services_.link->startRegistry();
    setMode(Mode::own());
    log("engine: listening on " + loopbackURL(ports_.engine));
}

void Engine::startAirPlay() {
    if (auto name = whoAnswers(ports_.airplay)) {
        setAirPlayMode(Mode::external(*name));
        return;
    }
    auto server = std::make_shared<AirPlayServer>(std::nullopt, services_.airplay);
    std::weak_ptr<Engine> weak = weak_from_this();
    try {
        airplayListener_ = serveHTTP(ports_.airplay, [weak, server](const std::string& path, const auto& query) {
            // Inside the app "/quit" only lets go of the window; the app itself keeps running.
            if (path != "/quit") return server->handle(path, query);
            if (auto engine = weak.lock()) engine->resetAirPlayCapture();
            return HTTPReply{200, "application/json", R"({"ok":true})"};
        });
    } catch (const std::system_error& error) {
        setAirPlayMode(Mode::failed(listenFailure(ports_.airplay, error)));
        return;
    }
    warmer_ = std::make_shared<CaptureWarmer>(server, services_.background);
    {
        std::lock_guard lock(mutex_);
        airplay_ = std::move(server);
        airplayMode_ = Mode::own();
    }
    keepAirPlayWarm();
}

void Engine::keepAirPlayWarm() {
    std::weak_ptr<Engine> weak = weak_from_this();
    services_.main->every(keepWarmInterval, [weak] {
        auto engine = weak.lock();
        if (!engine || !engine->warmer_) return;
        if (engine->services_.defaults->string("link") != "airplay") return;
        if (!screenPermission(false, *engine->services_.airplay.list)) return;
        engine->warmer_->tick();
    });
}

void Engine::startBluetooth() {
    if (mode() != Mode::own() || bluetoothStarted_) return;
    bluetoothStarted_ = true;
    services_.link->startBluetooth();
}

void Engine::startScreens() {
    if (mode() != Mode::own() || screensStarted_) return;
    screensStarted_ = true;
    services_.link->startScreens();
}

void Engine::reconnect() {
    if (mode() != Mode::own()) return;
    log("engine: reconnect");
    if (bluetoothStarted_) services_.link->restartBluetooth();
    if (screensStarted_) services_.link->restartScreens();
    resetAirPlayCapture();
    services_.main->after(matchAfterReconnect, [link = services_.link, background = services_.background] {
        background([link] { link->match(); });
    });
}

void Engine::resetAirPlayCapture() {
    if (auto server = airplayServer()) server->dropCapture();
}

std::vector<std::string> Engine::quitOtherEngines(Workspace& workspace) {
    const pid_t self = ::getpid();
    std::vector<std::string> names;
    for (const auto& application : workspace.runningApplications()) {
        if (application.pid == self || !phoneConnectionApps.count(application.bundleIdentifier)) continue;
        names.push_back(application.name.empty() ? application.bundleIdentifier : application.name);
        if (!workspace.terminate(application)) workspace.forceTerminate(application);
    }
    return names;
}

std::optional<std::string> Engine::whoAnswers(std::uint16_t port) {
    auto answer = HTTPClient::get(loopbackURL(port) + "/status", probeTimeout, probeWait);
    if (!answer.response) return std::nullopt;
    const Json status = JsonReader::object(answer.response->body).value_or(Json::object());
    if (auto app = status.find("app"); app != status.end() && app->is_string()) {
        const std::string name = *app;
        return name == "velotrine-mirror" ? "Velotrine Mirror" : name;
    }
    if (status.contains("bluetooth")) return "Pocket Run";
    return "another app";
}

} // namespace velotrine
