// The engine served on its own: HTTP server, routes, phone registry, Bluetooth peripheral and USB screens.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace velotrine::StandaloneEngine {

// The engine port: VELOTRINE_ENGINE_PORT when it is digits only (an optional leading "+") from 0
// to 65535, else 7390.
std::uint16_t port();
std::optional<std::uint16_t> parsePort(std::string_view text);

// Serves the engine on 127.0.0.1 until the process gets SIGINT or SIGTERM; the exit status.
// Call it before any other thread exists, so that every thread leaves those signals to it.
int run();

} // namespace velotrine::StandaloneEngine
