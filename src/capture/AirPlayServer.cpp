// The routes of the AirPlay frame server and its one capture slot.
#include "capture/AirPlayServer.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "capture/FrameRenderer.h"
#include "capture/ScreenPermission.h"
#include "capture/WaitFor.h"
#include "capture/WindowDiscovery.h"
#include "util/Base64.h"
#include "util/Numbers.h"

namespace velotrine {

namespace {

constexpr const char* noWindowText =
    "no AirPlay mirroring window: on the iPhone open Control Center \u203a Screen Mirroring \u203a choose this Mac";

HTTPReply json(int status, const Json& body) {
    return {status, "application/json", JsonWriter::wire(body)};
}

std::optional<std::string> valueOf(const std::map<std::string, std::string>& query, const std::string& key) {
    auto found = query.find(key);
    if (found == query.end()) return std::nullopt;
    return found->second;
}

double numberOr(const std::map<std::string, std::string>& query, const std::string& key, double fallback) {
    auto value = valueOf(query, key);
    if (!value) return fallback;
    return Numbers::parseFiniteDouble(*value).value_or(fallback);
}

// A duration of "/wait", in milliseconds, within 0 and a minute.
double durationOr(const std::map<std::string, std::string>& query, const std::string& key, double fallback) {
    return std::clamp(numberOr(query, key, fallback), 0.0, AirPlayServer::longestWaitMs);
}

// Whole milliseconds, cut toward zero.
std::int64_t wholeMs(double ms) {
    return static_cast<std::int64_t>(std::trunc(ms));
}

std::int64_t stillMs(double now, const WindowCapture& capture) {
    double last = capture.lastChange();
    return last == 0 ? -1 : wholeMs(now - last);
}

} // namespace

AirPlayServer::AirPlayServer(std::optional<std::uint32_t> window) : AirPlayServer(window, Environment{}) {}

AirPlayServer::AirPlayServer(std::optional<std::uint32_t> window, Environment environment)
    : fixedWindow_(window), environment_(std::move(environment)) {}

void AirPlayServer::endProcessSoon() {
    std::thread([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        std::fflush(nullptr);
        std::_Exit(0);
    }).detach();
}

std::shared_ptr<WindowCapture> AirPlayServer::capture() {
    std::lock_guard lock(lock_);
    if (cap_ && cap_->alive()) {
        cap_->checkResize();
        if (cap_->alive()) return cap_;
    }
    if (cap_) cap_->stop();
    cap_.reset();
    return createCapture();
}

std::optional<WinInfo> AirPlayServer::chooseWindow() {
    if (fixedWindow_) {
        if (auto window = windowInfo(*fixedWindow_, *environment_.list)) return window;
    }
    auto candidates = airplayCandidates(*environment_.list);
    if (candidates.empty()) return std::nullopt;
    return candidates.front();
}

std::shared_ptr<WindowCapture> AirPlayServer::createCapture() {
    if (!screenPermission(false, *environment_.list)) {
        lastError_ = screenCaptureHelp(*environment_.list);
        return nullptr;
    }
    std::optional<WinInfo> window = chooseWindow();
    if (!window) {
        lastError_ = noWindowText;
        return nullptr;
    }
    auto capture = std::make_shared<WindowCapture>(*window, *environment_.list, *environment_.clock);
    try {
        capture->start();
    } catch (const CaptureError& error) {
        lastError_ = "cannot capture " + window->owner + " window " + std::to_string(window->id) + ": " + error.description;
        return nullptr;
    }
    waitForFrame(*capture, firstFrameWait);
    cap_ = capture;
    lastError_.reset();
    return capture;
}

void AirPlayServer::dropCapture() {
    std::lock_guard lock(lock_);
    if (cap_) cap_->stop();
    cap_.reset();
}

std::optional<std::string> AirPlayServer::lastError() const {
    std::lock_guard lock(lock_);
    return lastError_;
}

bool AirPlayServer::waitForFrame(WindowCapture& capture, double seconds) {
    return waitFor(seconds, [&] { return capture.latest().has_value(); }, *environment_.clock, *environment_.sleeper);
}

HTTPReply AirPlayServer::noCapture() {
    return json(503, Json{{"ok", false}, {"error", lastError().value_or("no capture")}});
}

HTTPReply AirPlayServer::handle(const std::string& path, const std::map<std::string, std::string>& query) {
    if (path == "/" || path == "/status") return status();
    if (path == "/frame" || path == "/frame.jpg" || path == "/frame.png") return frame(path, query);
    if (path == "/wait") return wait(query);
    if (path == "/changes") return changes(query);
    if (path == "/quit") {
        environment_.quit();
        return json(200, Json{{"ok", true}});
    }
    return json(404, Json{{"ok", false}, {"error", "not found"}});
}

HTTPReply AirPlayServer::status() {
    bool permission = screenPermission(false, *environment_.list);
    Json candidates = Json::array();
    for (const WinInfo& window : airplayCandidates(*environment_.list)) candidates.push_back(window.json());
    Json body{{"ok", true},   {"app", "velotrine-mirror"},  {"version", AIRPLAY_VERSION},
              {"pid", getpid()}, {"permission", permission}, {"candidates", candidates}};
    if (permission) {
        if (auto capture = this->capture()) {
            body["window"] = capture->info().json();
            if (auto latest = capture->latest()) {
                double now = nowMs(*environment_.clock);
                body["frame"] = Json{{"w", latest->pixels->width},
                                     {"h", latest->pixels->height},
                                     {"content", capture->content(*latest->pixels).json()},
                                     {"age_ms", wholeMs(now - latest->at)},
                                     {"still_ms", stillMs(now, *capture)},
                                     {"frames", capture->frames()}};
            }
        }
    }
    if (auto error = lastError()) body["error"] = *error;
    return json(200, body);
}

HTTPReply AirPlayServer::frame(const std::string& path, const std::map<std::string, std::string>& query) {
    auto capture = this->capture();
    if (!capture) return noCapture();
    if (!capture->latest()) waitForFrame(*capture, frameWait);
    std::int64_t maxEdge = 1280;
    if (auto value = valueOf(query, "maxEdge")) maxEdge = Numbers::parseInteger(*value).value_or(1280);
    bool png = path == "/frame.png" || valueOf(query, "format") == "png";
    bool crop = valueOf(query, "crop") != "0";
    bool ocr = valueOf(query, "ocr") == "1";
    RenderedFrame rendered = renderFrame(*capture, maxEdge, png, crop, ocr, *environment_.clock);
    if (!rendered.ok()) return json(503, rendered.fields);
    if (path == "/frame") {
        Json body = rendered.fields;
        body["image"] = Base64::encoded(*rendered.data);
        return json(200, body);
    }
    return {200, png ? "image/png" : "image/jpeg", std::move(*rendered.data)};
}

HTTPReply AirPlayServer::wait(const std::map<std::string, std::string>& query) {
    auto capture = this->capture();
    if (!capture) return noCapture();
    const Clock& clock = *environment_.clock;
    double start = nowMs(clock);
    // "since" lies between the epoch and a minute ahead, so every duration below fits.
    double since = std::clamp(numberOr(query, "since", start), 0.0, start + longestWaitMs);
    double min = durationOr(query, "min", 250);
    double quiet = durationOr(query, "quiet", 250);
    double max = durationOr(query, "max", 2500);
    double first = durationOr(query, "first", 900);
    // The give-up moment is also kept on the steady clock, so that a wall clock set back
    // cannot make the wait endless.
    auto steadyDeadline = clock.now() + std::chrono::duration_cast<Clock::TimePoint::duration>(
                                            std::chrono::duration<double, std::milli>(
                                                std::clamp(max - (start - since), 0.0, longestWaitMs)));
    bool settled = false;
    double now = start;
    std::vector<double> after;
    while (true) {
        now = nowMs(clock);
        after = capture->changeTimes(since);
        double elapsed = now - since;
        if (elapsed >= min) {
            if (after.empty() && elapsed >= first) settled = true;
            if (!after.empty() && now - capture->lastChange() >= quiet) settled = true;
            if (settled) break;
        }
        if (elapsed >= max || clock.now() >= steadyDeadline) break;
        environment_.sleeper->sleep(std::chrono::duration<double, std::milli>(waitPollMs));
    }
    return json(200, Json{{"ok", true},
                          {"waited_ms", wholeMs(now - start)},
                          {"since_ms", wholeMs(now - since)},
                          {"settled", settled},
                          {"changes", after.size()},
                          {"first_change_ms", after.empty() ? -1 : wholeMs(after.front() - since)},
                          {"still_ms", stillMs(now, *capture)}});
}

HTTPReply AirPlayServer::changes(const std::map<std::string, std::string>& query) {
    auto capture = this->capture();
    if (!capture) return noCapture();
    double since = numberOr(query, "since", 0);
    Json times = Json::array();
    for (double time : capture->changeTimes(since)) times.push_back(time);
    return json(200, Json{{"ok", true}, {"now", nowMs(*environment_.clock)}, {"changes", times}});
}

} // namespace velotrine
