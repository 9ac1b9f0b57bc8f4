// Phone content detection on a full phone frame (1206 × 2622) and on a window frame (1600 × 3000)
// with a title bar and the phone's picture letterboxed in black.
#include <benchmark/benchmark.h>

#include "capture/ContentDetection.h"

namespace velotrine {
namespace {

void fill(Image& image, int x0, int y0, int x1, int y1, std::uint8_t b, std::uint8_t g, std::uint8_t r) {
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            std::uint8_t* p = image.row(y) + 4 * x;
            p[0] = b;
            p[1] = g;
            p[2] = r;
        }
    }
}

// A light screen with darker rows on it, like a settings list.
void phoneScreen(Image& image, int x0, int y0, int width, int height) {
    fill(image, x0, y0, x0 + width, y0 + height, 242, 242, 247);
    for (int row = y0 + 200; row + 60 < y0 + height; row += 130) fill(image, x0 + 60, row, x0 + width / 2, row + 40, 40, 40, 40);
}

void BM_DetectPhoneFrame(benchmark::State& state) {
    Image image = Image::blank(1206, 2622);
    phoneScreen(image, 0, 0, 1206, 2622);
    for (auto _ : state) benchmark::DoNotOptimize(ContentDetection::detectContent(Pixels::of(image), {}, {}));
}

void BM_DetectWindowFrame(benchmark::State& state) {
    Image image = Image::blank(1600, 3000);
    fill(image, 0, 0, 1600, 84, 236, 236, 236); // title bar
    phoneScreen(image, 110, 200, 1300, 2700);   // a picture the edges pass does not take: it is fitted
    for (auto _ : state) benchmark::DoNotOptimize(ContentDetection::detectContent(Pixels::of(image), {}, {}));
}

BENCHMARK(BM_DetectPhoneFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DetectWindowFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace velotrine
