// GET /screenshot of a 1206 × 2622 frame over HTTP, as JPEG and PNG, full size and with maxEdge 1000
// and 1280, next to the encoder alone on a picture already at the size it writes and the scaler alone.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/Devices.h"
#include "engine/HTTPServer.h"
#include "engine/Routes.h"
#include "engine/SnapshotSize.h"
#include "platform/image/ImageCodec.h"
#include "platform/image/ImageScaler.h"
#include "platform/sim/SimPhoneScreen.h"
#include "support/LoopbackRequest.h"
#include "support/QuietHosts.h"

namespace {

using namespace velotrine;

struct Engine {
    SimCaptureDevices devices;
    ScreenCapture screens{devices};
    bench::QuietHosts hosts;
    Devices registry{screens, hosts, SystemClock::shared(), "/tmp/velotrine-bench-pairings/pairings.json"};
    SimPhoneScreen phone{devices, CaptureDevice{"bench", "iPhone", "iOS Device", true}, SimPhoneScreen::builtInPicture(1206, 2622)};
    HTTPServer server{0, [this](const HTTPRequest& request) { return Routes::handle(request, registry, hosts); }};

    Engine() {
        screens.start();
        phone.plug();
        server.start();
    }
};

Engine& engine() {
    static auto* instance = new Engine();
    return *instance;
}

std::string screenshotRequest(const std::string& query) { return "GET /screenshot" + query + " HTTP/1.1\r\n\r\n"; }

void BM_ScreenshotRoute(benchmark::State& state, const std::string& query) {
    const std::uint16_t port = engine().server.port();
    const std::string request = screenshotRequest(query);
    for (auto _ : state)
        if (bench::oneRequest(port, request) < 1000) state.SkipWithError("no picture");
}
BENCHMARK_CAPTURE(BM_ScreenshotRoute, jpeg_full, std::string(""))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ScreenshotRoute, png_full, std::string("?format=png"))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ScreenshotRoute, jpeg_1000, std::string("?maxEdge=1000"))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ScreenshotRoute, png_1000, std::string("?format=png&maxEdge=1000"))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ScreenshotRoute, jpeg_1280, std::string("?maxEdge=1280"))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ScreenshotRoute, png_1280, std::string("?format=png&maxEdge=1280"))->Unit(benchmark::kMillisecond)->UseRealTime();

// The picture a screenshot with `maxEdge` encodes, made once.
Image pictureAt(std::optional<int> maxEdge) {
    Image frame = SimPhoneScreen::builtInPicture(1206, 2622);
    if (!maxEdge) return frame;
    const PixelSize size = snapshotSize(std::nullopt, maxEdge, frame.width, frame.height);
    return ImageScaler::scaled(frame, size.width, size.height);
}

std::optional<std::string> encode(const Image& picture, bool png) {
    return png ? ImageCodec::encodePNG(picture) : ImageCodec::encodeJPEG(picture);
}

void BM_CodecAlone(benchmark::State& state, bool png, std::optional<int> maxEdge) {
    const Image picture = pictureAt(maxEdge);
    for (auto _ : state) benchmark::DoNotOptimize(encode(picture, png));
}
BENCHMARK_CAPTURE(BM_CodecAlone, jpeg_full, false, std::nullopt)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_CodecAlone, png_full, true, std::nullopt)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_CodecAlone, jpeg_1000, false, 1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_CodecAlone, png_1000, true, 1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_CodecAlone, jpeg_1280, false, 1280)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_CodecAlone, png_1280, true, 1280)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ScalerAlone(benchmark::State& state, int maxEdge) {
    const Image frame = SimPhoneScreen::builtInPicture(1206, 2622);
    const PixelSize size = snapshotSize(std::nullopt, maxEdge, frame.width, frame.height);
    for (auto _ : state) benchmark::DoNotOptimize(ImageScaler::scaled(frame, size.width, size.height));
}
BENCHMARK_CAPTURE(BM_ScalerAlone, to_1000, 1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ScalerAlone, to_1280, 1280)->Unit(benchmark::kMillisecond)->UseRealTime();

// A whole screenshot with maxEdge 1000 over the encode of the picture already at 461 × 1000, timed
// turn about in one run so that both meet the same machine: the "ratio" counter.
void BM_ScaledScreenshotOverEncode(benchmark::State& state, bool png) {
    using Clock = std::chrono::steady_clock;
    const std::uint16_t port = engine().server.port();
    const std::string request = screenshotRequest(png ? "?format=png&maxEdge=1000" : "?maxEdge=1000");
    const Image picture = pictureAt(1000);
    Clock::duration route{};
    Clock::duration encoding{};
    for (auto _ : state) {
        const auto start = Clock::now();
        if (bench::oneRequest(port, request) < 1000) state.SkipWithError("no picture");
        const auto answered = Clock::now();
        benchmark::DoNotOptimize(encode(picture, png));
        encoding += Clock::now() - answered;
        route += answered - start;
    }
    const auto milliseconds = [&](Clock::duration total) {
        return std::chrono::duration<double, std::milli>(total).count() / static_cast<double>(state.iterations());
    };
    state.counters["screenshot_ms"] = milliseconds(route);
    state.counters["encode_ms"] = milliseconds(encoding);
    state.counters["ratio"] = milliseconds(route) / milliseconds(encoding);
}
BENCHMARK_CAPTURE(BM_ScaledScreenshotOverEncode, jpeg, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ScaledScreenshotOverEncode, png, true)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
