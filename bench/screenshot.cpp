// GET /screenshot of a 1206 × 2622 frame over HTTP, as JPEG and PNG, full size and with maxEdge 1280,
// next to the codec alone on the same frame (and the scaler for the smaller size).
#include <benchmark/benchmark.h>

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

void BM_ScreenshotRoute(benchmark::State& state, const std::string& query) {
    const std::uint16_t port = engine().server.port();
    const std::string request = "GET /screenshot" + query + " HTTP/1.1\r\n\r\n";
    for (auto _ : state)
        if (bench::oneRequest(port, request) < 1000) state.SkipWithError("no picture");
}
BENCHMARK_CAPTURE(BM_ScreenshotRoute, jpeg_full, std::string(""))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ScreenshotRoute, png_full, std::string("?format=png"))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ScreenshotRoute, jpeg_1280, std::string("?maxEdge=1280"))->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ScreenshotRoute, png_1280, std::string("?format=png&maxEdge=1280"))->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CodecAlone(benchmark::State& state, bool png, std::optional<int> maxEdge) {
    const Image frame = SimPhoneScreen::builtInPicture(1206, 2622);
    const PixelSize size = snapshotSize(std::nullopt, maxEdge, frame.width, frame.height);
    for (auto _ : state) {
        const Image picture = maxEdge ? ImageScaler::scaled(frame, size.width, size.height) : frame;
        auto bytes = png ? ImageCodec::encodePNG(picture) : ImageCodec::encodeJPEG(picture);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK_CAPTURE(BM_CodecAlone, jpeg_full, false, std::nullopt)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_CodecAlone, png_full, true, std::nullopt)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_CodecAlone, jpeg_1280, false, 1280)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_CodecAlone, png_1280, true, 1280)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
