// Text recognition of a rendered phone screen at full size (1206 × 2622) and at half size.
#include <benchmark/benchmark.h>

#include "capture/TextRecognition.h"
#include "platform/image/ImageScaler.h"
#include "platform/vision/OpenMPThreadLimit.h"
#include "platform/vision/TextPolarity.h"

namespace velotrine {
namespace {

Image screen() {
    auto image = loadImage(std::string(VELOTRINE_FIXTURES) + "/checkout-light.png");
    if (!image) std::abort();
    return std::move(*image);
}

void recognizeAtScale(benchmark::State& state, int divisor) {
    Image full = screen();
    Image image = divisor == 1 ? full : ImageScaler::scaled(full, full.width / divisor, full.height / divisor);
    std::size_t lines = 0;
    for (auto _ : state) {
        auto read = recognize(image);
        lines = read.size();
        benchmark::DoNotOptimize(read);
    }
    state.counters["lines"] = static_cast<double>(lines);
}

void BM_RecognizeFullSize(benchmark::State& state) {
    recognizeAtScale(state, 1);
}
void BM_RecognizeHalfSize(benchmark::State& state) {
    recognizeAtScale(state, 2);
}
// The part of the full-size time spent turning the picture into dark text on white.
void BM_PrepareFullSize(benchmark::State& state) {
    Image image = screen();
    for (auto _ : state) benchmark::DoNotOptimize(TextPolarity::darkTextOnLight(image));
}

BENCHMARK(BM_PrepareFullSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecognizeFullSize)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RecognizeHalfSize)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace velotrine

// The program's own start-up rule for Tesseract's OpenMP holds here too, so the figures are the program's.
int main(int argc, char** argv) {
    velotrine::OpenMPThreadLimit::ensure(argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
