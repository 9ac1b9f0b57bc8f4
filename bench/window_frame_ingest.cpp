// The per-frame cost of taking in a phone-sized window frame: its thumbnail and the change test.
#include <benchmark/benchmark.h>

#include "capture/FrameThumbnail.h"
#include "capture/WindowCapture.h"
#include "platform/sim/SimWindowList.h"

namespace {

using namespace velotrine;

std::shared_ptr<const Image> phoneFrame(std::uint8_t shade) {
    Image image = Image::blank(1206, 2622);
    for (int y = 0; y < image.height; ++y) {
        std::uint8_t* row = image.row(y);
        for (int x = 0; x < image.width; ++x) {
            row[x * 4] = static_cast<std::uint8_t>((x + y) % 256);
            row[x * 4 + 1] = shade;
            row[x * 4 + 2] = static_cast<std::uint8_t>(y % 256);
        }
    }
    return std::make_shared<const Image>(std::move(image));
}

// Every frame as the stream delivers it: alternately a changed and an unchanged picture.
void BM_IngestFrame(benchmark::State& state) {
    SimWindowList list;
    list.addWindow(1, "AirPlay", "", 603, 1311);
    WinInfo window;
    window.id = 1;
    WindowCapture capture(window, list);
    StreamSample frames[] = {{true, true, 0.0, phoneFrame(10)}, {true, true, 0.0, phoneFrame(200)}};
    std::size_t i = 0;
    for (auto _ : state) capture.streamDidOutput(frames[i++ % 2]);
    state.counters["changes"] = static_cast<double>(capture.changeTimes(0).size());
}
BENCHMARK(BM_IngestFrame)->Unit(benchmark::kMicrosecond);

void BM_Thumbnail(benchmark::State& state) {
    auto frame = phoneFrame(10);
    for (auto _ : state) benchmark::DoNotOptimize(FrameThumbnail::of(*frame));
}
BENCHMARK(BM_Thumbnail)->Unit(benchmark::kMicrosecond);

void BM_ChangeTest(benchmark::State& state) {
    auto a = FrameThumbnail::of(*phoneFrame(10));
    auto b = a; // equal thumbnails: the comparison runs over every byte
    for (auto _ : state) benchmark::DoNotOptimize(FrameThumbnail::differs(a, b));
}
BENCHMARK(BM_ChangeTest)->Unit(benchmark::kMicrosecond);

} // namespace
