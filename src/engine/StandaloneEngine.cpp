// Starting the engine's parts in order and serving until the process is told to stop.
#include "engine/StandaloneEngine.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "engine/BluetoothHosts.h"
#include "engine/Devices.h"
#include "engine/HTTPServer.h"
#include "log/Log.h"
#include "engine/Routes.h"
#include "engine/ScreenCapture.h"
#include "platform/sim/SimPhones.h"
#include "platform/sim/Simulation.h"

namespace velotrine::StandaloneEngine {

std::optional<std::uint16_t> parsePort(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.size() > 5) return std::nullopt;
    unsigned value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value > 65535) return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

std::uint16_t port() {
    const char* value = std::getenv("VELOTRINE_ENGINE_PORT");
    return value ? parsePort(value).value_or(7390) : 7390;
}

int run() {
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    if (Simulation::enabled()) SimPhones::shared().connect();
    const std::uint16_t enginePort = port();
    HTTPServer server(enginePort, [](const HTTPRequest& request) { return Routes::handle(request); });
    try {
        server.start();
    } catch (const std::system_error& error) {
        std::fprintf(stderr, "can't listen on 127.0.0.1:%u: %s\n", enginePort, error.code().message().c_str());
        return 1;
    }
    Devices::shared().start();
    log("engine: listening on http://127.0.0.1:" + std::to_string(server.port()));
    BluetoothHosts::shared().start();
    ScreenCapture::shared().start();

    int received = 0;
    sigwait(&stopSignals, &received);
    return 0;
}

} // namespace velotrine::StandaloneEngine
