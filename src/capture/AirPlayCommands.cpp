// The AirPlay tools, on the main thread, with their captures' frames arriving on the stream's thread.
#include "capture/AirPlayCommands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

#include <unistd.h>

#include "capture/AirPlayListener.h"
#include "capture/AirPlayServer.h"
#include "capture/CaptureWarmer.h"
#include "capture/FrameRenderer.h"
#include "capture/Option.h"
#include "capture/ScreenPermission.h"
#include "capture/ToolOutput.h"
#include "capture/WaitFor.h"
#include "capture/WindowDiscovery.h"
#include "engine/Fail.h"
#include "platform/image/ImageCodec.h"
#include "platform/windows/WindowList.h"
#include "util/Numbers.h"

namespace velotrine {

namespace {

constexpr double longestToolWait = 3600; // s: no waiting time from the command line beyond an hour

bool hasFlag(const ToolArguments& args, std::string_view flag) {
    return std::find(args.begin(), args.end(), flag) != args.end();
}

std::optional<std::uint32_t> windowNumber(const ToolArguments& args) {
    auto value = option(args, "--window");
    if (!value) return std::nullopt;
    auto number = Numbers::parseInteger(*value);
    if (!number || *number < 0 || *number > 0xFFFFFFFFLL) return std::nullopt;
    return static_cast<std::uint32_t>(*number);
}

// Seconds from the command line: finite, within 0 and an hour; the default otherwise.
double secondsOption(const ToolArguments& args, std::string_view flag, double fallback) {
    auto value = option(args, flag);
    if (!value) return fallback;
    auto seconds = Numbers::parseFiniteDouble(*value);
    if (!seconds) return fallback;
    return std::clamp(*seconds, 0.0, longestToolWait);
}

std::uint16_t portOption(const ToolArguments& args) {
    auto value = option(args, "--port");
    auto port = value ? Numbers::parseInteger(*value) : std::nullopt;
    if (!port || *port < 0 || *port > 65535) return 7391;
    return static_cast<std::uint16_t>(*port);
}

std::optional<std::string> writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file) file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (file) file.close();
    if (!file) return "cannot write " + path;
    return std::nullopt;
}

[[noreturn]] void exitWith(int status) {
    std::fflush(nullptr);
    std::_Exit(status);
}

} // namespace

std::optional<WinInfo> pickWindow(const ToolArguments& args) {
    if (auto number = windowNumber(args)) return windowInfo(*number);
    auto candidates = airplayCandidates();
    if (candidates.empty()) return std::nullopt;
    return candidates.front();
}

std::unique_ptr<WindowCapture> openCapture(const ToolArguments& args) {
    if (!screenPermission(true)) fail(screenCaptureHelp());
    std::optional<WinInfo> window = pickWindow(args);
    if (!window) {
        fail("no AirPlay mirroring window: on the iPhone open Control Center \u203a Screen Mirroring \u203a this Mac "
             "(AirPlay Receiver must be on)");
    }
    auto capture = std::make_unique<WindowCapture>(*window);
    try {
        capture->start();
    } catch (const CaptureError& error) {
        fail("cannot capture window " + std::to_string(window->id) + " (" + window->owner + "): " + error.description);
    }
    waitFor(secondsOption(args, "--timeout", 5), [&] { return capture->latest().has_value(); });
    return capture;
}

void airplayList(const ToolArguments& args) {
    // With no window server to ask, an empty list would read as "no receiver window".
    if (auto why = WindowList::shared().whyUnreachable()) fail(*why);
    Json windows = Json::array();
    if (hasFlag(args, "--all")) {
        for (WinInfo window : allWindows()) {
            if (window.frame.width < 100 || window.frame.height < 100) continue;
            window.score = airplayScore(window);
            windows.push_back(window.json());
        }
    } else {
        for (const WinInfo& window : airplayCandidates()) windows.push_back(window.json());
    }
    out(Json{{"permission", screenPermission(false)}, {"windows", windows}});
}

void airplayCapture(const ToolArguments& args) {
    const char* usage = "usage: airplay-capture <out.png|.jpg> [--window ID] [--max N] [--ocr] [--no-crop]";
    if (args.empty() || args.front().rfind("--", 0) == 0) fail(usage);
    const std::string& path = args.front();
    auto capture = openCapture(args);
    std::int64_t maxEdge = 100000;
    if (auto value = option(args, "--max")) maxEdge = Numbers::parseInteger(*value).value_or(100000);
    RenderedFrame frame = renderFrame(*capture, maxEdge, ImageCodec::namesPNG(path), !hasFlag(args, "--no-crop"),
                                      hasFlag(args, "--ocr"));
    Json result = frame.fields;
    if (frame.data) {
        // A frame that never reached the file is a failure, whatever the rendering said.
        if (auto error = writeFile(path, *frame.data)) result = Json{{"ok", false}, {"error", *error}};
    }
    out(result);
    exitWith(result.value("ok", false) ? 0 : 1);
}

void airplayServe(const ToolArguments& args) {
    std::uint16_t port = portOption(args);
    bool allowed = screenPermission(true);
    auto server = std::make_shared<AirPlayServer>(windowNumber(args)); // lives until the process ends
    std::unique_ptr<AirPlayListener> listener;
    try {
        listener = serveHTTP(port, [server](const std::string& path, const std::map<std::string, std::string>& query) {
            return server->handle(path, query);
        });
    } catch (const std::system_error& error) {
        fail("cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + error.code().message());
    }
    std::string started = "velotrine-mirror airplay-serve on 127.0.0.1:" + std::to_string(listener->port()) +
                          " (screen recording: " + (allowed ? "true" : "false") + ")\n";
    [[maybe_unused]] auto written = ::write(STDERR_FILENO, started.data(), started.size());
    CaptureWarmer warmer(server);
    while (true) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        warmer.tick();
    }
}

void captureLatency(const ToolArguments& args) {
    auto capture = openCapture(args);
    double seconds = secondsOption(args, "--seconds", 10);
    double t0 = nowMs();
    waitFor(seconds, [] { return false; });
    Json changes = Json::array();
    for (double time : capture->changeTimes(t0)) changes.push_back(static_cast<std::int64_t>(std::trunc(time - t0)));
    out(Json{{"window", capture->info().json()}, {"frames", capture->frames()}, {"changes", changes}});
}

} // namespace velotrine
